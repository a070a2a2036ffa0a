#include "filetools/wildcard_mask.h"

#include <array>
#include <span>

namespace bildax::filetools {

namespace {

// Mask positions for '*' and '?'; beyond every value a name decodes to.
constexpr char32_t kStar = 0x200000;
constexpr char32_t kAny = 0x200001;
// A byte that starts no valid UTF-8 sequence decodes to kStray + byte.
constexpr char32_t kStray = 0x110000;

char32_t fold(char32_t c) {
    if (c >= U'A' && c <= U'Z') {
        return c + 0x20;
    }
    // Latin-1 capitals À to Þ, without the multiplication sign.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
        return c + 0x20;
    }
    return c;
}

// Decodes one character at text[i] and moves i past it.
char32_t nextChar(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int length = 0;
    char32_t c = 0;
    char32_t least = 0;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2, c = b0 & 0x1F, least = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, c = b0 & 0x0F, least = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, c = b0 & 0x07, least = 0x10000;
    }
    if (length == 0 || i + length > text.size()) {
        ++i;
        return kStray + b0;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kStray + b0;
        }
        c = (c << 6) | (b & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return kStray + b0;
    }
    i += static_cast<std::size_t>(length);
    return c;
}

std::vector<char32_t> compile(std::string_view mask) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < mask.size();) {
        const char32_t c = nextChar(mask, i);
        if (c == U'*') {
            if (out.empty() || out.back() != kStar) { // runs of '*' are one '*'
                out.push_back(kStar);
            }
        } else if (c == U'?') {
            out.push_back(kAny);
        } else {
            out.push_back(fold(c));
        }
    }
    return out;
}

// Wildcard match with one remembered '*': linear for masks with one star,
// at worst name length times mask length.
bool match(std::span<const char32_t> mask, std::span<const char32_t> name) {
    std::size_t m = 0;
    std::size_t n = 0;
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t starMask = kNone; // no '*' passed yet
    std::size_t starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == kStar) {
            starMask = ++m;
            starName = n;
        } else if (m < mask.size() && (mask[m] == kAny || mask[m] == name[n])) {
            ++m;
            ++n;
        } else if (starMask != kNone) {
            m = starMask;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == kStar) {
        ++m;
    }
    return m == mask.size();
}

} // namespace

WildcardMask::WildcardMask(std::string_view mask) : text_(mask), whole_(compile(mask)) {
    if (mask.ends_with(".*")) {
        noDot_ = compile(mask.substr(0, mask.size() - 2));
        hasNoDotRule_ = true;
    } else if (mask.ends_with('.') && mask.size() > 1) {
        noDot_ = compile(mask.substr(0, mask.size() - 1));
        hasNoDotRule_ = true;
    }
}

bool WildcardMask::matches(std::string_view name) const {
    // File names hold at most 255 bytes, so they decode on the stack; longer
    // texts go to the heap.
    std::array<char32_t, 256> local;
    std::vector<char32_t> heap;
    std::span<char32_t> chars(local);
    if (name.size() > local.size()) {
        heap.resize(name.size());
        chars = heap;
    }
    std::size_t count = 0;
    bool hasDot = false;
    for (std::size_t i = 0; i < name.size();) {
        const char32_t c = nextChar(name, i);
        hasDot = hasDot || c == U'.';
        chars[count++] = fold(c);
    }
    const std::span<const char32_t> folded(chars.data(), count);
    if (match(whole_, folded)) {
        return true;
    }
    return hasNoDotRule_ && !hasDot && match(noDot_, folded);
}

} // namespace bildax::filetools
