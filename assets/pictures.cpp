#include "pictures.h"

#include <QPixmap>

namespace orvalin {

QCursor pencilCursor()
{
    return QCursor(QPixmap(pencilCursor32Path), pencilHotspot32.x(), pencilHotspot32.y());
}

} // namespace orvalin
