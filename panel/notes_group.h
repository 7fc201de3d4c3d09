#pragma once

// The Notes frame around the note buttons. Its caption has a colour of its own, which the
// buttons inside do not take on: they show the desktop's text colour, as buttons anywhere else.
//
// The colour goes to the painting of the caption alone. Put in the frame's palette, it would pass
// on to every button, and each would need a palette of its own to keep the desktop's colour.

#include <QColor>
#include <QGroupBox>

namespace orvalin {

// Without signals, slots or properties, and so without a meta-object of its own.
class NotesGroup final : public QGroupBox {
public:
    NotesGroup(const QString& caption, QColor captionColour, QWidget* parent);

    QColor captionColour() const { return m_captionColour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_captionColour;
};

} // namespace orvalin
