// Conversions between the containers' code page and UTF-8.
#include "container/ansi_text.h"

#include <gtest/gtest.h>

namespace bildax {
namespace {

TEST(AnsiText, CodePageToUtf8) {
    // The literal is split because the final e would otherwise be read as a hex digit of the
    // escape before it.
    EXPECT_EQ(cp1252ToUtf8("Gr\xF6\xDF"
                           "e"),
              "Größe");
    EXPECT_EQ(cp1252ToUtf8("\x80 \x84\x93\x9F"), "€ „“Ÿ");
    // Windows-1252 assigns no character to 0x81; it becomes U+0081, so the byte can be restored
    // later.
    EXPECT_EQ(cp1252ToUtf8("\x81"), "\xC2\x81");
    EXPECT_EQ(cp1252ToUtf8("plain"), "plain");
}

TEST(AnsiText, Utf8ToCodePage) {
    EXPECT_EQ(utf8ToCp1252("Größe"), std::optional<std::string>("Gr\xF6\xDF"
                                                                "e"));
    EXPECT_EQ(utf8ToCp1252("€„Ÿ"), std::optional<std::string>("\x80\x84\x9F"));
    // A character without a place in the code page fails the whole conversion instead of being
    // replaced.
    EXPECT_EQ(utf8ToCp1252("Łódź"), std::nullopt);
    // A lone 0xF6 is not valid UTF-8, so it is refused too.
    EXPECT_EQ(utf8ToCp1252("\xF6"), std::nullopt);
    // Every byte goes there and back.
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(byte)), byte) << b;
    }
}

TEST(AnsiText, Utf8Validity) {
    EXPECT_TRUE(isValidUtf8("Größe €"));
    EXPECT_TRUE(isValidUtf8(""));
    EXPECT_FALSE(isValidUtf8("Gr\xF6\xDF"
                             "e"));
    EXPECT_FALSE(isValidUtf8("\xC0\x80"));     // overlong
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80")); // surrogate
    EXPECT_FALSE(isValidUtf8("\xE2\x82"));     // cut off
}

} // namespace
} // namespace bildax
