// Printing the sheet for real: the page it makes, the PDF a private CUPS scheduler's queue makes
// of it, the colour it asks for, the ways it can fail, and what happens while a print is out. The
// schedulers come from tests/cups/cups-fixture.sh and cups-queues.sh; ctest passes where they
// listen.

#include "fretboard_sheet.h"
#include "message_box_watch.h"
#include "pitch_tables.h"
#include "placement.h"
#include "print_support.h"
#include "sheet_layout.h"
#include "sheet_page.h"
#include "sheet_painter.h"
#include "sheet_support.h"
#include "units.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <array>
#include <memory>

using namespace orvalin;
using namespace orvalin::test;
namespace lay = orvalin::layout;

using PitchSet = QList<int>;

namespace {

// When printing cannot work the program must say so and go on, not wait on the scheduler:
// these cases take milliseconds, and this bound catches a blocking wait, not slowness.
constexpr qint64 promptMs = 5000;
// How long the program waits on a print server that does not answer, and a margin beyond it.
constexpr qint64 patienceMs = 10000;
constexpr qint64 marginMs = 3000;
constexpr double checkDpi = 150;

// The twelve pitch colours by pitch number, 0x00BBGGRR, kept apart from the program's table.
constexpr std::array<std::uint32_t, 12> pitchBgr{0x00C000C0, 0x00800080, 0x00C0C000, 0x00808000,
                                                 0x0000C000, 0x00FFC0FF, 0x00FFC0C0, 0x00FFFFC0,
                                                 0x00C0FFC0, 0x00008000, 0x00C0FFFF, 0x00C0C0FF};

QColor pitchColour(int pitch)
{
    const std::uint32_t bgr = pitchBgr[std::size_t(pitch - 1)];
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

struct PrintOutcome {
    qint64 commandMs; // the print command itself, on the window's thread
    qint64 doneMs;    // until the job went out or failed
    QStringList messages;
};

PrintOutcome printAndWatch(FretboardSheet& sheet, qint64 timeoutMs = promptMs + marginMs)
{
    BoxAnswerer answerer;
    QElapsedTimer timer;
    timer.start();
    sheet.printSheet();
    const qint64 commandMs = timer.elapsed();
    while (sheet.isPrinting() && timer.elapsed() < timeoutMs)
        QTest::qWait(5);
    return {commandMs, timer.elapsed(), answerer.texts()};
}

QString failure(const QString& reason)
{
    return QStringLiteral("The fretboard sheet could not be printed.\n") + reason;
}

QString queueName()
{
    return qEnvironmentVariable("ORVALIN_TEST_QUEUE");
}

PdfOut pdfOut()
{
    return PdfOut(qEnvironmentVariable("ORVALIN_TEST_PDF_OUT"));
}

bool queueEmpty()
{
    return run(QStringLiteral("lpstat"), {QStringLiteral("-o"), queueName()}).trimmed().isEmpty();
}

// The one PDF the queue made of the last print, once it is complete; empty when none came.
QString waitForPdf(int timeoutMs = 30000)
{
    const QStringList pdfs = pdfOut().waitFor(queueName(), 1, timeoutMs);
    return pdfs.size() == 1 ? pdfs.front() : QString();
}

QImage renderPdf(const QString& pdf, double dpi)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    bool ok = false;
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
         QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"), pdf, prefix},
        &ok);
    return ok ? QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32)
              : QImage();
}

