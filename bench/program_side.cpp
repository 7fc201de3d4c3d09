/*
 * Starts the whole program through Program and exposes its frame, sheet and panel. It also writes
 * the sheet's current state as an A4 page into a file.
 */
#include "program_side.h"

#include "control_panel.h"
#include "fretboard_sheet.h"
#include "mdi_frame.h"
#include "program.h"
#include "sheet_page.h"

#include <QFile>
#include <QPageSize>

namespace orvalin::bench {

ProgramWindows startProgram()
{
    auto program = std::make_shared<Program>();
    ProgramWindows windows;
    windows.frame = program->frame();
    windows.sheet = program->sheet();
    windows.panel = program->panel();
    // The pointers are read before the move; the shared_ptr in the result keeps them alive.
    windows.program = std::move(program);
    return windows;
}

QString printSheetToPdf(const FretboardSheet& sheet, const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (!writeSheetPage(sheet.state(), QPageSize(QPageSize::A4), file))
        return QStringLiteral("the sheet could not be made into a page");
    return {};
}

} // namespace orvalin::bench
