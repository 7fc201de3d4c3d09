#pragma once

// The program names fonts by the families it was designed with (Arial, Courier New, Comic Sans MS,
// Maiandra GD, News Gothic MT). Those are not free; each is drawn with a free look-alike instead,
// and this is the one place that decides which.

#include <QFont>
#include <QString>

#include <string_view>

namespace orvalin {

// A font as the program's tables name it: designed family, size in points, style.
struct FontChoice {
    std::string_view family;
    double points;
    bool bold = false;
    bool underline = false;
};

// The family actually used for a designed family (matched regardless of case); other families
// pass through unchanged.
QString mappedFamily(std::string_view family);

// The chosen font at its size in points, for widgets on the screen.
QFont mappedFont(const FontChoice& choice);

// The same font sized in pixels for painting at the given resolution (pixels per inch), so that
// text keeps its place against the drawing at any resolution.
QFont mappedFontAtDpi(const FontChoice& choice, double dpi);

} // namespace orvalin
