/*
 * Checks how a list of text lines is turned into one wire string and read back. toWireForm joins
 * the lines, carriable tells which lines may go in, and splitWireText undoes the joining, while
 * also accepting looser input with mixed line ends or no closing NUL. The splitting tests run from
 * a table of cases first, then against the bounds on line length, line count and bytes read.
 * firstChars is tested on its own, with the same rule for counting UTF-8 characters.
 */
#include "platform/dde/dde_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bildax::dde {
namespace {

using Lines = std::vector<std::string>;
using namespace std::string_literals;

TEST(WireFormTest, EveryLineEndsInCrLfAndTheTextInOneNul) {
    EXPECT_EQ(toWireForm({"SUCHE", "", "pikt12", "bildax12"}),
              "SUCHE\r\n\r\npikt12\r\nbildax12\r\n\0"s);
    // The s suffix matters: it makes a string of length 1 holding the NUL, where a plain literal
    // would convert to an empty string. No lines and one empty line therefore stay distinct on the
    // wire.
    EXPECT_EQ(toWireForm({}), "\0"s);
    EXPECT_EQ(toWireForm({""}), "\r\n\0"s);
}

TEST(WireFormTest, LinesWithLineOrTextEndsCannotBeCarried) {
    EXPECT_TRUE(carriable(""));
    EXPECT_TRUE(carriable("/home/anna/Bilder/Straße mit Tab\t.jpg"));
    // These four bytes are the ones at which splitWireText ends a line or the whole text, so a
    // line holding one would not come back as it went in.
    for (const std::string& line : {"a\rb"s, "a\nb"s, "a\0b"s, "a\x1a"s}) {
        EXPECT_FALSE(carriable(line)) << testing::PrintToString(line);
    }
}

// The name becomes part of the test name, so it must be unique and hold only letters, digits and
// underscores. The text is a std::string so that a case can hold a NUL.
struct SplitCase {
    const char* name;
    std::string text;
    Lines lines;
};

class SplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, GivesTheLines) { EXPECT_EQ(splitWireText(GetParam().text), GetParam().lines); }

// A final line end closes its line and opens no further one. CR directly before LF is one end, so
// a CR CR LF b gives a, an empty line and b. The literals with \x1a are split in two because a
// following c or a would be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTest,
    testing::Values(SplitCase{"empty", "", {}}, SplitCase{"onlyNul", "\0"s, {}},
                    SplitCase{"wireForm", "INFO\r\nbxnotfound\r\n\0"s, {"INFO", "bxnotfound"}},
                    SplitCase{"noFinalEnd", "ZEIGE\r\n/a.jpg", {"ZEIGE", "/a.jpg"}},
                    SplitCase{"loneLf", "a\nb\n", {"a", "b"}},
                    SplitCase{"loneCr", "a\rb\r", {"a", "b"}},
                    SplitCase{"mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
                    SplitCase{"lfThenCrIsTwoEnds", "a\n\rb", {"a", "", "b"}},
                    SplitCase{"crCrLf", "a\r\r\nb", {"a", "", "b"}},
                    SplitCase{"emptyLinesKept", "\r\n\r\nx\r\n", {"", "", "x"}},
                    SplitCase{"oneLineEnd", "\r\n", {""}},
                    SplitCase{"nulEndsText", "a\r\nb\0c\r\nd"s, {"a", "b"}},
                    SplitCase{"ctrlZEndsText",
                              "a\r\nb\x1a"
                              "c\r\n",
                              {"a", "b"}},
                    SplitCase{"ctrlZAtStart",
                              "\x1a"
                              "a",
                              {}},
                    SplitCase{"tabAndBlanksKept", " a\tb \r\n", {" a\tb "}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SplitTest, CutsEachLineAfter255Characters) {
    const std::string ascii(300, 'x');
    // The 45 characters beyond the limit are dropped; they do not spill into a line of their own.
    EXPECT_EQ(splitWireText(ascii + "\r\nnext"), (Lines{std::string(255, 'x'), "next"}));
    EXPECT_EQ(splitWireText(std::string(255, 'y')), (Lines{std::string(255, 'y')}));

    // Characters, not bytes: a UTF-8 sequence is one character and is never
    // split.
    std::string umlauts;
    for (int i = 0; i < 300; ++i) {
        umlauts += "ä";
    }
    const auto lines = splitWireText(umlauts);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), 2u * 255u);
    EXPECT_EQ(lines[0], umlauts.substr(0, 510));

    // A byte that begins no valid sequence counts as one character.
    const std::string broken = std::string(254, 'a') + "\xc3" + "b";
    // The lone lead byte is character 255, so the b after it is number 256 and falls away.
    EXPECT_EQ(splitWireText(broken), (Lines{std::string(254, 'a') + "\xc3"}));
    const std::string lastIsWide = std::string(254, 'a') + "€" + "b";
    EXPECT_EQ(splitWireText(lastIsWide), (Lines{std::string(254, 'a') + "€"}));
}

TEST(SplitTest, ReadsAMessageOfAnySizeWithinFixedBounds) {
    // Far more lines than are kept.
    std::string manyLines;
    for (std::size_t i = 0; i < kMaxLines + 100; ++i) {
        manyLines += "z\n";
    }
    const auto lines = splitWireText(manyLines);
    EXPECT_EQ(lines.size(), kMaxLines);

    // Bytes after the read limit are not looked at: a line end there does
    // not count and a NUL there does not matter.
    std::string huge(kReadLimit + 1000, 'q');
    // If this line end were read, the 989 bytes after it would form a second line.
    huge[kReadLimit + 10] = '\n';
    const auto one = splitWireText(huge);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], std::string(255, 'q'));

    // The second line end is byte number kReadLimit, the last one read. Reading one byte more
    // would add a third line starting with c.
    std::string lineAtLimit = "a\n" + std::string(kReadLimit - 3, 'b') + "\ncd";
    EXPECT_EQ(splitWireText(lineAtLimit), (Lines{"a", std::string(255, 'b')}));
}

TEST(SplitTest, WireFormSplitsBackIntoItsLines) {
    const Lines lines{"INFO", "Volume 1", "", "/pfad", "Ä Ö Ü ß", "12"};
    EXPECT_EQ(splitWireText(toWireForm(lines)), lines);
}

TEST(FirstCharsTest, CountsCharacters) {
    EXPECT_EQ(firstChars("abc", 2), "ab");
    EXPECT_EQ(firstChars("äöü", 2), "äö");
    EXPECT_EQ(firstChars("a", 5), "a");
    EXPECT_EQ(firstChars("", 5), "");
    // The first two bytes of a three-byte sequence count as two characters, not one.
    EXPECT_EQ(firstChars("\xe2\x82", 1), "\xe2"); // incomplete sequence
    EXPECT_EQ(firstChars("\xf0\x9f\x98\x80x", 1), "\xf0\x9f\x98\x80");
}

} // namespace
} // namespace bildax::dde
