#include "fonts.h"

#include "text.h"
#include "units.h"

#include <QtMath>

#include <array>

namespace orvalin {

namespace {

struct FamilyMapping {
    const char* designed;
    const char* used;
};

// Debian packages: fonts-liberation, fonts-comic-neue, fonts-sil-andika, fonts-cabin.
constexpr std::array<FamilyMapping, 5> familyMappings{{
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Comic Sans MS", "Comic Neue"},
    {"Maiandra GD", "Andika"},
    {"News Gothic MT", "Cabin"},
}};

QFont baseFont(const QString& family, bool bold, bool underline)
{
    QFont font(mappedFamily(family));
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

} // namespace

QString mappedFamily(const QString& family)
{
    for (const auto& mapping : familyMappings) {
        if (family.compare(QLatin1String(mapping.designed), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(mapping.used);
    }
    return family;
}

QFont mappedFont(const QString& family, double points, bool bold, bool underline)
{
    QFont font = baseFont(family, bold, underline);
    font.setPointSizeF(points);
    return font;
}

QFont mappedFont(const FontChoice& choice)
{
    return mappedFont(toQString(choice.family), choice.points, choice.bold, choice.underline);
}

QFont mappedFontAtDpi(const QString& family, double points, double dpi, bool bold, bool underline)
{
    QFont font = baseFont(family, bold, underline);
    font.setPixelSize(qMax(1, qRound(pointsToPixels(points, dpi))));
    return font;
}

QFont mappedFontAtDpi(const FontChoice& choice, double dpi)
{
    return mappedFontAtDpi(toQString(choice.family), choice.points, dpi, choice.bold,
                           choice.underline);
}

} // namespace orvalin
