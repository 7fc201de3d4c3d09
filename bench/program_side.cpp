#include "program_side.h"

#include "control_panel.h"
#include "fretboard_sheet.h"
#include "mdi_frame.h"
#include "program.h"
#include "sheet_printer.h"

#include <QPrinter>

namespace orvalin::bench {

ProgramWindows startProgram()
{
    auto program = std::make_shared<Program>();
    ProgramWindows windows;
    windows.frame = program->frame();
    windows.sheet = program->sheet();
    windows.panel = program->panel();
    windows.program = std::move(program);
    return windows;
}

QString printSheetToPdf(const FretboardSheet& sheet, const QString& fileName)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setFullPage(true);
    const std::optional<QString> error = printSheet(sheet.state(), printer);
    return error.value_or(QString());
}

} // namespace orvalin::bench
