#pragma once

// A drawn rectangle outline with its line inside its bounds, taking no input: the frame drawn
// around the whole control panel. It lies behind every other control of the panel.

#include <QColor>
#include <QWidget>

namespace orvalin {

// Without signals, slots or properties, and so without a meta-object of its own.
class OutlineShape final : public QWidget {
public:
    OutlineShape(QColor colour, int lineWidth, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
    int m_lineWidth;
};

} // namespace orvalin
