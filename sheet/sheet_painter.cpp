#include "sheet_painter.h"

#include "fonts.h"
#include "sheet_layout.h"
#include "text.h"
#include "units.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvalin {

namespace {

using namespace layout;

// The bottom and right edges first: the top and left colour keeps the corners they share.
void drawInnerBevel(QPainter& painter, const QRect& r, int widthPx, const QColor& topLeft,
                    const QColor& bottomRight)
{
    const int w = widthPx;
    painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), bottomRight);
    painter.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), bottomRight);
    painter.fillRect(QRect(r.left(), r.top(), r.width(), w), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), w, r.height()), topLeft);
}

// The pixels of one row of a filled shape, from left to right inclusive.
struct Span {
    int left = 0;
    int right = -1;

    bool empty() const { return right < left; }
    int size() const { return right - left + 1; }
};

// The rows of the ellipse that fills a box of the given size: the pixels whose centres lie inside
// it, row by row from the top, as offsets from the box's left edge.
std::vector<Span> ellipseRows(QSize box)
{
    const double a = box.width() / 2.0;
    const double b = box.height() / 2.0;
    std::vector<Span> rows(std::size_t(std::max(0, box.height())));
    for (int y = 0; y < box.height(); ++y) {
        const double dy = (y + 0.5 - b) / b;
        const double half = a * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        rows[std::size_t(y)] = {int(std::ceil(a - half - 0.5)), int(std::floor(a + half - 0.5))};
    }
    return rows;
}

// The part of row y that lies more than width pixels inside the shape, along the row and up and
// down it; the rest of the row is the shape's outline.
Span innerSpan(const std::vector<Span>& rows, int y, int width)
{
    if (y - width < 0 || y + width >= int(rows.size()))
        return {};
    Span inner{rows[std::size_t(y)].left + width, rows[std::size_t(y)].right - width};
    for (int k = y - width; k <= y + width; ++k) {
        inner.left = std::max(inner.left, rows[std::size_t(k)].left);
        inner.right = std::min(inner.right, rows[std::size_t(k)].right);
    }
    return inner;
}

class SheetPainter final {
public:
    SheetPainter(QPainter& painter, const SheetState& state, double dpi)
        : m_painter(painter), m_state(state), m_dpi(dpi), m_palette(QGuiApplication::palette())
    {
    }

    // Back to front. The board is stacked from the bottom up: the inlay bars carry the oval of
    // the fret-9 bar; strings 2 to 6 run over both; the nut covers the first stretch of those
    // strings, while the low E string runs along the nut's left edge and stays in front of it;
    // the fret wires cross every string; the markers cover whatever string or bar they touch.
    // Labels, legend dots and the text boxes overlap none of that, but text boxes always lie in
    // front of drawn items, so they come last.
    void paint()
    {
        background();
        frames();
        inlayBarsAndOval();
        stringLines(1, stringCount);
        nut();
        stringLines(0, 1);
        frets();
        markers();
        labelsStep();
        legendDots();
        textBoxes();
    }

private:
    QColor colour(Colour c) const
    {
        return c ? bgrColor(*c) : m_palette.color(QPalette::Active, QPalette::WindowText);
    }

    void background()
    {
        m_painter.fillRect(twipsRect({0, 0, sheetWidth, sheetHeight}, m_dpi),
                           bgrColor(sheetBackground));
    }

    void frames()
    {
        outline(outerBorder);
        outline(innerBorder);
        outline(boardOutline);
        line(rule);
        for (const TwipLine& gridLine : legendGrid)
            line(gridLine);
    }

    void inlayBarsAndOval()
    {
        for (const TwipRect& bar : inlayBars)
            m_painter.fillRect(twipsRect(bar, m_dpi), bgrColor(inlayColour));
        m_painter.save();
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setPen(
            QPen(bgrColor(fretNineMark.colour), screenPixelsAt(fretNineMark.widthPx, m_dpi)));
        m_painter.setBrush(Qt::NoBrush);
        const QRect oval = twipsRect(fretNineMark.rect, m_dpi);
        m_painter.drawEllipse(oval.adjusted(0, 0, -1, -1));
        m_painter.restore();
    }

