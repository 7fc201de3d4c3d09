// The control panel in the running program: start-up state, the road of one request, the
// commands and their menu items, the scale choice, the keyboard.

#include "fonts.h"
#include "mdi_frame.h"
#include "notes_group.h"
#include "panel_support.h"
#include "pictures.h"
#include "pitch_tables.h"
#include "placement.h"
#include "plain_message.h"
#include "units.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <memory>

using namespace orvalin;
using namespace orvalin::test;

namespace {

// Everything a command could change.
struct Snapshot {
    // The sheet's whole state in the form its own type reports it; snapshots compare it as one
    // value next to the panel's fields below.
    SheetState sheet;
    QString note;
    QString editor;
    bool ticked;
    bool listEnabled;
    // Selected row of the scale list, or -1 when nothing is selected, as snapshot() fills it.
    int row;

    // The defaulted C++20 equality compares every member, so two snapshots differ if any one field
    // differs, the sheet state included; SheetState must itself support ==.
    bool operator==(const Snapshot&) const = default;
};

} // namespace

// Drives the running program through mouse clicks and key presses, then checks what the frame, the
// panel and the sheet show. Each test function gets a fresh Program from init() and loses it in
// cleanup(), so no state passes from one test to the next.
class ControlPanelTest : public QObject {
    Q_OBJECT

private:
    // Owned here; it is rebuilt before each test function and destroyed after it, so program() is
    // only usable between init() and cleanup().
    std::unique_ptr<Program> m_program;

    Program& program() { return *m_program; }
    // These helpers look each widget up by object name on every call instead of keeping a pointer,
    // so they always reach the current Program's controls.
    QLineEdit* note() { return control<QLineEdit>(program(), "note"); }
    QListWidget* list() { return control<QListWidget>(program(), "scaleList"); }
    QCheckBox* scaleBox() { return control<QCheckBox>(program(), "scaleTick"); }
    QTextEdit* editor() { return control<QTextEdit>(program(), "descriptionEditor"); }
    QMdiArea* area() { return program().frame()->area(); }

    // Sends a real left click to the named control, so the control's own handlers run just as they
    // would for a user.
    void click(const char* name) { QTest::mouseClick(control(program(), name), Qt::LeftButton); }

    void clickListItem(int row)
    {
        // QListWidget paints its items on its viewport, so the click goes there, at the centre of
        // the item's rectangle; on a disabled list the click changes nothing, which
        // scaleChoiceSurvivesUnticking relies on.
        QListWidget* l = list();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                          l->visualItemRect(l->item(row)).center());
    }

    std::optional<int> selectedRow()
    {
        // Takes the row of the first selected item, or gives nothing when the selection is empty.
        const auto items = list()->selectedItems();
        return items.isEmpty() ? std::nullopt : std::optional<int>(list()->row(items.front()));
    }

    Snapshot snapshot()
    {
        // Fields are filled in the struct's declaration order; a list with nothing selected
        // records -1.
        return {program().sheet()->state(), note()->text(),      editor()->toPlainText(),
                scaleBox()->isChecked(),    list()->isEnabled(), selectedRow().value_or(-1)};
    }

