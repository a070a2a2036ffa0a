// The tips file's lines and the rule that picks the first tip shown.
#include "common/tips_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace bildax {
namespace {

using Tips = std::vector<std::string>;

TEST(TipsFile, LinesEndAtEveryKindOfLineEnd) {
    struct Case {
        const char* text;
        Tips tips;
    };
    // CR LF is one line end, a lone CR or LF is one too, and a line end at the very end of the
    // text opens no further tip. The byte order mark is dropped; its literal is split because the
    // E of "Erster" would be read as another hex digit.
    const Case cases[] = {
        {"eins\r\nzwei\rdrei\nvier", {"eins", "zwei", "drei", "vier"}},
        {"eins\r\n", {"eins"}},
        {"eins\n\nzwei\r\n\r\n", {"eins", "", "zwei", ""}},
        {"\r\r", {"", ""}},
        {"\xEF\xBB\xBF"
         "Erster Tip\n",
         {"Erster Tip"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitTips(c.text), c.tips) << c.text;
    }
}

TEST(TipsFile, LongLinesAreCutAfter255Characters) {
    const std::string ascii(300, 'x');
    EXPECT_EQ(splitTips(ascii + "\nkurz"), (Tips{std::string(255, 'x'), "kurz"}));
    // "ä" takes two bytes: 255 of them are 510 bytes, none split.
    std::string umlauts;
    for (int i = 0; i < 300; ++i) {
        umlauts += "ä";
    }
    // The 300 letters take 600 bytes. Counting characters instead of bytes puts the cut after 510,
    // between two letters.
    const Tips cut = splitTips(umlauts);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].size(), 510u);
    EXPECT_EQ(cut[0], umlauts.substr(0, 510));
}

TEST(TipsFile, AFileOfTheOlderCodePageIsReadAsWindows1252) {
    // Written by the older program: Windows-1252, not UTF-8.
    EXPECT_EQ(splitTips("Dr\xFC"
                        "cken Sie F2 f\xFC"
                        "r \x84\xD6"
                        "ffnen\x93\x85\r\nGr\xF6\xDF"
                        "e in \x80\r\n"),
              (Tips{"Drücken Sie F2 für „Öffnen“…", "Größe in €"}));
    // The cut counts characters: 255 of them, each of two or three bytes in
    // UTF-8, also those whose code page byte looks like a UTF-8 continuation.
    const Tips cut = splitTips(std::string(300, '\x80') + "\n" + std::string(300, '\xE4'));
    std::string euros;
    std::string umlauts;
    for (std::size_t i = 0; i < kMaxTipLength; ++i) {
        euros += "€";
        umlauts += "ä";
    }
    EXPECT_EQ(cut, (Tips{euros, umlauts}));
    // A UTF-8 file stays UTF-8, a byte order mark and all.
    EXPECT_EQ(splitTips("\xEF\xBB\xBF"
                        "F\xC3\xBCr \xE2\x82\xAC\n"),
              (Tips{"Für €"}));
}

TEST(TipsFile, AMissingOrUnreadableFileGivesNothing) {
    const test::TempDir dir;
    EXPECT_EQ(tipsFile(dir.path()), dir / "tricklst.trx");
    EXPECT_FALSE(readTips(dir / "tricklst.trx"));
    EXPECT_FALSE(readTips(dir.path())); // a folder
    test::writeFile(dir / "tricklst.trx", "");
    EXPECT_EQ(readTips(dir / "tricklst.trx"), Tips{});
    test::writeFile(dir / "tricklst.trx", "a\r\nb\r\n");
    EXPECT_EQ(readTips(dir / "tricklst.trx"), (Tips{"a", "b"}));
    test::writeFile(dir / "tricklst.trx", "\xC4rger\r\n");
    EXPECT_EQ(readTips(dir / "tricklst.trx"), (Tips{"Ärger"}));
}

// Every draw the rule may make, each of them once.
std::set<int> everyChoice(int tipNummer, int last, int count) {
    std::set<int> seen;
    for (int draw = 0; draw < 20; ++draw) {
        int bound = -1;
        // This function stands in for the random generator. Taking draw modulo the bound reaches
        // each value below the bound, provided the bound is not above 20. The variable stays at -1
        // when the rule picks a tip without drawing.
        const int tip = chooseTip(tipNummer, last, count, [&](int b) {
            bound = b;
            return draw % b;
        });
        EXPECT_TRUE(bound == -1 || bound >= 1);
        seen.insert(tip);
    }
    return seen;
}

TEST(TipsFile, TheFirstTipFollowsTheRandomRule) {
    struct Case {
        const char* what;
        int tipNummer;
        int last;
        int count;
        std::set<int> shown;
    };
    // The last shown tip and the final tip of the file are both left out of the draw. With last 0
    // and ten tips, 0 and 9 drop out and 1 to 8 remain; with three tips only 1 is left. Where
    // nothing would remain, as with two tips and last 0, tip 0 is shown.
    const Case cases[] = {
        {"first showing after a start, last tip 4: tip 0", 0, 4, 10, {0}},
        {"first showing, last 0: any of 1 to 8", 0, 0, 10, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"a later showing: anything but the tip of the last close and the last tip",
         3,
         3,
         5,
         {0, 1, 2}},
        {"the file's last tip is never drawn", 9, 9, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"one tip", 0, 0, 1, {0}},
        {"two tips", 0, 0, 2, {0}},
        {"two tips, last 1", 1, 1, 2, {0}},
        {"three tips", 0, 0, 3, {1}},
        {"no tips: the index stays", 4, 4, 0, {4}},
        {"an index beyond a shorter file is drawn anew", 7, 2, 4, {0, 1}},
        {"a negative last", -3, -3, 4, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        // Comparing whole sets catches a tip that is wrongly drawn as well as one that is never
        // reached.
        EXPECT_EQ(everyChoice(c.tipNummer, c.last, c.count), c.shown) << c.what;
    }
}

} // namespace
} // namespace bildax
