#include "floor_window.h"

#include "units.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTextOption>

#include <array>

namespace orvalin::bench {

namespace {

constexpr int markerCount = 78;
constexpr int legendCount = 12;

QRect px(const TwipRect& b)
{
    return twipsRect(b, screenDpi);
}

// Outlined frames, then filled bars; every line is a thin filled rectangle.
constexpr std::array<TwipRect, 3> outlines{
    {{0, 0, 6855, 6615}, {120, 120, 6615, 6375}, {4200, 240, 2175, 5415}}};
constexpr std::array<int, 3> outlineWidthPx{6, 1, 1};
constexpr TwipRect nut{4680, 960, 1215, 135};
constexpr std::array<int, 5> inlayFrets{3, 5, 7, 9, 12};
constexpr TwipRect oval{5160, 4140, 255, 15};
constexpr int ruleY = 2760;
constexpr std::array<int, 4> gridX{480, 1680, 2880, 3960};

struct TextBox {
    TwipRect box;
    const char* text;
    const char* family;
    double points;
    bool bold;
    bool sunken;
};

// Eleven bordered labels in five font families.
constexpr std::array<TextBox, 11> labels{{
    {{4440, 360, 1695, 255}, "E A D G B E", "Liberation Mono", 9.75, true, false},
    {{6000, 960, 255, 255}, "0", "Liberation Sans", 9, false, false},
    {{6000, 2040, 255, 255}, "3", "Liberation Sans", 9, false, false},
    {{6000, 2760, 255, 255}, "5", "Liberation Sans", 9, false, false},
    {{6000, 3480, 255, 255}, "7", "Liberation Sans", 9, false, false},
    {{6000, 4200, 255, 255}, "9", "Liberation Sans", 9, false, false},
    {{6000, 5280, 255, 255}, "12", "Liberation Sans", 9, false, false},
    {{840, 480, 2775, 1455}, "Floor Sheet 3.0", "Andika", 24, true, false},
    {{1080, 2040, 2295, 495}, "A sheet of the same size", "Cabin", 9, true, false},
    {{480, 3000, 3495, 375}, "Items shown:", "Cabin", 11.25, true, true},
    {{4200, 5880, 2175, 495},
     "A notice at the bottom of the board",
     "Liberation Sans",
     8.25,
     false,
     false},
}};
constexpr TwipRect descriptionBox{480, 4680, 3495, 1695};

constexpr std::array<const char*, legendCount> legendTexts{
    "N1", "N2/N2", "N3", "N4", "N5/N5", "N6", "N7/N7", "N8", "N9", "N10/N", "N11", "N12/N"};

TwipRect markerBox(int marker)
{
    const int column = marker / 13;
    const int row = marker % 13;
    return {4560 + 240 * column, row == 0 ? 720 : 1200 + 360 * (row - 1), 225, 195};
}

TwipRect legendBox(int entry, int left)
{
    return {left + 1200 * (entry / 4), 3600 + 240 * (entry % 4), 615, 285};
}

QFont fontAt(const char* family, double points, bool bold)
{
    QFont font(QString::fromLatin1(family));
    font.setBold(bold);
    font.setPixelSize(qMax(1, qRound(pointsToPixels(points, screenDpi))));
    return font;
}

void frameInside(QPainter& p, const QRect& r, int w, const QColor& c)
{
    p.fillRect(QRect(r.left(), r.top(), r.width(), w), c);
    p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), c);
    p.fillRect(QRect(r.left(), r.top(), w, r.height()), c);
    p.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), c);
}

void lineRect(QPainter& p, int x1, int y1, int x2, int y2, int w)
{
    const QRect r = twipsRect(x1, y1, qMax(x2 - x1, 1), qMax(y2 - y1, 1), screenDpi);
    p.fillRect(x1 == x2 ? QRect(r.left(), r.top(), w, r.height())
                        : QRect(r.left(), r.top(), r.width(), w),
               Qt::black);
}

void ellipse(QPainter& p, const TwipRect& b, const QColor& fill)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(fill);
    p.drawEllipse(QRectF(px(b)).adjusted(0.5, 0.5, -0.5, -0.5));
    p.restore();
}

void text(QPainter& p, const QRect& r, const QString& s, const QFont& font, int flags)
{
    p.save();
    p.setClipRect(r);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(r, flags, s);
    p.restore();
}

} // namespace

FloorSheet::FloorSheet(QWidget* parent) : QWidget(parent)
{
    m_visible.set();
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void FloorSheet::setItemVisible(int item, bool visible)
{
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
    p.fillRect(rect(), Qt::white);
    for (std::size_t i = 0; i < outlines.size(); ++i)
        frameInside(p, px(outlines[i]), outlineWidthPx[i], i == 0 ? Qt::lightGray : Qt::black);
    lineRect(p, 480, ruleY, 3960, ruleY, 3);
    for (int x : gridX)
        lineRect(p, x, 3480, x, 4560, 1);
    for (int fret : inlayFrets)
        p.fillRect(px({4800, 1200 + 360 * (fret - 1), 975, 135}), Qt::lightGray);
    p.setPen(Qt::darkGray);
    p.drawEllipse(px(oval));
    for (int s = 1; s < 6; ++s)
        lineRect(p, 4680 + 240 * s, 960, 4680 + 240 * s, 5520, 1);
    p.fillRect(px(nut), Qt::gray);
    frameInside(p, px(nut), 2, Qt::black);
    lineRect(p, 4680, 960, 4680, 5520, 1);
    for (int wire = 1; wire <= 12; ++wire)
        lineRect(p, 4680, 1440 + 360 * (wire - 1), 5880, 1440 + 360 * (wire - 1), 3);
    for (int m = 0; m < markerCount; ++m) {
        if (m_visible.test(std::size_t(m)))
            ellipse(p, markerBox(m), QColor::fromHsv(m % 12 * 30, 160, 220));
    }
    for (const TextBox& label : labels) {
        const QRect r = px(label.box);
        p.fillRect(r, Qt::lightGray);
        frameInside(p, r, 1, label.sunken ? Qt::darkGray : Qt::black);
        text(p, r.adjusted(1, 1, -1, -1), QString::fromLatin1(label.text),
             fontAt(label.family, label.points, label.bold),
             Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap);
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
    const QRect description = px(descriptionBox);
    p.fillRect(description, Qt::white);
    frameInside(p, description, 2, Qt::darkGray);
    QTextOption option(Qt::AlignHCenter | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    p.setFont(fontAt("Comic Neue", 11.25, false));
    p.setPen(Qt::black);
    p.drawText(QRectF(description.adjusted(3, 2, -3, -2)), m_description, option);
}

} // namespace orvalin::bench
