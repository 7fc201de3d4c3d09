#include "fretboard_sheet.h"

#include "sheet_layout.h"
#include "sheet_painter.h"
#include "sheet_printer.h"
#include "units.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QPainter>

namespace orvalin {

namespace {

template <std::size_t N> bool setFlag(std::bitset<N>& flags, int index, bool visible)
{
    if (index < 0 || std::size_t(index) >= N || flags.test(std::size_t(index)) == visible)
        return false;
    flags.set(std::size_t(index), visible);
    return true;
}

template <std::size_t N> bool flag(const std::bitset<N>& flags, int index)
{
    return index >= 0 && std::size_t(index) < N && flags.test(std::size_t(index));
}

// A click on a widget that takes no focus gives the focus to the nearest ancestor that takes
// click focus. For the sub-window around the sheet that would make the sheet the active window,
// so the sub-window must not take focus by clicking (nor by anything else: it holds the sheet
// alone, which takes none).
void keepSubWindowFromFocus(QWidget* sheet)
{
    for (QWidget* ancestor = sheet->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto* subWindow = qobject_cast<QMdiSubWindow*>(ancestor)) {
            subWindow->setFocusPolicy(Qt::NoFocus);
            return;
        }
        if (ancestor->isWindow())
            return;
    }
}

} // namespace

FretboardSheet::FretboardSheet(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fretboardSheet"));
    setWindowTitle(QStringLiteral("Fretboard"));
    m_state.markers.set();
    m_state.legendNames.set();
    m_state.legendDots.set();

    setFixedSize(sheetSizeAt(logicalDpiX()));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The sheet only displays. It stays enabled, though: a disabled widget loses its pointer.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoMousePropagation);
    setCursor(Qt::ForbiddenCursor);
}

void FretboardSheet::setMarkerVisible(int position, bool visible)
{
    if (setFlag(m_state.markers, position, visible))
        stateChanged();
}

void FretboardSheet::setLegendNameVisible(int entry, bool visible)
{
    if (setFlag(m_state.legendNames, entry, visible))
        stateChanged();
}

void FretboardSheet::setLegendDotVisible(int dot, bool visible)
{
    if (setFlag(m_state.legendDots, dot - firstLegendDot, visible))
        stateChanged();
}

void FretboardSheet::moveToItsPlace()
{
    const double dpi = logicalDpiX();
    QWidget* window = qobject_cast<QMdiSubWindow*>(parentWidget());
    (window ? window : this)
        ->move(twipsToPixels(layout::sheetLeft, dpi), twipsToPixels(layout::sheetTop, dpi));
}

bool FretboardSheet::isMarkerVisible(int position) const
{
    return flag(m_state.markers, position);
}

bool FretboardSheet::isLegendNameVisible(int entry) const
{
    return flag(m_state.legendNames, entry);
}

bool FretboardSheet::isLegendDotVisible(int dot) const
{
    return flag(m_state.legendDots, dot - firstLegendDot);
}

QString FretboardSheet::description() const
{
    return m_state.description;
}

void FretboardSheet::setDescription(const QString& text)
{
    if (text == m_state.description)
        return;
    m_state.description = text;
    stateChanged();
}

QImage FretboardSheet::renderImage(double dpi) const
{
    return renderSheet(m_state, dpi);
}

void FretboardSheet::printSheet()
{
    if (!m_printer)
        m_printer = new SheetPrinter(this);
    m_printer->print(m_state);
}

bool FretboardSheet::isPrinting() const
{
    return m_printer && m_printer->isPrinting();
}

bool FretboardSheet::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Show:
        keepSubWindowFromFocus(this);
        break;
    // The sheet only displays. Input that reaches it is taken and dropped here, so that it goes
    // neither to the sheet's parent nor anywhere else.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
        event->accept();
        return true;
    default:
        break;
    }
    return QWidget::event(event);
}

void FretboardSheet::stateChanged()
{
    if (m_repaintAsked)
        return;
    m_repaintAsked = true;
    update();
}

void FretboardSheet::paintEvent(QPaintEvent*)
{
    m_repaintAsked = false;
    QPainter painter(this);
    paintSheet(painter, m_state, logicalDpiX());
}

} // namespace orvalin
