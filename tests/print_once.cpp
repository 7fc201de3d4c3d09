// Prints the empty sheet once on the default printer, in a process of its own, and writes what
// came of it on one line: the reason it failed, or "printed". For a test that needs the print to
// run where it cannot run itself, such as in a session with a terminal of its own.

#include "print_submission.h"

#include <QDeadlineTimer>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const std::optional<QString> failure =
        orvalin::printOnDefaultPrinter(orvalin::SheetState{}, QDeadlineTimer(10000));
    std::printf("%s\n", failure ? qPrintable(*failure) : "printed");
    return 0;
}
