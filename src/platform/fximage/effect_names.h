// The names of the picture control's 42 transition effects, index = effect
// number (0 "No Effect" to 41 "Vertical Snake"); the same numbers stand in
// scripts and in the random choice of the open roads. Standard library only,
// so window-free code uses the names too.
#pragma once

#include <array>
#include <string_view>

namespace bildax::fx {

inline constexpr std::array<std::string_view, 42> kEffectNames = {
    "No Effect",
    "Left To Right",
    "Right To Left",
    "Top To Bottom",
    "Bottom To Top",
    "Horizontal Wipe In",
    "Horizontal Wipe Out",
    "Vertical Wipe In",
    "Vertical Wipe Out",
    "Horizontal Interlace",
    "Vertical Interlace",
    "Horizontal Double Pass",
    "Vertical Double Pass",
    "Horizontal Double Pass 2",
    "Vertical Double Pass 2",
    "Vertical Blind",
    "Horizontal Blind",
    "Double Blind",
    "Diagonal TL-BR",
    "Diagonal BL-TR",
    "Diagonal TR-BL",
    "Diagonal BR-TL",
    "Double Diagonal TL-BR",
    "Double Diagonal TR-BL",
    "Diagonal Out TL-BR",
    "Diagonal Out TR-BL",
    "Diagonal Quad",
    "Vertical Stripes",
    "Horizontal Stripes",
    "Vertical Big Stripes",
    "Horizontal Big Stripes",
    "Kaleidoscope",
    "Double Wipe Out",
    "Double Wipe In",
    "Random Lines",
    "Random Blocks",
    "CheckerBoard",
    "Screen Drip",
    "Spray",
    "Swirl In",
    "Horizontal Snake",
    "Vertical Snake",
};

} // namespace bildax::fx
