#include "mdi_frame.h"

#include "frame_layout.h"
#include "pictures.h"
#include "text.h"
#include "units.h"

#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <QWindowStateChangeEvent>

namespace orvalin {

CloudArea::CloudArea(QWidget* parent)
    : QMdiArea(parent), m_clouds(QPixmap::fromImage(cloudPicture()))
{
    setObjectName(QStringLiteral("MDIClient"));
    // With scroll bars a child that reaches past a small client area stays reachable, and the
    // frame can take its restored size, which is smaller than the children together.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// Each exposed rectangle is painted once, with the picture or the grey; the child windows cover
// most of the picture and are left out of what is exposed. The picture's part is clipped to its
// one rectangle so that the toolkit copies it plainly: under the whole exposed region it would
// blend it row by row, on worker threads started for that one copy.
void CloudArea::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QColor grey = bgrColor(frame_layout::backColour);
    const QRect clouds(m_cloudsAt, m_clouds.size());
    for (const QRect& exposed : event->region()) {
        const QRect picture = exposed & clouds;
        if (picture.isEmpty()) {
            painter.fillRect(exposed, grey);
            continue;
        }
        painter.setClipRect(picture);
        painter.drawPixmap(picture.topLeft(), m_clouds, picture.translated(-m_cloudsAt));
        painter.setClipping(false);
        for (const QRect& around : QRegion(exposed).subtracted(picture))
            painter.fillRect(around, grey);
    }
}

// Scrolling moves what is already painted and repaints only the strip it uncovers; that strip
// must show the picture where the moved part of it now stands, or the picture smears.
void CloudArea::scrollContentsBy(int dx, int dy)
{
    m_cloudsAt += QPoint(isRightToLeft() ? -dx : dx, dy);
    QMdiArea::scrollContentsBy(dx, dy);
}

MDIFrame::MDIFrame() : m_area(new CloudArea(this))
{
    setObjectName(QStringLiteral("MDIFrame"));
    setWindowTitle(tableText(frame_layout::caption));
    setWindowIcon(musicNoteIcon());
    setCentralWidget(m_area);
    setGeometry(restoredPlacement());
}

QRect MDIFrame::restoredPlacement() const
{
    return twipsRect(frame_layout::restored, logicalDpiX());
}

// Filling the screen where no window manager maximizes the frame overwrites the placement the
// frame would return to, so restoring puts it back in its own place.
void MDIFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool restored =
        (change->oldState() & Qt::WindowMaximized) &&
        !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    if (restored)
        setGeometry(restoredPlacement());
}

QMdiSubWindow* MDIFrame::addChild(QWidget* child)
{
    auto* window = m_area->addSubWindow(child, Qt::SubWindow | Qt::FramelessWindowHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Without a system menu the keyboard offers no way to move or resize it either.
    window->setSystemMenu(nullptr);
    window->setFixedSize(child->size());
    window->hide();
    return window;
}

void MDIFrame::showChild(QMdiSubWindow* child)
{
    if (!isVisible())
        showMaximizedFillingScreen();
    child->show();
}

// Where no window manager hands out the keyboard focus, the frame would take no key until the
// user clicks into it. The request needs the window on the screen, so it waits for the frame's
// first exposure.
bool MDIFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        activateWindow();
    }
    return QMainWindow::eventFilter(watched, event);
}

void MDIFrame::showMaximizedFillingScreen()
{
    // Maximizing first keeps the restored placement as the place to return to. Where no window
    // manager maximizes the frame, the geometry set after it still makes it fill the screen.
    setWindowState(windowState() | Qt::WindowMaximized);
    setGeometry(screen()->availableGeometry());
    show();
    if (windowHandle()->isExposed())
        activateWindow();
    else
        windowHandle()->installEventFilter(this);
}

void MDIFrame::carryMenus(const QList<QMenu*>& menus)
{
    for (QMenu* menu : menus)
        menuBar()->addMenu(menu);
}

} // namespace orvalin