// Checks a rendered page: the sheet stands where sheetPlacement puts it, and shows exactly the
// markers and legend dots of the pitches given, in their exact colours.
void checkPrintedSheet(const QImage& page, const PitchSet& pitches)
{
    QVERIFY(!page.isNull());
    const QRect sheet = sheetPlacement(page.rect(), checkDpi);
    QCOMPARE(sheet.size(), sheetSizeAt(checkDpi)); // real size on the page, not stretched
    auto at = [&](double twipX, double twipY) {
        return sheet.topLeft() +
               QPoint(twipsToPixels(twipX, checkDpi), twipsToPixels(twipY, checkDpi));
    };
    const QColor lightGrey(0xE0, 0xE0, 0xE0);
    QCOMPARE(page.pixelColor(at(45, 3000)).name(), lightGrey.name());
    QCOMPARE(page.pixelColor(at(6810, 3000)).name(), lightGrey.name());
    QCOMPARE(page.pixelColor(at(-45, 3000)).name(), QColor(Qt::white).name());

    const QSet<int> shown(pitches.begin(), pitches.end());
    for (int position = 0; position < boardPositionCount; ++position) {
        const int pitch = pitchAt(position);
        const lay::TwipRect r = lay::markerRect(position);
        const QColor seen = page.pixelColor(at(r.left + 60, r.top + r.height / 2));
        const QString where = QStringLiteral("marker %1: %2").arg(position).arg(seen.name());
        if (shown.contains(pitch))
            QVERIFY2(seen == pitchColour(pitch), qPrintable(where));
        else
            QVERIFY2(seen == Qt::white || seen == lightGrey, qPrintable(where));
    }
    for (int pitch = 1; pitch <= pitchCount; ++pitch) {
        const lay::TwipRect r = lay::legendDotRect(legendEntry(pitch));
        const QColor seen = page.pixelColor(at(r.left + 60, r.top + r.height / 2));
        const QColor expected = shown.contains(pitch) ? pitchColour(pitch) : QColor(Qt::white);
        QVERIFY2(seen == expected, qPrintable(QStringLiteral("dot of pitch %1").arg(pitch)));
    }
}

void requireScheduler()
{
    if (queueName().isEmpty())
        QSKIP("needs the private scheduler of tests/cups/cups-fixture.sh (run through ctest)");
}

// The PDF a queue made of a print of all twelve pitches, rendered; made once, by the first
// colour row that needs it.
QImage& allPitchesPage()
{
    static QImage page;
    return page;
}

SpooledJobs spooledJobs(const QString& queue)
{
    return SpooledJobs(qEnvironmentVariable("ORVALIN_TEST_SPOOL"), queue);
}

// libcups is opened at the first print, never at start-up.
bool libcupsLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libcups.so");
}

} // namespace

class TestPrint final : public QObject {
    Q_OBJECT

private slots:
    void libcupsOpensAtTheFirstPrint();
    void printsOnTheDefaultPrinter_data();
    void printsOnTheDefaultPrinter();
    void printsIntoAPdfFile();
    void pitchColoursArePrintedExactly_data();
    void pitchColoursArePrintedExactly();
    void queueWithoutDriverGetsAColourPage();
    void eachPrintTakesTheSheetOfItsMoment();
    void queueThatCannotPrintIsReported_data();
    void queueThatCannotPrintIsReported();
    void silentServerLeavesTheWindowFree();
    void endingWhilePrintingWaitsNoLongerThanTheBound();
    void serverAskingForAPasswordRefusesTheJob();
    void noDefaultPrinter();
};

void TestPrint::libcupsOpensAtTheFirstPrint()
{
    if (qEnvironmentVariable("ORVALIN_TEST_NO_DEFAULT").isEmpty())
        QSKIP("checked in the ctest entries where the first print of the process fails fast");
    FretboardSheet sheet;
    QVERIFY(!libcupsLoaded());
    printAndWatch(sheet);
    QVERIFY(libcupsLoaded());
}

void TestPrint::printsOnTheDefaultPrinter_data()
{
    QTest::addColumn<PitchSet>("pitches");
    QTest::newRow("bare board, as right after start-up") << PitchSet{};
    QTest::newRow("C#/Db and E, with both corners of the board") << PitchSet{5, 8};
}

void TestPrint::printsOnTheDefaultPrinter()
{
    requireScheduler();
    QFETCH(PitchSet, pitches);
    pdfOut().clear();
    FretboardSheet sheet;
    showOnly(sheet, pitches);
    sheet.setDescription(QStringLiteral("Printed by the test"));

    const PrintOutcome outcome = printAndWatch(sheet);
    QVERIFY2(outcome.messages.isEmpty(), qPrintable(outcome.messages.join(QLatin1Char('|'))));

    const QString pdf = waitForPdf();
    QVERIFY2(!pdf.isEmpty(), "no PDF came out of the queue");
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Title:.*Orvalin"),
                                              QRegularExpression::MultilineOption)),
             qPrintable(info));
    QCOMPARE(pageCount(pdf), 1);
    checkPrintedSheet(renderPdf(pdf, checkDpi), pitches);
}

