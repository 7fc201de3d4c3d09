#include "control_panel.h"

#include "caption_button.h"
#include "description_editor.h"
#include "fonts.h"
#include "fret.h"
#include "info_messages.h"
#include "mdi_frame.h"
#include "note_button.h"
#include "outline_shape.h"
#include "panel_layout.h"
#include "pictures.h"
#include "placement.h"
#include "plain_message.h"
#include "scales.h"
#include "text.h"
#include "units.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>

#include <algorithm>
#include <optional>

namespace orvalin {

namespace {

namespace layout = panel_layout;

// The toolkit's default font, set on a control as its own so that it does not take the font of
// the frame it stands in.
QFont toolkitDefaultFont()
{
    QFont font = QApplication::font();
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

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
    setWindowIcon(musicNoteIcon());
    const double dpi = logicalDpiX();
    setFixedSize(twipsToPixels(layout::panelWidth, dpi), twipsToPixels(layout::panelHeight, dpi));
    createControls();
    createMenus();
    buildTabOrder();
    m_window = m_frame.addChild(this);
}

void ControlPanel::createControls()
{
    const double dpi = logicalDpiX();
    const auto place = [dpi](QWidget* widget, std::string_view name, const TwipRect& r) {
        widget->setObjectName(toQString(name));
        widget->setGeometry(twipsRect(r, dpi));
    };

    auto* shape2 =
        new OutlineShape(bgrColor(layout::shape2LineColour), layout::shape2LineWidthPixels, this);
    place(shape2, "Shape2", layout::shape2Rect);

    auto* label2 = new QLabel(toQString(layout::label2.caption), this);
    place(label2, layout::label2.name, layout::label2.rect);
    label2->setFont(mappedFont(layout::label2.font));
    label2->setTextFormat(Qt::PlainText);
    label2->setAlignment(Qt::AlignCenter);
    label2->setWordWrap(true);
    label2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setTextColour(label2, layout::label2TextColour);

    m_frame1 = new QGroupBox(toQString(layout::frame1.caption), this);
    place(m_frame1, layout::frame1.name, layout::frame1.rect);
    m_frame1->setFont(mappedFont(layout::frame1.font));
    setTextColour(m_frame1, layout::frame1CaptionColour);
    for (int i = 0; i < int(m_notes.size()); ++i) {
        const auto& item = layout::noteButtons[std::size_t(i)];
        auto* button = new NoteButton(toQString(item.caption), m_frame1);
        place(button, "note" + std::to_string(i + 1),
              {item.left, item.top, item.width, layout::noteButtonHeight});
        button->setFont(toolkitDefaultFont());
        connect(button, &QAbstractButton::clicked, this, [this, i] { noteClicked(i + 1); });
        m_notes[std::size_t(i)] = button;
    }
    // The frame's caption colour would pass on to the buttons inside it; only "A" has its own.
    for (QRadioButton* button : m_notes)
        button->setPalette(QApplication::palette(button));
    setTextColour(m_notes[0], layout::note1CaptionColour);

    std::array<QPushButton*, layout::boldButtons.size()> bold{};
    for (std::size_t i = 0; i < bold.size(); ++i) {
        const auto& item = layout::boldButtons[i];
        bold[i] = new CaptionButton(toQString(item.caption), this);
        place(bold[i], item.name, item.rect);
        bold[i]->setFont(mappedFont(item.font));
    }
    m_display = bold[0];
    m_undo = bold[1];
    m_command4 = bold[2];
    m_command2 = bold[3];
    m_command3 = bold[4];
    QPalette white = m_command4->palette();
    white.setColor(QPalette::Button, bgrColor(layout::command4BackColour));
    m_command4->setPalette(white);

    m_check1 = new QCheckBox(toQString(layout::check1.caption), this);
    place(m_check1, layout::check1.name, layout::check1.rect);
    m_check1->setFont(mappedFont(layout::check1.font));

    auto* label1 = new QLabel(toQString(layout::label1.caption), this);
    place(label1, layout::label1.name, layout::label1.rect);
    label1->setFont(mappedFont(layout::label1.font));
    label1->setTextFormat(Qt::PlainText);
    label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label1->setWordWrap(true);

    m_list1 = new QListWidget(this);
    place(m_list1, layout::list1.name, layout::list1.rect);
    m_list1->setFont(mappedFont(layout::list1.font));
    m_list1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list1->setSortingEnabled(false);
    for (const ScaleType& scale : scaleTable)
        m_list1->addItem(toQString(scale.text));
    m_list1->setEnabled(false);

    m_text1 = new DescriptionEditor(this);
    place(m_text1, "Text1", layout::text1Rect);

    m_command5 = new CaptionButton(toQString(layout::command5Caption), this);
    place(m_command5, "Command5", layout::command5Rect);

    m_note = new QLineEdit(this);
    place(m_note, "note", layout::noteBoxRect);
    m_note->setFrame(false);
    m_note->hide();

    connect(m_check1, &QCheckBox::clicked, this, &ControlPanel::scaleTickClicked);
    connect(m_display, &QPushButton::clicked, this, &ControlPanel::displayClicked);
    connect(m_undo, &QPushButton::clicked, this, &ControlPanel::clearNoteClicked);
    connect(m_command4, &QPushButton::clicked, this, &ControlPanel::printButtonClicked);
    connect(m_command2, &QPushButton::clicked, this, &ControlPanel::clearFretboardButtonClicked);
    connect(m_command3, &QPushButton::clicked, this, &ControlPanel::updateDescriptionClicked);
    connect(m_command5, &QPushButton::clicked, this, &ControlPanel::resetDescriptionClicked);
}

void ControlPanel::createMenus()
{
    const auto menu = [this](const char* name, const QString& title) {
        auto* created = new QMenu(title, this);
        created->setObjectName(QLatin1String(name));
        return created;
    };
    const auto item = [this](QMenu* owner, const char* name, const QString& text,
                             void (ControlPanel::*chosen)()) {
        QAction* action = owner->addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, chosen);
    };
    m_file = menu("File", QStringLiteral("&File"));
    item(m_file, "mnuPrint", QStringLiteral("&Print "), &ControlPanel::printItemChosen);
    item(m_file, "Exit", QStringLiteral("E&xit"), &ControlPanel::exitChosen);
    m_options = menu("Options", QStringLiteral("&Options"));
    item(m_options, "mnuClear", QStringLiteral("Clear &Fretboard"),
         &ControlPanel::clearFretboardItemChosen);
    m_info = menu("Info", QStringLiteral("&Info"));
    item(m_info, "About", QStringLiteral("&About Orvalin"), &ControlPanel::aboutChosen);
    item(m_info, "Contact", QStringLiteral("&Contact me"), &ControlPanel::contactChosen);
}

void ControlPanel::buildTabOrder()
{
    for (std::string_view name : layout::tabOrder)
        m_tabStops.append(findChild<QWidget*>(toQString(name)));
    for (qsizetype i = 1; i < m_tabStops.size(); ++i)
        QWidget::setTabOrder(m_tabStops[i - 1], m_tabStops[i]);
}

// The toolkit treats the radio buttons of one group as a single stop (it takes the tab focus
// away from the unselected ones), so the panel walks its own order of stops.
bool ControlPanel::focusNextPrevChild(bool next)
{
    const QWidget* current = focusWidget();
    const auto at = std::find_if(m_tabStops.cbegin(), m_tabStops.cend(), [current](QWidget* w) {
        return w == current || w->isAncestorOf(current);
    });
    if (current == nullptr || at == m_tabStops.cend())
        return QWidget::focusNextPrevChild(next);
    const qsizetype count = m_tabStops.size();
    const qsizetype from = at - m_tabStops.cbegin();
    for (qsizetype step = 1; step < count; ++step) {
        QWidget* candidate = m_tabStops[(from + (next ? step : count - step)) % count];
        if (candidate->isEnabled() && candidate->isVisible() &&
            candidate->focusPolicy() != Qt::NoFocus) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

void ControlPanel::start()
{
    load();
    m_frame.showChild(m_window);
    m_frame.area()->setActiveSubWindow(m_window);
    // The sheet never becomes the active window, not even through the area's own window
    // switching (Ctrl+Tab): the panel takes the activation back at once.
    connect(m_frame.area(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        if (window && window == m_fretWindow)
            m_frame.area()->setActiveSubWindow(m_window);
    });
    m_notes[0]->setFocus();
    // The focus reaches the button only once the frame is the active window; the note is
    // selected now all the same, so that it never waits on the window manager.
    if (!m_notes[0]->isChecked())
        m_notes[0]->click();
}

void ControlPanel::load()
{
    const double dpi = logicalDpiX();
    m_fret = new Fret;
    m_fretWindow = m_frame.addChild(m_fret);
    m_fret->moveToItsPlace();
    m_frame.showChild(m_fretWindow);

    m_window->move(m_window->x(), twipsToPixels(layout::panelTop, dpi));
    m_window->move(twipsToPixels(layout::panelLeft, dpi), m_window->y());
    m_list1->setCurrentRow(0);
    ClearBoard(*m_fret);
}

void ControlPanel::ShowNote(std::string_view note)
{
    orvalin::ShowNote(*m_fret, note);
}

void ControlPanel::ShowNote(double note)
{
    orvalin::ShowNote(*m_fret, note);
}

void ControlPanel::noteClicked(int pitch)
{
    m_note->setText(QString::number(pitch));
}

void ControlPanel::scaleTickClicked()
{
    m_list1->setEnabled(m_check1->isChecked());
}

void ControlPanel::displayClicked()
{
    const QList<QListWidgetItem*> selected = m_list1->selectedItems();
    const std::optional<int> scale =
        selected.isEmpty() ? std::nullopt : std::optional<int>(m_list1->row(selected.front()));
    if (Display(*this, m_note->text().toStdString(), m_check1->isChecked(), scale) ==
        DisplayResult::NoScaleSelected)
        showPlainMessage(this, toQString(noScaleSelectedMessage));
}

void ControlPanel::clearNoteClicked()
{
    ClearNote(*m_fret, m_note->text().toStdString());
}

void ControlPanel::printButtonClicked()
{
    m_fret->PrintSheet();
}

void ControlPanel::printItemChosen()
{
    m_fret->PrintSheet();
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
    ClearBoard(*m_fret);
    m_fret->setDescription(QStringLiteral(" "));
    m_text1->setPlainText(QStringLiteral(" "));
}

void ControlPanel::updateDescriptionClicked()
{
    const QString text = m_text1->text();
    if (!text.isEmpty())
        m_fret->setDescription(text);
}

void ControlPanel::resetDescriptionClicked()
{
    m_text1->setPlainText(QStringLiteral(" "));
    m_fret->setDescription(QStringLiteral(" "));
}

// Each window goes only after this handler has returned, so closing the panel's own window
// does not cut its handling short.
void ControlPanel::exitChosen()
{
    if (m_fretWindow)
        m_fretWindow->close();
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
