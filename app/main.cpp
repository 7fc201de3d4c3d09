#include "program.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    orvalin::Program program;
    return QApplication::exec();
}
