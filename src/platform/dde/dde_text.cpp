/*
 * Packs lines into one byte string and takes a received one apart again. The sending side checks
 * nothing while packing; splitWireText() accepts any bytes and bounds them in turn by total size,
 * end mark, number of lines and, through firstChars(), characters per line.
 */
#include "platform/dde/dde_text.h"

namespace bildax::dde {

namespace {

// The explicit length is needed because the set begins with NUL, where a plain literal would end.
constexpr std::string_view kTextEnds("\0\x1a", 2);
constexpr std::string_view kLineEnds = "\r\n";

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the character that begins at `at`: the whole UTF-8 sequence when
// it is complete, else the one byte.
std::size_t characterLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    }
    // A sequence cut off by the end of the text counts byte by byte, which keeps firstChars()
    // within the text.
    if (length == 1 || at + length > text.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[at + i]))) {
            return 1;
        }
    }
    return length;
}

} // namespace

bool carriable(std::string_view line) {
    return line.find_first_of(std::string_view("\r\n\0\x1a", 4)) == std::string_view::npos;
}

std::string toWireForm(const std::vector<std::string>& lines) {
    // One byte for the NUL, then two per line for CR LF: "ab" and "c" need 1 + 4 + 3 = 8 bytes.
    std::size_t size = 1;
    for (const auto& line : lines) {
        size += line.size() + 2;
    }
    std::string wire;
    wire.reserve(size);
    for (const auto& line : lines) {
        wire += line;
        wire += "\r\n";
    }
    wire += '\0';
    return wire;
}

std::string firstChars(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t n = 0; n < count && end < text.size(); ++n) {
        end += characterLength(text, end);
    }
    return std::string(text.substr(0, end));
}

std::vector<std::string> splitWireText(std::string_view text) {
    text = text.substr(0, kReadLimit);
    // Without an end mark the search gives npos, and substr() keeps the whole text.
    text = text.substr(0, text.find_first_of(kTextEnds));

    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size() && lines.size() < kMaxLines) {
        const std::size_t end = text.find_first_of(kLineEnds, pos);
        if (end == std::string_view::npos) {
            lines.push_back(firstChars(text.substr(pos), kMaxLineChars));
            break;
        }
        lines.push_back(firstChars(text.substr(pos, end - pos), kMaxLineChars));
        pos = end + 1;
        // Takes CR LF as one line end. Two line feeds stay two ends, so "a\n\nb" gives "a", an
        // empty line and "b".
        if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') {
            ++pos;
        }
    }
    return lines;
}

} // namespace bildax::dde
