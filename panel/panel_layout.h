#pragma once

// Where everything of the control panel stands, in twips, with its captions, fonts and colours.
// Nothing here is converted: the panel turns these into pixels for the screen it is shown on.
// Names and captions are UTF-16 literals, which the panel shows as they stand (see tableText).

#include "fonts.h"
#include "units.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace orvalin::panel_layout {

inline constexpr FontChoice arial825Bold{"Arial", 8.25, true};
inline constexpr FontChoice arial9Bold{"Arial", 9, true};
inline constexpr FontChoice maiandra1575{"Maiandra GD", 15.75};

inline constexpr int panelWidth = 4440;
inline constexpr int panelHeight = 4950;
// In the frame's client area; the top is set before the left.
inline constexpr int panelTop = 495;
inline constexpr int panelLeft = 7220;

// A control of the panel that carries a caption in a named font.
struct CaptionedControl {
    std::u16string_view name;
    std::u16string_view caption;
    TwipRect rect;
    FontChoice font;
};

inline constexpr CaptionedControl panelTitle{
    u"panelTitle", u"Orvalin Control Panel", {240, 120, 3975, 495}, maiandra1575};
inline constexpr std::uint32_t panelTitleColour = 0x00C00000;

inline constexpr CaptionedControl notesGroup{
    u"notesGroup", u"Notes", {240, 600, 3975, 1335}, arial9Bold};
inline constexpr std::uint32_t notesCaptionColour = 0x00000000;

// The push buttons that use the bold Arial, in creation order.
inline constexpr std::array<CaptionedControl, 5> boldButtons{{
    {u"displayButton", u"Display ", {840, 2040, 1215, 495}, arial825Bold},
    {u"clearNoteButton", u"Clear Note", {2400, 2040, 1215, 495}, arial825Bold},
    {u"printButton", u"     Print Fretboard", {840, 2640, 1215, 495}, arial825Bold},
    {u"clearFretboardButton", u"    Clear Fretboard", {2400, 2640, 1215, 495}, arial825Bold},
    {u"updateDescriptionButton", u"Update Description", {2160, 4560, 1815, 255}, arial825Bold},
}};
inline constexpr std::uint32_t printButtonBackground = 0x00FFFFFF;

inline constexpr CaptionedControl scaleTick{
    u"scaleTick", u"Scale?", {480, 3240, 1215, 255}, arial825Bold};
inline constexpr CaptionedControl descriptionLabel{
    u"descriptionLabel", u"Description", {2640, 3240, 975, 255}, arial825Bold};
inline constexpr CaptionedControl scaleList{
    u"scaleList", u"", {240, 3480, 1695, 900}, arial825Bold};

// Controls in the toolkit's default font.
inline constexpr TwipRect descriptionEditorRect{2160, 3480, 2055, 975};
inline constexpr TwipRect resetDescriptionButtonRect{4080, 4560, 135, 255};
inline constexpr std::u16string_view resetDescriptionCaption = u"c";
inline constexpr TwipRect noteBoxRect{1080, 4440, 255, 285};

// The outline around the whole panel; its width is in pixels.
inline constexpr TwipRect panelOutlineRect{0, 0, 4455, 4935};
inline constexpr std::uint32_t panelOutlineColour = 0x00404040;
inline constexpr int panelOutlineWidthPixels = 6;

// The twelve note buttons, by pitch number - 1; places are within the Notes group.
struct NoteButtonPlace {
    std::u16string_view name;
    std::u16string_view caption;
    int left;
    int top;
    int width;
};

inline constexpr int noteButtonHeight = 255;
inline constexpr std::uint32_t firstNoteCaptionColour = 0x00000000;

inline constexpr std::array<NoteButtonPlace, 12> noteButtons{{
    {u"note1", u"A", 120, 240, 1095},
    {u"note2", u"A# / Bb", 120, 480, 1095},
    {u"note3", u"B", 120, 720, 495},
    {u"note4", u"C", 120, 960, 495},
    {u"note5", u"C# / Db", 1440, 240, 1095},
    {u"note6", u"D", 1440, 480, 495},
    {u"note7", u"D# / Eb", 1440, 720, 1095},
    {u"note8", u"E", 1440, 960, 495},
    {u"note9", u"F", 2760, 240, 495},
    {u"note10", u"F# / Gb", 2760, 480, 1095},
    {u"note11", u"G", 2760, 720, 615},
    {u"note12", u"G# / Ab", 2760, 960, 1095},
}};

} // namespace orvalin::panel_layout
