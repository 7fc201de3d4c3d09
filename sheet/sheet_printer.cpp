#include "sheet_printer.h"

#include "sheet_painter.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

namespace orvalin {

namespace {

// Above this the image only grows in memory (a 4.8-inch sheet at 1200 dpi is 126 MB) without
// showing anything finer; the printer then scales it up, losslessly.
constexpr double maxImageDpi = 600.0;

// A queue that rejects jobs takes the job and drops it without a word to the client, and Qt's
// printer information does not tell: ask the scheduler itself.
bool queueRejectsJobs(const QString& printerName)
{
    cups_dest_t* dest =
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, printerName.toLocal8Bit().constData(), nullptr);
    if (!dest)
        return false; // Qt found it a moment ago; let the job itself tell what is wrong
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool rejects = accepting && qstrcmp(accepting, "false") == 0;
    cupsFreeDests(1, dest);
    return rejects;
}

} // namespace

QRect sheetPlacement(const QRect& paintRect, double dpi)
{
    QSize size = sheetSizeAt(dpi);
    if (size.width() > paintRect.width() || size.height() > paintRect.height())
        size.scale(paintRect.size(), Qt::KeepAspectRatio);
    const int left = paintRect.left() + (paintRect.width() - size.width()) / 2;
    const int top = paintRect.top() + (paintRect.height() - size.height()) / 2;
    return {QPoint(left, top), size};
}

std::optional<QString> printSheet(const SheetState& state, QPrinter& printer)
{
    const int dpi = printer.resolution();
    if (dpi <= 0)
        return QStringLiteral("The printer reports no resolution.");
    const QRect target = sheetPlacement(printer.pageLayout().paintRectPixels(dpi), double(dpi));
    if (target.isEmpty())
        return QStringLiteral("The page has no room to print on.");

    // Paint straight at the size the sheet takes on paper, so no pixel is resampled.
    const double imageDpi =
        qMin(maxImageDpi, double(dpi) * target.width() / sheetSizeAt(dpi).width());
    const QImage image = renderSheet(state, imageDpi);
    if (image.isNull())
        return QStringLiteral("There is not enough memory for the image of the sheet.");

    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("The printer could not be started.");
    // Without this the page would carry the image as JPEG, and the pitch colours would shift.
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.drawImage(target, image);
    if (!painter.end())
        return QStringLiteral("The print job could not be finished.");
    return std::nullopt;
}

std::optional<QString> printSheetOnDefaultPrinter(const SheetState& state)
{
    // A bare QPrinter would quietly pick some printer when no default is set: ask for the
    // default alone.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return QStringLiteral("No default printer is set up.");
    if (info.state() == QPrinter::Error)
        return QStringLiteral("The printer \"%1\" is stopped.").arg(info.printerName());
    if (queueRejectsJobs(info.printerName()))
        return QStringLiteral("The printer \"%1\" is not accepting jobs.").arg(info.printerName());

    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QString::fromLatin1(printDocumentName));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);
    return printSheet(state, printer);
}

QString printFailureMessage(const QString& reason)
{
    return QStringLiteral("The fretboard sheet could not be printed.\r") + reason;
}

} // namespace orvalin
