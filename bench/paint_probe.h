#pragma once

// Counts the paint events that reach a widget, so a benchmark can tell when the paint a change
// asked for has really run, and times a change with the repaint it causes.

#include "figures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace orvalin::bench {

class PaintProbe final : public QObject {
public:
    explicit PaintProbe(QWidget* target) : m_target(target) { target->installEventFilter(this); }
    ~PaintProbe() override
    {
        if (m_target)
            m_target->removeEventFilter(this);
    }
    PaintProbe(const PaintProbe&) = delete;
    PaintProbe& operator=(const PaintProbe&) = delete;

    int count() const { return m_count; }

    // Runs the event loop until the target has been painted more than `seen` times. A paint
    // event is sent, not posted: once it has been counted and processEvents has returned, the
    // target's paintEvent has run to its end. False when nothing was painted within the limit.
    bool waitBeyond(int seen, int limitMs = 5000) const
    {
        QElapsedTimer limit;
        limit.start();
        while (m_count <= seen) {
            if (limit.elapsed() > limitMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_target && event->type() == QEvent::Paint)
            ++m_count;
        return false;
    }

private:
    QWidget* m_target;
    int m_count = 0;
};

// Microseconds from `change` until the paint it caused has run.
template <typename Change> double timedRepaint(const PaintProbe& probe, Change change)
{
    const int seen = probe.count();
    QElapsedTimer timer;
    timer.start();
    change();
    if (!probe.waitBeyond(seen))
        fail("a change caused no repaint of the sheet");
    return double(timer.nsecsElapsed()) / 1e3;
}

} // namespace orvalin::bench
