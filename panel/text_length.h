#pragma once

// Lengths of the description as the user sees them: one character per Unicode code point, so an
// emoji made of a surrogate pair counts once and a line break counts once.

#include <QString>
#include <QStringView>

namespace orvalin {

qsizetype codePointCount(QStringView text);

// The longest start of text that holds at most `count` code points and ends between two
// user-perceived characters (grapheme clusters): an accent stays with its letter, a flag with
// both its halves, a family emoji with all its members.
QString firstWholeCharacters(QStringView text, qsizetype count);

} // namespace orvalin
