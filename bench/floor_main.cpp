// The floor as a program of its own, linking Qt Widgets alone: what the program is measured
// against.
//
//   orvalin_floor            shows the floor's frame and runs until it is closed; with
//                            ORVALIN_FIRST_PAINT set it reports its first paint and ends there
//   orvalin_floor --ops [N]  shows and hides a seven-note scale on the floor's sheet, and repaints
//                            it bare, N times each; prints medians
//
// Run with QT_QPA_PLATFORM=offscreen.

#include "first_paint.h"
#include "floor_window.h"
#include "paint_probe.h"

#include <QApplication>

#include <string>
#include <vector>

namespace orvalin::bench {

namespace {

// The floor's sheet shows the same 44 markers and seven legend entries as Minor on C#/Db in the
// program, and clears them again.
int opsFloor(int runs)
{
    FloorFrame frame;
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

} // namespace

} // namespace orvalin::bench

int main(int argc, char** argv)
{
    using namespace orvalin::bench;
    QApplication app(argc, argv);
    orvalin::reportFirstPaintIfAsked(app);
    if (argc > 1 && std::string(argv[1]) == "--ops")
        return opsFloor(countArgument(argc, argv, 2, 200));
    FloorFrame frame;
    return QApplication::exec();
}
