/*
 * Builds the benchmark's floor window from plain toolkit widgets: a main window whose MDI area
 * paints the cloud picture, with a fixed-size control panel and a FloorSheet as frameless
 * subwindows, and the File, Options and Info menus. The panel, sheet and controls are placed from
 * twip rectangles through px, and every picture comes from the same pixel .inc files the program
 * includes, wrapped in a QImage and turned into a pixmap. The constructor sizes and fills the
 * panel before it becomes a subwindow, shows the frame maximised with the sheet, hides the sheet's
 * items, then shows the panel and clicks its first note. Every connected slot does nothing except
 * the note buttons', which write their number into a hidden line edit.
 */
#include "floor_window.h"

#include "units.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextDocument>
#include <QTextEdit>

#include <array>
#include <cstdint>

namespace orvalin::bench {

namespace {

// Converts a rectangle given in twips to pixels at screenDpi; every placement below goes through
// it.
QRect px(const TwipRect& p)
{
    return twipsRect(p, screenDpi);
}

// Only the top left of sheetPlace and panelPlace is used; panelPlace's width and height give the
// panel's fixed size.
constexpr TwipRect restoredPlace{1725, 1590, 6690, 5940};
constexpr TwipRect sheetPlace{150, 150, 6855, 6630};
constexpr TwipRect panelPlace{7220, 495, 4440, 4950};

// Places of the panel's own controls, relative to the panel's top left.
constexpr TwipRect outlinePlace{0, 0, 4455, 4935};
constexpr TwipRect titlePlace{240, 120, 3975, 495};
constexpr TwipRect groupPlace{240, 600, 3975, 1335};
constexpr TwipRect checkPlace{480, 3240, 1215, 255};
constexpr TwipRect captionPlace{2640, 3240, 975, 255};
constexpr TwipRect listPlace{240, 3480, 1695, 900};
constexpr TwipRect editorPlace{2160, 3480, 2055, 975};
constexpr TwipRect resetPlace{4080, 4560, 135, 255};
constexpr TwipRect hiddenBoxPlace{1080, 4440, 255, 285};

struct Placed {
    const char* text;
    TwipRect place;
};

// The note captions in the Notes group box; the note at index i is numbered i + 1 in the hidden
// line edit.
constexpr std::array<Placed, 12> notePlaces{{
    {"A", {120, 240, 1095, 255}},
    {"A# / Bb", {120, 480, 1095, 255}},
    {"B", {120, 720, 495, 255}},
    {"C", {120, 960, 495, 255}},
    {"C# / Db", {1440, 240, 1095, 255}},
    {"D", {1440, 480, 495, 255}},
    {"D# / Eb", {1440, 720, 1095, 255}},
    {"E", {1440, 960, 495, 255}},
    {"F", {2760, 240, 495, 255}},
    {"F# / Gb", {2760, 480, 1095, 255}},
    {"G", {2760, 720, 615, 255}},
    {"G# / Ab", {2760, 960, 1095, 255}},
}};

// Captions are drawn exactly as given, spaces included; the indices of this order are the ones
// tabOrder and the white face of index 2 refer to.
constexpr std::array<Placed, 5> boldButtonPlaces{{
    {"Display ", {840, 2040, 1215, 495}},
    {"Clear Note", {2400, 2040, 1215, 495}},
    {"     Print Fretboard", {840, 2640, 1215, 495}},
    {"    Clear Fretboard", {2400, 2640, 1215, 495}},
    {"Update Description", {2160, 4560, 1815, 255}},
}};

constexpr std::array<const char*, 10> scaleNames{
    "Major",      "Minor",         "Harmonic Major", "Harmonic Minor",   "Dorian",
    "Mixolydian", "Melodic Major", "Melodic Minor",  "Pentatonic Major", "Pentatonic Minor"};

QFont sans(const char* family, double points, bool bold)
{
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The toolkit's default font as a control's own, so that it does not take its parent's.
QFont defaultFont()
{
    // Marking every property as resolved makes the font count as set on the widget itself, so a
    // radio button inside the bold 9-point Notes group keeps the application's font instead of
    // inheriting the group's.
    QFont font = QApplication::font();
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

void setColour(QWidget* widget, QPalette::ColorRole role, std::uint32_t bgr)
{
    // Copies the whole palette and changes one role, so every other role keeps its value.
    QPalette palette = widget->palette();
    palette.setColor(role, bgrColor(bgr));
    widget->setPalette(palette);
}

// The pictures stored as the program stores them, as pixels ready to draw: the cheapest way the
// toolkit has to show a picture built into the binary.
alignas(16) const std::uint32_t backgroundPixels[] = {
#include "clouds_pixels.inc"
};
alignas(16) const std::uint32_t note32Pixels[] = {
#include "music-note-32_pixels.inc"
};
alignas(16) const std::uint32_t note16Pixels[] = {
#include "music-note-16_pixels.inc"
};
alignas(16) const std::uint32_t pencil32Pixels[] = {
#include "pencil-32_pixels.inc"
};

// Wraps the static array without copying, with a row stride of width * 4 bytes, 3200 for the
// 800-pixel-wide clouds, which holds because the arrays have no row padding.
QPixmap builtIn(const std::uint32_t* pixels, int width, int height, QImage::Format format)
{
    return QPixmap::fromImage(
        QImage(reinterpret_cast<const uchar*>(pixels), width, height, width * 4, format));
}

QPixmap square(const std::uint32_t* pixels, int size)
{
    // Square pictures are premultiplied ARGB, so their transparent ground blends over what lies
    // behind.
    return builtIn(pixels, size, size, QImage::Format_ARGB32_Premultiplied);
}

QIcon noteIcon()
{
    // Both sizes go into one icon, which the frame and the panel share.
    QIcon icon;
    icon.addPixmap(square(note32Pixels, 32));
    icon.addPixmap(square(note16Pixels, 16));
    return icon;
}

// The picture once at the top left, grey wherever it ends; it scrolls with the children.
class FloorArea final : public QMdiArea {
public:
    // The background pixmap is made once, here; scroll bars appear only when subwindows reach past
    // the viewport.
    FloorArea() : m_background(builtIn(backgroundPixels, 800, 600, QImage::Format_RGB32))
    {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(viewport());
        // Only the damaged rectangle is filled grey; the whole picture is drawn at m_at and the
        // painter clips it to the region being painted.
        painter.fillRect(event->rect(), bgrColor(0x00808080));
        painter.drawPixmap(m_at, m_background);
    }
    void scrollContentsBy(int dx, int dy) override
    {
        // m_at follows the scrolled contents: scrolling by dx = -20 moves the picture 20 pixels
        // left, with the subwindows.
        m_at += QPoint(dx, dy);
        QMdiArea::scrollContentsBy(dx, dy);
    }

private:
    QPixmap m_background;
    QPoint m_at;
};

// The outline around the panel: a child taking no input that paints a wide frame inside itself.
class FloorOutline final : public QWidget {
public:
    explicit FloorOutline(QWidget* parent) : QWidget(parent)
    {
        // Clicks pass through to whatever lies below it, and it never takes focus.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect r = rect();
        const QColor colour = bgrColor(0x00404040);
        constexpr int w = 6;
        // Four 6-pixel bands, bottom, right, top, left: for a 300-pixel-high outline bottom() is
        // 299, so the bottom band covers rows 294 to 299.
        painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), colour);
        painter.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), colour);
        painter.fillRect(QRect(r.left(), r.top(), r.width(), w), colour);
        painter.fillRect(QRect(r.left(), r.top(), w, r.height()), colour);
    }
};

