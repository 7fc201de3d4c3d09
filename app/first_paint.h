#pragma once

// For the start-up benchmark only: with ORVALIN_FIRST_PAINT in its environment, a process
// writes the moment its windows have first been painted to stdout, as
// "first_paint_ns=<CLOCK_MONOTONIC nanoseconds>", and ends on the spot, so neither the rest of
// its run nor its teardown counts. The program and the benchmark's floor share this header so
// both are measured alike.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace orvalin {

class FirstPaintReport final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A window's widgets are painted and the result flushed in one pass; a call queued at
        // its first paint event runs once that pass is over.
        if (event->type() == QEvent::Paint && !m_queued) {
            m_queued = true;
            QMetaObject::invokeMethod(this, &FirstPaintReport::report, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static void report()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("first_paint_ns=%lld\n", now.tv_sec * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
        std::_Exit(0);
    }

    bool m_queued = false;
};

inline void reportFirstPaintIfAsked(QCoreApplication& app)
{
    if (qEnvironmentVariableIsSet("ORVALIN_FIRST_PAINT"))
        app.installEventFilter(new FirstPaintReport(&app));
}

} // namespace orvalin
