// Conversions between the containers' code page and UTF-8.
#include "common/ansi_text.h"

#include <gtest/gtest.h>

namespace bildax {
namespace {

TEST(AnsiText, CodePageToUtf8) {
    EXPECT_EQ(cp1252ToUtf8("Gr\xF6\xDF"
                           "e"),
              "Größe");
    EXPECT_EQ(cp1252ToUtf8("\x80 \x84\x93\x9F"), "€ „“Ÿ");
    EXPECT_EQ(cp1252ToUtf8("\x81"), "\xC2\x81");
    EXPECT_EQ(cp1252ToUtf8("plain"), "plain");
}

TEST(AnsiText, Utf8ToCodePage) {
    EXPECT_EQ(utf8ToCp1252("Größe"), std::optional<std::string>("Gr\xF6\xDF"
                                                                "e"));
    EXPECT_EQ(utf8ToCp1252("€„Ÿ"), std::optional<std::string>("\x80\x84\x9F"));
    EXPECT_EQ(utf8ToCp1252("Łódź"), std::nullopt);
    EXPECT_EQ(utf8ToCp1252("\xF6"), std::nullopt);
    // Every byte goes there and back.
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(byte)), byte) << b;
    }
}

TEST(AnsiText, Utf8WhereValidElseCodePage) {
    EXPECT_EQ(utf8OrCp1252("Größe €"), "Größe €");
    EXPECT_EQ(utf8OrCp1252("Gr\xF6\xDF"
                           "e \x80"),
              "Größe €");
    // One byte that is no UTF-8 makes the whole text code page.
    EXPECT_EQ(utf8OrCp1252("\xC3\xA4 \xE4"), "Ã¤ ä");
    EXPECT_EQ(utf8OrCp1252(""), "");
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

TEST(AnsiText, SingleCharacters) {
    // Each byte has a code point of its own, and it leads back to the byte.
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(cp1252Byte(cp1252CodePoint(static_cast<unsigned char>(b))), b) << b;
    }
    EXPECT_EQ(cp1252CodePoint(0xC4), U'\u00C4');
    EXPECT_EQ(cp1252CodePoint(0x80), U'\u20AC');
    EXPECT_EQ(cp1252CodePoint(0x8D), U'\u008D');
    EXPECT_EQ(cp1252Byte(U'\u0141'), std::nullopt);

    // Decoding moves past one character only; a bad one leaves pos alone.
    const std::string text = "a\xC3\xA4\xF0\x9F\x98\x80\xC3";
    std::size_t pos = 1;
    char32_t c = 0;
    ASSERT_TRUE(decodeUtf8Char(text, pos, c));
    EXPECT_EQ(c, U'\u00E4');
    EXPECT_EQ(pos, 3u);
    ASSERT_TRUE(decodeUtf8Char(text, pos, c));
    EXPECT_EQ(c, U'\U0001F600');
    EXPECT_EQ(pos, 7u);
    EXPECT_FALSE(decodeUtf8Char(text, pos, c));
    EXPECT_EQ(pos, 7u);

    std::string out;
    for (const char32_t cp : {U'A', U'\u00E4', U'\u20AC', U'\U0001F600'}) {
        appendUtf8(out, cp);
    }
    EXPECT_EQ(out, "A\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80");
}

} // namespace
} // namespace bildax