void TestPrint::printsIntoAPdfFile()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    FretboardSheet sheet;
    showOnly(sheet, {1, 12});
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(writeSheetPage(sheet.state(), QPageSize(QPageSize::A4), file));
    file.close();
    QCOMPARE(pageCount(pdf), 1);
    checkPrintedSheet(renderPdf(pdf, checkDpi), {1, 12});
}

void TestPrint::pitchColoursArePrintedExactly_data()
{
    QTest::addColumn<int>("pitch");
    QTest::addColumn<uint>("bgr");
    QTest::newRow("A") << 1 << 0x00C000C0u;
    QTest::newRow("A#/Bb") << 2 << 0x00800080u;
    QTest::newRow("B") << 3 << 0x00C0C000u;
    QTest::newRow("C") << 4 << 0x00808000u;
    QTest::newRow("C#/Db") << 5 << 0x0000C000u;
    QTest::newRow("D") << 6 << 0x00FFC0FFu;
    QTest::newRow("D#/Eb") << 7 << 0x00FFC0C0u;
    QTest::newRow("E") << 8 << 0x00FFFFC0u;
    QTest::newRow("F") << 9 << 0x00C0FFC0u;
    QTest::newRow("F#/Gb") << 10 << 0x00008000u;
    QTest::newRow("G") << 11 << 0x00C0FFFFu;
    QTest::newRow("G#/Ab") << 12 << 0x00C0C0FFu;
}

// Every marker and the legend dot of each pitch, on the page the queue printed, in its colour.
void TestPrint::pitchColoursArePrintedExactly()
{
    requireScheduler();
    QFETCH(int, pitch);
    QFETCH(uint, bgr);
    QImage& page = allPitchesPage();
    if (page.isNull()) {
        pdfOut().clear();
        FretboardSheet sheet;
        showOnly(sheet, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        QVERIFY(printAndWatch(sheet).messages.isEmpty());
        const QString pdf = waitForPdf();
        QVERIFY2(!pdf.isEmpty(), "no PDF came out of the queue");
        page = renderPdf(pdf, checkDpi);
        QVERIFY(!page.isNull());
    }
    const QColor expected(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
    const QRect sheetRect = sheetPlacement(page.rect(), checkDpi);
    const auto at = [&](const lay::TwipRect& r) {
        return sheetRect.topLeft() + QPoint(twipsToPixels(r.left + 60, checkDpi),
                                            twipsToPixels(r.top + r.height / 2, checkDpi));
    };
    int markers = 0;
    for (int position = 0; position < boardPositionCount; ++position) {
        if (pitchAt(position) != pitch)
            continue;
        ++markers;
        QCOMPARE(page.pixelColor(at(lay::markerRect(position))).name(), expected.name());
    }
    QVERIFY(markers >= 6);
    QCOMPARE(page.pixelColor(at(lay::legendDotRect(legendEntry(pitch)))).name(), expected.name());
}

// A queue without a driver file (no PPD) would print whatever it is given as it comes: the
// page must be in colour, and the job must ask for colour.
void TestPrint::queueWithoutDriverGetsAColourPage()
{
    requireScheduler();
    const QString queue = QStringLiteral("OrvalinPlain");
    const ScopedEnvironment plainQueue("LPDEST", queue);
    const SpooledJobs jobs = spooledJobs(queue);

    FretboardSheet sheet;
    showOnly(sheet, {1, 5});
    const PrintOutcome outcome = printAndWatch(sheet);
    QVERIFY2(outcome.messages.isEmpty(), qPrintable(outcome.messages.join(QLatin1Char('|'))));
    const QStringList documents = jobs.waitFor(1, 10000);
    QCOMPARE(documents.size(), 1);
    const int job = jobs.lastCompleted();

    bool ok = false;
    const QString images =
        run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), documents.front()}, &ok);
    QVERIFY2(ok, qPrintable(images));
    QStringList colours;
    for (const QString& line : images.split(QLatin1Char('\n')).mid(2)) {
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        if (fields.size() > 5)
            colours << fields.at(5);
    }
    QCOMPARE(colours, QStringList{QStringLiteral("rgb")});

    // The job's attributes, as the scheduler holds them.
    const QString socket = qEnvironmentVariable("CUPS_SERVER");
    const QString jobUri = QStringLiteral("ipp://") +
                           QString::fromLatin1(QUrl::toPercentEncoding(socket)) +
                           QStringLiteral("/jobs/") + QString::number(job);
    QString errors;
    const QString attributes = run(
        QStringLiteral("ipptool"),
        {QStringLiteral("-tv"), jobUri, QStringLiteral("get-job-attributes.test")}, &ok, &errors);
    QVERIFY2(ok, qPrintable(jobUri + QLatin1Char('\n') + attributes + errors));
    QVERIFY2(attributes.contains(QStringLiteral("print-color-mode (keyword) = color")),
             qPrintable(attributes));
}

