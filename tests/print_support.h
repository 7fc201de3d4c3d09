#pragma once

// Running the CUPS and Poppler command-line tools from the print tests.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace orvalin::test {

// Runs a command to its end and returns what it wrote to standard output. *ok tells whether it
// finished in time and exited with status 0; *errors receives what it wrote to standard error.
inline QString run(const QString& program, const QStringList& arguments, bool* ok = nullptr,
                   QString* errors = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(20000);
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (errors)
        *errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

} // namespace orvalin::test
