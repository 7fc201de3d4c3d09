/*
 * Builds the control panel as an MDI child of the frame and connects its controls to operations on
 * the fretboard sheet. The constructor places the controls at twip positions from panel_layout,
 * then adds menus and a tab order. start must run before any handler, since load creates the sheet
 * they use, positions the panel, selects the first scale and clears the board. Note buttons write
 * their pitch into a hidden line edit, m_note, which Display and Clear Note read. Focus moves
 * along the panel's own list of stops, and reaching a note that way selects it.
 */
#include "control_panel.h"

#include "caption_button.h"
#include "description_editor.h"
#include "fonts.h"
#include "fretboard_sheet.h"
#include "info_messages.h"
#include "mdi_frame.h"
#include "notes_group.h"
#include "outline_shape.h"
#include "panel_layout.h"
#include "placement.h"
#include "plain_message.h"
#include "scales.h"
#include "text.h"
#include "units.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <optional>

namespace orvalin {

namespace {

namespace layout = panel_layout;

// The toolkit's default font, set on a control as its own so that it does not take the font of
// the frame it stands in.
QFont toolkitDefaultFont()
{
    // Marking every property as resolved keeps setFont from filling any of them from the parent's
    // font.
    QFont font = QApplication::font();
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

// Changes only the WindowText role of the widget's own palette.
void setTextColour(QWidget* widget, std::uint32_t bgr)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, bgrColor(bgr));
    widget->setPalette(palette);
}

} // namespace

ControlPanel::ControlPanel(MDIFrame& frame) : m_frame(frame)
{
    setObjectName(QStringLiteral("ControlPanel"));
    setWindowTitle(QStringLiteral("Orvalin - Control Panel"));
    setWindowIcon(frame.windowIcon());
    const double dpi = logicalDpiX();
    setFixedSize(twipsToPixels(layout::panelWidth, dpi), twipsToPixels(layout::panelHeight, dpi));
    createControls();
    createMenus();
    buildTabOrder();
    // m_window is the sub-window that addChild returns; start, load and exitChosen move, show,
    // activate and close it.
    m_window = m_frame.addChild(this);
}

