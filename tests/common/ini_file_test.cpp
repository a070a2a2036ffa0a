/*
 * Checks an INI reader and writer that works on the text of the file. Reads find section and key
 * without regard to ASCII case and fall back to the caller's default; writes replace or add what
 * they are given and leave comments, line ends and unknown keys alone. The tests set the raw text,
 * call the object, then compare a value or the whole text. The same object is used while the file
 * changes underneath it, so reads must see the file as it stands now.
 */
#include "common/ini_file.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using bildax::IniFile;
using bildax::test::readFile;
using bildax::test::TempDir;
using bildax::test::writeFile;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    // Declared first because the path is made from it; the settings file itself does not exist
    // until a test writes it.
    TempDir dir;
    std::filesystem::path file = dir / "pikt12.ini";
    IniFile ini{file};
};

TEST_F(IniFileTest, MissingFileGivesDefaults) {
    EXPECT_EQ(ini.ReadString("DDE", "Fotek", "none"), "none");
    EXPECT_EQ(ini.ReadInteger("Slideshow", "Warten", 1), 1);
    EXPECT_TRUE(ini.ReadBool("Import", "Nogauge", true));
    EXPECT_FALSE(ini.ReadBool("Druck", "Seitengroesse", false));
    EXPECT_FALSE(ini.SectionExists("DDE"));
    EXPECT_FALSE(ini.ValueExists("DDE", "Fotek"));
    EXPECT_TRUE(ini.ReadSection("DDE").empty());
}

TEST_F(IniFileTest, SectionsAndKeysIgnoreCase) {
    writeFile(file, "[dde]\nFOTEK=/opt/fotek\n[Letzte DATEIEN]\nf0=/a/b.bmp\n");
    EXPECT_EQ(ini.ReadString("DDE", "Fotek", ""), "/opt/fotek");
    EXPECT_EQ(ini.ReadString("Dde", "fotek", ""), "/opt/fotek");
    EXPECT_EQ(ini.ReadString("letzte Dateien", "F0", ""), "/a/b.bmp");
    EXPECT_TRUE(ini.SectionExists("LETZTE dateien"));
    EXPECT_TRUE(ini.ValueExists("dde", "fotek"));
    // Case-blindness covers ASCII letters only: the blank in the name counts.
    EXPECT_FALSE(ini.SectionExists("letzteDateien"));
}

TEST_F(IniFileTest, IntegerValues) {
    struct Case {
        const char* stored;
        std::int32_t expected;
    };
    // Decimal numbers must fit a signed 32-bit integer, while hex gives the 32-bit pattern, so
    // 0xffffffff is -1. Hex takes no sign. The lowest value is written as -2147483647 - 1 because
    // 2147483648 alone does not fit an int.
    const Case cases[] = {
        {"42", 42},
        {"-7", -7},
        {"+5", 5},
        {"  12  ", 12},
        {"0x00FF8000", 0x00FF8000},
        {"0XFF", 255},
        {"0xffffffff", -1},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        // Not a number, or beyond 32 bits: the default (99).
        {"", 99},
        {"abc", 99},
        {"12abc", 99},
        {"1.5", 99},
        {"0x", 99},
        {"0xG1", 99},
        {"-0x10", 99},
        {"2147483648", 99},
        {"-2147483649", 99},
        {"0x100000000", 99},
        {"- 1", 99},
    };
    for (const auto& [stored, expected] : cases) {
        writeFile(file, std::string("[Misc]\nWert=") + stored + "\n");
        EXPECT_EQ(ini.ReadInteger("Misc", "Wert", 99), expected) << '"' << stored << '"';
    }
}

TEST_F(IniFileTest, HexColourReadsAsItsDecimalForm) {
    // 0x80 * 65536 + 0x40 * 256 + 0x20 = 8388608 + 16384 + 32 = 8405024.
    writeFile(file, "[Farben]\nDockbar=0x00804020\n[Drehen]\nFarbe=8405024\n");
    EXPECT_EQ(ini.ReadInteger("Farben", "Dockbar", 0), ini.ReadInteger("Drehen", "Farbe", 0));
}

