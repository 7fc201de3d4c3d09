/*
 * Paints a fixed fretboard sheet in one widget from constant tables laid out in twips, turned into
 * screen pixels at screenDpi. A 102-bit mask picks which of 78 fret markers, 12 legend dots and 12
 * legend names appear. setItemVisible and setDescription only change that state and call update.
 * paintEvent then redraws the whole sheet from white, so the paint order decides what covers what.
 * Mouse, wheel, key and context-menu events are swallowed.
 */
#include "floor_window.h"

#include "units.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTextOption>

#include <array>
#include <cstdint>

namespace orvalin::bench {

namespace {

// Bit layout of m_visible: markers at 0–77, legend dots at 78–89 and legend names at 90–101, which
// fills all 102 bits.
constexpr int markerCount = 78;
constexpr int legendCount = 12;

QRect px(const TwipRect& b)
{
    return twipsRect(b, screenDpi);
}

// Outlined frames, then filled bars; every line is a thin filled rectangle.
constexpr std::array<TwipRect, 3> outlines{
    {{0, 0, 6855, 6615}, {120, 120, 6615, 6375}, {4200, 240, 2175, 5415}}};
// Pairs with outlines by index; paintEvent draws the first frame light grey and the other two
// black.
constexpr std::array<int, 3> outlineWidthPx{6, 1, 1};
constexpr TwipRect nut{4680, 960, 1215, 135};
constexpr std::array<int, 5> inlayFrets{3, 5, 7, 9, 12};
constexpr TwipRect oval{5160, 4140, 255, 15};
constexpr int ruleY = 2760;
constexpr std::array<int, 4> gridX{480, 1680, 2880, 3960};

// None only fills. Flat adds a 1-pixel black frame and leaves 1 pixel less on each side. Sunken
// draws two bevels and leaves 2 pixels less.
enum class Edge { None, Flat, Sunken };

// One label: its box in twips, Latin-1 text and font, colours packed for bgrColor, edge and
// horizontal alignment; paintEvent adds top alignment and word wrap.
struct TextBox {
    TwipRect box;
    const char* text;
    const char* family;
    double points;
    bool bold;
    bool underline;
    std::uint32_t background;
    std::uint32_t colour;
    Edge edge;
    Qt::Alignment align;
};

constexpr std::uint32_t white = 0x00FFFFFF;
constexpr std::uint32_t lightGrey = 0x00E0E0E0;
constexpr std::uint32_t black = 0x00000000;
constexpr std::uint32_t red = 0x000000C0;

// Fret numbers sit in 255-twip squares at x 6000, right of the last string at 5880, red on white
// with no edge.
constexpr TextBox fretNumber(int top, const char* text)
{
    return {{6000, top, 255, 255}, text, "Liberation Sans", 9, false, false, white, red, Edge::None,
            Qt::AlignLeft};
}

// Eleven labels in five font families, as the program's sheet shows them.
constexpr std::array<TextBox, 11> labels{{
    {{4440, 360, 1695, 255},
     "E A D G B E",
     "Liberation Mono",
     9.75,
     true,
     false,
     lightGrey,
     black,
     Edge::Flat,
     Qt::AlignHCenter},
    fretNumber(960, "0"),
    fretNumber(2040, "3"),
    fretNumber(2760, "5"),
    fretNumber(3480, "7"),
    fretNumber(4200, "9"),
    fretNumber(5280, "12"),
    {{840, 480, 2775, 1455},
     "Orvalin Beta 3.0",
     "Andika",
     24,
     true,
     false,
     lightGrey,
     black,
     Edge::Flat,
     Qt::AlignHCenter},
    {{1080, 2040, 2295, 495},
     "A Guitar Fretboard Study Tool",
     "Cabin",
     9,
     true,
     false,
     lightGrey,
     black,
     Edge::Flat,
     Qt::AlignHCenter},
    {{480, 3000, 3495, 375},
     "This Sheet Shows:",
     "Cabin",
     11.25,
     true,
     true,
     white,
     black,
     Edge::Sunken,
     Qt::AlignHCenter},
    {{4200, 5880, 2175, 495},
     "Printed with Orvalin - practise slowly",
     "Liberation Sans",
     8.25,
     false,
     false,
     white,
     black,
     Edge::Flat,
     Qt::AlignHCenter},
}};
constexpr TwipRect descriptionBox{480, 4680, 3495, 1695};

constexpr std::array<const char*, legendCount> legendTexts{
    "N1", "N2/N2", "N3", "N4", "N5/N5", "N6", "N7/N7", "N8", "N9", "N10/N", "N11", "N12/N"};

// Six columns of 13 rows, one column per string: row 0 sits above the nut and rows 1–12 in the
// fret gaps. Marker 27 gives column 2, row 1, {5040, 1200, 225, 195}, which ends at 1395, before
// fret wire 1 at 1440.
TwipRect markerBox(int marker)
{
    const int column = marker / 13;
    const int row = marker % 13;
    return {4560 + 240 * column, row == 0 ? 720 : 1200 + 360 * (row - 1), 225, 195};
}

// Four rows per column, with columns 1200 twips apart: entry 5 gives {left + 1200, 3840, 615,
// 285}. Dots use left 600 and names 960, so each name sits 360 twips right of its dot.
TwipRect legendBox(int entry, int left)
{
    return {left + 1200 * (entry / 4), 3600 + 240 * (entry % 4), 615, 285};
}

QFont fontAt(const char* family, double points, bool bold, bool underline = false)
{
    QFont font(QString::fromLatin1(family));
    font.setBold(bold);
    font.setUnderline(underline);
    font.setPixelSize(qMax(1, qRound(pointsToPixels(points, screenDpi))));
    return font;
}

// Four strips of width w, all inside r. right() and bottom() are inclusive, hence the +1: for left
// 0, width 10 and w 2, the right strip covers x 8 and 9.
void frameInside(QPainter& p, const QRect& r, int w, const QColor& c)
{
    p.fillRect(QRect(r.left(), r.top(), r.width(), w), c);
    p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), c);
    p.fillRect(QRect(r.left(), r.top(), w, r.height()), c);
    p.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), c);
}

