// The fretboard sheet as it is drawn, and that it takes no input.

#include "fretboard_sheet.h"
#include "pitch_tables.h"
#include "placement.h"
#include "sheet_layout.h"
#include "sheet_support.h"
#include "units.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QSet>
#include <QTest>
#include <QWheelEvent>

#include <initializer_list>

using namespace orvalin;
using namespace orvalin::test;
namespace lay = orvalin::layout;

using PitchSet = QList<int>;

namespace {

// Converts each axis on its own with twipsToPixels at the given DPI, so a point sampled at 96 and
// 192 DPI lands on the same spot of the drawing.
QPoint pixelAt(double twipX, double twipY, double dpi)
{
    return {twipsToPixels(twipX, dpi), twipsToPixels(twipY, dpi)};
}

// A point well inside a marker or dot, clear of the string line near its centre.
QPoint insideEllipse(const lay::TwipRect& r, double dpi)
{
    // Samples 60 twips in from the left edge at half height, which is about 4 pixels at 96 DPI and
    // 8 at 192.
    return pixelAt(r.left + 60, r.top + r.height / 2, dpi);
}

QColor colourAt(const QImage& image, QPoint p)
{
    return image.pixelColor(p);
}

// Scans the rectangle with its right and bottom edges included, as QRect counts them, and stops at
// the first pixel whose grey level is under 100, so one dark stroke is enough.
bool hasDarkPixel(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 100)
                return true;
        }
    }
    return false;
}

// Only exact white passes; any anti-aliased grey or coloured pixel anywhere in the area makes the
// answer false.
bool allWhite(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
        }
    }
    return true;
}

// Horizontal extent of the ink in an area, in pixels.
int inkWidth(const QImage& image, const QRect& area)
{
    // Starts with left past the right edge and right before the left edge, so an area without ink
    // ends with right below left and a width of 0.
    int left = area.right() + 1;
    int right = area.left() - 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Ink here means a grey level under 128; with ink found only at x = 10 and x = 14 the
            // width is 14 - 10 + 1 = 5.
            if (qGray(image.pixel(x, y)) < 128) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    }
    return right >= left ? right - left + 1 : 0;
}

// Turns a layout rectangle into the pixel rectangle it covers at the given DPI, using twipsRect.
QRect pixels(const lay::TwipRect& r, double dpi)
{
    return twipsRect(r.left, r.top, r.width, r.height, dpi);
}

// Counts paint events of one widget.
class PaintCounter final : public QObject {
public:
    // The counter only watches; it never takes ownership of the widget, and the count starts at
    // zero from the moment it is built.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // Returning false lets every event, paint included, go on to the widget, so counting does
        // not change what is drawn.
        return false;
    }
};

// A parent that records every mouse or wheel event that reaches it.
class InputRecorder final : public QWidget {
public:
    // In Qt, mouse, wheel and key events that a child leaves unaccepted travel on to its parent. A
    // count above zero therefore means that the sheet let input pass through.
    int received = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++received; }
    void mouseReleaseEvent(QMouseEvent*) override { ++received; }
    void mouseDoubleClickEvent(QMouseEvent*) override { ++received; }
    void wheelEvent(QWheelEvent*) override { ++received; }
    // Key presses are counted too, so typed keys the sheet passes on show up as well.
    void keyPressEvent(QKeyEvent*) override { ++received; }
};

} // namespace

// Each slot builds its own sheets, so no state carries over between tests or between data rows.
class TestSheet final : public QObject {
    Q_OBJECT

private slots:
    void windowAsCreated();
    void markers_data();
    void markers();
    void legend_data();
    void legend();
    void pitchColours_data();
    void pitchColours();
    void fixedDrawing_data();
    void fixedDrawing();
    void allTwelveLookLikeTheSheetAsCreated();
    void descriptionIsPlainText();
    void descriptionKeepsItsFirstLinesInView();
    void resetDescriptionLooksEmpty();
    void takesNoInput();
    void clickDoesNotActivateItsSubWindow();
    void repaintsOncePerOperation();
    void outlinesAreSolidRings_data();
    void outlinesAreSolidRings();
};

