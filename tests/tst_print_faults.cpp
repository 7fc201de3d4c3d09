// The program's two print commands where printing cannot work: no scheduler, no default printer,
// the default queue stopped, the default queue refusing jobs. In every case the program must go
// on running, say so once in a plain message box, keep the user waiting no more than a few
// seconds and leave nothing behind in the queue.
//
// libcups keeps the first scheduler it talks to for the life of the process, so each scheduler
// situation is a ctest entry of its own, naming it in ORVALIN_FAULT_SCHEDULER:
//   none         CUPS_SERVER names a socket nothing listens on
//   no-default   a private scheduler with a queue but no default printer
//   default      a private scheduler whose default queue the test stops or makes refuse jobs

#include "control_panel.h"
#include "fretboard_sheet.h"
#include "message_box_watch.h"
#include "plain_message.h"
#include "print_support.h"
#include "program.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>

using namespace orvalin;
using namespace orvalin::test;

namespace {

// These cases take milliseconds; the bound catches a print command that waits on the scheduler
// instead of saying at once that it cannot print.
constexpr qint64 patienceMs = 5000;

QString queue()
{
    return qEnvironmentVariable("ORVALIN_FAULT_QUEUE");
}

} // namespace

class PrintFaultsTest final : public QObject {
    Q_OBJECT

private slots:
    void printFailsPlainlyAndOnce_data();
    void printFailsPlainlyAndOnce();
};

void PrintFaultsTest::printFailsPlainlyAndOnce_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("fromMenu");
    const QString scheduler = qEnvironmentVariable("ORVALIN_FAULT_SCHEDULER");
    QStringList faults;
    if (scheduler == QLatin1String("none"))
        faults = {QStringLiteral("CUPS not running")};
    else if (scheduler == QLatin1String("no-default"))
        faults = {QStringLiteral("no default printer")};
    else if (scheduler == QLatin1String("default"))
        faults = {QStringLiteral("queue disabled"), QStringLiteral("queue rejecting jobs")};
    for (const QString& fault : faults) {
        QTest::addRow("%s, Print button", qPrintable(fault)) << fault << false;
        QTest::addRow("%s, Print menu item", qPrintable(fault)) << fault << true;
    }
    if (faults.isEmpty())
        QTest::addRow("no scheduler situation given") << QString() << false;
}

void PrintFaultsTest::printFailsPlainlyAndOnce()
{
    QFETCH(QString, fault);
    QFETCH(bool, fromMenu);
    if (fault.isEmpty())
        QSKIP("run through ctest, which sets ORVALIN_FAULT_SCHEDULER and starts the scheduler");

    auto restore = qScopeGuard([] {
        if (!queue().isEmpty()) {
            run(QStringLiteral("cupsenable"), {queue()});
            run(QStringLiteral("cupsaccept"), {queue()});
            run(QStringLiteral("cancel"), {QStringLiteral("-a"), queue()});
        }
    });
    bool stopped = true;
    QString errors;
    if (fault == QLatin1String("queue disabled"))
        QCOMPARE(run(QStringLiteral("cupsdisable"), {queue()}, &stopped, &errors), QString());
    if (fault == QLatin1String("queue rejecting jobs"))
        QCOMPARE(run(QStringLiteral("cupsreject"), {queue()}, &stopped, &errors), QString());
    QVERIFY2(stopped, qPrintable(errors));

    Program program;
    QVERIFY(QTest::qWaitForWindowExposed(program.frame()));
    ControlPanel* panel = program.panel();
    auto* display = panel->findChild<QAbstractButton*>(QStringLiteral("displayButton"));
    QVERIFY(display);
    QTest::mouseClick(display, Qt::LeftButton);
    const SheetState before = program.sheet()->state();

    BoxAnswerer answerer;
    QElapsedTimer timer;
    timer.start();
    if (fromMenu) {
        auto* item = panel->findChild<QAction*>(QStringLiteral("printAction"));
        QVERIFY(item);
        item->trigger();
    } else {
        auto* button = panel->findChild<QAbstractButton*>(QStringLiteral("printButton"));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    const qint64 elapsed = timer.elapsed();

    QVERIFY2(elapsed < patienceMs, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
    const QList<SeenBox> boxes = answerer.seen();
    QCOMPARE(boxes.size(), 1);
    QVERIFY(!boxes.front().text.trimmed().isEmpty());
    QCOMPARE(boxes.front().title, applicationTitle());
    QCOMPARE(boxes.front().icon, QMessageBox::NoIcon);
    QCOMPARE(boxes.front().buttonCount, 1);
    QCOMPARE(boxes.front().format, Qt::PlainText);

    // Still running, unchanged, and still answering.
    QVERIFY(program.frame() && program.frame()->isVisible());
    QVERIFY(program.sheet()->state() == before);
    if (!queue().isEmpty()) {
        bool listed = false;
        QCOMPARE(run(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue()}, &listed, &errors)
                     .trimmed(),
                 QString());
        QVERIFY2(listed, qPrintable(errors));
    }
    auto* clearFretboard =
        panel->findChild<QAbstractButton*>(QStringLiteral("clearFretboardButton"));
    QTest::mouseClick(clearFretboard, Qt::LeftButton);
    QCOMPARE(program.sheet()->state().markers.count(), std::size_t(0));
}

QTEST_MAIN(PrintFaultsTest)
#include "tst_print_faults.moc"
