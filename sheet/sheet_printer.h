#pragma once

// Printing the sheet: an image of it, painted at the printer's resolution, on one page.

#include "fretboard_sheet.h"

#include <QRect>
#include <QString>

#include <optional>

class QPrinter;

namespace orvalin {

inline constexpr const char* printDocumentName = "Orvalin fretboard";

// Prints the sheet onto a printer the caller has set up (a queue, a PDF file). Gives back why
// that failed, or nothing when the page went out.
std::optional<QString> printSheet(const SheetState& state, QPrinter& printer);

// Prints the sheet on the system's default printer, without a dialog. Gives back why that
// failed, or nothing. Never falls back to another printer.
std::optional<QString> printSheetOnDefaultPrinter(const SheetState& state);

// Where the sheet stands on a page with the given paintable area, in the printer's pixels:
// at its real size if it fits, shrunk with its proportions kept if not, centred.
QRect sheetPlacement(const QRect& paintRect, double dpi);

// The message shown when printing failed for the given reason.
QString printFailureMessage(const QString& reason);

} // namespace orvalin