TEST_F(IniFileTest, BooleansReadAsIntegers) {
    // Numbers other than 0, such as 7 and -1, read as true. The last key is asked with both
    // defaults to show that the answer is the default's and not a fixed one.
    writeFile(file, "[S]\na=1\nb=0\nc=7\nd=-1\ne=yes\n");
    EXPECT_TRUE(ini.ReadBool("S", "a", false));
    EXPECT_FALSE(ini.ReadBool("S", "b", true));
    EXPECT_TRUE(ini.ReadBool("S", "c", false));
    EXPECT_TRUE(ini.ReadBool("S", "d", false));
    EXPECT_TRUE(ini.ReadBool("S", "e", true)); // no number: the default
    EXPECT_FALSE(ini.ReadBool("S", "e", false));
}

TEST_F(IniFileTest, StringsTrimmedAndKeptOtherwise) {
    // The line is split at its first equals sign, so later ones belong to the value, as does the
    // semicolon. Blanks around key and value go.
    writeFile(file, "[S]\n  Pfad = /a b/c = d ; no comment  \nLeer=\n");
    EXPECT_EQ(ini.ReadString("S", "pfad", "x"), "/a b/c = d ; no comment");
    // An empty value is still a value: it gives an empty string and not the default.
    EXPECT_EQ(ini.ReadString("S", "Leer", "x"), "");
    EXPECT_TRUE(ini.ValueExists("S", "Leer"));
}

TEST_F(IniFileTest, CrLfAndLfReadAlike) {
    writeFile(file, "[A]\r\nx=1\r\n[B]\ny=2\n");
    EXPECT_EQ(ini.ReadInteger("A", "x", 0), 1);
    EXPECT_EQ(ini.ReadInteger("B", "y", 0), 2);
    EXPECT_EQ(ini.ReadString("A", "x", ""), "1");
}

TEST_F(IniFileTest, MixedLineEndsReadTheSameBeforeAndAfterAWrite) {
    // The first line decides the line ends a write uses; a value must not
    // change because its own line ended otherwise.
    writeFile(file, "[Misc]\nEffekte=x\r\r\nDither=1\r\n");
    EXPECT_EQ(ini.ReadString("Misc", "Effekte", ""), "x");
    ASSERT_TRUE(ini.WriteString("DDE", "a", "b"));
    EXPECT_EQ(ini.ReadString("Misc", "Effekte", ""), "x");
    EXPECT_EQ(ini.ReadInteger("Misc", "Dither", 0), 1);
}

TEST_F(IniFileTest, CommentsAndLinesOutsideSectionsAreNoKeys) {
    // Nothing here is a key: one line stands before the first section, two are comments, one has
    // no equals sign and one has no name before it.
    writeFile(file, "top=1\n; [A]\n[A]\n;x=5\n#x=6\nx\n=3\n");
    EXPECT_FALSE(ini.ValueExists("A", "x"));
    EXPECT_FALSE(ini.ValueExists("", "top"));
    EXPECT_TRUE(ini.ReadSection("A").empty());
}

TEST_F(IniFileTest, ReadSectionListsKeysInFileOrder) {
    // f1 repeats F1 in other case, so it is listed once, in the spelling that came first.
    writeFile(file, "[letzte Dateien]\nF1=b\nF0=a\n; note\nf1=dup\n[X]\nF9=z\n");
    EXPECT_EQ(ini.ReadSection("Letzte Dateien"), (std::vector<std::string>{"F1", "F0"}));
    EXPECT_EQ(ini.ReadString("letzte Dateien", "F1", ""), "b"); // first one wins
}

TEST_F(IniFileTest, WriteCreatesTheFile) {
    EXPECT_TRUE(ini.WriteString("DDE", "suchen", "abc"));
    EXPECT_TRUE(ini.WriteInteger("Misc", "Effekte", -3));
    EXPECT_TRUE(ini.WriteBool("Import", "Nogauge", false));
    EXPECT_TRUE(ini.WriteBool("JPEG", "Dither", true));
    // A blank line is put before each new section except at the start of the file, and booleans
    // are stored as 1 and 0.
    EXPECT_EQ(readFile(file), "[DDE]\nsuchen=abc\n\n[Misc]\nEffekte=-3\n\n[Import]\nNogauge=0\n"
                              "\n[JPEG]\nDither=1\n");
    EXPECT_EQ(ini.ReadString("dde", "Suchen", ""), "abc");
    EXPECT_EQ(ini.ReadInteger("misc", "effekte", 0), -3);
    EXPECT_FALSE(ini.ReadBool("Import", "Nogauge", true));
}

