/*
 * Builds the Info menu's about and contact messages, joining fixed text with strings set when the
 * program is built.
 */
#include "info_messages.h"

#include "orvalin_build_info.h"

namespace orvalin {

QString aboutText()
{
    const QChar cr(u'\r');
    // The about text's last line holds a single space.
    return QStringLiteral(ORVALIN_CREDIT_LINE) + cr + QStringLiteral("        December 1998") + cr +
           QStringLiteral(" ") + cr + QStringLiteral(ORVALIN_BUILD_LINE) + cr + QStringLiteral(" ");
}

QString contactText()
{
    return QStringLiteral("Questions? Comments? Bug Reports?  Email me at: ") +
           QStringLiteral(ORVALIN_CONTACT_ADDRESS);
}

} // namespace orvalin
