#pragma once

// Units of the layout tables: places and sizes in twips (1/1440 inch), colours as 0x00BBGGRR.
// Every twip value becomes pixels through twipsToPixels, and every colour through bgrColor.

#include <QColor>
#include <QRect>
#include <QtGlobal>

#include <cstdint>

namespace orvalin {

inline constexpr int twipsPerInch = 1440;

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

constexpr QColor bgrColor(std::uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace orvalin
