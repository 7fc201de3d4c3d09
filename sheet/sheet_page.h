#pragma once

// The sheet as a printed page: one portrait PDF page with the sheet painted by its own paint code
// at print resolution, at its screen size, centred.

#include "fretboard_sheet.h"

#include <QRect>

class QIODevice;
class QPageSize;

namespace orvalin {

inline constexpr const char* printDocumentName = "Orvalin fretboard";

// Where the sheet stands on a page of the given size in pixels at the given resolution: at its
// real size if it fits, shrunk with its proportions kept if not, centred.
QRect sheetPlacement(const QRect& page, double dpi);

// Writes the page as PDF into `out`. False when it could not be made: no memory for the image of
// the sheet, or a page with no room on it.
bool writeSheetPage(const SheetState& state, const QPageSize& pageSize, QIODevice& out);

} // namespace orvalin
