#pragma once

// The seam between note placement and the sheet that displays it.
//
// The board state is nothing but 102 visibility flags: the 78 position markers (0..77),
// the 12 legend names (0..11) and the 12 legend dots (78..89). The placement
// operations write them one at a time through this interface and never read them back, so a
// widget, a test double or anything else that keeps flags can carry the board.

namespace orvalin {

class BoardState {
public:
    virtual ~BoardState() = default;

    // position: 0..77 (string * 13 + fret)
    virtual void setMarkerVisible(int position, bool visible) = 0;
    // entry: 0..11 (pitch number - 1)
    virtual void setLegendNameVisible(int entry, bool visible) = 0;
    // dot: 78..89, not in pitch order (see legendDot in pitch_tables.h)
    virtual void setLegendDotVisible(int dot, bool visible) = 0;

protected:
    BoardState() = default;
    BoardState(const BoardState&) = default;
    BoardState& operator=(const BoardState&) = default;
};

} // namespace orvalin
