/*
 * Draws a push button's frame through the style without its text, then draws the caption itself,
 * centred and word-wrapped over the whole button.
 */
#include "caption_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace orvalin {

CaptionButton::CaptionButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    // Neither default nor auto-default, so Enter does not press it.
    setAutoDefault(false);
    setDefault(false);
}

void CaptionButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.drawItemText(rect(), Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(), text(),
                         QPalette::ButtonText);
}

} // namespace orvalin
