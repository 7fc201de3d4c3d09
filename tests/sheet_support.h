#pragma once

// Setting up the sheet's board for the sheet and print tests.

#include "fretboard_sheet.h"
#include "placement.h"

#include <QList>

namespace orvalin::test {

// Leaves the board showing exactly the given pitch numbers, shown in the order given.
inline void showOnly(FretboardSheet& sheet, const QList<int>& pitches)
{
    clearBoard(sheet);
    for (int pitch : pitches)
        showNote(sheet, double(pitch));
}

} // namespace orvalin::test
