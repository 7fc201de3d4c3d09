/*
 * Paints the panel's outline in its set colour and pixel width, kept inside the widget's
 * rectangle.
 */
#include "outline_shape.h"

#include "sheet_painter.h"

#include <QPainter>

namespace orvalin {

OutlineShape::OutlineShape(QColor colour, int lineWidth, QWidget* parent)
    : QWidget(parent), m_colour(colour), m_lineWidth(lineWidth)
{
    // Clicks on it reach the panel beneath it, not the outline.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void OutlineShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawInnerOutline(painter, rect(), m_lineWidth, m_colour);
}

} // namespace orvalin
