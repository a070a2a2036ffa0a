// A file mask as the file search understands it: "*.jpg", "bild??.*", "*.*".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bildax::filetools {

// One wildcard pattern, compared with file names case-blind.
//
// '*' stands for any run of characters (also none), '?' for exactly one
// character; every other character stands for itself. Letters are compared
// without regard to case: a to z and the accented letters of Latin-1 (so "Ä"
// matches "ä"); names and masks are UTF-8, and bytes that are no valid UTF-8
// count as characters of their own. A leading '.' is an ordinary character,
// so "*.jpg" also finds ".bild.jpg".
//
// As on the file search this mask comes from, a mask ending in ".*" also
// takes names without any '.' that match the part before it ("*.*" takes
// every name, "bild.*" takes "bild"), and a mask ending in a lone "." takes
// the names without a '.' that match the part before it ("*." takes every
// name without an extension).
class WildcardMask {
public:
    explicit WildcardMask(std::string_view mask);

    bool matches(std::string_view name) const;

    const std::string& text() const { return text_; }

private:
    std::string text_;
    std::vector<char32_t> whole_; // the mask, folded; kStar and kAny for '*' and '?'
    std::vector<char32_t> noDot_; // what a name without '.' is matched against
    bool hasNoDotRule_ = false;
};

} // namespace bildax::filetools
