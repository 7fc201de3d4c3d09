#pragma once

// Lengths of the description as the user sees them: one character per Unicode code point, so an
// emoji made of a surrogate pair counts once and a line break counts once.

#include <QString>
#include <QStringView>

namespace orvalin {

qsizetype codePointCount(QStringView text);

// The first `count` code points of text, never ending inside a surrogate pair.
QString firstCodePoints(QStringView text, qsizetype count);

} // namespace orvalin
