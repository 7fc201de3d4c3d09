#pragma once

// The ten scale types of the scale list, in list order, and the scale walk over them.

#include "pitch_tables.h"

#include <array>
#include <span>
#include <string_view>

namespace orvalin {

struct ScaleType {
    std::u16string_view text; // item text in the scale list
    std::array<int, 6> steps;
    int stepCount;

    constexpr std::span<const int> stepList() const
    {
        return {steps.data(), std::size_t(stepCount)};
    }
};

inline constexpr int scaleTypeCount = 10;

inline constexpr std::array<ScaleType, scaleTypeCount> scaleTable{{
    {u"Major", {2, 2, 1, 2, 2, 2}, 6},
    {u"Minor", {2, 1, 2, 2, 1, 2}, 6},
    {u"Harmonic Major", {2, 2, 1, 2, 1, 3}, 6},
    {u"Harmonic Minor", {2, 1, 2, 2, 1, 3}, 6},
    {u"Dorian", {2, 1, 2, 2, 2, 1}, 6},
    {u"Mixolydian", {2, 2, 1, 2, 2, 1}, 6},
    {u"Melodic Major", {2, 2, 1, 2, 1, 2}, 6},
    {u"Melodic Minor", {2, 1, 2, 2, 2, 2}, 6},
    {u"Pentatonic Major", {2, 2, 3, 2, 0, 0}, 4},
    {u"Pentatonic Minor", {3, 2, 2, 3, 0, 0}, 4},
}};

// The next pitch number of a walk: add the step and wrap once past 12. A sum of exactly 12 stays
// 12; no step is larger than 3, so one subtraction is always enough.
constexpr int stepFrom(int pitch, int step)
{
    const int sum = pitch + step;
    return sum > pitchCount ? sum - pitchCount : sum;
}

} // namespace orvalin