void ControlPanel::createControls()
{
    const double dpi = logicalDpiX();
    // Object names come from the layout tables, and the benchmarks find controls by them, e.g.
    // "displayButton". Geometry is converted from twips at the panel's logical DPI.
    const auto place = [dpi](QWidget* widget, const QString& name, const TwipRect& r) {
        widget->setObjectName(name);
        widget->setGeometry(twipsRect(r, dpi));
    };

    auto* outline = new OutlineShape(bgrColor(layout::panelOutlineColour),
                                     layout::panelOutlineWidthPixels, this);
    place(outline, QStringLiteral("panelOutline"), layout::panelOutlineRect);

    auto* title = new QLabel(tableText(layout::panelTitle.caption), this);
    place(title, tableText(layout::panelTitle.name), layout::panelTitle.rect);
    title->setFont(mappedFont(layout::panelTitle.font));
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    title->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setTextColour(title, layout::panelTitleColour);

    m_notesGroup = new NotesGroup(tableText(layout::notesGroup.caption),
                                  bgrColor(layout::notesCaptionColour), this);
    place(m_notesGroup, tableText(layout::notesGroup.name), layout::notesGroup.rect);
    m_notesGroup->setFont(mappedFont(layout::notesGroup.font));
    for (int i = 0; i < int(m_noteButtons.size()); ++i) {
        const auto& item = layout::noteButtons[std::size_t(i)];
        auto* button = new QRadioButton(tableText(item.caption), m_notesGroup);
        place(button, tableText(item.name),
              {item.left, item.top, item.width, layout::noteButtonHeight});
        button->setFont(toolkitDefaultFont());
        // Button i reports pitch i + 1, so the first button writes "1" into m_note.
        connect(button, &QAbstractButton::clicked, this, [this, i] { noteClicked(i + 1); });
        m_noteButtons[std::size_t(i)] = button;
    }
    // Only "A" has a text colour of its own choosing; the others keep the desktop's.
    setTextColour(m_noteButtons[0], layout::firstNoteCaptionColour);

    std::array<QPushButton*, layout::boldButtons.size()> bold{};
    for (std::size_t i = 0; i < bold.size(); ++i) {
        const auto& item = layout::boldButtons[i];
        bold[i] = new CaptionButton(tableText(item.caption), this);
        place(bold[i], tableText(item.name), item.rect);
        bold[i]->setFont(mappedFont(item.font));
    }
    // The handlers follow the order of layout::boldButtons: entries 0–4 become Display, Clear
    // Note, Print, Clear Fretboard and Update Description, so reordering that table rewires them.
    m_displayButton = bold[0];
    m_clearNoteButton = bold[1];
    m_printButton = bold[2];
    m_clearFretboardButton = bold[3];
    m_updateDescriptionButton = bold[4];
    QPalette white = m_printButton->palette();
    // Only the print button gets a button colour of its own.
    white.setColor(QPalette::Button, bgrColor(layout::printButtonBackground));
    m_printButton->setPalette(white);

    m_scaleTick = new QCheckBox(tableText(layout::scaleTick.caption), this);
    place(m_scaleTick, tableText(layout::scaleTick.name), layout::scaleTick.rect);
    m_scaleTick->setFont(mappedFont(layout::scaleTick.font));

    auto* descriptionLabel = new QLabel(tableText(layout::descriptionLabel.caption), this);
    place(descriptionLabel, tableText(layout::descriptionLabel.name),
          layout::descriptionLabel.rect);
    descriptionLabel->setFont(mappedFont(layout::descriptionLabel.font));
    descriptionLabel->setTextFormat(Qt::PlainText);
    descriptionLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    descriptionLabel->setWordWrap(true);

    m_scaleList = new QListWidget(this);
    place(m_scaleList, tableText(layout::scaleList.name), layout::scaleList.rect);
    m_scaleList->setFont(mappedFont(layout::scaleList.font));
    m_scaleList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_scaleList->setSortingEnabled(false);
    // Rows follow scaleTable's order and sorting stays off, so a row number is the scale's index
    // for display. The list stays disabled until the tick is checked.
    for (const ScaleType& scale : scaleTable)
        m_scaleList->addItem(tableText(scale.text));
    m_scaleList->setEnabled(false);

    m_descriptionEditor = new DescriptionEditor(this);
    place(m_descriptionEditor, QStringLiteral("descriptionEditor"), layout::descriptionEditorRect);

    m_resetDescriptionButton = new CaptionButton(tableText(layout::resetDescriptionCaption), this);
    place(m_resetDescriptionButton, QStringLiteral("resetDescriptionButton"),
          layout::resetDescriptionButtonRect);

    // Hidden and frameless, it only holds the chosen note's number as text; noteClicked writes it,
    // and Display and Clear Note read it.
    m_note = new QLineEdit(this);
    place(m_note, QStringLiteral("note"), layout::noteBoxRect);
    m_note->setFrame(false);
    m_note->hide();

    // Every focus change in the application reaches focusMoved, which acts only when the focus
    // lands on a note button.
    connect(qApp, &QApplication::focusChanged, this, &ControlPanel::focusMoved);
    connect(m_scaleTick, &QCheckBox::clicked, this, &ControlPanel::scaleTickClicked);
    connect(m_displayButton, &QPushButton::clicked, this, &ControlPanel::displayClicked);
    connect(m_clearNoteButton, &QPushButton::clicked, this, &ControlPanel::clearNoteClicked);
    connect(m_printButton, &QPushButton::clicked, this, &ControlPanel::printButtonClicked);
    connect(m_clearFretboardButton, &QPushButton::clicked, this,
            &ControlPanel::clearFretboardButtonClicked);
    connect(m_updateDescriptionButton, &QPushButton::clicked, this,
            &ControlPanel::updateDescriptionClicked);
    connect(m_resetDescriptionButton, &QPushButton::clicked, this,
            &ControlPanel::resetDescriptionClicked);
}

