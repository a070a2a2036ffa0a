// How a script is laid out on printed pages: one line per line height from
// the top of each page, no wrapping, no header or footer.
#pragma once

#include <cstddef>

namespace bildax::slideshow {

// Lines that fit on a page of `pageHeight` with lines `lineHeight` high; at
// least 1, so a page shorter than one line still takes one line.
int linesPerPage(int pageHeight, int lineHeight);

// Pages for `lineCount` lines: a last page that would stay empty is not
// begun, and an empty script prints one empty page.
std::size_t pageCount(std::size_t lineCount, int linesPerPage);

} // namespace bildax::slideshow
