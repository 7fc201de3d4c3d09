// The program's side of the operation benchmarks, in one process of its own that links the
// whole program; scripts/bench.sh runs it through orvalin_bench.
//
//   orvalin_bench_ops --ops [N]     repaints after Display, clearBoard and Clear Fretboard against
//                                   a bare repaint of what each changes, N times each; prints
//                                   medians
//   orvalin_bench_ops --print [N]   printSheet into a PDF file, N times; prints the median time
//                                   and the file's size
//
// Run with QT_QPA_PLATFORM=offscreen.

#include "paint_probe.h"
#include "program_side.h"

#include "fretboard_sheet.h"
#include "placement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTextEdit>

#include <string>
#include <vector>

namespace orvalin::bench {

namespace {

template <typename T> T* child(QWidget* root, const char* name)
{
    T* found = root->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        fail(name);
    return found;
}

// --- repaints --------------------------------------------------------------------------------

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
    QWidget* editorPage = child<QTextEdit>(panel, "descriptionEditor")->viewport();

    std::vector<double> displayUs, clearUs, commandUs, repaintUs, repaintEmptyUs, repaintClearedUs;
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
        // Clear Fretboard also empties the description editor: its bare counterpart repaints
        // both, in one pass as the command's own repaint does.
        repaintClearedUs.push_back(timedRepaint(probe, [&] {
            sheet.update();
            editorPage->update();
        }));
    }
    emitFigures({{"display_us", median(displayUs)},
                 {"clearboard_us", median(clearUs)},
                 {"clearcommand_us", median(commandUs)},
                 {"repaint_us", median(repaintUs)},
                 {"repaint_empty_us", median(repaintEmptyUs)},
                 {"repaint_cleared_us", median(repaintClearedUs)}});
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

} // namespace

} // namespace orvalin::bench

int main(int argc, char** argv)
{
    using namespace orvalin::bench;
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--ops")
        return opsProgram(countArgument(argc, argv, 2, 200), argc, argv);
    if (mode == "--print")
        return printing(countArgument(argc, argv, 2, 5), argc, argv);
    std::fprintf(stderr, "usage: orvalin_bench_ops --ops [N] | --print [N]\n");
    return 2;
}