// A push button whose caption wraps, centred in the whole button.
class WrappingButton final : public QPushButton {
public:
    WrappingButton(const char* caption, QWidget* parent)
        : QPushButton(QString::fromLatin1(caption), parent)
    {
        // With neither default nor auto-default, no button becomes the panel's default when it
        // gets focus.
        setAutoDefault(false);
        setDefault(false);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // Clearing the text makes the style draw only the button face; drawItemText then lays the
        // caption over the whole rect, centred and wrapped at word breaks.
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        painter.drawItemText(rect(), Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(),
                             text(), QPalette::ButtonText);
    }
};

QMdiSubWindow* addFixedChild(QMdiArea* area, QWidget* widget)
{
    // Frameless, without a system menu, deleted on close and fixed at the widget's current size,
    // so the widget must be sized before it is added; it stays hidden until the frame shows it.
    QMdiSubWindow* sub = area->addSubWindow(widget, Qt::SubWindow | Qt::FramelessWindowHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setSystemMenu(nullptr);
    sub->setFixedSize(widget->size());
    sub->hide();
    return sub;
}

} // namespace

FloorFrame::FloorFrame()
{
    auto* area = new FloorArea;
    setWindowTitle(QStringLiteral("Orvalin Beta 3.0"));
    const QIcon icon = noteIcon();
    setWindowIcon(icon);
    setCentralWidget(area);
    // The restored place is set first; once maximised, the geometry is replaced by the screen's
    // available area.
    setGeometry(px(restoredPlace));

    m_panel = new QWidget;
    m_panel->setWindowTitle(QStringLiteral("Orvalin - Control Panel"));
    m_panel->setWindowIcon(icon);
    // Only the size of panelPlace is converted, taken at the origin; it must be fixed before
    // addFixedChild reads it.
    m_panel->setFixedSize(px({0, 0, panelPlace.width, panelPlace.height}).size());
    // buildPanel fills m_panel, so m_panel must exist first; it returns the first note button.
    QWidget* firstNote = buildPanel();
    QMdiSubWindow* panelWindow = addFixedChild(area, m_panel);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    connect(file->addAction(QStringLiteral("&Print ")), &QAction::triggered, [] {});
    connect(file->addAction(QStringLiteral("E&xit")), &QAction::triggered, [] {});
    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    connect(options->addAction(QStringLiteral("Clear &Fretboard")), &QAction::triggered, [] {});
    QMenu* info = menuBar()->addMenu(QStringLiteral("&Info"));
    connect(info->addAction(QStringLiteral("&About Orvalin")), &QAction::triggered, [] {});
    connect(info->addAction(QStringLiteral("&Contact me")), &QAction::triggered, [] {});

    m_sheet = new FloorSheet;
    QMdiSubWindow* sheetWindow = addFixedChild(area, m_sheet);
    sheetWindow->setFocusPolicy(Qt::NoFocus);
    sheetWindow->move(px(sheetPlace).topLeft());
    // The frame is maximised and shown before any subwindow, and the sheet is shown first.
    setWindowState(windowState() | Qt::WindowMaximized);
    setGeometry(screen()->availableGeometry());
    show();
    activateWindow();
    sheetWindow->show();

    // The panel is placed and shown only after the frame and the sheet are on screen.
    panelWindow->move(px(panelPlace).topLeft());
    // Each of the sheet's items 0 to 101 is set hidden before the panel appears.
    for (int item = 0; item < 102; ++item)
        m_sheet->setItemVisible(item, false);
    panelWindow->show();
    // The panel becomes the active subwindow; its first note then takes focus and is clicked,
    // which writes 1 into the hidden line edit.
    area->setActiveSubWindow(panelWindow);
    connect(area, &QMdiArea::subWindowActivated, [](QMdiSubWindow*) {});
    firstNote->setFocus();
    static_cast<QRadioButton*>(firstNote)->click();
}

