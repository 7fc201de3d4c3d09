/*
 * Runs each print on one worker thread that the first print starts, and keeps a count of prints
 * not yet done, which drives the busy cursor. The worker works out each print's deadline, calls
 * printOnDefaultPrinter, and posts the outcome back to this object's thread. There printDone
 * lowers the count and shows any failure.
 */
#include "sheet_printer.h"

#include "plain_message.h"
#include "print_submission.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>

#include <limits>

namespace orvalin {

SheetPrinter::SheetPrinter(QWidget* messageParent)
    : QObject(messageParent), m_messageParent(messageParent),
      m_giveUpBy(std::numeric_limits<qint64>::max())
{
}

SheetPrinter::~SheetPrinter()
{
    if (m_waiting > 0)
        QGuiApplication::restoreOverrideCursor();
    if (!m_thread)
        return;
    // Brings every deadline forward. Each print reads m_giveUpBy when it starts and uses whichever
    // is earlier: that value or printServerPatience from its own start.
    m_giveUpBy = QDeadlineTimer(printServerPatience).deadline();
    // Queued behind the prints still waiting, so that they go out first.
    QMetaObject::invokeMethod(
        m_worker, [thread = m_thread] { thread->quit(); }, Qt::QueuedConnection);
    m_thread->wait();
}

void SheetPrinter::print(const SheetState& state)
{
    if (!m_thread) {
        m_thread = new QThread(this);
        m_thread->setObjectName(QStringLiteral("printing"));
        m_worker = new QObject;
        m_worker->moveToThread(m_thread);
        connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
        m_thread->start();
    }
    // Only the first print still waiting sets the cursor, so each set is matched by one restore,
    // in printDone or in the destructor.
    if (m_waiting++ == 0)
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    QMetaObject::invokeMethod(
        m_worker,
        [this, state] {
            QDeadlineTimer giveUpAt(printServerPatience);
            const qint64 giveUpBy = m_giveUpBy;
            // Until the destructor runs, m_giveUpBy holds the largest qint64, so a print gets its
            // full patience.
            if (giveUpBy < giveUpAt.deadline())
                giveUpAt.setDeadline(giveUpBy);
            const std::optional<QString> failure = printOnDefaultPrinter(state, giveUpAt);
            // Posted back to this object's thread, which owns the count and the message box.
            QMetaObject::invokeMethod(this, [this, failure] { printDone(failure); });
        },
        Qt::QueuedConnection);
}

void SheetPrinter::printDone(const std::optional<QString>& failure)
{
    if (--m_waiting == 0)
        QGuiApplication::restoreOverrideCursor();
    if (failure)
        showPlainMessage(m_messageParent, printFailureMessage(*failure));
}

QString printFailureMessage(const QString& reason)
{
    return QStringLiteral("The fretboard sheet could not be printed.\r") + reason;
}

} // namespace orvalin
