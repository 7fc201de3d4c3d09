#pragma once

// Setting up the sheet's board for the sheet and print tests.

#include "fret.h"
#include "placement.h"

#include <QList>

namespace orvalin::test {

// Leaves the board showing exactly the given pitch numbers, shown in the order given.
inline void showOnly(Fret& fret, const QList<int>& pitches)
{
    ClearBoard(fret);
    for (int pitch : pitches)
        ShowNote(fret, double(pitch));
}

} // namespace orvalin::test