// Checks the sheet as it is constructed: its names, its fixed size in twips at the sheet's own
// logical DPI, no focus, a forbidden cursor, an empty description, and every marker and legend
// item visible.
void TestSheet::windowAsCreated()
{
    FretboardSheet sheet;
    QCOMPARE(sheet.objectName(), QStringLiteral("fretboardSheet"));
    QCOMPARE(sheet.windowTitle(), QStringLiteral("Fretboard"));
    const int dpi = sheet.logicalDpiX();
    QCOMPARE(sheet.size(), QSize(twipsToPixels(6855, dpi), twipsToPixels(6630, dpi)));
    // Equal minimum and maximum sizes mean the sheet cannot be resized.
    QCOMPARE(sheet.minimumSize(), sheet.maximumSize());
    QCOMPARE(sheet.focusPolicy(), Qt::NoFocus);
    QCOMPARE(sheet.cursor().shape(), Qt::ForbiddenCursor);
    QVERIFY(sheet.isEnabled());
    QVERIFY(sheet.description().isEmpty());
    // Every board position from 0 up to boardPositionCount - 1 starts with its marker shown.
    for (int position = 0; position < boardPositionCount; ++position)
        QVERIFY(sheet.isMarkerVisible(position));
    for (int entry = 0; entry < pitchCount; ++entry) {
        QVERIFY(sheet.isLegendNameVisible(entry));
        QVERIFY(sheet.isLegendDotVisible(firstLegendDot + entry));
    }
    // Indices outside the board are no items: nothing happens.
    sheet.setMarkerVisible(78, false);
    sheet.setLegendNameVisible(-1, false);
    sheet.setLegendDotVisible(77, false);
    sheet.setLegendDotVisible(90, false);
    // All three sets are still full, so none of the calls out of range reached a real item, for
    // instance by wrapping -1 round to the last one.
    QVERIFY(sheet.state().markers.all() && sheet.state().legendNames.all() &&
            sheet.state().legendDots.all());
}

// Each pitch set is run at 96 and 192 DPI, and the DPI is added to the row name so that every data
// tag stays unique.
void TestSheet::markers_data()
{
    QTest::addColumn<PitchSet>("pitches");
    QTest::addColumn<double>("dpi");
    for (double dpi : {96.0, 192.0}) {
        const QByteArray at = " at " + QByteArray::number(dpi);
        QTest::newRow("none" + at) << PitchSet{} << dpi;
        QTest::newRow("C#/Db alone" + at) << PitchSet{5} << dpi;
        QTest::newRow("C#/Db and D#/Eb" + at) << PitchSet{5, 7} << dpi;
        QTest::newRow("E: both corners and both open E strings" + at) << PitchSet{8} << dpi;
        QTest::newRow("A, B, D, G: both ends of their strings" + at)
            << PitchSet{1, 3, 6, 11} << dpi;
        QTest::newRow("C major" + at) << PitchSet{4, 6, 8, 9, 11, 1, 3} << dpi;
        QTest::newRow("all twelve" + at) << PitchSet{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12} << dpi;
    }
}

// Goes through every board position and checks the colour sampled inside its marker against
// whether that position's pitch is in the shown set.
void TestSheet::markers()
{
    QFETCH(PitchSet, pitches);
    QFETCH(double, dpi);
    FretboardSheet sheet;
    showOnly(sheet, pitches);
    const QImage image = sheet.renderImage(dpi);
    // The list becomes a set so the check for each position is a single lookup.
    const QSet<int> shown(pitches.begin(), pitches.end());
    for (int position = 0; position < boardPositionCount; ++position) {
        const int pitch = pitchAt(position);
        // Pitches are numbered from 1, so pitch p takes entry p - 1 of the colour table, whose
        // values are in blue-green-red order and go through bgrColor.
        const QColor pitchColour = bgrColor(lay::pitchColour[std::size_t(pitch - 1)]);
        // A hidden marker can sit over an inlay, so a hidden marker may show either white or the
        // inlay colour.
        const QColor seen = colourAt(image, insideEllipse(lay::markerRect(position), dpi));
        if (shown.contains(pitch))
            QVERIFY2(seen == pitchColour,
                     qPrintable(QStringLiteral("marker %1 is %2").arg(position).arg(seen.name())));
        else
            QVERIFY2(
                seen == Qt::white || seen == bgrColor(lay::inlayColour),
                qPrintable(
                    QStringLiteral("hidden marker %1 shows %2").arg(position).arg(seen.name())));
    }
}

