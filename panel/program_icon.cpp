/*
 * Builds a single icon from its 16- and 32-pixel image files.
 */
#include "program_icon.h"

#include "pictures.h"

namespace orvalin {

QIcon musicNoteIcon()
{
    QIcon icon;
    icon.addFile(musicNoteIcon16Path, QSize(16, 16));
    icon.addFile(musicNoteIcon32Path, QSize(32, 32));
    return icon;
}

} // namespace orvalin
