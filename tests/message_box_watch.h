#pragma once

// How the tests meet the program's message boxes: each modal box is noted as it stood while it
// was open, then closed as a user would close it, so that the code that opened it goes on.

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace orvalin::test {

// What a message box showed while it was open.
struct SeenBox {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    Qt::TextFormat format = Qt::AutoText;

    static SeenBox of(const QMessageBox& box)
    {
        return {box.text(), box.windowTitle(), box.icon(), int(box.buttons().size()),
                box.textFormat()};
    }
};

// The message box that holds the application modal now, if one does.
inline QMessageBox* openMessageBox()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box && box->isVisible() ? box : nullptr;
}

// While alive, notes every modal message box that opens and clicks its OK.
class BoxAnswerer final {
public:
    BoxAnswerer()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start();
    }

    const QList<SeenBox>& seen() const { return m_seen; }

    QStringList texts() const
    {
        QStringList texts;
        for (const SeenBox& box : m_seen)
            texts << box.text;
        return texts;
    }

private:
    void answer()
    {
        QPointer<QMessageBox> box = openMessageBox();
        if (!box)
            return;
        m_seen.append(SeenBox::of(*box));
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            QTest::mouseClick(ok, Qt::LeftButton);
        // A box without OK, or one that stayed open, would hang the test; make sure it goes.
        if (box && box->isVisible())
            box->done(QMessageBox::Ok);
    }

    QTimer m_timer;
    QList<SeenBox> m_seen;
};

} // namespace orvalin::test
