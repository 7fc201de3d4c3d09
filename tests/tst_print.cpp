// Printing the sheet for real: through a private CUPS scheduler into a PDF, and the ways it can
// fail. The scheduler comes from tests/cups/cups-fixture.sh; ctest passes where it listens.

#include "fretboard_sheet.h"
#include "message_box_watch.h"
#include "pitch_tables.h"
#include "placement.h"
#include "print_support.h"
#include "sheet_layout.h"
#include "sheet_painter.h"
#include "sheet_printer.h"
#include "sheet_support.h"
#include "units.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace orvalin;
using namespace orvalin::test;
namespace lay = orvalin::layout;

using PitchSet = QList<int>;

namespace {

// When printing cannot work the program must say so and go on, not wait on the scheduler:
// these cases take milliseconds, and this bound catches a blocking wait, not slowness.
constexpr qint64 promptMs = 5000;
constexpr double checkDpi = 150;

struct PrintOutcome {
    qint64 elapsedMs;
    QStringList messages;
};

PrintOutcome printAndWatch(FretboardSheet& sheet)
{
    BoxAnswerer answerer;
    QElapsedTimer timer;
    timer.start();
    sheet.printSheet();
    const qint64 elapsed = timer.elapsed();
    QApplication::processEvents();
    return {elapsed, answerer.texts()};
}

QString queueName()
{
    return qEnvironmentVariable("ORVALIN_TEST_QUEUE");
}

QDir pdfOut()
{
    return QDir(qEnvironmentVariable("ORVALIN_TEST_PDF_OUT"));
}

void clearPdfOut()
{
    QDir out = pdfOut();
    for (const QString& name : out.entryList({QStringLiteral("*")}, QDir::Files))
        out.remove(name);
}

bool queueEmpty()
{
    return run(QStringLiteral("lpstat"), {QStringLiteral("-o"), queueName()}).trimmed().isEmpty();
}

bool pdfComplete(const QString& path)
{
    bool ok = false;
    run(QStringLiteral("pdfinfo"), {path}, &ok);
    return ok;
}

// The job is queued once printSheet returns; the PDF is done when the queue has drained and
// pdfinfo reads the file. A queue that drained without a PDF aborted the job.
QString waitForPdf(int timeoutMs = 30000)
{
    QElapsedTimer timer;
    timer.start();
    qint64 drainedAt = -1;
    while (timer.elapsed() < timeoutMs) {
        if (queueEmpty()) {
            const QStringList pdfs = pdfOut().entryList({QStringLiteral("*.pdf")}, QDir::Files);
            if (pdfs.size() == 1 && pdfComplete(pdfOut().filePath(pdfs.first())))
                return pdfOut().filePath(pdfs.first());
            if (drainedAt < 0)
                drainedAt = timer.elapsed();
            if (timer.elapsed() - drainedAt > 3000)
                return {};
        } else {
            drainedAt = -1;
        }
        QTest::qWait(100);
    }
    return {};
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

int pageCount(const QString& pdf)
{
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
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
    const QColor lightGrey = bgrColor(lay::lightGrey);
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
            QVERIFY2(seen == bgrColor(lay::pitchColour[std::size_t(pitch - 1)]), qPrintable(where));
        else
            QVERIFY2(seen == Qt::white || seen == lightGrey, qPrintable(where));
    }
    for (int pitch = 1; pitch <= pitchCount; ++pitch) {
        const lay::TwipRect r = lay::legendDotRect(legendEntry(pitch));
        const QColor seen = page.pixelColor(at(r.left + 60, r.top + r.height / 2));
        const QColor expected =
            shown.contains(pitch) ? bgrColor(lay::pitchColour[std::size_t(pitch - 1)]) : Qt::white;
        QVERIFY2(seen == expected, qPrintable(QStringLiteral("dot of pitch %1").arg(pitch)));
    }
}

void requireScheduler()
{
    if (queueName().isEmpty())
        QSKIP("needs the private scheduler of tests/cups/cups-fixture.sh (run through ctest)");
}

} // namespace

class TestPrint final : public QObject {
    Q_OBJECT

private slots:
    void printsOnTheDefaultPrinter_data();
    void printsOnTheDefaultPrinter();
    void printsIntoAPdfFile();
    void queueThatCannotPrintIsReported_data();
    void queueThatCannotPrintIsReported();
    void noDefaultPrinter();
};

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
    clearPdfOut();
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
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setFullPage(true);
    const auto failure = printSheet(sheet.state(), printer);
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
    QCOMPARE(pageCount(pdf), 1);
    checkPrintedSheet(renderPdf(pdf, checkDpi), {1, 12});
}

void TestPrint::queueThatCannotPrintIsReported_data()
{
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("restart");
    QTest::addColumn<QString>("reason");
    QTest::newRow("queue stopped") << "cupsdisable"
                                   << "cupsenable" << queueName();
    QTest::newRow("queue rejecting jobs") << "cupsreject"
                                          << "cupsaccept"
                                          << "not accepting jobs";
}

void TestPrint::queueThatCannotPrintIsReported()
{
    QFETCH(QString, stop);
    QFETCH(QString, restart);
    QFETCH(QString, reason);
    requireScheduler();
    clearPdfOut();
    bool ok = false;
    run(stop, {queueName()}, &ok);
    QVERIFY(ok);
    auto restartQueue = qScopeGuard([&restart] { run(restart, {queueName()}); });

    FretboardSheet sheet;
    const PrintOutcome outcome = printAndWatch(sheet);
    QVERIFY(outcome.elapsedMs < promptMs);
    QCOMPARE(outcome.messages.size(), 1);
    QVERIFY(outcome.messages.first().contains(QStringLiteral("could not be printed")));
    QVERIFY(outcome.messages.first().contains(reason));
    QVERIFY2(queueEmpty(), "a job was left waiting on the queue");
    QVERIFY(waitForPdf(3000).isEmpty());

    // The program goes on: once the queue takes jobs again, printing works.
    restartQueue.dismiss();
    run(restart, {queueName()}, &ok);
    QVERIFY(ok);
    QVERIFY(printAndWatch(sheet).messages.isEmpty());
    QVERIFY(!waitForPdf().isEmpty());
}

// Run as ctest entries of their own (see sheet_tests.cmake), one per scheduler situation.
void TestPrint::noDefaultPrinter()
{
    const QString situation = qEnvironmentVariable("ORVALIN_TEST_NO_DEFAULT");
    if (situation.isEmpty())
        QSKIP("runs in the ctest entries tst_print_no_scheduler and tst_print_no_default");
    qInfo("situation: %s", qPrintable(situation));

    FretboardSheet sheet;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const PrintOutcome outcome = printAndWatch(sheet);
        QVERIFY(outcome.elapsedMs < promptMs);
        QCOMPARE(outcome.messages.size(), 1);
        QVERIFY(outcome.messages.first().contains(QStringLiteral("could not be printed")));
        QVERIFY(outcome.messages.first().contains(QStringLiteral("No default printer")));
    }
    QVERIFY(!sheet.renderImage(96).isNull());
}

QTEST_MAIN(TestPrint)
#include "tst_print.moc"
