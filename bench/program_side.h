#pragma once

// The program as the benchmarks see it: started through its own start-up function, its windows
// found by their object names.

#include <QString>

#include <memory>

class QWidget;

namespace orvalin {
class FretboardSheet;
class Program;
} // namespace orvalin

namespace orvalin::bench {

struct ProgramWindows {
    std::shared_ptr<Program> program;
    QWidget* frame = nullptr;
    FretboardSheet* sheet = nullptr;
    QWidget* panel = nullptr;
};

// Starts the program the way main does; the windows live as long as `program`.
ProgramWindows startProgram();

// Makes the page of the sheet as it is now into a PDF file on A4, the way the print commands
// make it before they send it. Gives back why it failed, or an empty text.
QString printSheetToPdf(const FretboardSheet& sheet, const QString& fileName);

} // namespace orvalin::bench
