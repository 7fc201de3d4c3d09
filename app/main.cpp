#include "first_paint.h"
#include "program.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    orvalin::reportFirstPaintIfAsked(app);
    orvalin::Program program;
    return QApplication::exec();
}
