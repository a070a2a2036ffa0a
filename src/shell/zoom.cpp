/*
 * Computes how large a picture is displayed at a zoom item, and the matching caption text. Rows
 * come first and are capped; columns are then derived from the capped rows, so the picture keeps
 * its proportions even when the cap applies.
 */
#include "shell/zoom.h"

#include <cfenv>
#include <cmath>

namespace bildax::shell {

namespace {

// Nearest integer, exact halves to the even neighbour, whatever rounding
// mode the caller left behind.
long double roundHalfEven(long double value) {
    // nearbyint follows the thread's rounding mode, so that is set for the one call and then put
    // back for the caller.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double r = std::nearbyint(value);
    std::fesetround(saved);
    return r;
}

// The ratio as it is stored: rounded to 40 significant bits.
long double to40Bits(long double value) {
    if (value == 0.0L) {
        return 0.0L;
    }
    int exponent = 0;
    const long double mantissa = std::frexp(value, &exponent); // in [0.5, 1)
    // Scales the mantissa to a 40-bit integer, rounds it there and scales back. A ratio of 1.5
    // (mantissa 0.75, exponent 1) comes through unchanged.
    return std::ldexp(roundHalfEven(std::ldexp(mantissa, 40)), exponent - 40);
}

} // namespace

DisplaySize displaySize(int zoomItem, int dibBreite, int dibHoehe) {
    long double rows = 0;
    switch (zoomItem) {
    case Zoom400:
        rows = dibHoehe * 4.0L;
        break;
    case Zoom200:
        rows = dibHoehe * 2.0L;
        break;
    case Zoom75:
        // Halves go to even: 2 rows at 75 % are 1.5 and become 2, while 5 rows at 50 % are 2.5 and
        // also become 2.
        rows = roundHalfEven(dibHoehe * 0.75L);
        break;
    case Zoom50:
        rows = roundHalfEven(dibHoehe * 0.5L);
        break;
    case Zoom33:
        rows = roundHalfEven(dibHoehe * 0.33L);
        break;
    case Zoom10:
        rows = roundHalfEven(dibHoehe * 0.1L);
        break;
    default:
        return {dibBreite, dibHoehe, false};
    }
    // Compared before the conversion, so a product too large for int never reaches the cast.
    const int height = rows > kMaxDisplayRows ? kMaxDisplayRows : static_cast<int>(rows);
    // A picture without rows gets ratio 0, and so width 0, instead of a division by zero. For 3000
    // x 2000 at 200 %, 4000 rows are capped to 1024 and the ratio 1.5 gives 1536 columns.
    const long double ratio =
        dibHoehe != 0 ? to40Bits(static_cast<long double>(dibBreite) / dibHoehe) : 0.0L;
    const int width = static_cast<int>(roundHalfEven(ratio * height));
    return {width, height, true};
}

const char* captionPrefix(int zoomItem) {
    static const char* const prefixes[ZoomItemCount] = {
        "400% von ", "200% von ", "100% von ", "75% von ", "50% von ", "33% von ", "10% von "};
    // An item outside the list gets the 100 % text, in step with the default case of displaySize.
    return zoomItem >= 0 && zoomItem < ZoomItemCount ? prefixes[zoomItem] : prefixes[Zoom100];
}

} // namespace bildax::shell
