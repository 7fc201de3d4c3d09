// The two print commands of the panel, run where no printer can be reached: each asks the sheet
// to print once, which reports its failure in one plain message box.

#include "panel_support.h"
#include "plain_message.h"

#include <QTest>

#include <memory>

using namespace orvalin;
using namespace orvalin::test;

class PanelPrintTest : public QObject {
    Q_OBJECT

private slots:
    void printFromButtonOrItem_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("button Command4") << false;
        QTest::newRow("menu item mnuPrint") << true;
    }

    void printFromButtonOrItem()
    {
        QFETCH(bool, fromMenu);
        Program program;
        QVERIFY(QTest::qWaitForWindowActive(program.frame()));
        QTest::mouseClick(control(program, "Display"), Qt::LeftButton);
        const SheetState before = program.sheet()->state();

        BoxAnswerer answerer;
        if (fromMenu)
            menuItem(program, "mnuPrint")->trigger();
        else
            QTest::mouseClick(control(program, "Command4"), Qt::LeftButton);
        QTest::qWait(20);

        QCOMPARE(answerer.seen().size(), 1);
        QCOMPARE(answerer.seen().front().title, applicationTitle());
        QCOMPARE(answerer.seen().front().icon, QMessageBox::NoIcon);
        QCOMPARE(answerer.seen().front().buttonCount, 1);
        QCOMPARE(program.sheet()->state().tnote, before.tnote);
        QCOMPARE(program.sheet()->state().shape8, before.shape8);
    }
};

QTEST_MAIN(PanelPrintTest)
#include "tst_panel_print.moc"
