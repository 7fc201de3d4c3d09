#pragma once

// The fretboard sheet: the printable page of the program.
//
//   sheet_layout.h   every drawn item, marker and legend cell in twips, with colours and fonts
//   sheet_painter    paints the sheet from its state at any resolution, in stacking order
//   fretboard_sheet  the widget: carries the board state and the description, takes no input
//   sheet_page       the sheet as a printed page (PDF)
//   print_submission sends the page to the default printer through libcups (cups_library)
//   sheet_printer    printSheet's worker thread, busy pointer and failure messages
//
// The widget keeps the 102 visibility flags itself; placement writes them through BoardState.

#include "board_state.h"
#include "pitch_tables.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <bitset>

namespace orvalin {

class SheetPrinter;

// What the sheet shows besides its fixed drawing.
struct SheetState {
    std::bitset<boardPositionCount> markers; // by board position
    std::bitset<pitchCount> legendNames;     // by legend entry
    std::bitset<pitchCount> legendDots;      // by legend dot - firstLegendDot
    QString description;                     // plain text

    bool operator==(const SheetState&) const = default;
};

// Without signals, slots or properties, and so without a meta-object of its own: to the toolkit
// (and its accessibility layer, which looks for an interface class by class) it is the widget it
// extends.
class FretboardSheet final : public QWidget, public BoardState {
public:
    // As created every marker, legend dot and legend name is visible and the description is empty.
    explicit FretboardSheet(QWidget* parent = nullptr);

    void setMarkerVisible(int position, bool visible) override;
    void setLegendNameVisible(int entry, bool visible) override;
    void setLegendDotVisible(int dot, bool visible) override;

    // The sheet's load step: it moves its window (the sub-window around it, where it has one) to
    // its own place in the frame's client area.
    void moveToItsPlace();

    bool isMarkerVisible(int position) const;
    bool isLegendNameVisible(int entry) const;
    bool isLegendDotVisible(int dot) const;

    QString description() const;
    void setDescription(const QString& text);

    const SheetState& state() const { return m_state; }

    // The whole sheet painted into an image at the given resolution (pixels per inch).
    QImage renderImage(double dpi) const;

    // Prints the sheet as it is now on the system's default printer, without a dialog. The page
    // is made and sent behind the window, which keeps answering; when that fails the user is told
    // why in a plain message box, and the program goes on either way.
    void printSheet();
    // A print asked for has not yet gone out or failed.
    bool isPrinting() const;

protected:
    // Swallows clicks, keys and the wheel; keeps the surrounding sub-window from taking focus.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void stateChanged();

    SheetState m_state;
    // A repaint has been asked for and has not run yet: Display and Clear Fretboard change up to
    // a hundred items in a row, and one request covers them all.
    bool m_repaintAsked = false;
    SheetPrinter* m_printer = nullptr; // made at the first print
};

} // namespace orvalin
