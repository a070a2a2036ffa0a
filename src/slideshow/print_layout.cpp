/*
 * Integer arithmetic for printed pages, with both results held at 1 or more.
 */
#include "slideshow/print_layout.h"

#include <algorithm>

namespace bildax::slideshow {

int linesPerPage(int pageHeight, int lineHeight) {
    if (lineHeight <= 0) {
        return 1;
    }
    return std::max(1, pageHeight / lineHeight);
}

std::size_t pageCount(std::size_t lineCount, int perPage) {
    const auto n = static_cast<std::size_t>(std::max(1, perPage));
    // Rounds up: at 60 lines per page, 60 lines need one page and 61 need (61 + 59) / 60 = 2.
    return std::max<std::size_t>(1, (lineCount + n - 1) / n);
}

} // namespace bildax::slideshow
