#pragma once

// The control panel: the window the user works in. It holds the note buttons, the scale choice,
// the commands, the description editor, the hidden `note` box with the selected pitch number,
// and the program's menus, which the frame shows in its menu bar.
//
// Creating the panel enters it, still hidden, into the frame. start() is its load step and then
// shows it: it loads the sheet, places the panel, prepares the scale list and empties the board.

#include "fretboard_sheet.h"
#include "placement.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include <array>

class QAction;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;

namespace orvalin {

class DescriptionEditor;
class MDIFrame;
class NotesGroup;

// Without signals, slots or properties, and so without a meta-object of its own: to the toolkit
// (and its accessibility layer, which looks for an interface class by class) it is the widget it
// extends.
class ControlPanel final : public QWidget, public NoteShower {
public:
    explicit ControlPanel(MDIFrame& frame);

    // Loads the sheet and the panel's own settings, then shows the panel as the active window
    // with the focus on the first note button.
    void start();

    // Shows one pitch class on the sheet: the panel's one public operation, which the Display
    // command calls for the root and for every pitch of the scale walked from it.
    void showNote(std::string_view note) override;
    void showNote(double note) override;

    QList<QMenu*> menus() const { return {m_file, m_options, m_info}; }
    FretboardSheet* sheet() const { return m_sheet; }

protected:
    bool focusNextPrevChild(bool next) override;

private:
    void createControls();
    void createMenus();
    void buildTabOrder();
    void load();

    // What the user did.
    void noteClicked(int pitch);
    void focusMoved(QWidget* previous, QWidget* now);
    void scaleTickClicked();
    void displayClicked();
    void clearNoteClicked();
    void printButtonClicked();
    void printItemChosen();
    void clearFretboardButtonClicked();
    void clearFretboardItemChosen();
    void updateDescriptionClicked();
    void resetDescriptionClicked();
    void exitChosen();
    void aboutChosen();
    void contactChosen();

    void clearFretboard();

    MDIFrame& m_frame;
    QMdiSubWindow* m_window = nullptr;
    QPointer<QMdiSubWindow> m_sheetWindow;
    QPointer<FretboardSheet> m_sheet;

    NotesGroup* m_notesGroup = nullptr;
    std::array<QRadioButton*, 12> m_noteButtons{};
    QPushButton* m_displayButton = nullptr;
    QPushButton* m_clearNoteButton = nullptr;
    QPushButton* m_printButton = nullptr;
    QPushButton* m_clearFretboardButton = nullptr;
    QPushButton* m_updateDescriptionButton = nullptr;
    QPushButton* m_resetDescriptionButton = nullptr;
    QCheckBox* m_scaleTick = nullptr;
    QListWidget* m_scaleList = nullptr;
    DescriptionEditor* m_descriptionEditor = nullptr;
    QLineEdit* m_note = nullptr;
    QList<QWidget*> m_tabStops;

    QMenu* m_file = nullptr;
    QMenu* m_options = nullptr;
    QMenu* m_info = nullptr;
};

} // namespace orvalin