void TestSheet::legend_data()
{
    // The legend runs on the same pitch sets and DPIs as the markers.
    markers_data();
}

void TestSheet::legend()
{
    QFETCH(PitchSet, pitches);
    QFETCH(double, dpi);
    FretboardSheet sheet;
    showOnly(sheet, pitches);
    const QImage image = sheet.renderImage(dpi);
    for (int pitch = 1; pitch <= pitchCount; ++pitch) {
        // legendEntry maps a pitch to its place in the legend, which is used for both its dot and
        // its name cell.
        const int entry = legendEntry(pitch);
        const bool shown = pitches.contains(pitch);
        const QColor dot = colourAt(image, insideEllipse(lay::legendDotRect(entry), dpi));
        const QRect nameCell = pixels(lay::legendNameRect(entry), dpi);
        const QString where = QStringLiteral("pitch %1").arg(pitch);
        if (shown) {
            QVERIFY2(dot == bgrColor(lay::pitchColour[std::size_t(pitch - 1)]), qPrintable(where));
            // A shown name has to leave some dark ink in its cell, while a hidden one has to leave
            // the cell pure white.
            QVERIFY2(hasDarkPixel(image, nameCell), qPrintable(where));
        } else {
            QVERIFY2(dot == Qt::white, qPrintable(where));
            QVERIFY2(allWhite(image, nameCell), qPrintable(where));
        }
    }
}

void TestSheet::pitchColours_data()
{
    QTest::addColumn<int>("pitch");
    QTest::addColumn<uint>("bgr");
    QTest::addColumn<QColor>("rgb");
    QTest::addColumn<QPoint>("marker"); // left, top in twips of its marker on the low E string
    QTest::addColumn<QPoint>("dot");    // left, top in twips of its legend dot
    QTest::addColumn<double>("dpi");
    struct Row {
        const char* name;
        int pitch;
        uint bgr;
        QColor rgb;
        QPoint marker;
        QPoint dot;
    };
    // The twip positions are written out literally here, so a row checks the layout tables against
    // known numbers.
    const Row rows[] = {
        {"A, purple", 1, 0x00C000C0, {192, 0, 192}, {4560, 2640}, {600, 3600}},
        {"A#/Bb, dark purple", 2, 0x00800080, {128, 0, 128}, {4560, 3000}, {600, 3840}},
        {"B, teal", 3, 0x00C0C000, {0, 192, 192}, {4560, 3360}, {600, 4080}},
        {"C, dark teal", 4, 0x00808000, {0, 128, 128}, {4560, 3720}, {600, 4320}},
        {"C#/Db, green", 5, 0x0000C000, {0, 192, 0}, {4560, 4080}, {1800, 3600}},
        {"D, pink", 6, 0x00FFC0FF, {255, 192, 255}, {4560, 4440}, {1800, 3840}},
        {"D#/Eb, light blue", 7, 0x00FFC0C0, {192, 192, 255}, {4560, 4800}, {1800, 4080}},
        {"E, light cyan", 8, 0x00FFFFC0, {192, 255, 255}, {4560, 720}, {1800, 4320}},
        {"F, light green", 9, 0x00C0FFC0, {192, 255, 192}, {4560, 1200}, {3000, 3600}},
        {"F#/Gb, dark green", 10, 0x00008000, {0, 128, 0}, {4560, 1560}, {3000, 3840}},
        {"G, light yellow", 11, 0x00C0FFFF, {255, 255, 192}, {4560, 1920}, {3000, 4080}},
        {"G#/Ab, light red", 12, 0x00C0C0FF, {255, 192, 192}, {4560, 2280}, {3000, 4320}},
    };
    // The %g format prints the DPI as 96 or 192, which keeps the row names short.
    for (double dpi : {96.0, 192.0}) {
        for (const Row& row : rows) {
            QTest::addRow("%s at %g", row.name, dpi)
                << row.pitch << row.bgr << row.rgb << row.marker << row.dot << dpi;
        }
    }
}