// Two bevels in the system's colours, darker at the top and left; gives back what is inside.
QRect sunken(QPainter& p, const QRect& r, const QPalette& palette)
{
    // Bottom and right are drawn first, so the top-left colour wins the two shared corner pixels.
    const auto bevel = [&p](const QRect& b, const QColor& topLeft, const QColor& bottomRight) {
        p.fillRect(QRect(b.left(), b.bottom(), b.width(), 1), bottomRight);
        p.fillRect(QRect(b.right(), b.top(), 1, b.height()), bottomRight);
        p.fillRect(QRect(b.left(), b.top(), b.width(), 1), topLeft);
        p.fillRect(QRect(b.left(), b.top(), 1, b.height()), topLeft);
    };
    // The outer bevel takes Dark and Light, the inner one Shadow and Midlight; the result is r
    // shrunk by 2 pixels per side.
    bevel(r, palette.color(QPalette::Dark), palette.color(QPalette::Light));
    const QRect inner = r.adjusted(1, 1, -1, -1);
    bevel(inner, palette.color(QPalette::Shadow), palette.color(QPalette::Midlight));
    return inner.adjusted(1, 1, -1, -1);
}

QRect box(QPainter& p, const QRect& r, std::uint32_t background, Edge edge, const QPalette& palette)
{
    p.fillRect(r, bgrColor(background));
    switch (edge) {
    case Edge::None:
        return r;
    case Edge::Flat:
        frameInside(p, r, 1, Qt::black);
        return r.adjusted(1, 1, -1, -1);
    case Edge::Sunken:
        return sunken(p, r, palette);
    }
    return r;
}

void lineRect(QPainter& p, int x1, int y1, int x2, int y2, int w)
{
    // Centred on its coordinate.
    const QRect r = twipsRect(x1, y1, x2 - x1, y2 - y1, screenDpi);
    // Vertical when x1 equals x2. The thickness starts w / 2 pixels before the line, so w 3 covers
    // one pixel on either side and w 1 only the line's own pixel.
    p.fillRect(x1 == x2 ? QRect(r.left() - w / 2, r.top(), w, r.height())
                        : QRect(r.left(), r.top() - w / 2, r.width(), w),
               Qt::black);
}

void ellipse(QPainter& p, const TwipRect& b, const QColor& fill)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(fill);
    // The half-pixel inset keeps the antialiased 1-pixel pen inside the marker's pixel box.
    p.drawEllipse(QRectF(px(b)).adjusted(0.5, 0.5, -0.5, -0.5));
    p.restore();
}

void text(QPainter& p, const QRect& r, const QString& s, const QFont& font, int flags,
          const QColor& colour = Qt::black)
{
    p.save();
    p.setClipRect(r);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, flags, s);
    p.restore();
}

} // namespace

