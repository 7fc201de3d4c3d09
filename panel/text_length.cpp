#include "text_length.h"

#include <QTextBoundaryFinder>

namespace orvalin {

namespace {

// Length in UTF-16 units of the code point that starts at index i.
qsizetype codePointUnits(QStringView text, qsizetype i)
{
    const bool pair =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    return pair ? 2 : 1;
}

// The first `count` code points of text, never ending inside a surrogate pair.
QStringView firstCodePoints(QStringView text, qsizetype count)
{
    qsizetype end = 0;
    for (qsizetype taken = 0; taken < count && end < text.size(); ++taken)
        end += codePointUnits(text, end);
    return text.first(end);
}

} // namespace

qsizetype codePointCount(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); i += codePointUnits(text, i))
        ++count;
    return count;
}

QString firstWholeCharacters(QStringView text, qsizetype count)
{
    // Whether a boundary stands after the count-th code point depends on the one that follows
    // it, never on any further; the rest of a long text is not looked at.
    const QStringView head = firstCodePoints(text, count + 1);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, head);
    qsizetype end = 0;
    qsizetype taken = 0;
    for (qsizetype next = graphemes.toNextBoundary(); next > 0; next = graphemes.toNextBoundary()) {
        taken += codePointCount(head.sliced(end, next - end));
        if (taken > count)
            break;
        end = next;
    }
    return head.first(end).toString();
}

} // namespace orvalin
