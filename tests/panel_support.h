#pragma once

// Shared by the panel's tests: reaching the program's controls by name and reading the board.
// The message boxes the program opens are answered through message_box_watch.h.

#include "control_panel.h"
#include "fret.h"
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
inline std::set<int> shownPitches(const Fret& sheet)
{
    std::set<int> shown;
    for (int entry = 0; entry < 12; ++entry) {
        if (sheet.isTnoteVisible(entry))
            shown.insert(entry + 1);
    }
    return shown;
}

inline int visibleFlagCount(const Fret& sheet)
{
    const SheetState& s = sheet.state();
    return int(s.shape8.count() + s.tnote.count() + s.cnote.count());
}

} // namespace orvalin::test
