#pragma once

// The program's one top-level window: a multiple-document frame for the sheet and the panel.
// It is created hidden and shows itself, maximized, with the first child that is shown. Its
// menu bar carries the menus of the panel; it has none of its own.

#include <QMainWindow>
#include <QMdiArea>
#include <QPixmap>

class QMdiSubWindow;
class QMenu;

namespace orvalin {

// The frame's client area: the cloud picture once at the top-left, grey wherever it ends. The
// picture scrolls with the child windows, as if it stood behind them on the same page.
// Without signals, slots or properties, and so without a meta-object of its own: the area's
// own private slots are then reached without a detour through one.
class CloudArea final : public QMdiArea {
public:
    explicit CloudArea(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QPixmap m_clouds;
    // Where the picture's top-left corner stands in the viewport, in pixels.
    QPoint m_cloudsAt;
};

// Without signals, slots or properties, and so without a meta-object of its own: to the toolkit
// (and its accessibility layer, which looks for an interface class by class) it is the widget it
// extends.
class MDIFrame final : public QMainWindow {
public:
    MDIFrame();

    CloudArea* area() const { return m_area; }

    // Takes the widget in as a fixed child window without border or title bar, still hidden.
    QMdiSubWindow* addChild(QWidget* child);
    // Shows a child; the frame becomes visible, maximized, with the first one.
    void showChild(QMdiSubWindow* child);

    void carryMenus(const QList<QMenu*>& menus);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMaximizedFillingScreen();
    QRect restoredPlacement() const;

    CloudArea* m_area;
};

} // namespace orvalin
