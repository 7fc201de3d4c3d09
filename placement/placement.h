#pragma once

// Note placement: the operations that change the board state.
//
//   showNote    shows one pitch class: its row of markers, then its legend dot, then its name
//   clearNote   hides the pitch class whose decimal text it is given, matched as text
//   clearBoard  hides every marker, then every legend name, then every legend dot
//   Display     the Display command: the root, then the chosen scale walked from it
//
// Each operation writes only through BoardState and keeps nothing between calls.

#include "board_state.h"

#include <optional>
#include <string_view>

namespace orvalin {

// A number selects pitch p when it equals p exactly; anything else changes nothing.
void showNote(BoardState& board, double note);
// Text is read as the decimal number it spells ("5", "05", "5.0").
void showNote(BoardState& board, std::string_view note);

// Only the twelve texts "1".."12" select a pitch; " 5", "05" or "5.0" select none.
void clearNote(BoardState& board, std::string_view note);

void clearBoard(BoardState& board);

// The pitch number a text spells, if it spells one.
std::optional<int> pitchFromText(std::string_view note);

inline constexpr std::string_view noScaleSelectedMessage = "No Scale Selected";

enum class DisplayResult { Done, NoScaleSelected };

// Whoever carries showNote for the Display command: the control panel, whose one public
// operation it is, or a plain board.
class NoteShower {
public:
    virtual ~NoteShower() = default;
    virtual void showNote(std::string_view note) = 0;
    virtual void showNote(double note) = 0;

protected:
    NoteShower() = default;
    NoteShower(const NoteShower&) = default;
    NoteShower& operator=(const NoteShower&) = default;
};

// scaleIndex: the selected item of the scale list, or nullopt when none is selected.
// The root is shown by its text, then every pitch of the scale walk by its number, one
// showNote each. When the result is NoScaleSelected the caller shows noScaleSelectedMessage; the
// root has been shown by then.
DisplayResult display(NoteShower& shower, std::string_view rootText, bool scaleTicked,
                      std::optional<int> scaleIndex);
DisplayResult display(BoardState& board, std::string_view rootText, bool scaleTicked,
                      std::optional<int> scaleIndex);

} // namespace orvalin
