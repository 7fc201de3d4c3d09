// Benchmarks of the program against the floor, the toolkit doing the same job without it.
//
//   orvalin_bench [--runs N]      the driver: runs every measurement below in fresh processes,
//                                 program and floor alternately, and prints one table of medians
//   --startup program|floor       one start-up, from main to the first paint of both child
//                                 windows; prints the time and the peak memory (VmHWM)
//   --ops program|floor [N]       repaints after Display, clearBoard and Clear Fretboard against
//                                 a bare repaint of the sheet, N times each; prints medians
//   --print [N]                   printSheet into a PDF file, N times; prints the median time and
//                                 the file's size
//
// Run with QT_QPA_PLATFORM=offscreen (the driver sets it for its children).

#include "floor_window.h"
#include "paint_probe.h"
#include "program_side.h"

#include "fretboard_sheet.h"
#include "placement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvalin::bench {

namespace {

using Figures = std::map<std::string, double>;

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// Peak resident memory of this process so far, in kB.
double peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble();
    }
    return -1;
}

void emitFigures(const Figures& figures)
{
    for (const auto& [name, value] : figures)
        std::printf("%s=%.3f\n", name.c_str(), value);
    std::fflush(stdout);
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "orvalin_bench: %s\n", what);
    std::exit(2);
}

template <typename T> T* child(QWidget* root, const char* name)
{
    T* found = root->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        fail(name);
    return found;
}

// --- start-up --------------------------------------------------------------------------------

int startup(bool program, const QElapsedTimer& sinceMain, int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget* sheet = nullptr;
    QWidget* panel = nullptr;
    std::unique_ptr<FloorFrame> floor;
    ProgramWindows windows;
    if (program) {
        windows = startProgram();
        sheet = windows.sheet;
        panel = windows.panel;
    } else {
        floor = std::make_unique<FloorFrame>();
        floor->showMaximized();
        sheet = floor->sheet();
        panel = floor->panel();
    }
    if (!sheet || !panel)
        fail("no windows");
    PaintProbe sheetPainted(sheet);
    PaintProbe panelPainted(panel);
    if (!sheetPainted.waitBeyond(0) || !panelPainted.waitBeyond(0))
        fail("the windows were never painted");
    const double ms = double(sinceMain.nsecsElapsed()) / 1e6;
    emitFigures({{"startup_ms", ms}, {"hwm_kb", peakResidentKb()}});
    // Windows and application go down as they do at the end of main, so the driver's whole-
    // process time counts the teardown alike.
    return 0;
}

// --- repaints --------------------------------------------------------------------------------

// Microseconds from `change` until the paint it caused has run.
template <typename Change> double timedRepaint(const PaintProbe& probe, Change change)
{
    const int seen = probe.count();
    QElapsedTimer timer;
    timer.start();
    change();
    if (!probe.waitBeyond(seen))
        fail("a change caused no repaint of the sheet");
    return double(timer.nsecsElapsed()) / 1e3;
}

int opsProgram(int runs, int argc, char** argv)
{
    QApplication app(argc, argv);
    const ProgramWindows windows = startProgram();
    PaintProbe probe(windows.sheet);
    if (!probe.waitBeyond(0))
        fail("the sheet was never painted");
    QWidget* panel = windows.panel;
    auto* display = child<QAbstractButton>(panel, "displayButton");
    auto* clearFretboard = child<QAbstractButton>(panel, "clearFretboardButton");
    child<QAbstractButton>(panel, "note5")->click();
    child<QAbstractButton>(panel, "scaleTick")->click();
    // Minor on C#/Db: seven pitch classes, 44 markers.
    child<QListWidget>(panel, "scaleList")->setCurrentRow(1);
    FretboardSheet& sheet = *windows.sheet;

    std::vector<double> displayUs, clearUs, commandUs, repaintUs, repaintEmptyUs;
    for (int i = 0; i < runs; ++i) {
        displayUs.push_back(timedRepaint(probe, [&] { display->click(); }));
        clearUs.push_back(timedRepaint(probe, [&] { clearBoard(sheet); }));
        display->click();
        QCoreApplication::processEvents();
        commandUs.push_back(timedRepaint(probe, [&] { clearFretboard->click(); }));
        display->click();
        QCoreApplication::processEvents();
        // The bare repaints, with the scale on the sheet as after Display and with the empty
        // board as after clearBoard.
        repaintUs.push_back(timedRepaint(probe, [&] { sheet.repaint(); }));
        clearBoard(sheet);
        QCoreApplication::processEvents();
        repaintEmptyUs.push_back(timedRepaint(probe, [&] { sheet.repaint(); }));
    }
    emitFigures({{"display_us", median(displayUs)},
                 {"clearboard_us", median(clearUs)},
                 {"clearcommand_us", median(commandUs)},
                 {"repaint_us", median(repaintUs)},
                 {"repaint_empty_us", median(repaintEmptyUs)}});
    return 0;
}

