#include "text_length.h"

namespace orvalin {

namespace {

// Length in UTF-16 units of the code point that starts at index i.
qsizetype codePointUnits(QStringView text, qsizetype i)
{
    const bool pair =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    return pair ? 2 : 1;
}

} // namespace

qsizetype codePointCount(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); i += codePointUnits(text, i))
        ++count;
    return count;
}

QString firstCodePoints(QStringView text, qsizetype count)
{
    qsizetype end = 0;
    for (qsizetype taken = 0; taken < count && end < text.size(); ++taken)
        end += codePointUnits(text, end);
    return text.first(end).toString();
}

} // namespace orvalin
