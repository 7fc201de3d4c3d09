#pragma once

// Text coming from the program's tables (UTF-8 string views) and from the user.

#include <QString>

#include <string_view>

namespace orvalin {

inline QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A text of the program's own tables written as a u"" literal, which lives as long as the
// program: shown as it stands, without decoding or copying it, as QStringLiteral would. Start-up
// turns some sixty such names and captions into strings.
inline QString tableText(std::u16string_view text)
{
    return QString::fromRawData(reinterpret_cast<const QChar*>(text.data()),
                                qsizetype(text.size()));
}

// Line breaks as '\n' alone: a "\r\n" pair is one break, and so is a lone '\r'.
inline QString normalisedLineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace orvalin
