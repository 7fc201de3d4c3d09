#include "pictures.h"

#include <QPixmap>

namespace orvalin {

QIcon musicNoteIcon()
{
    // The .ico holds both images; the icon picks the one that fits where it is shown.
    return QIcon(musicNoteIcoPath);
}

QCursor pencilCursor()
{
    return QCursor(QPixmap(pencilCursor32Path), pencilHotspot32.x(), pencilHotspot32.y());
}

} // namespace orvalin
