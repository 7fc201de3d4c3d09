// The OK button of the program's message boxes: its text alone, whatever the style would add.

#include "panel_support.h"
#include "plain_message.h"

#include <QDialogButtonBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace orvalin;
using namespace orvalin::test;

namespace {

// A style that puts pictures on the standard buttons of dialogs, as the desktop styles of some
// platforms do (a green tick on OK).
class PicturesOnButtonsStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

struct SeenOk {
    int boxes = 0;
    QString text;
    QIcon icon;
};

// Runs open, which opens a modal message box, and notes its OK button before pressing it.
SeenOk okButtonOf(const std::function<void()>& open)
{
    SeenOk seen;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&seen] {
        QMessageBox* box = openMessageBox();
        if (!box)
            return;
        ++seen.boxes;
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            seen.text = ok->text();
            seen.icon = ok->icon();
        }
        box->done(QMessageBox::Ok);
    });
    timer.start();
    open();
    return seen;
}

} // namespace

class PlainMessageTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setStyle(new PicturesOnButtonsStyle);
        // Without a picture on an ordinary OK button the test below would prove nothing.
        QDialogButtonBox ordinary(QDialogButtonBox::Ok);
        QVERIFY(!ordinary.button(QDialogButtonBox::Ok)->icon().isNull());
    }

    void okShowsItsTextAlone_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("a plain message") << QString();
        QTest::newRow("About") << "aboutAction";
        QTest::newRow("Contact") << "contactAction";
    }

    void okShowsItsTextAlone()
    {
        QFETCH(QString, item);
        Program program;
        QVERIFY(QTest::qWaitForWindowActive(program.frame()));
        const SeenOk seen = okButtonOf([&] {
            if (item.isEmpty())
                showPlainMessage(program.panel(), QStringLiteral("No Scale Selected"));
            else
                menuItem(program, item.toLatin1().constData())->trigger();
        });
        QCOMPARE(seen.boxes, 1);
        QCOMPARE(QString(seen.text).remove(QLatin1Char('&')), QStringLiteral("OK"));
        QVERIFY(seen.icon.isNull());
    }
};

QTEST_MAIN(PlainMessageTest)
#include "tst_plain_message.moc"
