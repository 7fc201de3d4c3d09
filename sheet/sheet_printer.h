#pragma once

// Printing the sheet without holding up the window. Each print command hands the sheet's state
// of that moment to one worker thread, which makes the page and sends it to the default printer
// (print_submission); commands given while one is being sent wait behind it, in order. A busy
// pointer shows while anything is being sent, and each failure is told in one plain message.

#include "fretboard_sheet.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>

class QThread;

namespace orvalin {

// How long a print waits on a print server that does not answer before it gives up.
inline constexpr std::chrono::milliseconds printServerPatience{10000};

class SheetPrinter final : public QObject {
    Q_OBJECT

public:
    // Failure messages open over messageParent. The worker thread starts with the first print.
    explicit SheetPrinter(QWidget* messageParent);
    // Lets what was asked for go out, but gives up on it all once printServerPatience has passed
    // from now; failures are no longer told.
    ~SheetPrinter() override;

    void print(const SheetState& state);

    // A print asked for has not yet gone out or failed.
    bool isPrinting() const { return m_waiting > 0; }

private:
    void printDone(const std::optional<QString>& failure);

    QWidget* m_messageParent;
    QThread* m_thread = nullptr;
    QObject* m_worker = nullptr; // lives in m_thread: the prints run in its event loop
    int m_waiting = 0;
    // When every print must have given up, in QDeadlineTimer's milliseconds; set at the end.
    std::atomic<qint64> m_giveUpBy;
};

// The message shown when printing failed for the given reason.
QString printFailureMessage(const QString& reason);

} // namespace orvalin
