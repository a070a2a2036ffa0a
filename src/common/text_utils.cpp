/*
 * Compares, splits and searches short texts without using the locale. Both case functions go
 * through upper and so agree on what counts as the same letter; upperExtension returns upper case,
 * which fits the case-sensitive search of occursIn.
 */
#include "common/text_utils.h"

#include <algorithm>

namespace bildax {

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

} // namespace

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return upper(x) == upper(y); });
}

std::string toUpperAscii(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), upper);
    return out;
}

std::vector<std::string> Token_tabs(std::string_view line) {
    std::string padded(line);
    padded += "   ";
    std::vector<std::string> tokens;
    std::size_t start = 0;
    for (std::size_t blank = padded.find(' '); blank != std::string::npos;
         blank = padded.find(' ', start)) {
        // "a b" is padded to four blanks and gives "a", "b" and three empty tokens.
        tokens.emplace_back(padded, start, blank - start);
        start = blank + 1;
    }
    tokens.emplace_back(padded, start);
    return tokens;
}

std::string upperExtension(std::string_view name) {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos || name.find('/', dot) != std::string_view::npos) {
        return {};
    }
    return toUpperAscii(name.substr(dot));
}

bool occursIn(std::string_view extension, std::string_view text) {
    // An empty text is found in every string, so it has to be ruled out first.
    return !extension.empty() && text.find(extension) != std::string_view::npos;
}

} // namespace bildax
