#include "sheet_page.h"

#include "sheet_painter.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace orvalin {

namespace {

// The resolution of the page's coordinates; the image of the sheet on it has its own.
constexpr int pageDpi = 1200;

// Above this the image only grows in memory (a 4.8-inch sheet at 1200 dpi is 126 MB) without
// showing anything finer; the printer then scales it up, losslessly.
constexpr double maxImageDpi = 600.0;

} // namespace

QRect sheetPlacement(const QRect& page, double dpi)
{
    QSize size = sheetSizeAt(dpi);
    if (size.width() > page.width() || size.height() > page.height())
        size.scale(page.size(), Qt::KeepAspectRatio);
    const int left = page.left() + (page.width() - size.width()) / 2;
    const int top = page.top() + (page.height() - size.height()) / 2;
    return {QPoint(left, top), size};
}

bool writeSheetPage(const SheetState& state, const QPageSize& pageSize, QIODevice& out)
{
    QPdfWriter writer(&out);
    writer.setResolution(pageDpi);
    writer.setTitle(QString::fromLatin1(printDocumentName));
    if (!writer.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF())))
        return false;
    const QRect target =
        sheetPlacement(writer.pageLayout().fullRectPixels(pageDpi), double(pageDpi));
    if (target.isEmpty())
        return false;

    // Paint straight at the size the sheet takes on paper, so no pixel is resampled.
    const double imageDpi =
        qMin(maxImageDpi, double(pageDpi) * target.width() / sheetSizeAt(pageDpi).width());
    const QImage image = renderSheet(state, imageDpi);
    if (image.isNull())
        return false;

    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    // Without this the page would carry the image as JPEG, and the pitch colours would shift.
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.drawImage(target, image);
    return painter.end();
}

} // namespace orvalin
