#pragma once

// Everything drawn on the fretboard sheet, in twips from the sheet's top-left corner, with colours
// as 0x00BBGGRR and fonts by the family names the sheet was designed with.
//
// Line and outline widths are in screen pixels (96 per inch); the painter scales them with the
// resolution it paints at, so a printout keeps the proportions of the screen.

#include "fonts.h"
#include "pitch_tables.h"
#include "units.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace orvalin::layout {

// The tables' rectangles, also known by the layout's own name.
using orvalin::TwipRect;

// Every line on the sheet is horizontal or vertical.
struct TwipLine {
    int x1;
    int y1;
    int x2;
    int y2;
    int widthPx;
};

enum class Border { None, FlatSingle, Sunken };
enum class Align { Left, Centre };

// Colour of lines, outlines and text when no colour is given: the system's window-text colour.
using Colour = std::optional<std::uint32_t>;
inline constexpr Colour windowText = std::nullopt;

struct LabelItem {
    std::string_view name;
    TwipRect rect;
    std::string_view text;
    FontChoice font;
    std::uint32_t background;
    Colour textColour;
    Border border;
    Align align;
};

inline constexpr std::uint32_t white = 0x00FFFFFF;
inline constexpr std::uint32_t lightGrey = 0x00E0E0E0;
inline constexpr std::uint32_t black = 0x00000000;

// The sheet window itself.
inline constexpr int sheetWidth = 6855;
inline constexpr int sheetHeight = 6630;
inline constexpr int sheetLeft = 150;
inline constexpr int sheetTop = 150;
inline constexpr std::uint32_t sheetBackground = white;

// Borders: a wide light frame at the edge and a thin dark one inside it. Both are drawn inside
// their rectangles.
struct Outline {
    TwipRect rect;
    int widthPx;
    Colour colour;
};
inline constexpr Outline outerBorder{{0, 0, 6855, 6615}, 6, lightGrey};
inline constexpr Outline innerBorder{{120, 120, 6615, 6375}, 1, windowText};

// The board.
inline constexpr Outline boardOutline{{4200, 240, 2175, 5415}, 1, windowText};

inline constexpr FontChoice courierNew975Bold{"Courier New", 9.75, true, false};
inline constexpr FontChoice arial9{"Arial", 9, false, false};
inline constexpr FontChoice arial825{"Arial", 8.25, false, false};
inline constexpr FontChoice maiandra24Bold{"Maiandra GD", 24, true, false};
inline constexpr FontChoice newsGothic9Bold{"News Gothic MT", 9, true, false};
inline constexpr FontChoice newsGothic1125BoldUnderlined{"News Gothic MT", 11.25, true, true};
inline constexpr FontChoice comicSans1125{"Comic Sans MS", 11.25, false, false};

inline constexpr LabelItem stringNames{
    "stringNames", {4440, 360, 1695, 255}, "E A D G B E", courierNew975Bold, lightGrey,
    windowText,    Border::FlatSingle,     Align::Centre};

// The nut: filled, with a 2-pixel outline centred on its edge.
struct Nut {
    TwipRect rect;
    std::uint32_t fill;
    int outlinePx;
};
inline constexpr Nut nut{{4680, 960, 1215, 135}, 0x00C0C0C0, 2};

constexpr TwipLine stringLine(int string)
{
    return {4680 + 240 * string, 960, 4680 + 240 * string, 5520, 1};
}
// Low E first; the lowest string is painted apart from the others (it lies in front of the nut).
inline constexpr std::array<TwipLine, stringCount> strings{
    stringLine(0), stringLine(1), stringLine(2), stringLine(3), stringLine(4), stringLine(5)};
static_assert(strings[5].x1 == 5880 && strings[0].x1 == nut.rect.left);

constexpr TwipLine fretWire(int wire)
{
    return {4680, 1440 + 360 * (wire - 1), 5880, 1440 + 360 * (wire - 1), 3};
}
inline constexpr std::array<TwipLine, 12> fretWires{
    fretWire(1), fretWire(2), fretWire(3), fretWire(4),  fretWire(5),  fretWire(6),
    fretWire(7), fretWire(8), fretWire(9), fretWire(10), fretWire(11), fretWire(12)};
static_assert(fretWires[11].y1 == 5400 && strings[0].y2 == fretWires[11].y1 + 120);

// Inlay bars at frets 3, 5, 7, 9 and 12: filled, no outline.
constexpr TwipRect inlayBar(int fret)
{
    return {4800, 1200 + 360 * (fret - 1), 975, 135};
}
inline constexpr std::array<TwipRect, 5> inlayBars{inlayBar(3), inlayBar(5), inlayBar(7),
                                                   inlayBar(9), inlayBar(12)};
inline constexpr TwipRect fretNineBar = inlayBars[3];
inline constexpr std::uint32_t inlayColour = lightGrey;
static_assert(inlayBars[0].top == 1920 && inlayBars[4].top == 5160);

// A flat oval on the fret-9 bar: outline only.
struct Oval {
    TwipRect rect;
    std::uint32_t colour;
    int widthPx;
};
inline constexpr Oval fretNineMark{{5160, 4140, 255, 15}, 0x00404040, 1};
static_assert(fretNineMark.rect.top > fretNineBar.top &&
              fretNineMark.rect.bottom() < fretNineBar.bottom());

