#pragma once

// The two fixed messages of the Info menu. Their variable parts are chosen when the program is
// built; lines are broken by a lone carriage return.

#include <QString>

namespace orvalin {

QString aboutText();
QString contactText();

} // namespace orvalin