// Each pitch shown alone: its marker and its legend dot are filled in its own colour.
void TestSheet::pitchColours()
{
    QFETCH(int, pitch);
    QFETCH(uint, bgr);
    QFETCH(QColor, rgb);
    QFETCH(QPoint, marker);
    QFETCH(QPoint, dot);
    QFETCH(double, dpi);
    // Checks the conversion itself first: 0x00FFC0C0 has C0 in its lowest byte, so it reads as red
    // C0, green C0 and blue FF, which is (192, 192, 255).
    QCOMPARE(bgrColor(bgr), rgb);
    FretboardSheet sheet;
    showOnly(sheet, {pitch});
    const QImage image = sheet.renderImage(dpi);
    const auto ellipseAt = [](QPoint twips) {
        // Every marker and legend dot in these rows is taken as 225 by 195 twips, the same size
        // the outline test uses.
        return lay::TwipRect{twips.x(), twips.y(), 225, 195};
    };
    // Comparing names compares the #rrggbb text only, so alpha is ignored and a failure prints
    // readable hex.
    QCOMPARE(colourAt(image, insideEllipse(ellipseAt(marker), dpi)).name(), rgb.name());
    QCOMPARE(colourAt(image, insideEllipse(ellipseAt(dot), dpi)).name(), rgb.name());
}

void TestSheet::fixedDrawing_data()
{
    QTest::addColumn<bool>("bare");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QPoint>("twips");
    QTest::addColumn<QColor>("expected");
    const QColor lightGrey(0xE0, 0xE0, 0xE0);
    // Lines are expected in the palette's active window-text colour, so the expected values follow
    // the platform theme.
    const QColor dark = QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
    const QColor white(Qt::white);
    for (double dpi : {96.0, 192.0}) {
        const QByteArray at = " at " + QByteArray::number(dpi);
        // Rows marked bare clear the board before rendering, so the strings, frets and inlays
        // under the markers are what gets sampled.
        auto row = [&](const char* name, bool bare, QPoint twips, QColor expected) {
            QTest::newRow(name + at) << bare << dpi << twips << expected;
        };
        row("outer border at the edge", false, {30, 3000}, lightGrey);
        row("outer border at the bottom", false, {3000, 6600}, lightGrey);
        row("inner border, one pixel at 120", false, {120, 3000}, dark);
        // 1440 * 2 / dpi is two pixels' worth of twips, which is 30 at 96 DPI and 15 at 192, so
        // the point falls just inside the one-pixel inner border line.
        row("inside the inner border", false, {120 + 1440 * 2 / int(dpi), 3000}, white);
        row("board outline", false, {4200, 3000}, dark);
        row("nut fill", true, {5000, 1027}, QColor(0xC0, 0xC0, 0xC0));
        row("nut covers string 2", true, {4920, 1027}, QColor(0xC0, 0xC0, 0xC0));
        row("string 2 below the nut", true, {4920, 1200}, dark);
        row("fret wire 1 between strings", true, {4800, 1440}, dark);
        row("fret wire 12 between strings", true, {5760, 5400}, dark);
        row("inlay bar at fret 3, bare board", true, {4860, 1987}, lightGrey);
        // With the markers on, the same point that shows the bare inlay bar shows the colour of
        // the marker at position 1 * fretCount + 3.
        row("marker covers the inlay bar", false, {4860, 1987},
            bgrColor(lay::pitchColour[std::size_t(pitchAt(1 * fretCount + 3) - 1)]));
        row("string 2 in front of the fret-3 bar", true, {4920, 1987}, dark);
        row("string 4 in front of the fret-9 oval", true, {5400, 4147}, dark);
        row("oval on the fret-9 bar", true, {5280, 4147}, QColor(0x40, 0x40, 0x40));
        row("fret-9 bar beside the oval", true, {5580, 4147}, lightGrey);
        row("string 1 runs 120 past wire 12", true, {4680, 5500}, dark);
        row("no string below its end", true, {4680, 5560}, white);
        row("rule under the tagline", false, {2000, 2760}, dark);
        row("legend grid line", false, {1680, 4000}, dark);
        row("title label background", false, {900, 540}, lightGrey);
    }
}

