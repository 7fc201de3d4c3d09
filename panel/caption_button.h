#pragma once

// A push button whose caption wraps at word boundaries when it does not fit on one line, centred
// in the whole button. The captions of the panel count on it: their leading blanks place the
// first word of a two-line caption. The caption is plain text, an '&' is shown as it is, and
// the button answers neither Enter nor Esc.

#include <QPushButton>

namespace orvalin {

// It adds no signals, slots or properties, so it has no meta-object of its own: to the toolkit
// (and its accessibility layer, which looks for an interface class by class) it is a push button.
class CaptionButton final : public QPushButton {
public:
    CaptionButton(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace orvalin
