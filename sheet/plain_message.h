#pragma once

// Every message the program gives goes through here: a modal box with the text alone, one OK
// button, no icon and the application title.

#include <QString>

class QMessageBox;
class QWidget;

namespace orvalin {

// Lines of a message are broken by a lone carriage return; the box shows them on lines of their
// own. The text is plain text, never markup.
void showPlainMessage(QWidget* parent, const QString& text);

// The box showPlainMessage would show, not yet executed; for callers and tests that need it.
QMessageBox* createPlainMessage(QWidget* parent, const QString& text);

QString applicationTitle();

} // namespace orvalin
