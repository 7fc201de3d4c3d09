// The program's two print commands against real print servers in every condition a user may
// meet: none to be reached, one that never answers, no default printer, a stopped queue, a queue
// refusing jobs, a job the scheduler refuses, and a healthy queue. Each failure is told once, in
// its own words, in a plain message box; success says nothing. The window answers all along.
//
// The print server is chosen per case through CUPS_SERVER (and the queue through LPDEST), which
// the program reads anew for every print. The schedulers are private ones from
// cups/cups-fixture.sh and cups/cups-queues.sh; ctest passes where they listen.

#include "control_panel.h"
#include "fretboard_sheet.h"
#include "message_box_watch.h"
#include "plain_message.h"
#include "print_support.h"
#include "program.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace orvalin;
using namespace orvalin::test;

namespace {

// How long the program waits on a print server that does not answer, and what a test allows
// beyond it for the message to arrive.
constexpr qint64 patienceMs = 10000;
constexpr qint64 marginMs = 3000;
// Where the server answers at once, the message comes at once; this catches a wait on it.
constexpr qint64 promptMs = 5000;
// Longer than any step of the window's own work, far shorter than a wait on the server.
constexpr qint64 stallMs = 1000;

enum class Server { Healthy, NoDefault, NoSocket, NoPort, Silent, NeverAccepts };
enum class QueueChange { None, Stop, Reject };

QString environment(const char* name)
{
    return qEnvironmentVariable(name);
}

// The longest the event loop went without running a timer, while alive.
class StallWatch final {
public:
    StallWatch()
    {
        m_since.start();
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = qMax(m_longest, m_since.restart()); });
        m_timer.start();
    }
    qint64 longestMs() const { return qMax(m_longest, m_since.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

} // namespace

class PrintFaultsTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void printTellsTheTrueReason_data();
    void printTellsTheTrueReason();

private:
    QString serverFor(Server server);

    std::unique_ptr<SilentSocket> m_silent;
    std::unique_ptr<FullBacklogPort> m_neverAccepts;
};

void PrintFaultsTest::initTestCase()
{
    if (environment("ORVALIN_FAULT_SERVER").isEmpty())
        QSKIP("run through ctest, which starts the private schedulers");
    m_silent = std::make_unique<SilentSocket>();
    m_neverAccepts = std::make_unique<FullBacklogPort>();
    QVERIFY(!m_silent->server().isEmpty());
    QVERIFY2(!m_neverAccepts->server().isEmpty(), "could not fill a loopback port's backlog");
}

QString PrintFaultsTest::serverFor(Server server)
{
    switch (server) {
    case Server::Healthy:
        return environment("ORVALIN_FAULT_SERVER");
    case Server::NoDefault:
        return environment("ORVALIN_FAULT_NODEFAULT_SERVER");
    case Server::NoSocket:
        return environment("ORVALIN_FAULT_NO_SERVER");
    case Server::NoPort:
        return QStringLiteral("localhost:1");
    case Server::Silent:
        return m_silent->server();
    case Server::NeverAccepts:
        return m_neverAccepts->server();
    }
    return {};
}

void PrintFaultsTest::printTellsTheTrueReason_data()
{
    QTest::addColumn<Server>("server");
    QTest::addColumn<QString>("lpdest");
    QTest::addColumn<QueueChange>("change");
    QTest::addColumn<QString>("reason"); // empty: the print goes out, nothing is said
    struct Case {
        const char* name;
        Server server;
        const char* lpdest;
        QueueChange change;
        const char* reason;
    };
    const Case cases[] = {
        {"nothing listens on the socket", Server::NoSocket, "", QueueChange::None,
         "No print server can be reached."},
        {"nothing listens on the TCP port", Server::NoPort, "", QueueChange::None,
         "No print server can be reached."},
        {"server takes the connection and never answers", Server::Silent, "", QueueChange::None,
         "The print server does not answer."},
        {"server never takes the connection", Server::NeverAccepts, "", QueueChange::None,
         "The print server does not answer."},
        {"no default printer", Server::NoDefault, "", QueueChange::None,
         "No default printer is set up."},
        {"default queue stopped", Server::Healthy, "", QueueChange::Stop,
         "The printer \"OrvalinPDF\" is stopped."},
        {"default queue refusing jobs", Server::Healthy, "", QueueChange::Reject,
         "The printer \"OrvalinPDF\" is not accepting jobs."},
        {"job over the user's quota", Server::Healthy, "OrvalinQuota", QueueChange::None,
         "The printer \"OrvalinQuota\" refused the job: Quota limit reached."},
        {"healthy default queue", Server::Healthy, "", QueueChange::None, ""},
    };
    for (const Case& c : cases) {
        for (const char* command : {"Print button", "Print menu item"})
            QTest::addRow("%s, %s", c.name, command) << c.server << QString::fromLatin1(c.lpdest)
                                                     << c.change << QString::fromLatin1(c.reason);
    }
}

