/*
 * Maps the bytes of one script line to UTF-16 for the editor and back again. Both directions first
 * test for the "SHOW " prefix: what follows it is treated as UTF-8, any other line as code-page
 * text. Bytes that cannot appear as characters travel as lone low surrogates, which encode turns
 * back into the same bytes. A change to one direction therefore needs its counterpart in the
 * other.
 */
#include "slideshow/script_text.h"

#include "common/ansi_text.h"

namespace bildax::slideshow {

namespace {

constexpr std::string_view kShowPrefix = "SHOW ";
constexpr std::u16string_view kShowPrefixText = u"SHOW ";
constexpr char16_t kEscapeBase = 0xDC00;
constexpr char32_t kReplacement = 0xFFFD;

// The escapes fill U+DC00 to U+DCFF, one for each byte value.
bool isEscape(char32_t c) { return c >= kEscapeBase && c <= kEscapeBase + 0xFF; }

void appendEscape(std::u16string& out, unsigned char byte) {
    out.push_back(static_cast<char16_t>(kEscapeBase + byte));
}

// Above U+FFFF a character takes two units: U+1F600 less 0x10000 is 0xF600, which gives 0xD83D and
// 0xDE00.
void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

// Characters the editor would split the line at.
bool breaksLine(char32_t c) { return c == '\r' || c == '\n' || c == 0x2028 || c == 0x2029; }

// A line break must not reach the editor as such, or one script line would become two; a CR is
// therefore stored as U+DC0D.
void decodeCodePage(std::u16string& out, std::string_view bytes) {
    for (const char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        const char32_t c = cp1252CodePoint(byte);
        if (breaksLine(c)) {
            appendEscape(out, byte);
        } else {
            appendUtf16(out, c);
        }
    }
}

void decodeName(std::u16string& out, std::string_view bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t start = pos;
        char32_t c = 0;
        // A separator that decodes well still fails this test, with pos already behind it. All its
        // bytes are then escaped: U+2028 (E2 80 A8) becomes U+DCE2, U+DC80, U+DCA8.
        if (decodeUtf8Char(bytes, pos, c) && !breaksLine(c)) {
            appendUtf16(out, c);
            continue;
        }
        if (pos == start) {
            // Without this step an undecodable byte that left pos unmoved would keep the loop from
            // ending.
            ++pos; // a byte that starts no character
        }
        for (std::size_t i = start; i < pos; ++i) {
            appendEscape(out, static_cast<unsigned char>(bytes[i]));
        }
    }
}

// The next code point of UTF-16 text; a lone surrogate comes as itself.
char32_t nextCodePoint(std::u16string_view text, std::size_t& pos) {
    // pos must be inside the text; it moves by one unit, or by two for a surrogate pair.
    const char32_t unit = text[pos++];
    if (unit >= 0xD800 && unit < 0xDC00 && pos < text.size() && text[pos] >= 0xDC00 &&
        text[pos] < 0xE000) {
        return 0x10000 + ((unit - 0xD800) << 10) + (text[pos++] - 0xDC00);
    }
    return unit;
}

// With name set, the code page is not consulted: "Ä" becomes C3 84 in a file name but the single
// byte C4 elsewhere.
void encode(std::string& out, std::u16string_view text, bool name) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = nextCodePoint(text, pos);
        // Must come before the surrogate test below, because the escapes lie in that range too and
        // would be replaced.
        if (isEscape(c)) {
            out.push_back(static_cast<char>(c - kEscapeBase));
        } else if (c >= 0xD800 && c < 0xE000) {
            appendUtf8(out, kReplacement); // a surrogate no line of bytes gives
        } else if (const auto byte = name ? std::nullopt : cp1252Byte(c)) {
            out.push_back(static_cast<char>(*byte));
        } else {
            appendUtf8(out, c);
        }
    }
}

} // namespace

std::u16string scriptLineToText(std::string_view line) {
    std::u16string text;
    text.reserve(line.size());
    // The blank is part of the prefix, so a bare "SHOW" takes the code-page way, which gives the
    // same ASCII text.
    if (line.starts_with(kShowPrefix)) {
        text = kShowPrefixText;
        decodeName(text, line.substr(kShowPrefix.size()));
    } else {
        decodeCodePage(text, line);
    }
    return text;
}

std::string textToScriptLine(std::u16string_view text) {
    std::string line;
    line.reserve(text.size());
    // Tested on the edited text, so a line that was changed into a "SHOW " line is saved with a
    // UTF-8 name.
    if (text.starts_with(kShowPrefixText)) {
        line = kShowPrefix;
        encode(line, text.substr(kShowPrefixText.size()), true);
    } else {
        encode(line, text, false);
    }
    return line;
}

} // namespace bildax::slideshow
