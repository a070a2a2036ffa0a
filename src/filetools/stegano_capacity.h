// How many bytes of text a picture could carry: one bit per pixel.
#pragma once

#include <cstdint>

namespace bildax::filetools {

inline constexpr std::int32_t kMaxSteganoBytes = 30000;

// breite x hoehe / 8, rounded to the nearest whole number (an exact half to
// the even neighbour), worked out in 64 bits so that no size overflows, and
// lowered to kMaxSteganoBytes when larger. Negative sizes count as 0.
std::int32_t steganoKapazitaet(std::int32_t breite, std::int32_t hoehe);

} // namespace bildax::filetools
