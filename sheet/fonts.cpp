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

QFont styledFont(const FontChoice& choice)
{
    QFont font(mappedFamily(choice.family));
    font.setBold(choice.bold);
    font.setUnderline(choice.underline);
    return font;
}

} // namespace

// Found without turning the table's name into a string first: every control and every painted
// text of the sheet asks for one.
QString mappedFamily(std::string_view family)
{
    for (const auto& mapping : familyMappings) {
        if (sameFamily(family, mapping.designed))
            return tableText(mapping.used);
    }
    return toQString(family);
}

QFont mappedFont(const FontChoice& choice)
{
    QFont font = styledFont(choice);
    font.setPointSizeF(choice.points);
    return font;
}

QFont mappedFontAtDpi(const FontChoice& choice, double dpi)
{
    QFont font = styledFont(choice);
    font.setPixelSize(qMax(1, qRound(pointsToPixels(choice.points, dpi))));
    return font;
}

} // namespace orvalin
