/*
 * Turns the fixed-width number fields of the container header into 32-bit values in two steps: one
 * function cuts the padding off a field, the other parses what is left. Nothing is shared between
 * calls, and text that does not parse gives an empty optional.
 */
#include "container/header_fields.h"

namespace bildax {

std::string numberFieldText(std::string_view field) {
    std::size_t end = 0;
    // A lone blank does not end the text; "42" and fourteen blanks stops at 2.
    while (end < field.size() && field[end] != '\0' &&
           !(field[end] == ' ' && end + 1 < field.size() && field[end + 1] == ' ')) {
        ++end;
    }
    return std::string(field.substr(0, end));
}

namespace {

int digitValue(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9') {
        v = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        v = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        v = c - 'A' + 10;
    }
    // In base 10 a letter such as "a" (10) also becomes -1.
    return v < base ? v : -1;
}

} // namespace

std::optional<std::int32_t> headerNumber(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    int base = 10;
    if (pos < text.size() && text[pos] == '$') {
        base = 16;
        ++pos;
    }
    if (pos == text.size()) {
        return std::nullopt;
    }
    // Checked after each digit, so the 64-bit magnitude cannot overflow.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFu : negative ? 0x80000000u : 0x7FFFFFFFu;
    std::uint64_t magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const int d = digitValue(text[pos], base);
        if (d < 0) {
            return std::nullopt;
        }
        magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(d);
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    auto bits = static_cast<std::uint32_t>(magnitude);
    if (negative) {
        // Unsigned negation wraps: 5 becomes 0xFFFFFFFB, read as -5, and 0x80000000 stays the
        // smallest value.
        bits = 0u - bits;
    }
    return static_cast<std::int32_t>(bits);
}

} // namespace bildax