void ControlPanel::createMenus()
{
    const auto menu = [this](const char* name, const QString& title) {
        auto* created = new QMenu(title, this);
        created->setObjectName(QLatin1String(name));
        return created;
    };
    // Each action is named and connected to the given member handler.
    const auto item = [this](QMenu* owner, const char* name, const QString& text,
                             void (ControlPanel::*chosen)()) {
        QAction* action = owner->addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, chosen);
    };
    m_file = menu("fileMenu", QStringLiteral("&File"));
    item(m_file, "printAction", QStringLiteral("&Print "), &ControlPanel::printItemChosen);
    item(m_file, "exitAction", QStringLiteral("E&xit"), &ControlPanel::exitChosen);
    m_options = menu("optionsMenu", QStringLiteral("&Options"));
    item(m_options, "clearFretboardAction", QStringLiteral("Clear &Fretboard"),
         &ControlPanel::clearFretboardItemChosen);
    m_info = menu("infoMenu", QStringLiteral("&Info"));
    item(m_info, "aboutAction", QStringLiteral("&About Orvalin"), &ControlPanel::aboutChosen);
    item(m_info, "contactAction", QStringLiteral("&Contact me"), &ControlPanel::contactChosen);
}

// The keyboard's way through the panel.
void ControlPanel::buildTabOrder()
{
    const std::array<QRadioButton*, 12>& notes = m_noteButtons;
    // Notes 0, 2, 3, 5, 7, 8 and 10 come first, and notes 1, 4, 6, 11 and 9 follow Clear Note;
    // focusNextPrevChild walks this same list.
    m_tabStops = {notes[0],
                  notes[2],
                  notes[3],
                  notes[5],
                  notes[7],
                  notes[8],
                  notes[10],
                  m_displayButton,
                  m_descriptionEditor,
                  m_updateDescriptionButton,
                  m_printButton,
                  m_clearFretboardButton,
                  m_resetDescriptionButton,
                  m_clearNoteButton,
                  notes[1],
                  notes[4],
                  notes[6],
                  notes[11],
                  notes[9],
                  m_scaleList,
                  m_scaleTick};
    // Chains each stop to the one before it in the toolkit's own tab chain.
    for (qsizetype i = 1; i < m_tabStops.size(); ++i)
        QWidget::setTabOrder(m_tabStops[i - 1], m_tabStops[i]);
}

