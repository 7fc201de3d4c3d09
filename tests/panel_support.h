#pragma once

// Shared by the panel's tests: reaching the program's controls by name, reading the board, and
// answering the modal message boxes the program opens.

#include "control_panel.h"
#include "fret.h"
#include "program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <set>

namespace orvalin::test {

template <typename T = QWidget> T* control(const Program& program, const char* name)
{
    T* found = program.panel()->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

inline QAction* menuItem(const Program& program, const char* name)
{
    return control<QAction>(program, name);
}

// The pitch numbers whose legend entry the sheet shows.
inline std::set<int> shownPitches(const Fret& sheet)
{
    std::set<int> shown;
    for (int entry = 0; entry < 12; ++entry) {
        if (sheet.isTnoteVisible(entry))
            shown.insert(entry + 1);
    }
    return shown;
}

inline int visibleFlagCount(const Fret& sheet)
{
    const SheetState& s = sheet.state();
    return int(s.shape8.count() + s.tnote.count() + s.cnote.count());
}

// What a message box showed while it was open.
struct SeenBox {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    QString firstButtonText;
    Qt::TextFormat format = Qt::AutoText;
};

// Watches for modal message boxes while alive, notes each one and presses its OK.
class BoxAnswerer {
public:
    BoxAnswerer()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start();
    }

    const QList<SeenBox>& seen() const { return m_seen; }

private:
    void answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        SeenBox seen;
        seen.text = box->text();
        seen.title = box->windowTitle();
        seen.icon = box->icon();
        seen.buttonCount = int(box->buttons().size());
        seen.firstButtonText =
            box->buttons().isEmpty() ? QString() : box->buttons().front()->text();
        seen.format = box->textFormat();
        m_seen.append(seen);
        box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
    }

    QTimer m_timer;
    QList<SeenBox> m_seen;
};

} // namespace orvalin::test