    void stringLines(int first, int end)
    {
        for (int s = first; s < end; ++s)
            line(layout::strings[std::size_t(s)]);
    }

    void nut()
    {
        const QRect body = twipsRect(layout::nut.rect, m_dpi);
        m_painter.fillRect(body, bgrColor(layout::nut.fill));
        // A solid outline wider than one pixel straddles the edge of its shape.
        const int width = screenPixelsAt(layout::nut.outlinePx, m_dpi);
        const QRect outer(body.left() - width / 2, body.top() - width / 2, body.width() + width,
                          body.height() + width);
        drawInnerOutline(m_painter, outer, width, colour(windowText));
    }

    void frets()
    {
        for (const TwipLine& wire : fretWires)
            line(wire);
    }

    void markers()
    {
        for (int position = 0; position < boardPositionCount; ++position) {
            if (m_state.markers.test(std::size_t(position)))
                ellipse(markerRect(position), pitchColour[std::size_t(pitchAt(position) - 1)]);
        }
    }

    void labelsStep()
    {
        for (const LabelItem& item : labels)
            label(item);
    }

    void legendDots()
    {
        for (int pitch = 1; pitch <= pitchCount; ++pitch) {
            if (m_state.legendDots.test(std::size_t(legendDot(pitch) - firstLegendDot)))
                ellipse(legendDotRect(legendEntry(pitch)), pitchColour[std::size_t(pitch - 1)]);
        }
    }

    void textBoxes()
    {
        for (int entry = 0; entry < pitchCount; ++entry) {
            if (m_state.legendNames.test(std::size_t(entry)))
                paintLegendName(entry);
        }
        paintDescription();
    }

    // Drawing primitives -------------------------------------------------------------------

    void outline(const Outline& item)
    {
        drawInnerOutline(m_painter, twipsRect(item.rect, m_dpi),
                         screenPixelsAt(item.widthPx, m_dpi), colour(item.colour));
    }

    // A line centred on its coordinate, from its first end point up to its second.
    void line(const TwipLine& l)
    {
        const int width = screenPixelsAt(l.widthPx, m_dpi);
        const int x1 = twipsToPixels(l.x1, m_dpi);
        const int y1 = twipsToPixels(l.y1, m_dpi);
        const int x2 = twipsToPixels(l.x2, m_dpi);
        const int y2 = twipsToPixels(l.y2, m_dpi);
        const QColor c = colour(windowText);
        if (x1 == x2)
            m_painter.fillRect(QRect(x1 - width / 2, y1, width, y2 - y1), c);
        else
            m_painter.fillRect(QRect(x1, y1 - width / 2, x2 - x1, width), c);
    }

    // Drawn without smoothing, row by row, so that on the screen the outline is a solid ring of
    // window-text pixels and every pixel inside it is exactly the fill colour.
    void ellipse(const TwipRect& r, std::uint32_t fill)
    {
        const int width = screenPixelsAt(markerOutlinePx, m_dpi);
        const QRect box = twipsRect(r, m_dpi);
        const std::vector<Span> rows = ellipseRows(box.size());
        const QColor outline = colour(windowText);
        const QColor inside = bgrColor(fill);
        for (int y = 0; y < int(rows.size()); ++y) {
            const Span row = rows[std::size_t(y)];
            if (row.empty())
                continue;
            const Span inner = innerSpan(rows, y, width);
            const int top = box.top() + y;
            if (inner.empty()) {
                m_painter.fillRect(QRect(box.left() + row.left, top, row.size(), 1), outline);
                continue;
            }
            m_painter.fillRect(QRect(box.left() + row.left, top, inner.left - row.left, 1),
                               outline);
            m_painter.fillRect(QRect(box.left() + inner.left, top, inner.size(), 1), inside);
            m_painter.fillRect(QRect(box.left() + inner.right + 1, top, row.right - inner.right, 1),
                               outline);
        }
    }