// The toolkit treats the radio buttons of one group as a single stop (it takes the tab focus
// away from the unselected ones), so the panel walks its own order of stops.
bool ControlPanel::focusNextPrevChild(bool next)
{
    const QWidget* current = focusWidget();
    // A stop matches when it has the focus or contains it, so focus inside the editor or the list
    // counts as that stop.
    const auto at = std::find_if(m_tabStops.cbegin(), m_tabStops.cend(), [current](QWidget* w) {
        return w == current || w->isAncestorOf(current);
    });
    // Focus outside the list of stops falls back to the toolkit's own order.
    if (current == nullptr || at == m_tabStops.cend())
        return QWidget::focusNextPrevChild(next);
    const qsizetype count = m_tabStops.size();
    const qsizetype from = at - m_tabStops.cbegin();
    for (qsizetype step = 1; step < count; ++step) {
        // Walks forward or backward with wrap-around: with 21 stops, going back from stop 0 gives
        // (0 + 21 - 1) % 21 = 20, the scale tick.
        QWidget* candidate = m_tabStops[(from + (next ? step : count - step)) % count];
        // Skips stops that cannot take focus, such as the scale list while the tick is unchecked.
        // A note reached this way is also selected through focusMoved.
        if (candidate->isEnabled() && candidate->isVisible() &&
            candidate->focusPolicy() != Qt::NoFocus) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    // Returns true even when no other stop qualifies, so the focus stays where it is.
    return true;
}

void ControlPanel::start()
{
    // load must come first, because it creates the sheet window that the activation handler below
    // compares against.
    load();
    m_frame.showChild(m_window);
    m_frame.area()->setActiveSubWindow(m_window);
    // The sheet never becomes the active window, not even through the area's own window
    // switching (Ctrl+Tab): the panel takes the activation back at once.
    connect(m_frame.area(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        // window is null when no sub-window is active.
        if (window && window == m_sheetWindow)
            m_frame.area()->setActiveSubWindow(m_window);
    });
    // Clicking, rather than calling setChecked, emits clicked, so noteClicked(1) sets m_note to
    // "1".
    m_noteButtons[0]->setFocus();
    // The focus reaches the button only once the frame is the active window; the note is
    // selected now all the same, so that it never waits on the window manager.
    if (!m_noteButtons[0]->isChecked())
        m_noteButtons[0]->click();
}

void ControlPanel::load()
{
    const double dpi = logicalDpiX();
    m_sheet = new FretboardSheet;
    m_sheetWindow = m_frame.addChild(m_sheet);
    m_sheet->moveToItsPlace();
    m_frame.showChild(m_sheetWindow);

    // Two moves, each keeping the other coordinate: first the top from layout::panelTop, then the
    // left.
    m_window->move(m_window->x(), twipsToPixels(layout::panelTop, dpi));
    m_window->move(twipsToPixels(layout::panelLeft, dpi), m_window->y());
    // Selecting row 0 gives Display a selected scale from the start; clearBoard then empties the
    // sheet.
    m_scaleList->setCurrentRow(0);
    clearBoard(*m_sheet);
}

// Both overloads pass the note, as text or as a number, to the free showNote for the sheet.
void ControlPanel::showNote(std::string_view note)
{
    orvalin::showNote(*m_sheet, note);
}

void ControlPanel::showNote(double note)
{
    orvalin::showNote(*m_sheet, note);
}

void ControlPanel::noteClicked(int pitch)
{
    m_note->setText(QString::number(pitch));
}

// Moving the keyboard focus onto a note selects that note, as a click would.
void ControlPanel::focusMoved(QWidget*, QWidget* now)
{
    // Only an unchecked button is clicked, so moving the focus onto the note already selected does
    // not emit clicked again.
    for (QRadioButton* button : m_noteButtons) {
        if (button == now && !button->isChecked())
            button->click();
    }
}

void ControlPanel::scaleTickClicked()
{
    m_scaleList->setEnabled(m_scaleTick->isChecked());
}

void ControlPanel::displayClicked()
{
    const QList<QListWidgetItem*> selected = m_scaleList->selectedItems();
    // With no selected row the scale is nullopt. The row is passed even while the tick is
    // unchecked, and only the NoScaleSelected result shows a message.
    const std::optional<int> scale =
        selected.isEmpty() ? std::nullopt : std::optional<int>(m_scaleList->row(selected.front()));
    if (display(*this, m_note->text().toStdString(), m_scaleTick->isChecked(), scale) ==
        DisplayResult::NoScaleSelected)
        showPlainMessage(this, toQString(noScaleSelectedMessage));
}

void ControlPanel::clearNoteClicked()
{
    // Clears the note that m_note holds at this moment.
    clearNote(*m_sheet, m_note->text().toStdString());
}

void ControlPanel::printButtonClicked()
{
    m_sheet->printSheet();
}

void ControlPanel::printItemChosen()
{
    // The button and the menu item print the same way.
    m_sheet->printSheet();
}

void ControlPanel::clearFretboardButtonClicked()
{
    clearFretboard();
}

void ControlPanel::clearFretboardItemChosen()
{
    clearFretboard();
}

void ControlPanel::clearFretboard()
{
    // Resets the board, the sheet's description and the editor, the last two to a single space
    // rather than empty text.
    clearBoard(*m_sheet);
    m_sheet->setDescription(QStringLiteral(" "));
    m_descriptionEditor->setPlainText(QStringLiteral(" "));
}

void ControlPanel::updateDescriptionClicked()
{
    const QString text = m_descriptionEditor->text();
    // Empty editor text leaves the sheet's description unchanged; a single space is not empty and
    // is passed on.
    if (!text.isEmpty())
        m_sheet->setDescription(text);
}

void ControlPanel::resetDescriptionClicked()
{
    m_descriptionEditor->setPlainText(QStringLiteral(" "));
    m_sheet->setDescription(QStringLiteral(" "));
}

// Each window goes only after this handler has returned, so closing the panel's own window
// does not cut its handling short.
void ControlPanel::exitChosen()
{
    // Null when Exit comes before load has created the sheet's window.
    if (m_sheetWindow)
        m_sheetWindow->close();
    m_window->close();
    m_frame.close();
}

void ControlPanel::aboutChosen()
{
    showPlainMessage(this, aboutText());
}

void ControlPanel::contactChosen()
{
    showPlainMessage(this, contactText());
}

} // namespace orvalin
