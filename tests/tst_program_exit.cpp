// Ending the program: File, Exit closes the sheet, the panel and the frame in that order, after
// its handler has returned; closing the frame ends the program as well.

#include "panel_support.h"

#include <QTest>

using namespace orvalin;
using namespace orvalin::test;

// Ends the event loop with a failure should the program not end by itself.
class Watchdog {
public:
    Watchdog()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        m_timer.start(10000);
    }

private:
    QTimer m_timer;
};

class ProgramExitTest : public QObject {
    Q_OBJECT

private slots:
    void exitClosesTheWindowsInOrder()
    {
        Program program;
        QVERIFY(QTest::qWaitForWindowActive(program.frame()));
        QStringList destroyed;
        for (QObject* window :
             std::initializer_list<QObject*>{program.frame(), program.panel(), program.sheet()}) {
            const QString name = window->objectName();
            connect(window, &QObject::destroyed, [&destroyed, name] { destroyed << name; });
        }
        bool aliveAfterHandler = false;
        QTimer::singleShot(0, [&] {
            menuItem(program, "exitAction")->trigger();
            aliveAfterHandler = program.sheet() && program.panel() && program.frame();
        });

        Watchdog watchdog;
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(aliveAfterHandler);
        QCOMPARE(destroyed, (QStringList{"fretboardSheet", "ControlPanel", "MDIFrame"}));
        QVERIFY(!program.frame());
    }

    void closingTheFrameEndsTheProgram()
    {
        Program program;
        QVERIFY(QTest::qWaitForWindowActive(program.frame()));
        QTimer::singleShot(0, [&] { program.frame()->close(); });
        Watchdog watchdog;
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!program.frame());
        QVERIFY(!program.panel());
        QVERIFY(!program.sheet());
    }
};

QTEST_MAIN(ProgramExitTest)
#include "tst_program_exit.moc"
