#include "pictures.h"

#include <QPixmap>

#include <cstdint>
#include <iterator>

namespace orvalin {

namespace {

// The pictures start-up shows, as pixels made from their files when the program was built. Rows
// start 16-byte aligned, as Qt's blending likes them.
alignas(16) const std::uint32_t cloudPixels[] = {
#include "clouds_pixels.inc"
};
alignas(16) const std::uint32_t musicNote32Pixels[] = {
#include "music-note-32_pixels.inc"
};
alignas(16) const std::uint32_t musicNote16Pixels[] = {
#include "music-note-16_pixels.inc"
};
alignas(16) const std::uint32_t pencil32Pixels[] = {
#include "pencil-32_pixels.inc"
};
static_assert(std::size(cloudPixels) ==
              std::size_t(cloudPictureSize.width()) * std::size_t(cloudPictureSize.height()));
static_assert(std::size(musicNote32Pixels) == 32 * 32 && std::size(musicNote16Pixels) == 16 * 16);
static_assert(std::size(pencil32Pixels) == 32 * 32);

// A QImage over built-in pixels: it reads them where they are and copies them only if written.
QImage builtIn(const std::uint32_t* pixels, int width, int height, QImage::Format format)
{
    return QImage(reinterpret_cast<const uchar*>(pixels), width, height, width * 4, format);
}

QPixmap builtInSquare(const std::uint32_t* pixels, int size)
{
    return QPixmap::fromImage(builtIn(pixels, size, size, QImage::Format_ARGB32_Premultiplied));
}

} // namespace

QImage cloudPicture()
{
    return builtIn(cloudPixels, cloudPictureSize.width(), cloudPictureSize.height(),
                   QImage::Format_RGB32);
}

QIcon musicNoteIcon()
{
    // Both sizes; the icon picks the one that fits where it is shown.
    QIcon icon;
    icon.addPixmap(builtInSquare(musicNote32Pixels, 32));
    icon.addPixmap(builtInSquare(musicNote16Pixels, 16));
    return icon;
}

QCursor pencilCursor()
{
    return QCursor(builtInSquare(pencil32Pixels, 32), pencilHotspot32.x(), pencilHotspot32.y());
}

} // namespace orvalin