    // Three-dimensional sunken edge: two bevels, the outer darker at the top and left.
    QRect sunkenEdge(const QRect& r)
    {
        const int u = screenPixelsAt(1, m_dpi);
        const QColor outerTopLeft = m_palette.color(QPalette::Active, QPalette::Dark);
        const QColor outerBottomRight = m_palette.color(QPalette::Active, QPalette::Light);
        const QColor innerTopLeft = m_palette.color(QPalette::Active, QPalette::Shadow);
        const QColor innerBottomRight = m_palette.color(QPalette::Active, QPalette::Midlight);
        drawInnerBevel(m_painter, r, u, outerTopLeft, outerBottomRight);
        const QRect inner = r.adjusted(u, u, -u, -u);
        drawInnerBevel(m_painter, inner, u, innerTopLeft, innerBottomRight);
        return inner.adjusted(u, u, -u, -u);
    }

    // Fills the background, draws the border and gives back the area left for text.
    QRect box(const TwipRect& r, std::uint32_t background, Border border)
    {
        const QRect outer = twipsRect(r, m_dpi);
        m_painter.fillRect(outer, bgrColor(background));
        switch (border) {
        case Border::None:
            return outer;
        case Border::FlatSingle: {
            const int width = screenPixelsAt(1, m_dpi);
            drawInnerOutline(m_painter, outer, width, colour(windowText));
            return outer.adjusted(width, width, -width, -width);
        }
        case Border::Sunken:
            return sunkenEdge(outer);
        }
        return outer;
    }

    QFont font(const FontChoice& item) const { return mappedFontAtDpi(item, m_dpi); }

    static Qt::Alignment alignment(Align align)
    {
        return align == Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
    }

    // Labels keep their size: text that does not fit is cut off at the border.
    void label(const LabelItem& item)
    {
        const QRect textArea = box(item.rect, item.background, item.border);
        m_painter.save();
        m_painter.setClipRect(textArea);
        m_painter.setFont(font(item.font));
        m_painter.setPen(colour(item.textColour));
        m_painter.drawText(textArea, int(alignment(item.align) | Qt::AlignTop | Qt::TextWordWrap),
                           toQString(item.text));
        m_painter.restore();
    }

    void paintLegendName(int entry)
    {
        const QRect area = box(legendNameRect(entry), legendNameBackground, Border::None);
        m_painter.save();
        m_painter.setClipRect(area);
        m_painter.setFont(font(legendNameFont));
        m_painter.setPen(bgrColor(legendNameText));
        // The narrow names ("F#/Gb" in 495 twips) fill their box: no inset on the left.
        const QRect textArea = area.adjusted(0, screenPixelsAt(1, m_dpi), 0, 0);
        m_painter.drawText(textArea, int(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine),
                           toQString(legendName[std::size_t(entry)]));
        m_painter.restore();
    }

    // The description is plain text, whatever characters it holds: every line centred and
    // wrapped, the first lines in view and the rest cut off at the bottom of the box.
    void paintDescription()
    {
        const QRect inside =
            box(descriptionBox.rect, descriptionBox.background, descriptionBox.border);
        const int across = screenPixelsAt(2, m_dpi);
        const int down = screenPixelsAt(1, m_dpi);
        const QRect textArea = inside.adjusted(across, down, -across, -down);
        const QString text = normalisedLineBreaks(m_state.description);
        QTextOption option(alignment(descriptionBox.align) | Qt::AlignTop);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_painter.save();
        m_painter.setClipRect(inside);
        m_painter.setFont(font(descriptionBox.font));
        m_painter.setPen(colour(descriptionBox.textColour));
        m_painter.drawText(QRectF(textArea), text, option);
        m_painter.restore();
    }

    QPainter& m_painter;
    const SheetState& m_state;
    double m_dpi;
    QPalette m_palette;
};

} // namespace

void drawInnerOutline(QPainter& painter, const QRect& rect, int widthPx, const QColor& colour)
{
    drawInnerBevel(painter, rect, widthPx, colour, colour);
}

QSize sheetSizeAt(double dpi)
{
    return {twipsToPixels(layout::sheetWidth, dpi), twipsToPixels(layout::sheetHeight, dpi)};
}

void paintSheet(QPainter& painter, const SheetState& state, double dpi)
{
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    SheetPainter(painter, state, dpi).paint();
    painter.restore();
}

QImage renderSheet(const SheetState& state, double dpi)
{
    QImage image(sheetSizeAt(dpi), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    {
        QPainter painter(&image);
        paintSheet(painter, state, dpi);
    }
    return image;
}

} // namespace orvalin
