#pragma once

// Shared by the panel's tests: reaching the program's controls by name and reading the board.
// The message boxes the program opens are answered through message_box_watch.h.

#include "control_panel.h"
#include "fretboard_sheet.h"
#include "message_box_watch.h"
#include "program.h"

#include <set>

namespace orvalin::test {

template <typename T = QWidget> T* control(const Program& program, const char* name)
{
    T* found = program.panel()->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

inline QAction* menuItem(const Program& program, const char* name)
{
    return control<QAction>(program, name);
}

// The pitch numbers whose legend entry the sheet shows.
inline std::set<int> shownPitches(const FretboardSheet& sheet)
{
    std::set<int> shown;
    for (int entry = 0; entry < 12; ++entry) {
        if (sheet.isLegendNameVisible(entry))
            shown.insert(entry + 1);
    }
    return shown;
}

inline int visibleFlagCount(const FretboardSheet& sheet)
{
    const SheetState& s = sheet.state();
    return int(s.markers.count() + s.legendNames.count() + s.legendDots.count());
}

} // namespace orvalin::test
