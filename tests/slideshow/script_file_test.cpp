// The script file format: lines, the header test, numbers and effects.
#include "slideshow/script_file.h"

#include <gtest/gtest.h>

#include <limits>

namespace bildax::slideshow {
namespace {

using Lines = std::vector<std::string>;

// A line feed ends a line rather than separating two, so a final one adds no empty line. Only a
// single CR directly before it is dropped.
TEST(ScriptFile, LinesEndAtLineFeedsWithOrWithoutCarriageReturn) {
    EXPECT_EQ(splitScriptLines(""), Lines{});
    EXPECT_EQ(splitScriptLines("a"), Lines{"a"});
    EXPECT_EQ(splitScriptLines("a\r\nb\r\n"), (Lines{"a", "b"}));
    EXPECT_EQ(splitScriptLines("a\nb"), (Lines{"a", "b"}));
    EXPECT_EQ(splitScriptLines("\r\n\r\n"), (Lines{"", ""}));
    // A lone CR is a byte of its line.
    EXPECT_EQ(splitScriptLines("a\rb\r\r\n"), (Lines{"a\rb\r"}));
    // Each line gets CR LF, the last one too, so text with bare line feeds doesn't come back byte
    // for byte after splitting and joining.
    EXPECT_EQ(joinScriptLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(joinScriptLines({}), "");
}

// The mark is searched as an exact substring of the first line only: two blanks inside it or an
// empty line before it make the test fail, and so does a list without lines.
TEST(ScriptFile, HeaderMarkAnywhereInLineZeroCaseSensitive) {
    EXPECT_TRUE(hasScriptHeader({"SKRIPTFILE BILDAX 1.2d"}));
    EXPECT_TRUE(hasScriptHeader({"SKRIPTFILE BILDAX"}));
    EXPECT_TRUE(hasScriptHeader({"vorher SKRIPTFILE BILDAX 9"}));
    EXPECT_TRUE(hasScriptHeader({"SHOW /a.bmp SKRIPTFILE BILDAX"}));
    EXPECT_FALSE(hasScriptHeader({"skriptfile bildax 1.2d"}));
    EXPECT_FALSE(hasScriptHeader({"SKRIPTFILE  BILDAX"}));
    EXPECT_FALSE(hasScriptHeader({"", "SKRIPTFILE BILDAX 1.2d"}));
    EXPECT_FALSE(hasScriptHeader({}));
}

// The whole text must be a number. Anything left over, a blank start or a value one past the
// 32-bit range gives no value instead of a cut-off one.
TEST(ScriptFile, NumbersAreDecimalWithOptionalSignIn32Bits) {
    const struct {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"0", 0},
        {"3", 3},
        {"-1", -1},
        {"+7", 7},
        {"007", 7},
        {"2147483647", std::numeric_limits<std::int32_t>::max()},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"1.5", std::nullopt},
        {"3x", std::nullopt},
        {"0x10", std::nullopt},
        {"$10", std::nullopt},
        {"\t3", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseScriptNumber(c.text), c.value) << '"' << c.text << '"';
    }
}

// The low byte is taken first and limited afterwards: 257 is 0x101 and gives 1, while -1 has the
// low byte 255 and ends at 41.
TEST(ScriptFile, EffectIsLowByteAtMost41) {
    EXPECT_EQ(effectFromNumber(0), 0);
    EXPECT_EQ(effectFromNumber(41), 41);
    EXPECT_EQ(effectFromNumber(42), 41);
    EXPECT_EQ(effectFromNumber(256), 0);
    EXPECT_EQ(effectFromNumber(257), 1);
    EXPECT_EQ(effectFromNumber(-1), 41);
    EXPECT_EQ(effectFromNumber(-256), 0);
}

} // namespace
} // namespace bildax::slideshow
