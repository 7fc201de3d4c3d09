#pragma once

// Sending the sheet to the system's default printer through libcups, from start to end on the
// calling thread. Every talk with the print server stops at the given deadline.

#include "fretboard_sheet.h"

#include <QDeadlineTimer>
#include <QString>

#include <optional>

namespace orvalin {

// Makes the page of the sheet and sends it to the default printer as `lp` finds it (LPDEST,
// PRINTER, lpoptions, then the server's default). Gives back why that failed, in a sentence for
// the user, or nothing when the printer took the job. Never falls back to another printer.
std::optional<QString> printOnDefaultPrinter(const SheetState& state, QDeadlineTimer giveUpAt);

} // namespace orvalin
