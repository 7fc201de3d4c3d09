#include "pictures.h"

#include <QPixmap>

#include <cstdint>
#include <iterator>

namespace orvalin {

namespace {

// Rows of 3200 bytes start 16-byte aligned, as Qt's blending likes them.
alignas(16) const std::uint32_t cloudPixels[] = {
#include "clouds_rgb32.inc"
};
static_assert(std::size(cloudPixels) ==
              std::size_t(cloudPictureSize.width()) * std::size_t(cloudPictureSize.height()));

} // namespace

QImage cloudPicture()
{
    return QImage(reinterpret_cast<const uchar*>(cloudPixels), cloudPictureSize.width(),
                  cloudPictureSize.height(), cloudPictureSize.width() * 4, QImage::Format_RGB32);
}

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
