#include "outline_shape.h"

#include <QPainter>

namespace orvalin {

OutlineShape::OutlineShape(QColor colour, int lineWidth, QWidget* parent)
    : QWidget(parent), m_colour(colour), m_lineWidth(lineWidth)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void OutlineShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    const int w = m_lineWidth;
    painter.fillRect(QRect(r.left(), r.top(), r.width(), w), m_colour);
    painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), m_colour);
    painter.fillRect(QRect(r.left(), r.top(), w, r.height()), m_colour);
    painter.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), m_colour);
}

} // namespace orvalin