FloorSheet::FloorSheet(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Fretboard"));
    m_visible.set();
    setFixedSize(px({0, 0, 6855, 6630}).size());
    // paintEvent fills the whole rect with white first, so the toolkit need not erase the
    // background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoMousePropagation);
    setCursor(Qt::ForbiddenCursor);
}

bool FloorSheet::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
        // These events are accepted and reported as handled, so they reach neither a handler nor
        // the parent; paint and all other events go on to QWidget::event.
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

void FloorSheet::setItemVisible(int item, bool visible)
{
    // If nothing changes there is no update, so showing an item that is already shown schedules no
    // paint. std::bitset throws std::out_of_range for an item outside 0–101, and after the cast a
    // negative item is outside that range too.
    if (m_visible.test(std::size_t(item)) == visible)
        return;
    m_visible.set(std::size_t(item), visible);
    update();
}

void FloorSheet::setDescription(const QString& text)
{
    m_description = text;
    update();
}

void FloorSheet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette palette = QGuiApplication::palette();
    p.fillRect(rect(), Qt::white);
    for (std::size_t i = 0; i < outlines.size(); ++i)
        frameInside(p, px(outlines[i]), outlineWidthPx[i],
                    i == 0 ? bgrColor(lightGrey) : Qt::black);
    lineRect(p, 480, ruleY, 3960, ruleY, 3);
    for (int x : gridX)
        lineRect(p, x, 3480, x, 4560, 1);
    for (int fret : inlayFrets)
        p.fillRect(px({4800, 1200 + 360 * (fret - 1), 975, 135}), bgrColor(lightGrey));
    // Only a pen is set, and a new painter has no brush, so the oval is an outline; the -1 keeps
    // it within its pixel box.
    p.setPen(bgrColor(0x00404040));
    p.drawEllipse(px(oval).adjusted(0, 0, -1, -1));
    // Strings 1–5 are drawn before the nut, which covers their tops. String 0 at 4680 is drawn
    // after the nut and shows over its edge.
    for (int s = 1; s < 6; ++s)
        lineRect(p, 4680 + 240 * s, 960, 4680 + 240 * s, 5520, 1);
    p.fillRect(px(nut), bgrColor(0x00C0C0C0));
    frameInside(p, px(nut).adjusted(-1, -1, 1, 1), 2, Qt::black);
    lineRect(p, 4680, 960, 4680, 5520, 1);
    // Twelve 3-pixel fret wires run from 1440 to 5400 twips; the markers come after them, so they
    // cover the wires.
    for (int wire = 1; wire <= 12; ++wire)
        lineRect(p, 4680, 1440 + 360 * (wire - 1), 5880, 1440 + 360 * (wire - 1), 3);
    for (int m = 0; m < markerCount; ++m) {
        // The hue is m % 12 × 30, so marker 12 repeats the hue of marker 0, and legend dot e
        // shares the hue of the markers with m % 12 = e.
        if (m_visible.test(std::size_t(m)))
            ellipse(p, markerBox(m), QColor::fromHsv(m % 12 * 30, 160, 220));
    }
    for (const TextBox& label : labels) {
        const QRect r = box(p, px(label.box), label.background, label.edge, palette);
        text(p, r, QString::fromLatin1(label.text),
             fontAt(label.family, label.points, label.bold, label.underline),
             int(label.align | Qt::AlignTop | Qt::TextWordWrap), bgrColor(label.colour));
    }
    for (int e = 0; e < legendCount; ++e) {
        if (m_visible.test(std::size_t(markerCount + e)))
            ellipse(p, legendBox(e, 600), QColor::fromHsv(e * 30, 160, 220));
    }
    for (int e = 0; e < legendCount; ++e) {
        if (m_visible.test(std::size_t(markerCount + legendCount + e)))
            text(p, px(legendBox(e, 960)), QString::fromLatin1(legendTexts[std::size_t(e)]),
                 fontAt("Liberation Sans", 9, false), Qt::AlignLeft | Qt::TextSingleLine);
    }
    const QRect description = box(p, px(descriptionBox), white, Edge::Sunken, palette);
    QTextOption option(Qt::AlignHCenter | Qt::AlignTop);
    // Text breaks at word boundaries, or inside a word too long for the line. The clip and the
    // 2/1-pixel inset keep it inside the sunken edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    p.save();
    p.setClipRect(description);
    p.setFont(fontAt("Comic Neue", 11.25, false));
    p.setPen(Qt::black);
    p.drawText(QRectF(description.adjusted(2, 1, -2, -1)), m_description, option);
    p.restore();
}

} // namespace orvalin::bench
