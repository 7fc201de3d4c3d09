#include "sheet_painter.h"

#include "fonts.h"
#include "sheet_layout.h"
#include "units.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QTextOption>

namespace orvalin {

namespace {

using namespace layout;

constexpr double screenDpi = 96.0;

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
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
        strings(1, stringCount);
        nut();
        strings(0, 1);
        frets();
        markers();
        labelsStep();
        legendDots();
        textBoxes();
    }

private:
    int px(int screenPixels) const { return qMax(1, qRound(screenPixels * m_dpi / screenDpi)); }
    QRect rect(const TwipRect& r) const
    {
        return twipsRect(r.left, r.top, r.width, r.height, m_dpi);
    }
    QColor colour(Colour c) const
    {
        return c ? bgrColor(*c) : m_palette.color(QPalette::Active, QPalette::WindowText);
    }

    void background()
    {
        m_painter.fillRect(rect({0, 0, sheetWidth, sheetHeight}), bgrColor(sheetBackground));
    }

    void frames()
    {
        outlineInside(rect(Shape9.rect), px(Shape9.widthPx), colour(Shape9.colour));
        outlineInside(rect(Shape7.rect), px(Shape7.widthPx), colour(Shape7.colour));
        outlineInside(rect(Shape10.rect), px(Shape10.widthPx), colour(Shape10.colour));
        line(Line19);
        for (const TwipLine& gridLine : legendGrid)
            line(gridLine);
    }

    void inlayBarsAndOval()
    {
        for (const TwipRect& bar : inlayBars)
            m_painter.fillRect(rect(bar), bgrColor(inlayColour));
        m_painter.save();
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setPen(QPen(bgrColor(Shape5.colour), px(Shape5.widthPx)));
        m_painter.setBrush(Qt::NoBrush);
        const QRect oval = rect(Shape5.rect);
        m_painter.drawEllipse(oval.adjusted(0, 0, -1, -1));
        m_painter.restore();
    }

    void strings(int first, int end)
    {
        for (int s = first; s < end; ++s)
            line(stringLines[std::size_t(s)]);
    }

    void nut()
    {
        const QRect body = rect(Shape1.rect);
        m_painter.fillRect(body, bgrColor(Shape1.fill));
        // A solid outline wider than one pixel straddles the edge of its shape.
        const int width = px(Shape1.outlinePx);
        const QRect outer(body.left() - width / 2, body.top() - width / 2, body.width() + width,
                          body.height() + width);
        outlineInside(outer, width, colour(windowText));
    }

    void frets()
    {
        for (const TwipLine& wire : fretWires)
            line(wire);
    }

    void markers()
    {
        for (int position = 0; position < boardPositionCount; ++position) {
            if (m_state.shape8.test(std::size_t(position)))
                ellipse(markerRect(position), pitchColour[std::size_t(pitchAt(position) - 1)]);
        }
    }

    void labelsStep()
    {
        for (const LabelSpec& item : labels)
            label(item);
        label(Label10);
    }

    void legendDots()
    {
        for (int pitch = 1; pitch <= pitchCount; ++pitch) {
            if (m_state.cnote.test(std::size_t(legendDot(pitch) - firstLegendDot)))
                ellipse(legendDotRect(legendEntry(pitch)), pitchColour[std::size_t(pitch - 1)]);
        }
    }

    void textBoxes()
    {
        for (int entry = 0; entry < pitchCount; ++entry) {
            if (m_state.tnote.test(std::size_t(entry)))
                paintLegendName(entry);
        }
        paintDescription();
    }

    // Drawing primitives -------------------------------------------------------------------

