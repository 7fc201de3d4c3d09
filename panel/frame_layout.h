#pragma once

// The frame window's fixed settings: its caption, where it returns to when restored, and the
// colour that shows wherever neither the cloud picture nor a child window covers it.

#include "units.h"

#include <cstdint>
#include <string_view>

namespace orvalin::frame_layout {

inline constexpr std::u16string_view caption = u"Orvalin Beta 3.0";

inline constexpr TwipRect restored{1725, 1590, 6690, 5940};

inline constexpr std::uint32_t backColour = 0x00808080;

} // namespace orvalin::frame_layout
