#pragma once

// A note button: a radio button that is selected, and reports a click, as soon as it receives
// the focus while unselected, so that moving the keyboard focus onto a note selects that note.

#include <QRadioButton>

namespace orvalin {

// It adds no signals, slots or properties, so it has no meta-object of its own: to the toolkit
// it is the radio button it extends. A meta-object of its own would also make the accessibility
// layer build a second interface for every button, the first being made while the radio button
// part is constructed.
class NoteButton final : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace orvalin