private slots:
    void init()
    {
        m_program = std::make_unique<Program>();
        // Waiting until the frame is active lets the focus and active-window checks that follow
        // hold; before that, focusWidget() can still be null.
        QVERIFY(QTest::qWaitForWindowActive(program().frame()));
    }

    void cleanup() { m_program.reset(); }

    void startUpState()
    {
        MDIFrame* frame = program().frame();
        QCOMPARE(frame->windowTitle(), QStringLiteral("Orvalin Beta 3.0"));
        QVERIFY(frame->isVisible());
        // The frame starts maximised, so its outer geometry must fill the screen's available area,
        // which leaves out task bars and docks.
        QVERIFY(frame->windowState() & Qt::WindowMaximized);
        QCOMPARE(frame->frameGeometry(), frame->screen()->availableGeometry());
        // The icon must carry exactly a 32 and a 16 pixel image, in that order.
        QCOMPARE(frame->windowIcon().availableSizes(), (QList<QSize>{{32, 32}, {16, 16}}));

        // Places are designed in twips and turned into pixels with the frame's logical dpi; taking
        // 1440 twips to the inch, the sheet's 150 twips come to 10 pixels at 96 dpi.
        const double dpi = frame->logicalDpiX();
        FretboardSheet* sheet = program().sheet();
        ControlPanel* panel = program().panel();
        // Offsets are measured from the MDI area's viewport rather than the frame, so the menu
        // bar's height does not enter them.
        QCOMPARE(sheet->mapTo(area()->viewport(), QPoint(0, 0)),
                 QPoint(twipsToPixels(150, dpi), twipsToPixels(150, dpi)));
        QCOMPARE(panel->mapTo(area()->viewport(), QPoint(0, 0)),
                 QPoint(twipsToPixels(7220, dpi), twipsToPixels(495, dpi)));
        QCOMPARE(panel->size(), QSize(twipsToPixels(4440, dpi), twipsToPixels(4950, dpi)));
        QCOMPARE(panel->window(), frame);
        QCOMPARE(panel->windowTitle(), QStringLiteral("Orvalin - Control Panel"));
        QCOMPARE(panel->windowIcon().availableSizes(), frame->windowIcon().availableSizes());
        // Every sub-window must be frameless, hold its widget at its own origin and have one fixed
        // size equal to the widget's, so no child shows a border or can be resized.
        for (QMdiSubWindow* child : area()->subWindowList()) {
            QVERIFY(child->windowFlags() & Qt::FramelessWindowHint);
            QCOMPARE(child->widget()->pos(), QPoint(0, 0));
            QCOMPARE(child->size(), child->widget()->size());
            QCOMPARE(child->minimumSize(), child->maximumSize());
        }
        QCOMPARE(area()->subWindowList().size(), 2);
        // The panel's sub-window is the active one at start.
        QCOMPARE(area()->activeSubWindow()->widget(), panel);

        // Nothing is drawn on the sheet before the first Display.
        QCOMPARE(visibleFlagCount(*sheet), 0);
        // The hidden note field already holds "1", matching the checked "A" button, which also
        // holds the keyboard focus.
        QCOMPARE(note()->text(), QStringLiteral("1"));
        QVERIFY(!note()->isVisible());
        auto* a = control<QRadioButton>(program(), "note1");
        QVERIFY(a->isChecked());
        QCOMPARE(QApplication::focusWidget(), a);

        // The list starts disabled yet already has row 0, Major, selected, so ticking Scale? alone
        // is enough to pick a scale.
        QVERIFY(!scaleBox()->isChecked());
        QVERIFY(!list()->isEnabled());
        QStringList items;
        for (int i = 0; i < list()->count(); ++i)
            items << list()->item(i)->text();
        QCOMPARE(items, (QStringList{"Major", "Minor", "Harmonic Major", "Harmonic Minor", "Dorian",
                                     "Mixolydian", "Melodic Major", "Melodic Minor",
                                     "Pentatonic Major", "Pentatonic Minor"}));
        QCOMPARE(selectedRow(), std::optional<int>(0));
        // Both the editor and the sheet's description start empty; a single blank only appears
        // after a reset or a clear.
        QCOMPARE(editor()->toPlainText(), QString());
        QCOMPARE(sheet->description(), QString());
    }

    // Every control of the panel: its place in twips (the note buttons' within the Notes group),
    // its caption, the font family it was designed with, size in points and weight, and the colour
    // of its text and of its background. No family means the toolkit's default font; a colour
    // left invalid is the toolkit's default for that kind of control.
    void controlsAsLaidOut_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background");
        const QColor standard;
        // Adds one row tagged with the control's object name; background defaults to an invalid
        // colour. Only three rows set a text colour of their own (the title, the Notes group and
        // note1) and only the print button sets a background.
        const auto row = [&](const char* name, const char* caption, QRect twips, const char* family,
                             double points, bool bold, QColor text, QColor background = QColor()) {
            QTest::newRow(name) << QString::fromUtf8(caption) << twips
                                << QString::fromLatin1(family) << points << bold << text
                                << background;
        };
        row("panelTitle", "Orvalin Control Panel", {240, 120, 3975, 495}, "Maiandra GD", 15.75,
            false, bgrColor(0x00C00000));
        row("notesGroup", "Notes", {240, 600, 3975, 1335}, "Arial", 9, true, bgrColor(0x00000000));
        row("displayButton", "Display ", {840, 2040, 1215, 495}, "Arial", 8.25, true, standard);
        row("clearNoteButton", "Clear Note", {2400, 2040, 1215, 495}, "Arial", 8.25, true,
            standard);
        row("printButton", "     Print Fretboard", {840, 2640, 1215, 495}, "Arial", 8.25, true,
            standard, bgrColor(0x00FFFFFF));
        row("clearFretboardButton", "    Clear Fretboard", {2400, 2640, 1215, 495}, "Arial", 8.25,
            true, standard);
        row("scaleTick", "Scale?", {480, 3240, 1215, 255}, "Arial", 8.25, true, standard);
        row("descriptionLabel", "Description", {2640, 3240, 975, 255}, "Arial", 8.25, true,
            standard);
        row("scaleList", "", {240, 3480, 1695, 900}, "Arial", 8.25, true, standard);
        row("descriptionEditor", "", {2160, 3480, 2055, 975}, "", 0, false, standard);
        row("updateDescriptionButton", "Update Description", {2160, 4560, 1815, 255}, "Arial", 8.25,
            true, standard);
        // The reset button's caption is the single letter "c", drawn in the default font.
        row("resetDescriptionButton", "c", {4080, 4560, 135, 255}, "", 0, false, standard);
        row("note", "", {1080, 4440, 255, 285}, "", 0, false, standard);
        row("panelOutline", "", {0, 0, 4455, 4935}, "", 0, false, standard);
        // Note rows give places inside the Notes group, since geometry() is relative to the parent
        // widget.
        row("note1", "A", {120, 240, 1095, 255}, "", 0, false, bgrColor(0x00000000));
        row("note2", "A# / Bb", {120, 480, 1095, 255}, "", 0, false, standard);
        row("note3", "B", {120, 720, 495, 255}, "", 0, false, standard);
        row("note4", "C", {120, 960, 495, 255}, "", 0, false, standard);
        row("note5", "C# / Db", {1440, 240, 1095, 255}, "", 0, false, standard);
        row("note6", "D", {1440, 480, 495, 255}, "", 0, false, standard);
        row("note7", "D# / Eb", {1440, 720, 1095, 255}, "", 0, false, standard);
        row("note8", "E", {1440, 960, 495, 255}, "", 0, false, standard);
        row("note9", "F", {2760, 240, 495, 255}, "", 0, false, standard);
        row("note10", "F# / Gb", {2760, 480, 1095, 255}, "", 0, false, standard);
        row("note11", "G", {2760, 720, 615, 255}, "", 0, false, standard);
        row("note12", "G# / Ab", {2760, 960, 1095, 255}, "", 0, false, standard);
    }

    void controlsAsLaidOut()
    {
        QFETCH(QString, caption);
        QFETCH(QRect, twips);
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(bool, bold);
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        // The data tag doubles as the object name the control is found by.
        QWidget* widget = control(program(), QTest::currentDataTag());
        const double dpi = widget->logicalDpiX();
        // geometry() is compared with the twips rectangle converted at the widget's own logical
        // dpi, so position and size must both match to the pixel.
        QCOMPARE(widget->geometry(),
                 twipsRect(twips.x(), twips.y(), twips.width(), twips.height(), dpi));

        // The caption is read through whichever text property the widget's kind has; any other
        // kind of widget must have an empty caption in its row.
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            QCOMPARE(button->text(), caption);
        else if (auto* label = qobject_cast<QLabel*>(widget))
            QCOMPARE(label->text(), caption);
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            QCOMPARE(group->title(), caption);
        else
            QVERIFY(caption.isEmpty());
        // Every push button must be neither default nor auto-default; keysPressNothing checks from
        // the other side that Enter and Return press nothing.
        if (auto* push = qobject_cast<QPushButton*>(widget)) {
            QVERIFY(!push->autoDefault());
            QVERIFY(!push->isDefault());
        }

        const QFont font = widget->font();
        // With no designed family the widget must keep the application font, so its family and
        // size are compared with that instead of the table's points.
        if (family.isEmpty()) {
            const QFont standard = QApplication::font();
            QCOMPARE(font.family(), standard.family());
            QCOMPARE(font.pointSizeF(), standard.pointSizeF());
        } else {
            // The designed family is drawn with its free stand-in, which must be installed.
            QCOMPARE(font.family(), mappedFamily(family.toStdString()));
            // QFontInfo reports the font actually resolved, which differs from the requested
            // family when that family is not installed.
            QCOMPARE(QFontInfo(font).family(), font.family());
            QCOMPARE(font.pointSizeF(), points);
        }
        // Bold, italic and underline are checked for every row, whether or not a family is given.
        QCOMPARE(font.bold(), bold);
        QVERIFY(!font.italic() && !font.underline());

        // As drawn while enabled: the scale list starts disabled.
        const auto colour = [](const QPalette& palette, QPalette::ColorRole role) {
            return palette.color(QPalette::Active, role);
        };
        // QApplication::palette(widget) gives the default palette for this kind of widget, the
        // reference for rows whose colour is left invalid.
        const QPalette standard = QApplication::palette(widget);
        const QPalette::ColorRole foreground = widget->foregroundRole();
        const QPalette::ColorRole backdrop = widget->backgroundRole();
        // The Notes caption's colour is its own, kept out of the palette its buttons inherit.
        const auto* notes = dynamic_cast<NotesGroup*>(widget);
        // For "notesGroup" the text colour is read from captionColour(), while for "note1" it is
        // read from the palette's foreground role and must equal that row's own colour.
        QCOMPARE(notes ? notes->captionColour() : colour(widget->palette(), foreground),
                 text.isValid() ? text : colour(standard, foreground));
        QCOMPARE(colour(widget->palette(), backdrop),
                 background.isValid() ? background : colour(standard, backdrop));
    }

    // Where the text around it is not black, the Notes caption is still drawn black, "A" too,
    // and the other note buttons show the surrounding colour rather than the caption's.
    void notesCaptionColourStaysOffTheButtons()
    {
        QWidget* panel = program().panel();
        // Only the panel's WindowText is turned red; its children inherit it unless they set their
        // own.
        QPalette redText = panel->palette();
        redText.setColor(QPalette::WindowText, Qt::red);
        panel->setPalette(redText);

        // Counts the pixels in the rectangle, edges included, that pass the given colour test.
        const auto count = [](const QImage& image, const QRect& area, auto isColour) {
            int found = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    found += isColour(image.pixelColor(x, y)) ? 1 : 0;
            return found;
        };
        // Thresholds rather than exact colours, so shaded edge pixels of the text still count.
        const auto red = [](const QColor& c) {
            return c.red() > 200 && c.green() < 60 && c.blue() < 60;
        };
        const auto black = [](const QColor& c) {
            return c.red() < 60 && c.green() < 60 && c.blue() < 60;
        };

        QWidget* group = control(program(), "notesGroup");
        const QImage groupShot = group->grab().toImage();
        // The caption stands above the first row of buttons.
        const QRect caption(0, 0, group->width(), control(program(), "note1")->y());
        // More than 20 dark pixels shows the caption is drawn at all; no red pixels shows the red
        // palette did not reach it.
        QVERIFY(count(groupShot, caption, black) > 20);
        QCOMPARE(count(groupShot, caption, red), 0);

        for (int pitch = 1; pitch <= 12; ++pitch) {
            const QString name = QStringLiteral("note%1").arg(pitch);
            const QImage shot = control(program(), qPrintable(name))->grab().toImage();
            // note1 must show no red, as it has its own text colour; each of note2 to note12 must
            // show more than 5 red pixels, drawn with the inherited red.
            const int redPixels = count(shot, shot.rect(), red);
            if (pitch == 1)
                QCOMPARE(redPixels, 0);
            else
                QVERIFY2(redPixels > 5, qPrintable(name));
        }
    }

    void menusOnTheFrame_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("fileMenu") << "fileMenu"
                                  << "&File" << QStringList{"printAction", "exitAction"}
                                  << QStringList{"&Print ", "E&xit"};
        QTest::newRow("optionsMenu")
            << "optionsMenu"
            << "&Options" << QStringList{"clearFretboardAction"} << QStringList{"Clear &Fretboard"};
        QTest::newRow("infoMenu") << "infoMenu"
                                  << "&Info" << QStringList{"aboutAction", "contactAction"}
                                  << QStringList{"&About Orvalin", "&Contact me"};
    }

    // The "Notes" caption's colour is the caption's alone: the note buttons inside it keep the
    // desktop's text colour whatever the caption shows, and "A" its own black.
    void menusOnTheFrame()
    {
        // For every row the menu bar must hold exactly these three titles in this order; the &
        // marks each mnemonic letter.
        QFETCH(QString, menu);
        QFETCH(QString, title);
        QFETCH(QStringList, items);
        QFETCH(QStringList, texts);
        QStringList barTitles;
        for (QAction* action : program().frame()->menuBar()->actions())
            barTitles << action->text();
        QCOMPARE(barTitles, (QStringList{"&File", "&Options", "&Info"}));
        auto* m = control<QMenu>(program(), menu.toLatin1().constData());
        QCOMPARE(m->title(), title);
        QStringList names, shownTexts;
        for (QAction* action : m->actions()) {
            names << action->objectName();
            shownTexts << action->text();
            // Items carry no shortcut keys, are plain commands rather than toggles, and start
            // enabled.
            QVERIFY(action->shortcut().isEmpty());
            QVERIFY(!action->isCheckable());
            QVERIFY(action->isEnabled());
        }
        QCOMPARE(names, items);
        QCOMPARE(shownTexts, texts);
    }

    void roadOfOneRequest()
    {
        // A note button only writes its number into the note field; nothing is drawn until
        // Display.
        click("note5");
        QCOMPARE(note()->text(), QStringLiteral("5"));
        QCOMPARE(visibleFlagCount(*program().sheet()), 0);
        click("scaleTick");
        QVERIFY(list()->isEnabled());
        // Row 1 is Minor.
        clickListItem(1);
        QCOMPARE(selectedRow(), std::optional<int>(1));
        click("displayButton");

        // Minor steps 0, 2, 3, 5, 7, 8, 10 above pitch 5, kept within 1 to 12: 5, 7, 8, 10, 12,
        // then 13 becomes 1 and 15 becomes 3.
        const std::set<int> minorOn5{5, 7, 8, 10, 12, 1, 3};
        FretboardSheet& sheet = *program().sheet();
        QCOMPARE(shownPitches(sheet), minorOn5);
        // Each shown pitch adds one flag per marker position plus two more; hidden pitches add
        // none.
        int expectedFlags = 0;
        for (int pitch = 1; pitch <= 12; ++pitch) {
            const bool shown = minorOn5.count(pitch) > 0;
            for (int position : positionRow(pitch))
                QCOMPARE(sheet.isMarkerVisible(position), shown);
            if (shown)
                expectedFlags += int(positionRow(pitch).size()) + 2;
        }
        QCOMPARE(visibleFlagCount(sheet), expectedFlags);
        QCOMPARE(note()->text(), QStringLiteral("5"));

        // Clear Note removes only the current note's markers; the other six pitches of the scale
        // stay, and the note field keeps 5.
        click("clearNoteButton");
        QCOMPARE(shownPitches(sheet), (std::set<int>{7, 8, 10, 12, 1, 3}));
        for (int position : positionRow(5))
            QVERIFY(!sheet.isMarkerVisible(position));
        QCOMPARE(note()->text(), QStringLiteral("5"));
    }

    void noteButtonsReplaceTheNote()
    {
        // Only one note button stays checked; clicking the checked one again keeps its number
        // instead of clearing it.
        click("note10");
        QCOMPARE(note()->text(), QStringLiteral("10"));
        click("note3");
        QCOMPARE(note()->text(), QStringLiteral("3"));
        click("note3");
        QCOMPARE(note()->text(), QStringLiteral("3"));
        QVERIFY(!control<QRadioButton>(program(), "note10")->isChecked());
        QCOMPARE(visibleFlagCount(*program().sheet()), 0);
        click("displayButton");
        // With Scale? unticked, Display shows only the current note.
        QCOMPARE(shownPitches(*program().sheet()), std::set<int>{3});
    }

    void clearFretboardFromButtonOrItem_data()
    {
        // Runs the same test through the button and through the Options menu item, which must act
        // the same.
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("Clear Fretboard button") << false;
        QTest::newRow("Clear Fretboard menu item") << true;
    }

    void clearFretboardFromButtonOrItem()
    {
        QFETCH(bool, fromMenu);
        // Builds a full state first: note 5, Dorian (row 4) displayed, a description copied to the
        // sheet and more text left uncopied in the editor.
        click("note5");
        click("scaleTick");
        clickListItem(4);
        click("displayButton");
        QTest::keyClicks(editor(), QStringLiteral("on the sheet"));
        click("updateDescriptionButton");
        QTest::keyClicks(editor(), QStringLiteral(" and more in the editor"));

        if (fromMenu)
            menuItem(program(), "clearFretboardAction")->trigger();
        else
            click("clearFretboardButton");

        QCOMPARE(visibleFlagCount(*program().sheet()), 0);
        // Clearing sets both the sheet's description and the editor to a single blank rather than
        // to empty, and drops the uncopied editor text.
        QCOMPARE(program().sheet()->description(), QStringLiteral(" "));
        QCOMPARE(editor()->toPlainText(), QStringLiteral(" "));
        // The note, the tick and the scale row survive the clear, so Display redraws the same
        // scale.
        QCOMPARE(note()->text(), QStringLiteral("5"));
        QVERIFY(control<QRadioButton>(program(), "note5")->isChecked());
        QVERIFY(scaleBox()->isChecked());
        QCOMPARE(selectedRow(), std::optional<int>(4));

        click("displayButton");
        // Dorian steps 0, 2, 3, 5, 7, 9, 10 above 5 give 5, 7, 8, 10, 12, 14 and 15, the last two
        // wrapping to 2 and 3.
        QCOMPARE(shownPitches(*program().sheet()), (std::set<int>{5, 7, 8, 10, 12, 2, 3}));
    }

    void scaleChoiceSurvivesUnticking()
    {
        click("scaleTick");
        QVERIFY(list()->isEnabled());
        QCOMPARE(selectedRow(), std::optional<int>(0));
        clickListItem(4);
        QCOMPARE(selectedRow(), std::optional<int>(4));
        click("scaleTick");
        QVERIFY(!list()->isEnabled());
        // Unticking disables the list but keeps row 4 selected.
        QCOMPARE(selectedRow(), std::optional<int>(4));
        // A click on the disabled list does not move the selection.
        clickListItem(1);
        QCOMPARE(selectedRow(), std::optional<int>(4));

        click("displayButton");
        // While unticked, Display ignores the selected scale and shows only the default note 1.
        QCOMPARE(shownPitches(*program().sheet()), std::set<int>{1});
        click("scaleTick");
        QVERIFY(list()->isEnabled());
        QCOMPARE(selectedRow(), std::optional<int>(4));
        click("displayButton");
        // Dorian on 1: steps 0, 2, 3, 5, 7, 9, 10 give 1, 3, 4, 6, 8, 10, 11.
        QCOMPARE(shownPitches(*program().sheet()), (std::set<int>{1, 3, 4, 6, 8, 10, 11}));
    }

    void noScaleSelected()
    {
        click("scaleTick");
        // Ticked but with no row selected, the state the message below answers.
        list()->clearSelection();
        // The answerer exists before Display is clicked, and seen() afterwards lists the boxes
        // that appeared.
        BoxAnswerer answerer;
        click("displayButton");
        QCOMPARE(answerer.seen().size(), 1);
        const SeenBox& box = answerer.seen().front();
        QCOMPARE(box.text, QStringLiteral("No Scale Selected"));
        QCOMPARE(box.title, applicationTitle());
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.buttonCount, 1);
        // The note is still drawn despite the message: the sheet shows pitch 1, the default note.
        QCOMPARE(shownPitches(*program().sheet()), std::set<int>{1});
        QCOMPARE(note()->text(), QStringLiteral("1"));
    }

    void tabOrder_data()
    {
        QTest::addColumn<bool>("scaleOn");
        QTest::addColumn<QStringList>("stops");
        // Stops shared by both rows, in the order Tab must reach them starting from note1.
        const QStringList common{"note3",
                                 "note4",
                                 "note6",
                                 "note8",
                                 "note9",
                                 "note11",
                                 "displayButton",
                                 "descriptionEditor",
                                 "updateDescriptionButton",
                                 "printButton",
                                 "clearFretboardButton",
                                 "resetDescriptionButton",
                                 "clearNoteButton",
                                 "note2",
                                 "note5",
                                 "note7",
                                 "note12",
                                 "note10"};
        // With the tick off the list is disabled and takes no focus, and the walk ends back on
        // note1.
        QTest::newRow("scale off: the list is left out")
            << false << (common + QStringList{"scaleTick", "note1"});
        QTest::newRow("scale on: the list takes its turn")
            << true << (common + QStringList{"scaleList", "scaleTick", "note1"});
    }

    void tabOrder()
    {
        QFETCH(bool, scaleOn);
        QFETCH(QStringList, stops);
        if (scaleOn) {
            // Clicking the tick can move the focus onto it, so focus is put back on note1 so that
            // both rows start from the same place.
            click("scaleTick");
            control(program(), "note1")->setFocus();
        }
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("note1"));
        QStringList visited;
        // One Tab per expected stop, recording where the focus lands after each.
        for (qsizetype i = 0; i < stops.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            visited << focus->objectName();
            // Receiving the focus selects a note button and so writes the note.
            if (auto* button = qobject_cast<QRadioButton*>(focus)) {
                QVERIFY(button->isChecked());
                // A focused note12, for example, must leave "12" in the note field.
                QCOMPARE(QStringLiteral("note") + note()->text(), focus->objectName());
            }
        }
        QCOMPARE(visited, stops);
        // Choosing notes by keyboard writes the note but never draws it.
        QCOMPARE(visibleFlagCount(*program().sheet()), 0);

        // Backtab from note1 returns to scaleTick, the stop before it in both orders.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("scaleTick"));
    }

    void keysPressNothing_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        // Enter, Return and Escape on each of eight controls, plus F1 on note1: 25 rows.
        for (const char* name :
             {"displayButton", "clearNoteButton", "printButton", "clearFretboardButton",
              "updateDescriptionButton", "resetDescriptionButton", "scaleTick", "note5"}) {
            QTest::newRow(qPrintable(QStringLiteral("Enter on %1").arg(name)))
                << name << int(Qt::Key_Enter);
            QTest::newRow(qPrintable(QStringLiteral("Return on %1").arg(name)))
                << name << int(Qt::Key_Return);
            QTest::newRow(qPrintable(QStringLiteral("Esc on %1").arg(name)))
                << name << int(Qt::Key_Escape);
        }
        QTest::newRow("F1 on note1") << "note1" << int(Qt::Key_F1);
    }

    void keysPressNothing()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        // Sets up a state unlike start-up, so any change a key made would show in the snapshot:
        // pitch 3 drawn, the note then set to 1 without redrawing, and uncopied text in the
        // editor.
        click("note3");
        click("displayButton");
        click("note1");
        QTest::keyClicks(editor(), QStringLiteral("draft"));
        QWidget* target = control(program(), focus.toLatin1().constData());
        target->setFocus();
        QVERIFY(target->hasFocus());
        const Snapshot before = snapshot();
        QList<std::shared_ptr<QSignalSpy>> spies;
        // One spy on clicked for every button on the panel, the note buttons and the tick
        // included.
        for (QAbstractButton* button : program().panel()->findChildren<QAbstractButton*>())
            spies << std::make_shared<QSignalSpy>(button, &QAbstractButton::clicked);
        BoxAnswerer answerer;

        QTest::keyClick(target, Qt::Key(key));
        // A key that pressed a button through animateClick() would click it 100 ms later.
        QTest::qWait(150);

        for (const auto& spy : spies)
            QCOMPARE(spy->count(), 0);
        QVERIFY(answerer.seen().isEmpty());
        // Nothing visible changed, including the editor text, the tick and the list row.
        QVERIFY(snapshot() == before);
        // No modal window is left open.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void theSheetNeverBecomesActive()
    {
        FretboardSheet* sheet = program().sheet();
        // Clicking and double-clicking on the sheet must leave the panel active and the focus on
        // note1.
        QTest::mouseClick(sheet, Qt::LeftButton, {}, sheet->rect().center());
        QTest::mouseDClick(sheet, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(area()->activeSubWindow()->widget(), program().panel());
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("note1"));

        // The area's own window switching would otherwise hand the activation to the sheet.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                        Qt::ControlModifier | Qt::ShiftModifier);
        // With two sub-windows, the one after the panel is the other child; even when asked
        // directly, the panel must stay active.
        area()->activateNextSubWindow();
        QCOMPARE(area()->activeSubWindow()->widget(), program().panel());
    }

    void restoringTheFrameReturnsToItsPlacement()
    {
        MDIFrame* frame = program().frame();
        // Leaving the maximised state must put the frame at its designed normal placement, given
        // in twips.
        frame->showNormal();
        const double dpi = frame->logicalDpiX();
        QCOMPARE(frame->geometry(), QRect(twipsToPixels(1725, dpi), twipsToPixels(1590, dpi),
                                          twipsToPixels(6690, dpi), twipsToPixels(5940, dpi)));
    }

    void cloudsOnceThenGrey()
    {
        // Wider and taller than the 800 by 600 picture, so both the picture's area and the space
        // beyond it can be sampled.
        CloudArea cloudArea;
        cloudArea.resize(1000, 700);
        const QImage shot = cloudArea.grab().toImage();
        const QImage clouds = cloudPicture();
        QCOMPARE(clouds.size(), QSize(800, 600));
        // Inside the picture, up to its last pixel at (799, 599), the shot must match the picture
        // exactly.
        QCOMPARE(shot.pixelColor(799, 599), clouds.pixelColor(799, 599));
        QCOMPARE(shot.pixelColor(400, 300), clouds.pixelColor(400, 300));
        // Just to the right of it, just below it and at the far corner the area is plain grey, so
        // the picture is drawn once at the top left and not repeated.
        QCOMPARE(shot.pixelColor(800, 10), QColor(0x80, 0x80, 0x80));
        QCOMPARE(shot.pixelColor(10, 600), QColor(0x80, 0x80, 0x80));
        QCOMPARE(shot.pixelColor(999, 699), QColor(0x80, 0x80, 0x80));
    }
};

QTEST_MAIN(ControlPanelTest)
#include "tst_control_panel.moc"
