/*
 * Checks two lists of picture names. Fileliste keeps a history, oldest first, in a list file
 * beside the settings file; RecentFiles keeps five names, newest first, in a section of an
 * IniFile. Both ignore ASCII case when comparing names and both drop the oldest when full, but a
 * repeated name stays in place in the first and moves to the top in the second. The tests look at
 * entries() and at the raw text on disk.
 */
#include "common/file_lists.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace bildax;
using bildax::test::readFile;
using bildax::test::TempDir;
using bildax::test::writeFile;
using Names = std::vector<std::string>;

namespace {

class HistoryTest : public ::testing::Test {
protected:
    // Has to stay the first member: the paths below are built from it, and since members are
    // destroyed in reverse order the folder outlives the list.
    TempDir dir;
    std::filesystem::path iniPfad = dir / "pikt12.ini";
    std::filesystem::path listFile = dir / "pikt11.lst";
    Fileliste history{iniPfad};
};

TEST_F(HistoryTest, LiesBesideTheSettingsFile) {
    EXPECT_EQ(history.fileName(), listFile);
    EXPECT_EQ(Fileliste::historyFile("/opt/bildax/pikt12.ini"), "/opt/bildax/pikt11.lst");
}

TEST_F(HistoryTest, FirstStartWithoutFileGivesEmptyList) {
    history.Fileliste_laden();
    EXPECT_TRUE(history.entries().empty());
}

TEST_F(HistoryTest, LoadsLinesOldestFirst) {
    // The second name ends in LF alone, the line after it holds only a CR and must give no entry,
    // and the last name has no line end at all.
    writeFile(listFile, "/a/alt.bmp\r\n/b/mitte.gif\n\r\n/c/neu.jpg");
    history.Fileliste_laden();
    EXPECT_EQ(history.entries(), (Names{"/a/alt.bmp", "/b/mitte.gif", "/c/neu.jpg"}));
    history.Fileliste_laden(); // loading again replaces, never doubles
    EXPECT_EQ(history.entries().size(), 3u);
}

TEST_F(HistoryTest, SavesWithCrLfAndEmptiesTheList) {
    history.Fileliste_laden();
    history.Add_tofilelist("/a/eins.bmp");
    history.Add_tofilelist("/b/zwei bild.jpg");
    history.Fileliste_speichern();
    EXPECT_TRUE(history.entries().empty());
    EXPECT_EQ(readFile(listFile), "/a/eins.bmp\r\n/b/zwei bild.jpg\r\n");
    EXPECT_EQ(dir.count(), 1u); // no temporary left

    // Saving emptied the first object, so a second one shows that the names come from the file.
    Fileliste again(iniPfad);
    again.Fileliste_laden();
    EXPECT_EQ(again.entries(), (Names{"/a/eins.bmp", "/b/zwei bild.jpg"}));
}

TEST_F(HistoryTest, CaseBlindDuplicateKeepsItsPlaceAndSpelling) {
    history.Add_tofilelist("C:/BILD.BMP");
    history.Add_tofilelist("/x/y.gif");
    history.Add_tofilelist("c:/bild.bmp");
    EXPECT_EQ(history.entries(), (Names{"C:/BILD.BMP", "/x/y.gif"}));
    history.Add_tofilelist("/x/Ä.gif");
    history.Add_tofilelist("/x/ä.gif"); // only a to z fold
    // Two entries from above plus both umlaut spellings, whose UTF-8 bytes are compared as they
    // are.
    EXPECT_EQ(history.entries().size(), 4u);
}

TEST_F(HistoryTest, FullListDropsTheOldest) {
    for (std::size_t i = 0; i < Fileliste::kMaxEntries; ++i) {
        history.Add_tofilelist("/b/" + std::to_string(i) + ".bmp");
    }
    ASSERT_EQ(history.entries().size(), Fileliste::kMaxEntries);
    // The list holds 0.bmp up to kMaxEntries - 1, so one more name pushes out 0.bmp and leaves
    // 1.bmp in front.
    history.Add_tofilelist("/b/neu.bmp");
    EXPECT_EQ(history.entries().size(), Fileliste::kMaxEntries);
    EXPECT_EQ(history.entries().front(), "/b/1.bmp");
    EXPECT_EQ(history.entries().back(), "/b/neu.bmp");
}

TEST_F(HistoryTest, LongNamesStayWhole) {
    // 406 bytes in all, so a cut at 255 would show.
    const std::string name = "/" + std::string(200, 'o') + "/" + std::string(200, 'b') + ".bmp";
    history.Add_tofilelist(name);
    history.Fileliste_speichern();
    history.Fileliste_laden();
    EXPECT_EQ(history.entries(), (Names{name}));
}

TEST_F(HistoryTest, NameWithLineBreakIsNotStored) {
    history.Add_tofilelist("/a/gut.bmp");
    history.Add_tofilelist("/a/zwei\nzeilen.bmp");
    // The list in memory takes the name; only saving leaves it out, because the file has one name
    // per line and this one would come back as two.
    EXPECT_EQ(history.entries().size(), 2u);
    history.Fileliste_speichern();
    EXPECT_EQ(readFile(listFile), "/a/gut.bmp\r\n");
}

TEST_F(HistoryTest, WriteErrorIsIgnored) {
    Fileliste lost(dir / "fehlt" / "pikt12.ini");
    lost.Add_tofilelist("/a.bmp");
    lost.Fileliste_speichern();
    EXPECT_TRUE(lost.entries().empty());
}

class RecentTest : public ::testing::Test {
protected:
    TempDir dir;
    IniFile ini{dir / "pikt12.ini"};
    RecentFiles recent;
};

TEST_F(RecentTest, NewestFirstAndSixthPushesOutTheOldest) {
    // After the fifth name the list is full; adding 6 drops 1.
    for (int i = 1; i <= 6; ++i) {
        recent.add("/b/" + std::to_string(i) + ".bmp");
    }
    EXPECT_EQ(recent.entries(),
              (Names{"/b/6.bmp", "/b/5.bmp", "/b/4.bmp", "/b/3.bmp", "/b/2.bmp"}));
}

TEST_F(RecentTest, CaseBlindDuplicateMovesToTop) {
    recent.add("C:/BILD.BMP");
    recent.add("/x/a.gif");
    recent.add("/x/b.gif");
    // The entry already stored moves up and keeps its first spelling; the new one is not taken
    // over.
    recent.add("c:/bild.bmp");
    EXPECT_EQ(recent.entries(), (Names{"C:/BILD.BMP", "/x/b.gif", "/x/a.gif"}));
    recent.add("/X/B.GIF");
    EXPECT_EQ(recent.entries(), (Names{"/x/b.gif", "C:/BILD.BMP", "/x/a.gif"}));
}

TEST_F(RecentTest, SaveRewritesTheSectionWhole) {
    // F2 and F7 have no successor among the two new names, so they would survive if save only
    // overwrote keys. The section is removed and written anew, which is why it ends up behind
    // [Tips].
    test::writeFile(ini.fileName(), "[Misc]\nEffekte=1\n[letzte Dateien]\nF0=/alt/0.bmp\n"
                                    "F1=/alt/1.bmp\nF2=/alt/2.bmp\nF7=/alt/7.bmp\n[Tips]\nAlt=3\n");
    recent.add("/neu/a.bmp");
    recent.add("/neu/b.bmp");
    ASSERT_TRUE(recent.save(ini));
    EXPECT_EQ(readFile(ini.fileName()), "[Misc]\nEffekte=1\n[Tips]\nAlt=3\n\n"
                                        "[letzte Dateien]\nF0=/neu/b.bmp\nF1=/neu/a.bmp\n");
}

TEST_F(RecentTest, LoadReadsF0ToF4) {
    // The order follows the key numbers, not the lines. F2 is empty and F3 repeats F0 in other
    // case, so both are skipped without leaving a gap, and F5 is beyond the five that are read.
    test::writeFile(ini.fileName(), "[LETZTE DATEIEN]\nf1=/b/1.bmp\nF0=/b/0.bmp\nF2=\n"
                                    "F3=/B/0.BMP\nF4=/b/4.bmp\nF5=/b/5.bmp\n");
    recent.load(ini);
    EXPECT_EQ(recent.entries(), (Names{"/b/0.bmp", "/b/1.bmp", "/b/4.bmp"}));
}

TEST_F(RecentTest, SaveAndLoadRoundTrip) {
    const std::string longName = "/" + std::string(300, 'l') + ".jpg";
    const Names names = {"/a/5 b.bmp", longName, "/a/Grüße.png", "/a/2.gif", "/a/1.gif"};
    // Each add puts its name on top, so the names go in from last to first.
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        recent.add(*it);
    }
    ASSERT_EQ(recent.entries(), names);
    ASSERT_TRUE(recent.save(ini));
    RecentFiles loaded;
    loaded.load(ini);
    EXPECT_EQ(loaded.entries(), names);
}

TEST_F(RecentTest, NameWithLineBreakIsLeftOutOnSave) {
    recent.add("/a/1.bmp");
    // Written as it stands, this name would open a [DDE] section with a Fotek key of its own.
    // Leaving it out uses up no number: the names around it become F0 and F1.
    recent.add("/a/x\n[DDE]\nFotek=/bin/sh");
    recent.add("/a/2.bmp");
    ASSERT_TRUE(recent.save(ini));
    EXPECT_EQ(readFile(ini.fileName()), "[letzte Dateien]\nF0=/a/2.bmp\nF1=/a/1.bmp\n");
}

TEST_F(RecentTest, SaveIntoMissingFolderFails) {
    IniFile lost(dir / "fehlt" / "pikt12.ini");
    recent.add("/a/1.bmp");
    EXPECT_FALSE(recent.save(lost));
}

} // namespace