TEST_F(IniFileTest, WriteChangesOnlyItsLine) {
    // FOTEK has its own spelling and blanks around the equals sign; a write must replace only what
    // follows them, and keep CRLF.
    const std::string before = "; BILDAX settings\r\n"
                               "[DDE]\r\n"
                               "FOTEK = /opt/fotek\r\n"
                               "Unbekannt=bleibt\r\n"
                               "\r\n"
                               "; comment of Misc\r\n"
                               "[Misc]\r\n"
                               "Effekte=0\r\n";
    writeFile(file, before);
    EXPECT_TRUE(ini.WriteString("dde", "Fotek", "/usr/bin/fotek"));
    EXPECT_TRUE(ini.WriteInteger("MISC", "effekte", 1));
    EXPECT_EQ(readFile(file), "; BILDAX settings\r\n"
                              "[DDE]\r\n"
                              "FOTEK = /usr/bin/fotek\r\n"
                              "Unbekannt=bleibt\r\n"
                              "\r\n"
                              "; comment of Misc\r\n"
                              "[Misc]\r\n"
                              "Effekte=1\r\n");
}

TEST_F(IniFileTest, NewKeyGoesAfterTheLastKeyOfItsSection) {
    writeFile(file, "[A]\nx=1\n\n; about B\n[B]\ny=2\n");
    // The new key goes directly below x=1. Put at the end of the section's lines it would land
    // behind the comment that belongs to [B].
    EXPECT_TRUE(ini.WriteString("a", "z", "3"));
    EXPECT_TRUE(ini.WriteString("B", "w", "4"));
    EXPECT_TRUE(ini.WriteString("Neu Sektion", "k", "5"));
    EXPECT_EQ(readFile(file), "[A]\nx=1\nz=3\n\n; about B\n[B]\ny=2\nw=4\n\n[Neu Sektion]\nk=5\n");
}

TEST_F(IniFileTest, ByteOrderMarkAndMissingLastLineEnd) {
    // The mark must be skipped when reading, or [A] would not start its line, yet kept when
    // writing. The last line needs a line end before y is added, or the result would be x=1y=2.
    writeFile(file, "\xEF\xBB\xBF[A]\nx=1");
    EXPECT_EQ(ini.ReadInteger("A", "x", 0), 1);
    EXPECT_TRUE(ini.WriteInteger("A", "y", 2));
    EXPECT_EQ(readFile(file), "\xEF\xBB\xBF[A]\nx=1\ny=2\n");
}

TEST_F(IniFileTest, EraseSectionAndDeleteKey) {
    // The section occurs twice in different case, and erasing takes both.
    writeFile(file, "[A]\nx=1\n[letzte Dateien]\nF0=a\nF1=b\n[B]\ny=2\n[LETZTE DATEIEN]\nF2=c\n");
    EXPECT_TRUE(ini.EraseSection("letzte dateien"));
    EXPECT_EQ(readFile(file), "[A]\nx=1\n[B]\ny=2\n");
    // Deleting the only key leaves the empty section's header standing.
    EXPECT_TRUE(ini.DeleteKey("a", "X"));
    EXPECT_EQ(readFile(file), "[A]\n[B]\ny=2\n");
    // Removing what is not there counts as success and leaves the text unchanged.
    EXPECT_TRUE(ini.EraseSection("missing"));
    EXPECT_TRUE(ini.DeleteKey("B", "missing"));
    EXPECT_EQ(readFile(file), "[A]\n[B]\ny=2\n");
}

