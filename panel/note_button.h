#pragma once

// A note button: a radio button that is selected, and reports a click, as soon as it receives
// the focus while unselected, so that moving the keyboard focus onto a note selects that note.

#include <QRadioButton>

namespace orvalin {

class NoteButton final : public QRadioButton {
    Q_OBJECT

public:
    using QRadioButton::QRadioButton;

protected:
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace orvalin