// The floor's sheet shows the same 44 markers and seven legend entries and clears them again.
int opsFloor(int runs, int argc, char** argv)
{
    QApplication app(argc, argv);
    FloorFrame frame;
    frame.showMaximized();
    FloorSheet* sheet = frame.sheet();
    PaintProbe probe(sheet);
    if (!probe.waitBeyond(0))
        fail("the floor was never painted");
    const auto showScale = [&] {
        for (int m = 0; m < 44; ++m)
            sheet->setItemVisible(m, true);
        for (int e = 0; e < 7; ++e) {
            sheet->setItemVisible(78 + e, true);
            sheet->setItemVisible(90 + e, true);
        }
    };
    const auto clearAll = [&] {
        for (int item = 0; item < 102; ++item)
            sheet->setItemVisible(item, false);
    };
    std::vector<double> displayUs, clearUs, repaintUs;
    for (int i = 0; i < runs; ++i) {
        displayUs.push_back(timedRepaint(probe, showScale));
        repaintUs.push_back(timedRepaint(probe, [&] { sheet->repaint(); }));
        clearUs.push_back(timedRepaint(probe, clearAll));
    }
    emitFigures({{"display_us", median(displayUs)},
                 {"clearboard_us", median(clearUs)},
                 {"repaint_us", median(repaintUs)}});
    return 0;
}

// --- printing --------------------------------------------------------------------------------

int printing(int runs, int argc, char** argv)
{
    QApplication app(argc, argv);
    const ProgramWindows windows = startProgram();
    QWidget* panel = windows.panel;
    child<QAbstractButton>(panel, "note5")->click();
    child<QAbstractButton>(panel, "scaleTick")->click();
    child<QListWidget>(panel, "scaleList")->setCurrentRow(1);
    child<QAbstractButton>(panel, "displayButton")->click();
    windows.sheet->setDescription(QStringLiteral("C#/Db minor, all positions: start slowly on "
                                                 "the low E string and keep the fingers close "
                                                 "to the frets."));
    QTemporaryDir dir;
    if (!dir.isValid())
        fail("no temporary directory");
    std::vector<double> ms;
    double bytes = 0;
    for (int i = 0; i < runs; ++i) {
        const QString file = dir.filePath(QStringLiteral("sheet-%1.pdf").arg(i));
        QElapsedTimer timer;
        timer.start();
        const QString error = printSheetToPdf(*windows.sheet, file);
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!error.isEmpty())
            fail(qPrintable(error));
        bytes = double(QFileInfo(file).size());
    }
    emitFigures({{"print_ms", median(ms)}, {"pdf_bytes", bytes}});
    return 0;
}

// --- driver ----------------------------------------------------------------------------------

std::optional<Figures> runChild(const QStringList& arguments, double* wallMs = nullptr)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(QCoreApplication::applicationFilePath(), arguments);
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        std::fprintf(stderr, "orvalin_bench: %s failed\n", qPrintable(arguments.join(' ')));
        return std::nullopt;
    }
    if (wallMs)
        *wallMs = double(timer.nsecsElapsed()) / 1e6;
    Figures figures;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            figures[line.left(eq).toStdString()] = line.mid(eq + 1).toDouble();
    }
    return figures;
}

struct Row {
    const char* what;
    double program;
    double floor;
    double goal; // 0: no goal
    const char* note;
    double ratio = 0; // when not simply program / floor
};

void printTable(const std::vector<Row>& rows, const char* against = "floor")
{
    QTextStream out(stdout);
    out << QStringLiteral("%1 %2 %3 %4  %5\n")
               .arg(QStringLiteral("measure"), -46)
               .arg(QStringLiteral("program"), 12)
               .arg(QString::fromLatin1(against), 12)
               .arg(QStringLiteral("ratio"), 7)
               .arg(QStringLiteral("goal"));
    for (const Row& row : rows) {
        const bool hasFloor = row.floor > 0;
        const double ratio = row.ratio > 0 ? row.ratio : hasFloor ? row.program / row.floor : 0.0;
        QString verdict;
        if (row.goal > 0)
            verdict =
                QStringLiteral("<= %1 %2")
                    .arg(row.goal, 0, 'f', 2)
                    .arg(ratio <= row.goal ? QStringLiteral("met") : QStringLiteral("MISSED"));
        out << QStringLiteral("%1 %2 %3 %4  %5 %6\n")
                   .arg(QString::fromLatin1(row.what), -46)
                   .arg(row.program, 12, 'f', 1)
                   .arg(hasFloor ? QString::number(row.floor, 'f', 1) : QStringLiteral("-"), 12)
                   .arg(hasFloor ? QString::number(ratio, 'f', 3) : QStringLiteral("-"), 7)
                   .arg(verdict, QString::fromLatin1(row.note));
    }
}

