// The colour-share and brightness offsets: set by their dialogs, read by the
// per-pixel colour commands, and reset to 0 by the File menu's open command
// and the user's open road, so that they only carry what the dialog closed
// last set.
#pragma once

#include <array>

namespace bildax {

// Red, green and blue offsets of the colour-share command.
inline std::array<int, 3> rgbDelta{};
// Offset of the brightness command.
inline int hellDelta = 0;

inline void farbversatz_zuruecksetzen() {
    rgbDelta = {};
    hellDelta = 0;
}

} // namespace bildax
