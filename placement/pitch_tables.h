#pragma once

// Fixed data of note placement, held as literal values.
//
//   pitch number   1..12, a semitone apart rising from A (1 = A ... 12 = G#/Ab)
//   board position 0..77 = string * 13 + fret; strings 0..5 = E A D G B E, fret 0 = open
//   legend entry   0..11 = pitch number - 1, the index of a legend name
//   legend dot     78..89, the index of a legend dot; pitch 2 has 80 and pitch 3 has 79
//
// The position rows are spelled out rather than computed: they are the order in which markers
// are shown and hidden, and the tests hold them against the pitch formula.

#include <array>
#include <span>
#include <string_view>

namespace orvalin {

inline constexpr int pitchCount = 12;
inline constexpr int stringCount = 6;
inline constexpr int fretCount = 13; // open string plus frets 1..12
inline constexpr int boardPositionCount = stringCount * fretCount;
inline constexpr int firstLegendDot = 78;

inline constexpr std::array<std::string_view, pitchCount> legendName{
    "A", "A#/Bb", "B", "C", "C#/Db", "D", "D#/Eb", "E", "F", "F#/Gb", "G", "G#/Ab"};

// Pitch number of each open string, low E to high E.
inline constexpr std::array<int, stringCount> openStringPitch{8, 1, 6, 11, 3, 8};

namespace detail {
// Row p - 1 of the position table, padded with -1 past its count.
inline constexpr int rowEnd = -1;
inline constexpr std::array<std::array<int, 8>, pitchCount> positionRows{{
    {5, 13, 25, 33, 41, 62, 70, rowEnd},
    {6, 14, 34, 42, 63, 71, rowEnd, rowEnd},
    {7, 15, 35, 43, 52, 64, 72, rowEnd},
    {8, 16, 36, 44, 53, 73, rowEnd, rowEnd},
    {9, 17, 37, 45, 54, 74, rowEnd, rowEnd},
    {10, 18, 26, 38, 46, 55, 75, rowEnd},
    {11, 19, 27, 47, 56, 76, rowEnd, rowEnd},
    {0, 12, 20, 28, 48, 57, 65, 77},
    {1, 21, 29, 49, 58, 66, rowEnd, rowEnd},
    {2, 22, 30, 50, 59, 67, rowEnd, rowEnd},
    {3, 23, 31, 39, 51, 60, 68, rowEnd},
    {4, 24, 32, 40, 61, 69, rowEnd, rowEnd},
}};
inline constexpr std::array<int, pitchCount> positionRowCount{7, 6, 7, 6, 6, 7, 6, 8, 6, 6, 7, 6};
} // namespace detail

// The board positions that sound pitch p, ascending. p must be a pitch number.
constexpr std::span<const int> positionRow(int pitch)
{
    return std::span<const int>(detail::positionRows[pitch - 1].data(),
                                detail::positionRowCount[pitch - 1]);
}

constexpr int legendEntry(int pitch)
{
    return pitch - 1;
}

// The legend dots of pitches 2 and 3 are swapped against pitch order; each still stands beside
// its own pitch's name on the sheet.
constexpr int legendDot(int pitch)
{
    constexpr std::array<int, pitchCount> dots{78, 80, 79, 81, 82, 83, 84, 85, 86, 87, 88, 89};
    return dots[pitch - 1];
}

// Pitch number sounding at a board position, from the open strings' pitches.
constexpr int pitchAt(int position)
{
    const int string = position / fretCount;
    const int fret = position % fretCount;
    return (openStringPitch[string] - 1 + fret) % pitchCount + 1;
}

} // namespace orvalin
