/*
 * Probes small files in a temporary folder for their size, their JPEG signature and the file name
 * carried by uuencoded text. Each test builds its own folder, so equal file names in different
 * tests do not meet. The signature and name tests run tables of cases through one function, and
 * the failing input is part of those tables: missing, empty and misleading files must give an
 * ordinary result, not an error.
 */
#include "common/file_probes.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace bildax;
using bildax::test::TempDir;
using bildax::test::writeFile;

namespace {

TEST(FileProbes, FileSize) {
    TempDir dir;
    writeFile(dir / "a.bmp", "12345");
    writeFile(dir / "leer.bmp", "");
    EXPECT_EQ(get_filesize(dir / "a.bmp"), 5);
    EXPECT_EQ(get_filesize(dir / "leer.bmp"), 0);
    EXPECT_EQ(get_filesize(dir / "fehlt.bmp"), 0);
    EXPECT_EQ(get_filesize(dir.path()), 0); // a folder is no picture file
    // Opening a pipe for reading normally waits for a writer, and none exists here, so a probe
    // that simply opened the path would hang the test.
    ASSERT_EQ(::mkfifo((dir / "pipe.bmp").c_str(), 0600), 0);
    EXPECT_EQ(get_filesize(dir / "pipe.bmp"), 0); // and does not block
}

TEST(FileProbes, JpegSignature) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        bool create; // false: the file does not exist
        int result;
    };
    // All three bytes FF D8 FF are needed; two are too few. The name is tested first, in either
    // case: "teil.jp" and "punkt." still count as JPEG names, while "lang.jpeg" does not, and
    // "bild.gif" is refused despite its matching bytes.
    const Case cases[] = {
        {"ok.jpg", "\xFF\xD8\xFF", true, kJpegSignature},
        {"ok4.JPG", "\xFF\xD8\xFF\xE0rest", true, kJpegSignature},
        {"zwei.jpg", "\xFF\xD8", true, kJpegWithoutSignature},
        {"leer.jpg", "", true, kJpegWithoutSignature},
        {"fehlt.jpg", "", false, kJpegWithoutSignature},
        {"anders.jpg", "GIF89a", true, kJpegWithoutSignature},
        {"teil.jp", "GIF89a", true, kJpegWithoutSignature},
        {"punkt.", "x", true, kJpegWithoutSignature},
        {"lang.jpeg", "GIF89a", true, kNoJpegName},
        {"bild.gif", "\xFF\xD8\xFF", true, kNoJpegName},
        {"ohne", "x", true, kNoJpegName},
    };
    for (const auto& c : cases) {
        if (c.create) {
            writeFile(dir / c.name, c.bytes);
        }
        EXPECT_EQ(test_for_jpg(dir / c.name), c.result) << c.name;
    }
    // The name decides whether it is probed, `contents` gives the bytes.
    EXPECT_EQ(test_for_jpg(dir / "x.jpg", dir / "ok.jpg"), kJpegSignature);
    EXPECT_EQ(test_for_jpg(dir / "x.jpg", dir / "anders.jpg"), kJpegWithoutSignature);
    EXPECT_EQ(test_for_jpg(dir / "x.gif", dir / "anders.jpg"), kNoJpegName);
}

TEST(FileProbes, UueBeginLine) {
    TempDir dir;
    struct Case {
        std::string text;
        std::string name;
    };
    const std::string longName(250, 'n');
    // The name is the third field, split at single spaces, of the first line starting with
    // lower-case "begin ", or of the last line if there is none. So "begin  644 doppelt.gif" has
    // an empty second field and yields "644". Folders before the last slash or backslash are
    // dropped, and only a carriage return at the line's end is removed.
    const Case cases[] = {
        {"begin 644 bild.gif\nM86)C\n`\nend\n", "bild.gif"},
        {"Subject: Bild\r\n\r\nbegin 644 x.gif\r\nM86)C\r\nend\r\n", "x.gif"},
        {"From: a\nBegin 600 falsch.gif\nbegin 600 recht.gif\n", "recht.gif"},
        {" begin 644 nicht.gif\nletzte zeile x.gif\n", "x.gif"},
        {"eins zwei drei\nvier fuenf sechs", "sechs"},
        {"a b c\n", "c"},
        {"", ""},
        {"begin 644\n", ""},
        {"begin 644 ../../etc/passwd\n", "passwd"},
        {"begin 644 /tmp/x.gif\n", "x.gif"},
        {"begin 644 C:\\BILDER\\A.GIF\n", "A.GIF"},
        {"begin 644 ..\n", ""},
        {"begin 644 " + longName + ".gif\n", longName + ".gif"},
        {"begin  644 doppelt.gif\n", "644"},
        {"begin 644 a\rb.gif\r\n", "a\rb.gif"},
        // The whole line counts, however long; a name no file system takes
        // names nothing.
        {"begin 644 " + std::string(9982, '/') + "lang.gif\n", "lang.gif"},
        {"begin 644 " + std::string(UueBeginScan::kNameKeep, 'n') + "\n",
         std::string(UueBeginScan::kNameKeep, 'n')},
        {"begin 644 " + std::string(UueBeginScan::kNameKeep + 1, 'n') + "/k.gif\n", "k.gif"},
        {"begin 644 " + std::string(UueBeginScan::kNameKeep + 1, 'n') + "\n", ""},
    };
    for (const auto& [text, name] : cases) {
        writeFile(dir / "t.uue", text);
        EXPECT_EQ(hole_uue_name(dir / "t.uue"), name) << text;
    }
    // A missing file gives the same empty name as an empty one.
    EXPECT_EQ(hole_uue_name(dir / "fehlt.uue"), "");
}

TEST(FileProbes, UueVeryLongLineIsReadInBoundedMemory) {
    TempDir dir;
    // The first line is 1 << 20, or 1,048,576, characters without a space; the begin line after it
    // must still be found.
    writeFile(dir / "t.uue", std::string(1 << 20, 'x') + "\nbegin 644 b.gif\n");
    EXPECT_EQ(hole_uue_name(dir / "t.uue"), "b.gif");
}

} // namespace
