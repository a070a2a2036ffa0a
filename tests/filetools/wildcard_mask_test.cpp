/*
 * Pins down how WildcardMask compares a file name with a mask: '*' takes a run of characters, '?'
 * exactly one, and letters match without regard to case. A table covers the ordinary rules and the
 * special endings ".*" and "*.". Two further tests cover names that are not valid UTF-8 and a name
 * long enough to punish careless backtracking.
 */
#include "filetools/wildcard_mask.h"

#include <gtest/gtest.h>

using bildax::filetools::WildcardMask;

namespace {

TEST(WildcardMask, MatchesAsTheFileSearchDoes) {
    struct Case {
        const char* mask;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*.jpg", "bild.jpg", true},
        {"*.jpg", "BILD.JPG", true}, // case-blind
        {"*.JPG", "bild.Jpg", true},
        {"*.jpg", ".versteckt.jpg", true}, // a leading dot is no exception
        {"*.jpg", "bild.jpeg", false},
        {"*.jpg", "bild.jpg.txt", false},
        {"*.jpg", "jpg", false},
        {"*.*", "bild.jpg", true},
        {"*.*", "README", true}, // "*.*" takes names without a dot too
        {"*.*", ".profile", true},
        {"bild.*", "bild", true},
        {"bild.*", "bild.gif", true},
        {"bild.*", "bilder", false},
        {"*.", "README", true}, // names without an extension
        {"*.", "bild.jpg", false},
        {"*", "alles.was.da.ist", true},
        {"b?ld.jpg", "bild.jpg", true},
        {"b?ld.jpg", "bld.jpg", false}, // '?' is exactly one character
        {"b?ld.jpg", "bueld.jpg", false},
        {"??.txt", "äb.txt", true},   // one character, not one byte
        {"*ä*", "MÄDCHEN.JPG", true}, // accented capitals fold too
        {"a*b*c", "aXXbYYbZZc", true},
        {"a*b*c", "aXXbYYcZZ", false},
        {"**x", "abx", true},
        {"", "", true},
        {"", "a", false},
        {"[ab].jpg", "[ab].jpg", true}, // no character classes
        {"[ab].jpg", "a.jpg", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WildcardMask(c.mask).matches(c.name), c.matches)
            << "mask " << c.mask << ", name " << c.name;
    }
}

TEST(WildcardMask, BytesThatAreNoUtf8) {
    const std::string latin1 = "bild\xE4.jpg"; // "bildä.jpg" in Latin-1
    // The lone byte 0xE4 counts as one character, so '?' takes it. In UTF-8 the letter ä is the
    // two bytes C3 A4, which is why the mask with ä does not match this name.
    EXPECT_TRUE(WildcardMask("bild?.jpg").matches(latin1));
    EXPECT_TRUE(WildcardMask("*.jpg").matches(latin1));
    EXPECT_FALSE(WildcardMask("bildä.jpg").matches(latin1));
    EXPECT_TRUE(WildcardMask(latin1).matches(latin1));
}

TEST(WildcardMask, LongNamesAndManyStars) {
    const std::string name(4000, 'a');
    EXPECT_TRUE(WildcardMask("*a").matches(name));
    // The name holds no b, so this has to fail. Trying every placement of the five a's would mean
    // about 8.5 * 10^15 attempts, so the matcher must not retry all splits between the stars.
    EXPECT_FALSE(WildcardMask("*a*a*a*a*a*b").matches(name));
}

} // namespace