// Each row samples a single pixel at its twip point and compares colour names.
void TestSheet::fixedDrawing()
{
    QFETCH(bool, bare);
    QFETCH(double, dpi);
    QFETCH(QPoint, twips);
    QFETCH(QColor, expected);
    FretboardSheet sheet;
    if (bare)
        clearBoard(sheet);
    const QImage image = sheet.renderImage(dpi);
    const QColor seen = colourAt(image, pixelAt(twips.x(), twips.y(), dpi));
    QCOMPARE(seen.name(), expected.name());
}

// Showing all twelve pitches in a scrambled order must give exactly the picture the sheet starts
// with, so the drawing does not depend on the order in which items were turned on.
void TestSheet::allTwelveLookLikeTheSheetAsCreated()
{
    FretboardSheet asCreated;
    FretboardSheet shownOneByOne;
    showOnly(shownOneByOne, {12, 3, 7, 1, 5, 9, 2, 11, 4, 6, 8, 10});
    QCOMPARE(shownOneByOne.renderImage(96), asCreated.renderImage(96));
    QCOMPARE(shownOneByOne.renderImage(192), asCreated.renderImage(192));
}

void TestSheet::descriptionIsPlainText()
{
    const double dpi = 96;
    // The 4-pixel inset keeps the description box's own border out of the ink measurement.
    const QRect box = pixels(lay::descriptionBox.rect, dpi).adjusted(4, 4, -4, -4);
    FretboardSheet sheet;
    sheet.setDescription(QStringLiteral("x &"));
    const int plainWidth = inkWidth(sheet.renderImage(dpi), box);
    sheet.setDescription(QStringLiteral("<b>x</b> &amp;"));
    const int markupWidth = inkWidth(sheet.renderImage(dpi), box);
    QVERIFY(plainWidth > 0);
    // Read as markup this would be a bold "x &", about as wide as the plain one.
    QVERIFY2(markupWidth > 3 * plainWidth,
             qPrintable(QStringLiteral("%1 against %2").arg(markupWidth).arg(plainWidth)));
}

void TestSheet::descriptionKeepsItsFirstLinesInView()
{
    const double dpi = 96;
    const QRect box = pixels(lay::descriptionBox.rect, dpi);
    const QRect topLines(box.left(), box.top(), box.width(), box.height() / 4);
    // Lines are separated by carriage returns, and the sheet breaks the text there.
    const QString first = QStringLiteral("Play slowly\rthen faster");
    FretboardSheet shortText;
    shortText.setDescription(first);
    FretboardSheet longText;
    QString many = first;
    for (int line = 3; line <= 40; ++line)
        many += QStringLiteral("\rline %1").arg(line);
    longText.setDescription(many);
    const QImage shortImage = shortText.renderImage(dpi);
    const QImage longImage = longText.renderImage(dpi);
    // The top quarter of the box must be identical, so overflow does not scroll the text or shift
    // its first lines.
    QCOMPARE(longImage.copy(topLines), shortImage.copy(topLines));
    // The overflow is cut off at the box: the strip under it stays as it is without text.
    const QRect below(box.left(), box.bottom() + 1, box.width(),
                      twipsToPixels(lay::innerBorder.rect.bottom(), dpi) - box.bottom() - 2);
    // The strip runs from just below the box to just above the inner border's bottom edge.
    QVERIFY(allWhite(longImage, below));
}

void TestSheet::resetDescriptionLooksEmpty()
{
    FretboardSheet empty;
    FretboardSheet reset;
    reset.setDescription(QStringLiteral("Something"));
    reset.setDescription(QStringLiteral(" "));
    // A single space is kept as the description, yet it draws nothing, so the sheet looks the same
    // as one never given text.
    QCOMPARE(reset.description(), QStringLiteral(" "));
    QCOMPARE(reset.renderImage(96), empty.renderImage(96));
}

