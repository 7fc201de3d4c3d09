#pragma once

// Units of the layout tables: places and sizes in twips (1/1440 inch), line widths in screen
// pixels, font sizes in points, colours as 0x00BBGGRR. Every one of them becomes pixels here, and
// every colour becomes a QColor through bgrColor.

#include <QColor>
#include <QRect>
#include <QtGlobal>

#include <cstdint>

namespace orvalin {

inline constexpr int twipsPerInch = 1440;
inline constexpr double screenDpi = 96.0;
inline constexpr double pointsPerInch = 72.0;

// dpi: the logical DPI of the device painted on (96 on a usual screen, the printer's otherwise).
constexpr int twipsToPixels(double twips, double dpi)
{
    const double pixels = twips * dpi / twipsPerInch;
    return int(pixels < 0 ? pixels - 0.5 : pixels + 0.5);
}

constexpr QRect twipsRect(int left, int top, int width, int height, double dpi)
{
    return QRect(twipsToPixels(left, dpi), twipsToPixels(top, dpi), twipsToPixels(width, dpi),
                 twipsToPixels(height, dpi));
}

// A rectangle of the layout tables.
struct TwipRect {
    int left;
    int top;
    int width;
    int height;

    constexpr int right() const { return left + width; }
    constexpr int bottom() const { return top + height; }
};

constexpr QRect twipsRect(const TwipRect& r, double dpi)
{
    return twipsRect(r.left, r.top, r.width, r.height, dpi);
}

// A width in pixels of a usual screen, as wide at the given resolution and never less than one
// pixel, so that a printout keeps the proportions of the screen.
constexpr int screenPixelsAt(int screenPixels, double dpi)
{
    return qMax(1, qRound(screenPixels * dpi / screenDpi));
}

constexpr double pointsToPixels(double points, double dpi)
{
    return points * dpi / pointsPerInch;
}

constexpr QColor bgrColor(std::uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace orvalin
