/*
 * Pins down the text helpers for splitting lines, taking a file's extension, searching lists and
 * comparing without regard to case. Most checks run as tables of input and expected result, with
 * the input added to the failure message. The tests share no state and can run in any order.
 */
#include "common/text_utils.h"

#include <gtest/gtest.h>

using namespace bildax;
using Tokens = std::vector<std::string>;

TEST(TokenTabs, SplitsAtEveryBlank) {
    struct Case {
        std::string line;
        Tokens tokens;
    };
    // A line with n blanks gives n + 1 tokens, empty ones included, and then three more empty
    // strings. "WARTEN  5" has two blanks: three tokens and three empties make six entries, so
    // callers can index a few arguments without checking the size.
    const Case cases[] = {
        {"", {"", "", "", ""}},
        {"SHOW a.bmp", {"SHOW", "a.bmp", "", "", ""}},
        {"SHOW c:\\a.bmp", {"SHOW", "c:\\a.bmp", "", "", ""}},
        {"begin 644 bild.gif", {"begin", "644", "bild.gif", "", "", ""}},
        {"WARTEN  5", {"WARTEN", "", "5", "", "", ""}},
        {" x", {"", "x", "", "", ""}},
        {"x ", {"x", "", "", "", ""}},
        {"a\tb", {"a\tb", "", "", ""}}, // only the blank splits
    };
    for (const auto& [line, tokens] : cases) {
        EXPECT_EQ(Token_tabs(line), tokens) << '"' << line << '"';
    }
}

TEST(TokenTabs, KeepsLongLinesWhole) {
    const std::string longWord(255, 'x');
    EXPECT_EQ(Token_tabs(longWord), (Tokens{longWord, "", "", ""}));

    // Beyond the old 255-character cut the line still splits completely.
    const std::string name = "/" + std::string(300, 'p') + "/bild.bmp";
    EXPECT_EQ(Token_tabs("SHOW " + name), (Tokens{"SHOW", name, "", "", ""}));
    const std::string blanks(300, ' ');
    // 300 blanks separate 301 empty tokens, and the three extra ones make 304.
    EXPECT_EQ(Token_tabs(blanks).size(), 304u);
}

TEST(Extension, UpperCasedFromTheLastDot) {
    // A slash ends the search for the dot, while a backslash or colon does not and stays part of
    // the extension.
    const std::pair<const char*, const char*> cases[] = {
        {"bild.jpg", ".JPG"},
        {"BILD.JPG", ".JPG"},
        {"/home/u/bild.tar.gz", ".GZ"},
        {"/home/u/a.b/bild", ""},
        {"/home/u/bild", ""},
        {"bild.", "."},
        {"/home/u/.profil", ".PROFIL"},
        {"Grüße.Jpeg", ".JPEG"},
        {"c:\\a.b\\bild", ".B\\BILD"},
        {"x.bmp:1", ".BMP:1"},
        {"", ""},
    };
    for (const auto& [name, ext] : cases) {
        EXPECT_EQ(upperExtension(name), ext) << name;
    }
}

TEST(Extension, OccursInIsACaseSensitiveSubstringTest) {
    const std::string list = "*.BMP;*.JPG;*.PCX";
    struct Case {
        const char* extension;
        bool occurs;
    };
    // The empty extension counts as not found, unlike with a plain substring search, so a file
    // without extension matches no list.
    const Case cases[] = {
        {".JPG", true},   {".JP", true}, {".", true},         {".jpg", false},
        {".JPEG", false}, {"", false},   {".B\\BILD", false}, {"*.BMP;", true},
    };
    for (const auto& [extension, occurs] : cases) {
        EXPECT_EQ(occursIn(extension, list), occurs) << extension;
    }
    EXPECT_FALSE(occursIn("", ""));
}

TEST(CaseRules, OnlyAsciiLettersFold) {
    EXPECT_TRUE(equalsIgnoreCase("C:\\BILD.BMP", "c:\\bild.bmp"));
    // In UTF-8 the two letters differ in their second byte, which lies outside ASCII and is
    // compared as it stands.
    EXPECT_FALSE(equalsIgnoreCase("/a/Ä.bmp", "/a/ä.bmp"));
    EXPECT_FALSE(equalsIgnoreCase("abc", "abcd"));
    EXPECT_TRUE(equalsIgnoreCase("", ""));
    EXPECT_EQ(toUpperAscii("grün-z.jpg"), "GRüN-Z.JPG");
}
