#pragma once

#include "fretboard_sheet.h"

#include <QImage>

class QColor;
class QPainter;
class QRect;

namespace orvalin {

// Paints the whole sheet, as the state says, onto any painter whose device has the given
// resolution in pixels per inch: the widget at its logical DPI, an image for printing or a test.
// Line and outline widths are screen pixels; at dpi D they are drawn D / 96 times as wide, so
// the sheet looks the same on paper as on the screen.
void paintSheet(QPainter& painter, const SheetState& state, double dpi);

// Size of the sheet in pixels at the given resolution.
QSize sheetSizeAt(double dpi);

// The whole sheet painted into an image at the given resolution; a null image when there is no
// memory for it.
QImage renderSheet(const SheetState& state, double dpi);

// An outline drawn inside the rectangle, widthPx pixels wide on every side, edges filled
// without smoothing.
void drawInnerOutline(QPainter& painter, const QRect& rect, int widthPx, const QColor& colour);

} // namespace orvalin