void TestSheet::takesNoInput()
{
    InputRecorder parent;
    QLineEdit other(&parent);
    // The parent owns the sheet and deletes it, and the sheet is placed 40 pixels down, under the
    // line edit.
    auto* sheet = new FretboardSheet(&parent);
    sheet->move(0, 40);
    other.setGeometry(0, 0, 100, 30);
    parent.resize(sheet->width(), sheet->height() + 40);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    other.setFocus();
    // Focus may arrive only after the window system acts, so the check retries until it holds.
    QTRY_VERIFY(other.hasFocus());
    clearBoard(*sheet);
    showNote(*sheet, 5.0);
    const SheetState before = sheet->state();
    const QImage image = sheet->renderImage(96);

    // Input is aimed at a marker and at the middle of the description box, the two places a user
    // would most likely try to change.
    const QPoint marker = insideEllipse(lay::markerRect(9), 96);
    const QPoint description = pixels(lay::descriptionBox.rect, 96).center();
    for (const QPoint& at : {marker, description}) {
        QTest::mouseClick(sheet, Qt::LeftButton, {}, at);
        QTest::mouseClick(sheet, Qt::RightButton, {}, at);
        QTest::mouseDClick(sheet, Qt::LeftButton, {}, at);
        QTest::mouseMove(sheet, at + QPoint(5, 5));
        // An angle delta of -120 is one wheel notch towards the user; the event is sent straight
        // to the sheet.
        QWheelEvent wheel(at, sheet->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(sheet, &wheel);
    }
    QTest::keyClick(sheet, Qt::Key_A);
    QTest::keyClick(sheet, Qt::Key_Delete);
    QTest::keyClicks(sheet, QStringLiteral("typed"));
    // Delivers any events posted along the way before the checks run.
    QApplication::processEvents();

    // Nothing reached the parent, focus stayed on the line edit, and the state, description,
    // picture and cursor are all unchanged.
    QCOMPARE(parent.received, 0);
    QVERIFY(!sheet->hasFocus());
    QVERIFY(other.hasFocus());
    QVERIFY(sheet->state() == before);
    QVERIFY(sheet->description().isEmpty());
    QCOMPARE(sheet->renderImage(96), image);
    QCOMPARE(sheet->cursor().shape(), Qt::ForbiddenCursor);
}

void TestSheet::clickDoesNotActivateItsSubWindow()
{
    QMdiArea area;
    auto* sheet = new FretboardSheet;
    // The sheet sits in a frameless subwindow next to a second subwindow holding a line edit that
    // plays the panel.
    QMdiSubWindow* sheetWindow = area.addSubWindow(sheet, Qt::FramelessWindowHint);
    QMdiSubWindow* panelWindow = area.addSubWindow(new QLineEdit);
    area.resize(1000, 700);
    sheetWindow->move(10, 10);
    panelWindow->move(600, 10);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    area.setActiveSubWindow(panelWindow);
    // Activation can be delivered later, so the check waits until the panel's subwindow is active.
    QTRY_COMPARE(area.activeSubWindow(), panelWindow);

    // Clicks use widget pixels, so the marker point is worked out at the sheet's own logical DPI.
    const QPoint marker = insideEllipse(lay::markerRect(20), sheet->logicalDpiX());
    QTest::mouseClick(sheet, Qt::LeftButton, {}, marker);
    QTest::mouseDClick(sheet, Qt::LeftButton, {}, marker);
    // A click near the top-left corner also lands on the sheet, not on any marker.
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(2, 2));
    QApplication::processEvents();
    // After clicks, a double click and a corner click, the panel's subwindow is still the active
    // one.
    QCOMPARE(area.activeSubWindow(), panelWindow);
    QVERIFY(!sheetWindow->hasFocus() && !sheet->hasFocus());
}

void TestSheet::repaintsOncePerOperation()
{
    FretboardSheet sheet;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    clearBoard(sheet);
    // Lets the paint from clearing the board happen before counting starts, so only later changes
    // are counted.
    QApplication::processEvents();
    // Installed after that paint, so the count starts from zero.
    PaintCounter paints(&sheet);

    showNote(sheet, 5.0);
    QApplication::processEvents();
    QCOMPARE(paints.count, 1);

    showNote(sheet, 5.0); // already shown: nothing changes, nothing to paint
    QApplication::processEvents();
    QCOMPARE(paints.count, 1);

    showNote(sheet, 7.0);
    clearNote(sheet, "5");
    QApplication::processEvents();
    // Two changes made before the event loop runs add up to a single paint.
    QCOMPARE(paints.count, 2);

    clearBoard(sheet);
    QApplication::processEvents();
    QCOMPARE(paints.count, 3);

    sheet.setDescription(QStringLiteral("text"));
    sheet.setDescription(QStringLiteral("text"));
    QApplication::processEvents();
    // Setting the same text a second time asks for no further paint.
    QCOMPARE(paints.count, 4);
}

