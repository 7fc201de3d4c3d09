#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMessageBox::information(nullptr, QStringLiteral("Orvalin"),
                             QStringLiteral("The windows of Orvalin come with the next steps."));
    return 0;
}
