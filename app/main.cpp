#include "first_paint.h"
#include "program.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

const char* const noDisplayMessage =
    "Orvalin needs a graphical desktop: no X11 or Wayland display could be reached.\n";

// Without a display the toolkit would abort with a message about reinstalling the program.
bool displayNamed()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// A display that is named but cannot be reached ends in the toolkit's fatal message, which only
// the handler sees before it aborts.
QtMessageHandler toolkitHandler = nullptr;

void startUpMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        toolkitHandler(type, context, text);
        return;
    }
    std::fputs(noDisplayMessage, stderr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

int main(int argc, char* argv[])
{
    if (!displayNamed()) {
        std::fputs(noDisplayMessage, stderr);
        return EXIT_FAILURE;
    }
    toolkitHandler = qInstallMessageHandler(startUpMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(toolkitHandler);
    orvalin::reportFirstPaintIfAsked(app);
    orvalin::Program program;
    return QApplication::exec();
}