// Each print takes the sheet as it is when the command is given; a second command given while
// the first is still being sent waits behind it and prints its own moment.
void TestPrint::eachPrintTakesTheSheetOfItsMoment()
{
    requireScheduler();
    const SpooledJobs jobs = spooledJobs(queueName());
    FretboardSheet sheet;
    BoxAnswerer answerer;
    showOnly(sheet, {1});
    sheet.printSheet();
    showOnly(sheet, {5, 8});
    sheet.printSheet();
    showOnly(sheet, {12});
    QVERIFY(sheet.isPrinting());
    QTRY_VERIFY_WITH_TIMEOUT(!sheet.isPrinting(), 20000);
    QCOMPARE(answerer.texts(), QStringList());

    const QStringList pdfs = jobs.waitFor(2);
    QCOMPARE(pdfs.size(), 2);
    checkPrintedSheet(renderPdf(pdfs.at(0), checkDpi), {1});
    checkPrintedSheet(renderPdf(pdfs.at(1), checkDpi), {5, 8});
}

void TestPrint::queueThatCannotPrintIsReported_data()
{
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("restart");
    QTest::addColumn<QString>("reason");
    QTest::newRow("queue stopped") << "cupsdisable"
                                   << "cupsenable"
                                   << "The printer \"OrvalinPDF\" is stopped.";
    QTest::newRow("queue rejecting jobs") << "cupsreject"
                                          << "cupsaccept"
                                          << "The printer \"OrvalinPDF\" is not accepting jobs.";
}

void TestPrint::queueThatCannotPrintIsReported()
{
    QFETCH(QString, stop);
    QFETCH(QString, restart);
    QFETCH(QString, reason);
    requireScheduler();
    pdfOut().clear();
    bool ok = false;
    run(stop, {queueName()}, &ok);
    QVERIFY(ok);
    auto restartQueue = qScopeGuard([&restart] { run(restart, {queueName()}); });

    FretboardSheet sheet;
    const PrintOutcome outcome = printAndWatch(sheet);
    QVERIFY(outcome.doneMs < promptMs);
    QCOMPARE(outcome.messages, QStringList{failure(reason)});
    QVERIFY2(queueEmpty(), "a job was left waiting on the queue");
    QVERIFY(waitForPdf(3000).isEmpty());

    // The program goes on: once the queue takes jobs again, printing works.
    restartQueue.dismiss();
    run(restart, {queueName()}, &ok);
    QVERIFY(ok);
    QVERIFY(printAndWatch(sheet).messages.isEmpty());
    QVERIFY(!waitForPdf().isEmpty());
}

// While a print waits on a server that never answers, the window's thread goes on: the command
// returns at once, the sheet changes as it is told, and the print gives up within the bound.
void TestPrint::silentServerLeavesTheWindowFree()
{
    SilentSocket server;
    QVERIFY(!server.server().isEmpty());
    const ScopedEnvironment silent("CUPS_SERVER", server.server());

    FretboardSheet sheet;
    BoxAnswerer answerer;
    QElapsedTimer timer;
    timer.start();
    sheet.printSheet();
    QVERIFY(timer.elapsed() < 1000);
    QTest::qWait(500);
    QVERIFY(sheet.isPrinting());
    showOnly(sheet, {3});
    QVERIFY(sheet.isMarkerVisible(7)); // the low E string's fret 7, a B
    QCOMPARE(sheet.renderImage(96).isNull(), false);
    QTRY_VERIFY_WITH_TIMEOUT(!sheet.isPrinting(), int(patienceMs + marginMs));
    qInfo("gave up after %lld ms", timer.elapsed());
    QVERIFY(timer.elapsed() >= patienceMs - 1000);
    QCOMPARE(answerer.texts(), QStringList{failure("The print server does not answer.")});
}