int drive(int runs, int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<double> programMs, floorMs, programKb, floorKb, programWall, floorWall;
    // Each program start-up over the floor's next to it: steadier than the ratio of medians
    // when the machine's load drifts.
    std::vector<double> pairRatios;
    // Alternate, so drifts of the machine fall on both sides alike.
    for (int i = 0; i < runs; ++i) {
        for (const bool program : {i % 2 == 0, i % 2 != 0}) {
            double wall = 0;
            const auto f = runChild({QStringLiteral("--startup"),
                                     program ? QStringLiteral("program") : QStringLiteral("floor")},
                                    &wall);
            if (!f)
                return 1;
            (program ? programMs : floorMs).push_back(f->at("startup_ms"));
            (program ? programKb : floorKb).push_back(f->at("hwm_kb"));
            (program ? programWall : floorWall).push_back(wall);
        }
        pairRatios.push_back(programMs.back() / floorMs.back());
    }
    const QString opsRuns = QString::number(std::max(50, runs * 10));
    const auto programOps = runChild({QStringLiteral("--ops"), QStringLiteral("program"), opsRuns});
    const auto floorOps = runChild({QStringLiteral("--ops"), QStringLiteral("floor"), opsRuns});
    const auto print = runChild({QStringLiteral("--print"), QStringLiteral("5")});
    if (!programOps || !floorOps || !print)
        return 1;

    const double repaint = programOps->at("repaint_us");
    const double repaintEmpty = programOps->at("repaint_empty_us");
    std::printf("Start-up: %d runs of each, alternating, medians. Repaints: %s runs, medians.\n\n",
                runs, qPrintable(opsRuns));
    printTable({
        {"start-up to first paint, ms", median(programMs), median(floorMs), 1.15, ""},
        {"  the same, median of the runs' pairwise ratios", median(programMs), median(floorMs),
         1.15, "", median(pairRatios)},
        {"start-up peak memory VmHWM, MB", median(programKb) / 1024, median(floorKb) / 1024, 1.2,
         ""},
        {"start-up whole process (spawn to exit), ms", median(programWall), median(floorWall), 0,
         ""},
    });
    std::printf("\nChanges of the sheet with the repaint they cause, against one bare "
                "sheet->repaint() in the state the change leaves:\n");
    printTable(
        {
            {"Display, Minor on C#/Db (44 markers), us", programOps->at("display_us"), repaint, 1.5,
             ""},
            {"clearBoard, us", programOps->at("clearboard_us"), repaintEmpty, 1.5, ""},
            {"Clear Fretboard command, us", programOps->at("clearcommand_us"), repaintEmpty, 0, ""},
            {"clearBoard against the repaint with 44 markers, us", programOps->at("clearboard_us"),
             repaint, 1.5, ""},
        },
        "bare");
    std::printf("\nThe same changes on the program's sheet and on the floor's:\n");
    printTable({
        {"show a seven-note scale + repaint, us", programOps->at("display_us"),
         floorOps->at("display_us"), 0, ""},
        {"hide everything + repaint, us", programOps->at("clearboard_us"),
         floorOps->at("clearboard_us"), 0, ""},
        {"bare repaint with 44 markers, us", repaint, floorOps->at("repaint_us"), 0, ""},
    });
    std::printf("\nprintSheet into a PDF file (median of 5):\n");
    printTable({
        {"printSheet to PDF, ms", print->at("print_ms"), 0, 0, ""},
        {"PDF size, bytes", print->at("pdf_bytes"), 0, 0, ""},
    });
    return 0;
}

int intArgument(int argc, char** argv, int index, int fallback)
{
    return index < argc ? std::max(1, std::atoi(argv[index])) : fallback;
}

} // namespace

} // namespace orvalin::bench

int main(int argc, char** argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    using namespace orvalin::bench;
    const std::string mode = argc > 1 ? argv[1] : "";
    const std::string what = argc > 2 ? argv[2] : "";
    if (mode == "--startup")
        return startup(what == "program", sinceMain, argc, argv);
    if (mode == "--ops")
        return what == "program" ? opsProgram(intArgument(argc, argv, 3, 200), argc, argv)
                                 : opsFloor(intArgument(argc, argv, 3, 200), argc, argv);
    if (mode == "--print")
        return printing(intArgument(argc, argv, 2, 5), argc, argv);
    if (mode == "--runs")
        return drive(intArgument(argc, argv, 2, 15), argc, argv);
    if (mode.empty())
        return drive(21, argc, argv);
    std::fprintf(stderr, "usage: orvalin_bench [--runs N | --startup program|floor | "
                         "--ops program|floor [N] | --print [N]]\n");
    return 2;
}
