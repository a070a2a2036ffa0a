// The editor's view of script bytes: code page for commands, UTF-8 for names,
// and every byte kept.
#include "slideshow/script_text.h"

#include <gtest/gtest.h>

#include <random>

namespace bildax::slideshow {
namespace {

std::string everyByte() {
    std::string bytes;
    // The counter is an int because an 8-bit one could not reach 256, and the loop would not end.
    for (int b = 0; b < 256; ++b) {
        bytes.push_back(static_cast<char>(b));
    }
    return bytes;
}

TEST(ScriptText, EveryByteComesBackInEveryKindOfLine) {
    const std::string bytes = everyByte();
    // The elements must share one type for the list to be deduced, hence the explicit std::string
    // around the short literals. Those cover a SHOW with no blank, with no name, and the empty
    // line.
    for (const std::string& line :
         {bytes, "SHOW " + bytes, "SHOW /a/" + bytes + ".jpg", "DOCKS " + bytes,
          std::string("SHOW"), std::string("SHOW "), std::string()}) {
        EXPECT_EQ(textToScriptLine(scriptLineToText(line)), line);
    }
}

// The fixed seed makes the generator repeat its numbers, so a failing line comes back on the next
// run; the index in the message tells which one it was.
TEST(ScriptText, RandomLinesComeBack) {
    std::mt19937 random(12);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 40);
    for (int i = 0; i < 2000; ++i) {
        std::string line = i % 2 == 0 ? "SHOW " : "";
        for (int n = length(random); n > 0; --n) {
            // Many bytes from the UTF-8 lead and continuation ranges.
            const int b = byte(random);
            // Setting the top bit moves a byte into 0x80 to 0xFF: 0x41 becomes 0xC1. Every third
            // line is made this way, and as every second one starts with SHOW, both kinds of line
            // get such bytes.
            line.push_back(static_cast<char>(i % 3 == 0 ? 0x80 | (b & 0x7F) : b));
        }
        ASSERT_EQ(textToScriptLine(scriptLineToText(line)), line) << i;
    }
}

TEST(ScriptText, CommandWordsReadInTheCodePage) {
    EXPECT_EQ(scriptLineToText("DOCKS UNVER\xC4NDERT"), u"DOCKS UNVERÄNDERT");
    EXPECT_EQ(textToScriptLine(u"DOCKS UNVERÄNDERT"), "DOCKS UNVER\xC4NDERT");
    // The literal is split because a hex escape takes in every hex digit after it, and the "e"
    // would become part of \xDF.
    EXPECT_EQ(scriptLineToText("# Gr\xFC\xDF"
                               "e \x80"),
              u"# Grüße €");
    EXPECT_EQ(scriptLineToText("x\x81y"), u"x\u0081y");
}

TEST(ScriptText, NamesReadAsUtf8) {
    EXPECT_EQ(scriptLineToText("SHOW /home/jörg/Äpfel.jpg"), u"SHOW /home/jörg/Äpfel.jpg");
    EXPECT_EQ(textToScriptLine(u"SHOW /home/jörg/Äpfel.jpg"), "SHOW /home/jörg/Äpfel.jpg");
    // "Á" holds 0x81, a byte the code page leaves free.
    EXPECT_EQ(scriptLineToText("SHOW /\xC3\x81.jpg"), u"SHOW /Á.jpg");
    EXPECT_EQ(scriptLineToText("SHOW /😀.png"), u"SHOW /😀.png");
    EXPECT_EQ(textToScriptLine(u"SHOW /😀.png"), "SHOW /😀.png");
}

// An escape is the lone surrogate 0xDC00 plus the byte: 0xC4 becomes U+DCC4 and 0x0D becomes
// U+DC0D. The paragraph separator is valid UTF-8 but still turns into three escapes, one for each
// byte.
TEST(ScriptText, BytesWithoutACharacterOfTheirOwnBecomeEscapes) {
    // A name written on the old platform, a lone CR, a paragraph separator.
    EXPECT_EQ(scriptLineToText("SHOW C:\\\xC4.BMP"), u"SHOW C:\\\xDCC4.BMP");
    EXPECT_EQ(scriptLineToText("WARTE 1\r"), u"WARTE 1\xDC0D");
    EXPECT_EQ(scriptLineToText("SHOW /a\xE2\x80\xA9"), u"SHOW /a\xDCE2\xDC80\xDCA9");
}

TEST(ScriptText, TypedCharactersTheCodePageLacksAreKeptInUtf8) {
    // "ó" has a place in the code page and stays the single byte 0xF3, while "Ł" and "ź" take two
    // UTF-8 bytes each, so one line can mix both encodings.
    EXPECT_EQ(textToScriptLine(u"# Łódź"), "# \xC5\x81\xF3"
                                           "d\xC5\xBA");
    // A lone high surrogate has no UTF-8 form and is not one of the byte escapes, so it becomes
    // U+FFFD, the bytes EF BF BD.
    const std::u16string lone{u'a', char16_t(0xD800), u'b'};
    EXPECT_EQ(textToScriptLine(lone), "a\xEF\xBF\xBD"
                                      "b");
}

} // namespace
} // namespace bildax::slideshow
