#include "notes_group.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace orvalin {

NotesGroup::NotesGroup(const QString& caption, QColor captionColour, QWidget* parent)
    : QGroupBox(caption, parent), m_captionColour(captionColour)
{
}

void NotesGroup::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // Some styles draw the caption in the option's text colour, others in its window text.
    option.textColor = m_captionColour;
    option.palette.setColor(QPalette::WindowText, m_captionColour);
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

} // namespace orvalin
