/*
 * Selects a note button by clicking it when the focus reaches it while it is unselected.
 */
#include "note_button.h"

namespace orvalin {

void NoteButton::focusInEvent(QFocusEvent* event)
{
    QRadioButton::focusInEvent(event);
    if (!isChecked())
        click();
}

} // namespace orvalin