void PrintFaultsTest::printTellsTheTrueReason()
{
    QFETCH(Server, server);
    QFETCH(QString, lpdest);
    QFETCH(QueueChange, change);
    QFETCH(QString, reason);
    const bool fromMenu = QByteArray(QTest::currentDataTag()).endsWith("menu item");
    const QString queue = environment("ORVALIN_FAULT_QUEUE");
    const QString cupsServer = serverFor(server);

    const QByteArray before = qgetenv("CUPS_SERVER");
    // The queue tools run on the healthy scheduler, whatever server the case names.
    qputenv("CUPS_SERVER", environment("ORVALIN_FAULT_SERVER").toLocal8Bit());
    auto restore = qScopeGuard([&] {
        qputenv("CUPS_SERVER", environment("ORVALIN_FAULT_SERVER").toLocal8Bit());
        qunsetenv("LPDEST");
        run(QStringLiteral("cupsenable"), {queue});
        run(QStringLiteral("cupsaccept"), {queue});
        run(QStringLiteral("cancel"), {QStringLiteral("-a"), queue});
        qputenv("CUPS_SERVER", before);
    });
    if (!lpdest.isEmpty())
        qputenv("LPDEST", lpdest.toLocal8Bit());
    bool changed = true;
    QString errors;
    if (change == QueueChange::Stop)
        run(QStringLiteral("cupsdisable"), {queue}, &changed, &errors);
    if (change == QueueChange::Reject)
        run(QStringLiteral("cupsreject"), {queue}, &changed, &errors);
    QVERIFY2(changed, qPrintable(errors));
    qputenv("CUPS_SERVER", cupsServer.toLocal8Bit());
    PdfOut out(environment("ORVALIN_FAULT_PDF_OUT"));
    out.clear();

    Program program;
    QVERIFY(QTest::qWaitForWindowExposed(program.frame()));
    ControlPanel* panel = program.panel();
    FretboardSheet* sheet = program.sheet();
    auto* display = panel->findChild<QAbstractButton*>(QStringLiteral("displayButton"));
    auto* noteC = panel->findChild<QAbstractButton*>(QStringLiteral("note4"));
    QVERIFY(display && noteC);
    QTest::mouseClick(display, Qt::LeftButton);
    const SheetState printed = sheet->state();

    BoxAnswerer answerer;
    StallWatch stalls;
    QElapsedTimer timer;
    timer.start();
    if (fromMenu)
        panel->findChild<QAction*>(QStringLiteral("printAction"))->trigger();
    else
        QTest::mouseClick(panel->findChild<QAbstractButton*>(QStringLiteral("printButton")),
                          Qt::LeftButton);
    const qint64 commandMs = timer.elapsed();
    QVERIFY2(commandMs < stallMs, qPrintable(QStringLiteral("%1 ms").arg(commandMs)));
    QVERIFY(sheet->isPrinting());
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);

    // The window answers while the job is out: Display shows C (pitch 4) at once, and the
    // change does not reach the job under way.
    QTest::mouseClick(noteC, Qt::LeftButton);
    QTest::mouseClick(display, Qt::LeftButton);
    QVERIFY(sheet->isMarkerVisible(8)); // the low E string's fret 8, a C

    const qint64 boundMs =
        cupsServer == m_silent->server() || cupsServer == m_neverAccepts->server()
            ? patienceMs + marginMs
            : promptMs;
    while (sheet->isPrinting() && timer.elapsed() < boundMs + 5000)
        QTest::qWait(5);
    const qint64 doneMs = timer.elapsed();
    qInfo("%s: done after %lld ms; the window's longest stall %lld ms", QTest::currentDataTag(),
          doneMs, stalls.longestMs());
    QVERIFY2(!sheet->isPrinting(), "the print never ended");
    QVERIFY2(doneMs < boundMs, qPrintable(QStringLiteral("%1 ms").arg(doneMs)));
    QVERIFY2(stalls.longestMs() < stallMs,
             qPrintable(QStringLiteral("the window stalled for %1 ms").arg(stalls.longestMs())));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    const QList<SeenBox> boxes = answerer.seen();
    if (reason.isEmpty()) {
        QCOMPARE(boxes.size(), 0);
        const QStringList pdfs = out.waitFor(queue);
        QVERIFY2(pdfs.size() == 1, "no PDF came out of the healthy queue");
        QCOMPARE(pageCount(pdfs.front()), 1);
    } else {
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.front().text, "The fretboard sheet could not be printed.\n" + reason);
        QCOMPARE(boxes.front().title, applicationTitle());
        QCOMPARE(boxes.front().icon, QMessageBox::NoIcon);
        QCOMPARE(boxes.front().buttonCount, 1);
        QCOMPARE(boxes.front().format, Qt::PlainText);
        if (server == Server::Healthy) {
            // Nothing was left behind on the queue.
            bool listed = false;
            QCOMPARE(
                run(QStringLiteral("lpstat"), {QStringLiteral("-o")}, &listed, &errors).trimmed(),
                QString());
            QVERIFY2(listed, qPrintable(errors));
        }
    }
    QVERIFY(program.frame() && program.frame()->isVisible());
    QVERIFY(sheet->state() != printed);
}

QTEST_MAIN(PrintFaultsTest)
#include "tst_print_faults.moc"