// Ending the program (here: the sheet going away) while a print waits on a silent server takes
// no longer than the bound, and tells nothing.
void TestPrint::endingWhilePrintingWaitsNoLongerThanTheBound()
{
    SilentSocket server;
    QVERIFY(!server.server().isEmpty());
    const ScopedEnvironment silent("CUPS_SERVER", server.server());

    BoxAnswerer answerer;
    auto sheet = std::make_unique<FretboardSheet>();
    sheet->printSheet();
    sheet->printSheet();
    QTest::qWait(2000);
    QElapsedTimer timer;
    timer.start();
    sheet.reset();
    qInfo("the sheet went after %lld ms", timer.elapsed());
    QVERIFY(timer.elapsed() < patienceMs + marginMs);
    QTest::qWait(50);
    QCOMPARE(answerer.texts(), QStringList());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// Started from a terminal, the print must not ask there for a password and wait for it: the
// program asks for none, so such a server refuses the job, within the bound. `script` runs the
// print in a session whose terminal is one nobody answers, as long as this test keeps its input
// open.
void TestPrint::serverAskingForAPasswordRefusesTheJob()
{
    const QString server = qEnvironmentVariable("ORVALIN_TEST_LOGIN_SERVER");
    if (server.isEmpty())
        QSKIP("run through ctest, which starts a scheduler that wants a password");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), server);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QString command = QStringLiteral(ORVALIN_PRINT_ONCE);
    command = QLatin1Char('\'') + command.replace(QLatin1String("'"), QLatin1String("'\\''")) +
              QLatin1Char('\'');
    QProcess print;
    print.setProcessEnvironment(env);
    print.start(QStringLiteral("script"),
                {QStringLiteral("-qec"), command, QStringLiteral("/dev/null")});
    QVERIFY2(print.waitForStarted(), qPrintable(print.errorString()));
    const bool ended = print.waitForFinished(int(patienceMs + marginMs));
    if (!ended) {
        print.kill();
        print.waitForFinished();
    }
    // The terminal carries the toolkit's notes too; the outcome is the last line.
    const QString said = QString::fromLocal8Bit(print.readAllStandardOutput())
                             .trimmed()
                             .split(QLatin1Char('\n'))
                             .constLast()
                             .trimmed();
    QVERIFY2(ended, qPrintable(QStringLiteral("still printing; it said: ") + said));
    QCOMPARE(said, QStringLiteral("The printer \"OrvalinPDF\" refused the job: Unauthorized"));
}

// Run as ctest entries of their own (see sheet_tests.cmake), one per situation: no scheduler,
// a scheduler without a default printer, no usable libcups.
void TestPrint::noDefaultPrinter()
{
    const QString situation = qEnvironmentVariable("ORVALIN_TEST_NO_DEFAULT");
    if (situation.isEmpty())
        QSKIP("runs in the ctest entries tst_print_no_scheduler, _no_default, _without_libcups");
    qInfo("situation: %s", qPrintable(situation));
    QString reason = QStringLiteral("No default printer is set up.");
    if (situation == QLatin1String("no scheduler answers"))
        reason = QStringLiteral("No print server can be reached.");
    if (situation == QLatin1String("no usable libcups"))
        reason = QStringLiteral("Printing needs the CUPS library (libcups2).");

    FretboardSheet sheet;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const PrintOutcome outcome = printAndWatch(sheet);
        QVERIFY(outcome.doneMs < promptMs);
        QCOMPARE(outcome.messages, QStringList{failure(reason)});
    }
    QVERIFY(!sheet.renderImage(96).isNull());
}

QTEST_MAIN(TestPrint)
#include "tst_print.moc"
