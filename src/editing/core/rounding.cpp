/*
 * Rounds halves to the even neighbour (2.5 to 2, 3.5 to 4) whatever rounding mode is set, and
 * restores that mode afterwards.
 */
#include "editing/core/rounding.h"

#include <cfenv>
#include <cmath>

namespace bildax::editing {

double rundeGerade(double value) {
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(saved);
    return r;
}

} // namespace bildax::editing
