#pragma once

// The floor: what the toolkit alone needs for the program's job, built without the program's
// code. A main window with the same menus, an MDI area with the 800 x 600 background picture and
// two frameless subwindows of the program's sizes, holding the same kinds and counts of widgets
// and painting the same kinds and counts of shapes and texts. Start-up and repaint times of the
// program are measured against it.

#include <QMainWindow>
#include <QWidget>

#include <bitset>

class QMdiSubWindow;

namespace orvalin::bench {

// The sheet's stand-in: one widget that paints the fixed drawing, the visible markers and legend
// entries, and the description.
class FloorSheet final : public QWidget {
public:
    explicit FloorSheet(QWidget* parent = nullptr);

    // 78 markers, then 12 legend dots, then 12 legend names.
    void setItemVisible(int item, bool visible);
    void setDescription(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::bitset<102> m_visible;
    QString m_description;
};

class FloorFrame final : public QMainWindow {
public:
    FloorFrame();

    FloorSheet* sheet() const { return m_sheet; }
    QWidget* panel() const { return m_panel; }

private:
    FloorSheet* m_sheet = nullptr;
    QWidget* m_panel = nullptr;
};

} // namespace orvalin::bench