inline constexpr std::uint32_t fretLabelColour = 0x000000C0;
constexpr LabelItem fretLabel(std::string_view name, int top, std::string_view text)
{
    return {name,  {6000, top, 255, 255}, text,         arial9,
            white, fretLabelColour,       Border::None, Align::Left};
}
inline constexpr std::array<LabelItem, 6> fretNumbers{
    fretLabel("fretNumber0", 960, "0"),  fretLabel("fretNumber3", 2040, "3"),
    fretLabel("fretNumber5", 2760, "5"), fretLabel("fretNumber7", 3480, "7"),
    fretLabel("fretNumber9", 4200, "9"), fretLabel("fretNumber12", 5280, "12")};
static_assert(fretNumbers[0].rect.top == nut.rect.top &&
              fretNumbers[1].rect.top == inlayBars[0].top + 120 &&
              fretNumbers[5].rect.top == inlayBars[4].top + 120);

// The title block, the legend frame, the description and the notice.
inline constexpr LabelItem title{
    "title",    {840, 480, 2775, 1455}, "Orvalin Beta 3.0", maiandra24Bold, lightGrey,
    windowText, Border::FlatSingle,     Align::Centre};
inline constexpr LabelItem tagline{"tagline",
                                   {1080, 2040, 2295, 495},
                                   "A Guitar Fretboard Study Tool",
                                   newsGothic9Bold,
                                   lightGrey,
                                   windowText,
                                   Border::FlatSingle,
                                   Align::Centre};
inline constexpr TwipLine rule{480, 2760, 3960, 2760, 3};
inline constexpr LabelItem legendHeading{"legendHeading",
                                         {480, 3000, 3495, 375},
                                         "This Sheet Shows:",
                                         newsGothic1125BoldUnderlined,
                                         white,
                                         windowText,
                                         Border::Sunken,
                                         Align::Centre};

constexpr TwipLine legendGridLine(int x)
{
    return {x, 3480, x, 4560, 1};
}
inline constexpr std::array<TwipLine, 4> legendGrid{legendGridLine(480), legendGridLine(1680),
                                                    legendGridLine(2880), legendGridLine(3960)};

struct TextBox {
    std::string_view name;
    TwipRect rect;
    FontChoice font;
    std::uint32_t background;
    Colour textColour;
    Border border;
    Align align;
};
inline constexpr TextBox descriptionBox{
    "descriptionBox", {480, 4680, 3495, 1695}, comicSans1125, white,
    windowText,       Border::Sunken,          Align::Centre};

inline constexpr LabelItem notice{"notice",
                                  {4200, 5880, 2175, 495},
                                  "Printed with Orvalin - practise slowly",
                                  arial825,
                                  white,
                                  windowText,
                                  Border::FlatSingle,
                                  Align::Centre};

// Every label stands in front of the drawn items and none overlaps another, so they are painted
// together, in any order.
inline constexpr std::array<LabelItem, 11> labels{
    stringNames,    fretNumbers[0], fretNumbers[1], fretNumbers[2], fretNumbers[3], fretNumbers[4],
    fretNumbers[5], title,          tagline,        legendHeading,  notice};

// Position markers and the legend.

// Pitch colour of pitch number p at index p - 1.
inline constexpr std::array<std::uint32_t, pitchCount> pitchColour{
    0x00C000C0, 0x00800080, 0x00C0C000, 0x00808000, 0x0000C000, 0x00FFC0FF,
    0x00FFC0C0, 0x00FFFFC0, 0x00C0FFC0, 0x00008000, 0x00C0FFFF, 0x00C0C0FF};

inline constexpr int markerWidth = 225;
inline constexpr int markerHeight = 195;
inline constexpr int markerOutlinePx = 1;

constexpr TwipRect markerRect(int position)
{
    const int string = position / fretCount;
    const int fret = position % fretCount;
    const int top = fret == 0 ? 720 : 1200 + 360 * (fret - 1);
    return {4560 + 240 * string, top, markerWidth, markerHeight};
}
static_assert(markerRect(77).left == 5760 && markerRect(77).top == 5160);
static_assert(markerRect(0).top > stringNames.rect.bottom() &&
              markerRect(0).bottom() < nut.rect.top);
static_assert(markerRect(1).top == nut.rect.bottom() + 105);

// Legend entry e stands in column e / 4, row e % 4.
inline constexpr std::array<int, pitchCount> legendNameWidth{255, 615, 255, 255, 615, 255,
                                                             615, 255, 255, 495, 255, 495};
inline constexpr int legendNameHeight = 285;
inline constexpr int legendRows = 4;

constexpr TwipRect legendDotRect(int entry)
{
    const int column = entry / legendRows;
    const int row = entry % legendRows;
    return {600 + 1200 * column, 3600 + 240 * row, markerWidth, markerHeight};
}

constexpr TwipRect legendNameRect(int entry)
{
    const int column = entry / legendRows;
    const int row = entry % legendRows;
    return {960 + 1200 * column, 3600 + 240 * row, legendNameWidth[std::size_t(entry)],
            legendNameHeight};
}
static_assert(legendNameRect(0).left - legendDotRect(0).right() == 135);
static_assert(legendNameRect(11).top == 4320 && legendNameRect(11).left == 3360);
static_assert(legendNameRect(5).right() < legendGrid[2].x1 &&
              legendNameRect(9).right() < legendGrid[3].x1);

inline constexpr FontChoice legendNameFont = arial9;
inline constexpr std::uint32_t legendNameText = black;
inline constexpr std::uint32_t legendNameBackground = white;

} // namespace orvalin::layout
