#pragma once

// A drawn rectangle outline with its line inside its bounds, taking no input: the frame drawn
// around the whole control panel. It lies behind every other control of the panel.

#include <QColor>
#include <QWidget>

namespace orvalin {

class OutlineShape final : public QWidget {
    Q_OBJECT

public:
    OutlineShape(QColor colour, int lineWidth, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
    int m_lineWidth;
};

} // namespace orvalin
