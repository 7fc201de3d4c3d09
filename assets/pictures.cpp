#include "pictures.h"

#include <QPixmap>

namespace orvalin {

QIcon musicNoteIcon()
{
    QIcon icon;
    icon.addFile(musicNoteIcon16Path, QSize(16, 16));
    icon.addFile(musicNoteIcon32Path, QSize(32, 32));
    return icon;
}

QCursor pencilCursor()
{
    return QCursor(QPixmap(pencilCursor32Path), pencilHotspot32.x(), pencilHotspot32.y());
}

} // namespace orvalin
