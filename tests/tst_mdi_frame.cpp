// The frame's client area as it stands on the screen once the user has scrolled it.

#include "mdi_frame.h"

#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <numeric>

using namespace orvalin;

class MdiFrameTest final : public QObject {
    Q_OBJECT

private slots:
    void scrolledCloudsLookLikeAFreshPaint_data();
    void scrolledCloudsLookLikeAFreshPaint();
};

void MdiFrameTest::scrolledCloudsLookLikeAFreshPaint_data()
{
    QTest::addColumn<QList<QPoint>>("steps");
    QTest::newRow("down") << QList<QPoint>{{0, 40}};
    QTest::newRow("right") << QList<QPoint>{{60, 0}};
    QTest::newRow("down and right, then part of the way back")
        << QList<QPoint>{{30, 20}, {50, 70}, {-25, -35}};
}

// Scrolling moves the pixels already on the screen and paints only the strip it uncovers, so
// what the screen shows after it must be what painting the whole area afresh gives.
void MdiFrameTest::scrolledCloudsLookLikeAFreshPaint()
{
    QFETCH(QList<QPoint>, steps);
    CloudArea area;
    area.resize(400, 300);
    // A child window that reaches past the client area's right and bottom edges, so that the
    // area scrolls, and leaves much of the picture in view.
    auto* child = new QWidget;
    child->setFixedSize(200, 150);
    QMdiSubWindow* window = area.addSubWindow(child, Qt::SubWindow | Qt::FramelessWindowHint);
    window->move(350, 280);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));

    for (const QPoint& step : steps) {
        area.horizontalScrollBar()->setValue(area.horizontalScrollBar()->value() + step.x());
        area.verticalScrollBar()->setValue(area.verticalScrollBar()->value() + step.y());
        QCoreApplication::processEvents();
    }
    QCOMPARE(QPoint(area.horizontalScrollBar()->value(), area.verticalScrollBar()->value()),
             std::accumulate(steps.cbegin(), steps.cend(), QPoint()));

    QWidget* viewport = area.viewport();
    const QPoint at = viewport->mapTo(&area, QPoint(0, 0));
    const QImage onScreen =
        area.screen()
            ->grabWindow(area.winId(), at.x(), at.y(), viewport->width(), viewport->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    const QImage fresh = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(onScreen.size(), fresh.size());
    QCOMPARE(onScreen, fresh);
}

QTEST_MAIN(MdiFrameTest)
#include "tst_mdi_frame.moc"