void TestSheet::outlinesAreSolidRings_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("ringPx");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QColor>("fill");
    const QColor purple(192, 0, 192);
    const QColor lightCyan(192, 255, 255);
    // The outline is one screen pixel wide, so as many printer pixels as make one at 96 DPI.
    for (const auto& [dpi, ringPx] : {std::pair{96.0, 1}, {192.0, 2}, {600.0, 6}}) {
        const QByteArray at = " at " + QByteArray::number(dpi);
        QTest::newRow("marker of A on the open A string" + at)
            << dpi << ringPx << QRect(4800, 720, 225, 195) << purple;
        QTest::newRow("marker of E at fret 12 on the high E string" + at)
            << dpi << ringPx << QRect(5760, 5160, 225, 195) << lightCyan;
        QTest::newRow("legend dot of A" + at)
            << dpi << ringPx << QRect(600, 3600, 225, 195) << purple;
    }
}

// On the screen the outline of a marker or a legend dot is a solid ring of window-text pixels,
// the fill inside it exactly the pitch colour, and no pixel a blend of the two or of the sheet.
void TestSheet::outlinesAreSolidRings()
{
    QFETCH(double, dpi);
    QFETCH(int, ringPx);
    QFETCH(QRect, twips);
    QFETCH(QColor, fill);
    FretboardSheet shown;
    FretboardSheet bare;
    // The bare copy supplies what the sheet shows around an ellipse, such as the corners of its
    // box that lie outside the ring.
    clearBoard(bare);
    const QImage image = shown.renderImage(dpi);
    const QImage bareImage = bare.renderImage(dpi);
    const QColor text = QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
    // The ellipse's bounding box in pixels at the row's DPI.
    const QRect box = twipsRect(twips.x(), twips.y(), twips.width(), twips.height(), dpi);
    const auto expect = [&](QPoint p, const QColor& colour, const char* where) {
        QVERIFY2(image.pixelColor(p) == colour,
                 qPrintable(QStringLiteral("%1 at %2,%3 is %4, not %5")
                                .arg(QLatin1String(where))
                                .arg(p.x())
                                .arg(p.y())
                                .arg(image.pixelColor(p).name(), colour.name())));
    };

    // Across the middle row and down the middle column: the ring, then the fill.
    const int midY = box.top() + box.height() / 2;
    const int midX = box.left() + box.width() / 2;
    // The first ringPx pixels in from each edge along the middle row and column must be window
    // text; at 192 DPI that is two pixels on each side.
    for (int i = 0; i < ringPx; ++i) {
        expect({box.left() + i, midY}, text, "left of the ring");
        expect({box.right() - i, midY}, text, "right of the ring");
        expect({midX, box.top() + i}, text, "top of the ring");
        expect({midX, box.bottom() - i}, text, "bottom of the ring");
    }
    // The first pixel past the ring on each side must already be the exact fill colour.
    expect({box.left() + ringPx, midY}, fill, "fill at the left");
    expect({box.right() - ringPx, midY}, fill, "fill at the right");
    expect({midX, box.top() + ringPx}, fill, "fill at the top");
    expect({midX, box.bottom() - ringPx}, fill, "fill at the bottom");

    // Every pixel in the box must be text, fill or the bare sheet's own pixel; any other colour
    // would be a blend.
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor seen = image.pixelColor(x, y);
            QVERIFY2(
                seen == text || seen == fill || seen == bareImage.pixelColor(x, y),
                qPrintable(QStringLiteral("a blend %1 at %2,%3").arg(seen.name()).arg(x).arg(y)));
        }
    }
}

// Creates the application object the widgets need and runs each private slot in turn, each data
// row separately.
QTEST_MAIN(TestSheet)
#include "tst_sheet.moc"
