#include "fonts.h"

#include "text.h"
#include "units.h"

#include <QtMath>

#include <algorithm>
#include <array>
#include <string_view>

namespace orvalin {

namespace {

struct FamilyMapping {
    std::string_view designed;
    std::u16string_view used;
};

// Debian packages: fonts-liberation, fonts-comic-neue, fonts-sil-andika, fonts-cabin.
constexpr std::array<FamilyMapping, 5> familyMappings{{
    {"Arial", u"Liberation Sans"},
    {"Courier New", u"Liberation Mono"},
    {"Comic Sans MS", u"Comic Neue"},
    {"Maiandra GD", u"Andika"},
    {"News Gothic MT", u"Cabin"},
}};

// Family names differ in case only in ASCII letters.
bool sameFamily(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

// The family used for a family of the program's tables, found without turning the table's name
// into a string first: every control and every painted text of the sheet asks for one.
QString usedFamily(std::string_view designed)
{
    for (const auto& mapping : familyMappings) {
        if (sameFamily(designed, mapping.designed))
            return tableText(mapping.used);
    }
    return toQString(designed);
}

QFont styledFont(const QString& used, bool bold, bool underline)
{
    QFont font(used);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

QFont pointFont(const QString& used, double points, bool bold, bool underline)
{
    QFont font = styledFont(used, bold, underline);
    font.setPointSizeF(points);
    return font;
}

QFont pixelFont(const QString& used, double points, double dpi, bool bold, bool underline)
{
    QFont font = styledFont(used, bold, underline);
    font.setPixelSize(qMax(1, qRound(pointsToPixels(points, dpi))));
    return font;
}

} // namespace

QString mappedFamily(const QString& family)
{
    for (const auto& mapping : familyMappings) {
        const QLatin1StringView designed(mapping.designed.data(),
                                         qsizetype(mapping.designed.size()));
        if (family.compare(designed, Qt::CaseInsensitive) == 0)
            return tableText(mapping.used);
    }
    return family;
}

QFont mappedFont(const QString& family, double points, bool bold, bool underline)
{
    return pointFont(mappedFamily(family), points, bold, underline);
}

QFont mappedFont(const FontChoice& choice)
{
    return pointFont(usedFamily(choice.family), choice.points, choice.bold, choice.underline);
}

QFont mappedFontAtDpi(const QString& family, double points, double dpi, bool bold, bool underline)
{
    return pixelFont(mappedFamily(family), points, dpi, bold, underline);
}

QFont mappedFontAtDpi(const FontChoice& choice, double dpi)
{
    return pixelFont(usedFamily(choice.family), choice.points, dpi, choice.bold, choice.underline);
}

} // namespace orvalin
