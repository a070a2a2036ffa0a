/*
 * Works out the text capacity in whole numbers, without floating point.
 */
#include "filetools/stegano_capacity.h"

#include <algorithm>

namespace bildax::filetools {

std::int32_t steganoKapazitaet(std::int32_t breite, std::int32_t hoehe) {
    const std::int64_t pixels =
        std::int64_t{std::max(breite, 0)} * std::int64_t{std::max(hoehe, 0)};
    std::int64_t bytes = pixels / 8;
    const std::int64_t rest = pixels % 8;
    // 12 pixels give 1 rest 4, rounded up to 2; 20 give 2 rest 4, kept at 2.
    if (rest > 4 || (rest == 4 && bytes % 2 == 1)) {
        ++bytes;
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(bytes, kMaxSteganoBytes));
}

} // namespace bildax::filetools
