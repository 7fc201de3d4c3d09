#pragma once

// The floor: the program's job done with the toolkit alone, built without the program's code.
// At its first paint it shows what the program shows: the same frame with its title, icon and
// menus, the same MDI area with the 800 x 600 background picture and scroll bars as needed, and
// the same two fixed frameless child windows with their titles; the panel with the same controls,
// texts, fonts, colours, tab order and handlers, the sheet painting the same shapes and texts in
// the same fonts. Nothing the program does beyond what it shows is copied. Start-up and repaint
// times of the program are measured against it.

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
    // Takes input and drops it, as the program's sheet does.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::bitset<102> m_visible;
    QString m_description;
};

class FloorFrame final : public QMainWindow {
public:
    // Shows itself maximized, with both child windows, the panel active.
    FloorFrame();

    FloorSheet* sheet() const { return m_sheet; }
    QWidget* panel() const { return m_panel; }

private:
    // Fills the panel; gives back the first note button.
    QWidget* buildPanel();

    FloorSheet* m_sheet = nullptr;
    QWidget* m_panel = nullptr;
};

} // namespace orvalin::bench
