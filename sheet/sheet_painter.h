#pragma once

#include "fret.h"

class QPainter;

namespace orvalin {

// Paints the whole sheet, as the state says, onto any painter whose device has the given
// resolution in pixels per inch: the widget at its logical DPI, an image for printing or a test.
// Line and outline widths are screen pixels; at dpi D they are drawn D / 96 times as wide, so
// the sheet looks the same on paper as on the screen.
void paintSheet(QPainter& painter, const SheetState& state, double dpi);

// Size of the sheet in pixels at the given resolution.
QSize sheetSizeAt(double dpi);

} // namespace orvalin
