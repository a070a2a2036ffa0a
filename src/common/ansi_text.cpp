/*
 * Converts text between UTF-8 and the one-byte code page 1252, with a Unicode code point as the
 * step between them. Decoding and encoding one character are the base; the whole-string functions
 * loop over them. Towards UTF-8 every byte has a result, while the way back gives nothing as soon
 * as one character is malformed or has no byte. No state is kept between calls.
 */
#include "common/ansi_text.h"

#include <array>
#include <cstdint>
#include <string.h> // explicit_bzero

namespace bildax {

namespace {

// Code points of the bytes 0x80 to 0x9F; the free places keep their number.
constexpr std::array<char32_t, 32> upperControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The caller must ensure pos < text.size(), since the lead byte is read unchecked. On failure pos
// and c stay as they were; on success pos stands on the next character.
bool decodeUtf8Char(std::string_view text, std::size_t& pos, char32_t& c) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length;
    char32_t min;
    char32_t value;
    if (lead < 0x80) {
        c = lead;
        ++pos;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        min = 0x10000;
    } else {
        return false;
    }
    if (pos + length > text.size()) {
        return false;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            return false;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // The minimum refuses overlong forms: C0 80 yields 0, below the 0x80 that two bytes must
    // reach. Surrogates and values above 0x10FFFF are refused too.
    if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return false;
    }
    c = value;
    pos += length;
    return true;
}

bool isValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    char32_t c;
    while (pos < text.size()) {
        if (!decodeUtf8Char(text, pos, c)) {
            return false;
        }
    }
    return true;
}

char32_t cp1252CodePoint(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? upperControls[byte - 0x80] : char32_t{byte};
}

std::optional<unsigned char> cp1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<unsigned char>(c);
    }
    // The free places map to themselves, so 0x81 is found at index 1 and becomes byte 0x81 again.
    for (std::size_t i = 0; i < upperControls.size(); ++i) {
        if (upperControls[i] == c) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    return std::nullopt;
}

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    // Three bytes is the worst case: 0x80 becomes 0x20AC, written as E2 82 AC.
    out.reserve(bytes.size() * 3);
    for (const char ch : bytes) {
        appendUtf8(out, cp1252CodePoint(static_cast<unsigned char>(ch)));
    }
    return out;
}

// A lone E4 is an incomplete sequence, so the whole text is read as 1252 and gives C3 A4. Pure
// ASCII is the same either way.
std::string utf8OrCp1252(std::string_view bytes) {
    return isValidUtf8(bytes) ? std::string(bytes) : cp1252ToUtf8(bytes);
}

std::optional<std::string> utf8ToCp1252(std::string_view text) {
    std::string out;
    // Each character takes at least one input byte, so out never grows past this and leaves no
    // partial copy in freed memory for refuse() to miss.
    out.reserve(text.size());
    // Overwrites what was converted so far before giving up; explicit_bzero is not optimised away
    // as a plain memset could be.
    auto refuse = [&out]() -> std::optional<std::string> {
        explicit_bzero(out.data(), out.size());
        return std::nullopt;
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t c;
        if (!decodeUtf8Char(text, pos, c)) {
            return refuse();
        }
        const std::optional<unsigned char> byte = cp1252Byte(c);
        if (!byte) {
            return refuse();
        }
        out.push_back(static_cast<char>(*byte));
    }
    return out;
}

} // namespace bildax