TEST_F(IniFileTest, WriteIsAtomicAndLeavesNoTemporary) {
    writeFile(file, "[A]\nx=1\n");
    ::chmod(file.c_str(), 0640);
    // Twenty replacements in a row: a temporary left by one of them would raise the count above 1,
    // and a mode lost once would stay lost.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(ini.WriteInteger("A", "x", i));
    }
    EXPECT_EQ(readFile(file), "[A]\nx=19\n");
    EXPECT_EQ(dir.count(), 1u);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u); // the replacement keeps the file's mode
}

TEST_F(IniFileTest, TwoObjectsOnOneFileSeeEachOther) {
    // Neither object may rely on text it read earlier: ini has to find the 4 that other wrote, and
    // other the 5 that replaced it.
    IniFile other(file);
    ASSERT_TRUE(other.WriteString("Tips", "Alt", "4"));
    EXPECT_EQ(ini.ReadInteger("tips", "alt", 0), 4);
    ASSERT_TRUE(ini.WriteString("Tips", "Alt", "5"));
    EXPECT_EQ(other.ReadInteger("Tips", "Alt", 0), 5);
}

TEST_F(IniFileTest, WriteIntoMissingFolderFails) {
    IniFile lost(dir / "no-such-folder" / "pikt12.ini");
    EXPECT_FALSE(lost.WriteString("A", "x", "1"));
    EXPECT_FALSE(lost.WriteInteger("A", "x", 1));
    EXPECT_FALSE(lost.WriteBool("A", "x", true));
    EXPECT_EQ(lost.ReadInteger("A", "x", 9), 9);
}

TEST_F(IniFileTest, UnreadableFileIsNotOverwritten) {
    // Root is not bound by the mode bits, so the read that has to fail below would succeed.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root reads every file";
    }
    writeFile(file, "[A]\nx=1\n");
    ::chmod(file.c_str(), 0200);
    // Mode 0200 allows writing but not reading. Treating the unreadable file as an empty one would
    // replace it with y alone and lose x=1.
    EXPECT_FALSE(ini.WriteString("A", "y", "2"));
    ::chmod(file.c_str(), 0600);
    // Reading back works only because the mode was set to 0600 again just before.
    EXPECT_EQ(readFile(file), "[A]\nx=1\n");
}

TEST_F(IniFileTest, LineBreaksCannotAddKeysOrSections) {
    writeFile(file, "[DDE]\nFotek=/opt/fotek\n");
    const std::string before = readFile(file);
    // Written raw, this value would add a second [DDE] section with another Fotek key. The calls
    // below would likewise read back as something else: ;k is a comment, and k= is cut at its
    // first equals sign.
    EXPECT_FALSE(ini.WriteString("letzte Dateien", "F0", "/x\n[DDE]\nFotek=/bin/sh"));
    EXPECT_FALSE(ini.WriteString("letzte Dateien", "F0", "/x\r[A]"));
    EXPECT_FALSE(ini.WriteString("A]\n[DDE", "F0", "x"));
    EXPECT_FALSE(ini.WriteString("A", "F0=x\nFotek", "y"));
    EXPECT_FALSE(ini.WriteString("A", "", "y"));
    EXPECT_FALSE(ini.WriteString("", "k", "y"));
    EXPECT_FALSE(ini.WriteString("A", ";k", "y"));
    EXPECT_FALSE(ini.WriteString("A", "k=", "y"));
    EXPECT_EQ(readFile(file), before);
}

TEST_F(IniFileTest, ValuesRoundTrip) {
    // Some of these look like a header or a comment, but behind "V=" they are plain text and must
    // come back unchanged.
    const std::string values[] = {
        "", "a=b=c", "[nicht] eine Sektion", "; kein Kommentar", "Grüße/Ä.bmp", "0x10"};
    for (const std::string& value : values) {
        ASSERT_TRUE(ini.WriteString("Werte", "V", value)) << value;
        EXPECT_EQ(ini.ReadString("Werte", "V", "default"), value);
    }
    // The last value written was 0x10, which reads as 16; the single key shows that each write
    // replaced V instead of adding a line.
    EXPECT_EQ(ini.ReadInteger("Werte", "V", 0), 16);
    EXPECT_EQ(ini.ReadSection("Werte").size(), 1u);
}

} // namespace