QWidget* FloorFrame::buildPanel()
{
    QWidget* panel = m_panel;
    (new FloorOutline(panel))->setGeometry(px(outlinePlace));
    // One bold 8.25-point font for the five buttons, the check box, the caption and the list.
    const QFont bold = sans("Liberation Sans", 8.25, true);

    auto* title = new QLabel(QStringLiteral("Orvalin Control Panel"), panel);
    title->setGeometry(px(titlePlace));
    title->setFont(sans("Andika", 15.75, false));
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    title->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setColour(title, QPalette::WindowText, 0x00C00000);

    auto* group = new QGroupBox(QStringLiteral("Notes"), panel);
    group->setGeometry(px(groupPlace));
    group->setFont(sans("Liberation Sans", 9, true));
    // The radio buttons share the group box as parent, so their auto-exclusivity lets only one be
    // checked.
    std::array<QRadioButton*, 12> notes{};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        notes[i] = new QRadioButton(QString::fromLatin1(notePlaces[i].text), group);
        notes[i]->setGeometry(px(notePlaces[i].place));
        notes[i]->setFont(defaultFont());
    }

    std::array<QPushButton*, 5> buttons{};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i] = new WrappingButton(boldButtonPlaces[i].text, panel);
        buttons[i]->setGeometry(px(boldButtonPlaces[i].place));
        buttons[i]->setFont(bold);
    }
    // The Print Fretboard button alone gets a white face.
    setColour(buttons[2], QPalette::Button, 0x00FFFFFF);

    auto* check = new QCheckBox(QStringLiteral("Scale?"), panel);
    check->setGeometry(px(checkPlace));
    check->setFont(bold);

    auto* caption = new QLabel(QStringLiteral("Description"), panel);
    caption->setGeometry(px(captionPlace));
    caption->setFont(bold);
    caption->setTextFormat(Qt::PlainText);
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    caption->setWordWrap(true);

    auto* list = new QListWidget(panel);
    list->setGeometry(px(listPlace));
    list->setFont(bold);
    for (const char* name : scaleNames)
        list->addItem(QString::fromLatin1(name));
    // The list is disabled after it is filled; setCurrentRow at the end still selects its first
    // row, Major.
    list->setEnabled(false);

    auto* editor = new QTextEdit(panel);
    editor->setAcceptRichText(false);
    editor->setTabChangesFocus(true);
    // Plain text only, Tab moves focus instead of inserting a tab, and the vertical scroll bar
    // always shows.
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QTextOption option = editor->document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    editor->document()->setDefaultTextOption(option);
    // The cursor goes on the viewport, where the text is, with its hotspot at (2, 29), the point
    // pencilHotspot32 gives the program's cursor.
    editor->viewport()->setCursor(QCursor(square(pencil32Pixels, 32), 2, 29));
    connect(editor, &QTextEdit::textChanged, [] {});
    editor->setGeometry(px(editorPlace));

    auto* reset = new WrappingButton("c", panel);
    reset->setGeometry(px(resetPlace));

    // Stays hidden and frameless; it only holds the number of the last clicked note.
    auto* hidden = new QLineEdit(panel);
    hidden->setGeometry(px(hiddenBoxPlace));
    hidden->setFrame(false);
    hidden->hide();

    for (std::size_t i = 0; i < notes.size(); ++i) {
        // i is captured by value: clicking A writes 1, G# / Ab writes 12.
        connect(notes[i], &QAbstractButton::clicked,
                [hidden, i] { hidden->setText(QString::number(i + 1)); });
    }
    connect(check, &QCheckBox::clicked, [] {});
    for (QPushButton* button : buttons)
        connect(button, &QPushButton::clicked, [] {});
    connect(reset, &QPushButton::clicked, [] {});

    // The 12 notes, 5 buttons, editor, reset button, list and check box in the order Tab visits
    // them; each setTabOrder call links one neighbouring pair, 20 in all.
    const std::array<QWidget*, 21> tabOrder{
        notes[0],   notes[2], notes[3],   notes[5],   notes[7],   notes[8], notes[10],
        buttons[0], editor,   buttons[4], buttons[2], buttons[3], reset,    buttons[1],
        notes[1],   notes[4], notes[6],   notes[11],  notes[9],   list,     check};
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    list->setCurrentRow(0);
    return notes[0];
}

} // namespace orvalin::bench
