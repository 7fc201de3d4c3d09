#include "plain_message.h"

#include "orvalin_build_info.h"

#include <QAbstractButton>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>

namespace orvalin {

QString applicationTitle()
{
    return QStringLiteral(ORVALIN_APP_TITLE);
}

QMessageBox* createPlainMessage(QWidget* parent, const QString& text)
{
    auto* box = new QMessageBox(parent);
    box->setWindowTitle(applicationTitle());
    box->setIcon(QMessageBox::NoIcon);
    box->setTextFormat(Qt::PlainText);
    // The label breaks lines only at line feeds; the carriage returns stay in the built text.
    box->setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    box->setStandardButtons(QMessageBox::Ok);
    // Some styles put a picture on a dialog's standard buttons; the box shows no picture at all.
    box->button(QMessageBox::Ok)->setIcon(QIcon());
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

void showPlainMessage(QWidget* parent, const QString& text)
{
    const QPointer<QWidget> from(parent);
    createPlainMessage(parent, text)->exec();
    // Where no window manager hands the keyboard focus back, the window the box came from would
    // take no key until the user clicks into it.
    if (from)
        from->activateWindow();
}

} // namespace orvalin
