#include "placement.h"

#include "pitch_tables.h"
#include "scales.h"

#include <charconv>
#include <cmath>
#include <string>

namespace orvalin {

namespace {

std::optional<int> pitchFromNumber(double note)
{
    // Compared against the whole numbers 1..12 for exact equality: 5.5, 0, 13 and NaN match none.
    for (int p = 1; p <= pitchCount; ++p) {
        if (note == p)
            return p;
    }
    return std::nullopt;
}

void setPitchVisible(BoardState& board, int pitch, bool visible)
{
    for (const int position : positionRow(pitch))
        board.setMarkerVisible(position, visible);
    board.setLegendDotVisible(legendDot(pitch), visible);
    board.setLegendNameVisible(legendEntry(pitch), visible);
}

} // namespace

std::optional<int> pitchFromText(std::string_view note)
{
    // Only plain decimal notation is a number here: digits with an optional fraction, sign or
    // exponent, and nothing around them. A text that is no number (the empty text, letters,
    // blanks around the digits) selects no pitch, the same as a number outside 1..12: the one
    // caller only ever passes "1".."12", and doing nothing is the harmless answer.
    double value = 0;
    const char* first = note.data();
    const char* last = note.data() + note.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error != std::errc{} || end != last || !std::isfinite(value))
        return std::nullopt;
    return pitchFromNumber(value);
}

void showNote(BoardState& board, double note)
{
    if (const auto pitch = pitchFromNumber(note))
        setPitchVisible(board, *pitch, true);
}

void showNote(BoardState& board, std::string_view note)
{
    if (const auto pitch = pitchFromText(note))
        setPitchVisible(board, *pitch, true);
}

void clearNote(BoardState& board, std::string_view note)
{
    for (int p = 1; p <= pitchCount; ++p) {
        if (note == std::to_string(p)) {
            setPitchVisible(board, p, false);
            return;
        }
    }
}

void clearBoard(BoardState& board)
{
    for (int position = 0; position < boardPositionCount; ++position)
        board.setMarkerVisible(position, false);
    for (int entry = 0; entry < pitchCount; ++entry)
        board.setLegendNameVisible(entry, false);
    for (int dot = firstLegendDot; dot < firstLegendDot + pitchCount; ++dot)
        board.setLegendDotVisible(dot, false);
}

DisplayResult display(NoteShower& shower, std::string_view rootText, bool scaleTicked,
                      std::optional<int> scaleIndex)
{
    shower.showNote(rootText);
    if (!scaleTicked)
        return DisplayResult::Done;
    if (!scaleIndex || *scaleIndex < 0 || *scaleIndex >= scaleTypeCount)
        return DisplayResult::NoScaleSelected;

    // The walk runs on a copy of the root; a root that is no pitch number has nothing to walk.
    const auto root = pitchFromText(rootText);
    if (!root)
        return DisplayResult::Done;
    int running = *root;
    for (const int step : scaleTable[*scaleIndex].stepList()) {
        running = stepFrom(running, step);
        shower.showNote(double(running));
    }
    return DisplayResult::Done;
}

DisplayResult display(BoardState& board, std::string_view rootText, bool scaleTicked,
                      std::optional<int> scaleIndex)
{
    struct BoardShower final : NoteShower {
        explicit BoardShower(BoardState& b) : board(b) {}
        void showNote(std::string_view note) override { orvalin::showNote(board, note); }
        void showNote(double note) override { orvalin::showNote(board, note); }
        BoardState& board;
    } shower(board);
    return display(shower, rootText, scaleTicked, scaleIndex);
}

} // namespace orvalin
