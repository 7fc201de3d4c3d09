#pragma once

#include <QIcon>

namespace orvalin {

// The music-note icon of the frame and the panel, in both its sizes.
QIcon musicNoteIcon();

} // namespace orvalin