    void outlineInside(const QRect& r, int width, const QColor& c)
    {
        m_painter.fillRect(QRect(r.left(), r.top(), r.width(), width), c);
        m_painter.fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), c);
        m_painter.fillRect(QRect(r.left(), r.top(), width, r.height()), c);
        m_painter.fillRect(QRect(r.right() - width + 1, r.top(), width, r.height()), c);
    }

    // A line centred on its coordinate, from its first end point up to its second.
    void line(const TwipLine& l)
    {
        const int width = px(l.widthPx);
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

    void ellipse(const TwipRect& r, std::uint32_t fill)
    {
        const double width = px(markerOutlinePx);
        m_painter.save();
        m_painter.setRenderHint(QPainter::Antialiasing, true);
        m_painter.setPen(QPen(colour(windowText), width));
        m_painter.setBrush(bgrColor(fill));
        // Keep the outline inside the marker's rectangle.
        const QRectF box = QRectF(rect(r)).adjusted(width / 2, width / 2, -width / 2, -width / 2);
        m_painter.drawEllipse(box);
        m_painter.restore();
    }

    // Three-dimensional sunken edge: two bevels, the outer darker at the top and left.
    QRect sunkenEdge(const QRect& r)
    {
        const int u = px(1);
        const QColor outerTopLeft = m_palette.color(QPalette::Active, QPalette::Dark);
        const QColor outerBottomRight = m_palette.color(QPalette::Active, QPalette::Light);
        const QColor innerTopLeft = m_palette.color(QPalette::Active, QPalette::Shadow);
        const QColor innerBottomRight = m_palette.color(QPalette::Active, QPalette::Midlight);
        bevel(r, u, outerTopLeft, outerBottomRight);
        const QRect inner = r.adjusted(u, u, -u, -u);
        bevel(inner, u, innerTopLeft, innerBottomRight);
        return inner.adjusted(u, u, -u, -u);
    }

    void bevel(const QRect& r, int width, const QColor& topLeft, const QColor& bottomRight)
    {
        m_painter.fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), bottomRight);
        m_painter.fillRect(QRect(r.right() - width + 1, r.top(), width, r.height()), bottomRight);
        m_painter.fillRect(QRect(r.left(), r.top(), r.width(), width), topLeft);
        m_painter.fillRect(QRect(r.left(), r.top(), width, r.height()), topLeft);
    }

    // Fills the background, draws the border and gives back the area left for text.
    QRect box(const TwipRect& r, std::uint32_t background, Border border)
    {
        const QRect outer = rect(r);
        m_painter.fillRect(outer, bgrColor(background));
        switch (border) {
        case Border::None:
            return outer;
        case Border::FlatSingle: {
            const int width = px(1);
            outlineInside(outer, width, colour(windowText));
            return outer.adjusted(width, width, -width, -width);
        }
        case Border::Sunken:
            return sunkenEdge(outer);
        }
        return outer;
    }

    QFont font(const FontSpec& item) const
    {
        return mappedFontAtDpi(toQString(item.family), item.points, m_dpi, item.bold,
                               item.underline);
    }

    static Qt::Alignment alignment(Align align)
    {
        return align == Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
    }

    // Labels keep their size: text that does not fit is cut off at the border.
    void label(const LabelSpec& item)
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
        const QRect textArea = area.adjusted(0, px(1), 0, 0);
        m_painter.drawText(textArea, int(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine),
                           toQString(legendName[std::size_t(entry)]));
        m_painter.restore();
    }

    // The description is plain text, whatever characters it holds: every line centred and
    // wrapped, the first lines in view and the rest cut off at the bottom of the box.
    void paintDescription()
    {
        const QRect inside = box(Text1.rect, Text1.background, Text1.border);
        const QRect textArea = inside.adjusted(px(2), px(1), -px(2), -px(1));
        QString text = m_state.description;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QTextOption option(alignment(Text1.align) | Qt::AlignTop);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_painter.save();
        m_painter.setClipRect(inside);
        m_painter.setFont(font(Text1.font));
        m_painter.setPen(colour(Text1.textColour));
        m_painter.drawText(QRectF(textArea), text, option);
        m_painter.restore();
    }

    QPainter& m_painter;
    const SheetState& m_state;
    double m_dpi;
    QPalette m_palette;
};

} // namespace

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

} // namespace orvalin
