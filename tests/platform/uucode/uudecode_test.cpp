// The decoder behind UUDECODE: what it writes, where, and that a failure
// leaves nothing behind.
#include "platform/uucode/uudecode.h"

#include "common/file_probes.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <unistd.h>

using namespace bildax::uucode;
using bildax::test::readFile;
using bildax::test::TempDir;
using bildax::test::writeFile;
namespace fs = std::filesystem;

namespace {

// Takes six bits, 0 to 63, and moves them into printable characters: 18 becomes '2' (50). Zero
// would be a blank, which mailers may cut at line ends, so it is written as a backquote.
std::string encodeChar(unsigned v) {
    return std::string(1, v == 0 ? '`' : static_cast<char>(v + 32));
}

// Classic uuencoding of `data` (45 bytes a line), without the begin line.
std::string uuencodeBody(const std::string& data) {
    std::string text;
    for (std::size_t at = 0; at < data.size(); at += 45) {
        const std::string chunk = data.substr(at, 45);
        // The first character of a line holds its byte count, not its character count: 45 gives
        // 'M', followed by 60 characters.
        text += encodeChar(static_cast<unsigned>(chunk.size()));
        for (std::size_t i = 0; i < chunk.size(); i += 3) {
            // Missing bytes of a last, short group stay zero. The group is still written as four
            // characters, and the count at the start of the line tells the decoder how many bytes
            // are real.
            unsigned char b[3] = {0, 0, 0};
            for (std::size_t k = 0; k < 3 && i + k < chunk.size(); ++k) {
                b[k] = static_cast<unsigned char>(chunk[i + k]);
            }
            // Three bytes become four groups of six bits. "Hi!" is 72, 105, 33: 72 >> 2 is 18,
            // then 0 | 6, then 36 | 0, then 33, which gives "2&DA".
            text += encodeChar(b[0] >> 2);
            text += encodeChar((b[0] & 3) << 4 | b[1] >> 4);
            text += encodeChar((b[1] & 15) << 2 | b[2] >> 6);
            text += encodeChar(b[2] & 63);
        }
        text += "\n";
    }
    // A line with count zero ends the data, then comes "end". The failure cases below cut exactly
    // the last four characters, "end" and its line break.
    return text + "`\nend\n";
}

std::string sampleData() {
    std::string data;
    for (int i = 0; i < 1000; ++i) {
        // Steps of 7 run through all 256 byte values before repeating, so zeros, line breaks and
        // bytes above 127 are all covered. 1000 bytes make 22 full lines and one of 10, whose last
        // group is short.
        data += static_cast<char>(i * 7 % 256);
    }
    return data;
}

std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    // Goes into subfolders and lists folders too, so a stray temporary file or one written in the
    // wrong place shows up.
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        names.push_back(fs::relative(e.path(), folder).string());
    }
    // Directory iteration has no fixed order; the comparisons need one.
    std::sort(names.begin(), names.end());
    return names;
}

// The table also shows how paths are cut: only what follows the last slash or backslash counts,
// and a name that is then empty or ".." is unusable. Names with blanks end at the first one.
TEST(UuDecode, BeginLineNameIsTheThirdBlankSeparatedToken) {
    const std::pair<const char*, const char*> cases[] = {
        {"begin 644 bild.gif", "bild.gif"},
        {"begin 644 bild.gif trailing", "bild.gif"},
        {"begin 644 mein bild.gif", "mein"},
        {"begin  644 bild.gif", "644"}, // two blanks give an empty token
        {"begin 644", ""},
        {"begin", ""},
        {"begin 644 ../../etc/passwd", "passwd"},
        {"begin 644 /tmp/abs.gif", "abs.gif"},
        {"begin 644 C:\\BILDER\\X.GIF", "X.GIF"},
        {"begin 644 ..", ""},
        {"begin 644 sub/", ""},
    };
    // The name onBegin is told; none when the line names no usable file.
    const auto beginLineName = [](const std::string& line) {
        // Each begin line gets an empty but complete body, so the name is the only thing that
        // varies.
        std::istringstream in(line + "\n`\nend\n");
        std::string told;
        decode(
            in,
            [&told](const std::string& name) {
                // Runs only for a usable name; otherwise told keeps its initial empty value, which
                // is what the table expects for those rows.
                told = name;
                return true;
            },
            [](const std::uint8_t*, std::size_t) { return true; });
        return told;
    };
    for (const auto& [line, name] : cases) {
        EXPECT_EQ(beginLineName(line), name) << line;
    }
    // As long as the line is: the viewer opens the name it finds there.
    const std::string longName(250, 'x');
    EXPECT_EQ(beginLineName("begin 644 " + longName + " rest"), longName);
}

TEST(UuDecode, GoodFileIsWrittenBesideTheEncodedFile) {
    TempDir dir;
    const std::string data = sampleData();
    writeFile(dir.file("post.uue"),
              "Subject: a picture\n\nbegin 644 bild.gif\n" + uuencodeBody(data));
    EXPECT_EQ(decodeFile(dir.file("post.uue")), kDecoded);
    EXPECT_EQ(readFile(dir.file("bild.gif")), data);
    // The full listing also proves that no temporary file was left beside the result.
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"bild.gif", "post.uue"}));
}

TEST(UuDecode, LineEndsAndStrippedBlanksAreTolerated) {
    TempDir dir;
    // The length is given because the data contains zero bytes, at which a plain C string would
    // end.
    const std::string data("Hi!\0\0\0x", 7);
    std::string body = uuencodeBody(data);
    // CR LF line ends, and a mailer that cut the blanks at the ends of lines.
    std::string crlf;
    for (char c : "begin 644 crlf.bin\n" + body) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    writeFile(dir.file("a.uue"), crlf);
    EXPECT_EQ(decodeFile(dir.file("a.uue")), kDecoded);
    EXPECT_EQ(readFile(dir.file("crlf.bin")), data);

    // The same bytes written with blanks for zero and the final blanks cut.
    writeFile(dir.file("b.uue"), "begin 644 blank.bin\n'2&DA\n \nend\n");
    // The quote character is 39, so the line announces 39 - 32 = 7 bytes. These need three groups,
    // 12 characters, but only "2&DA" is there; the eight missing ones count as blanks, that is
    // zeros. The result is "Hi!" and four zero bytes. The line with a lone blank is the zero count
    // that ends the data.
    EXPECT_EQ(decodeFile(dir.file("b.uue")), kDecoded);
    EXPECT_EQ(readFile(dir.file("blank.bin")), std::string("Hi!\0\0\0\0", 7));
}

TEST(UuDecode, WritesWhereTheViewerLooksForTheDecodedFile) {
    // The open road opens the folder of the .uue file plus hole_uue_name.
    const std::string lines[] = {"begin 644 bild.gif", "begin 644 ../hoch.gif", "begin  644 x",
                                 "begin 644 a\\b.gif", "begin 644 " + std::string(240, 'n'),
                                 "begin 644 crlf.gif\r",
                                 // 10,000 bytes, the name at their end.
                                 "begin 644 " + std::string(9982, '/') + "lang.gif"};
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        TempDir dir;
        writeFile(dir.file("p.uue"), "text\n" + line + "\n" + uuencodeBody("data"));
        ASSERT_EQ(decodeFile(dir.file("p.uue")), kDecoded);
        // The name is worked out a second time by separate code from the same begin line. Decoder
        // and lookup must agree on each form listed, or the viewer would look for a file that was
        // written under another name.
        const std::string name = bildax::hole_uue_name(dir.file("p.uue"));
        EXPECT_EQ(readFile(dir.file(name)), "data") << name;
    }
}

TEST(UuDecode, PathInTheBeginLineStaysInTheFolder) {
    TempDir dir;
    // The encoded file lies one level down, so a name that climbed out with "../" would land in
    // the outer folder, where the listing below would show it.
    fs::create_directory(dir.path() / "in");
    const std::string data = sampleData();
    for (const char* name :
         {"../out.gif", "/tmp/x/abs.gif", "a\\b\\back.gif", "sub/../../up.gif"}) {
        writeFile(dir.file("in/p.uue"),
                  std::string("begin 644 ") + name + "\n" + uuencodeBody(data));
        EXPECT_EQ(decodeFile(dir.file("in/p.uue")), kDecoded) << name;
    }
    EXPECT_EQ(entries(dir.path()),
              (std::vector<std::string>{"in", "in/abs.gif", "in/back.gif", "in/out.gif", "in/p.uue",
                                        "in/up.gif"}));
}

TEST(UuDecode, FailuresLeaveNothingBehind) {
    // The encoded text has 22 lines of 62 characters, one of 18 and 6 for the ending, 1388 in all.
    // Half of that, 694, ends 12 characters into the twelfth data line, so complete lines have
    // already been decoded when the text breaks off.
    const std::string good = uuencodeBody(sampleData());
    // In the damaged line the count fits, 60 characters for 45 bytes, but 'a' (97) lies just above
    // the backquote (96), the highest character in use.
    const std::pair<const char*, std::string> cases[] = {
        {"damaged data line", "begin 644 x.gif\nM" + std::string(60, 'a') + "\n`\nend\n"},
        {"cut short", "begin 644 x.gif\n" + good.substr(0, good.size() / 2)},
        {"no end line", "begin 644 x.gif\n" + good.substr(0, good.size() - 4)},
        {"text after the data",
         "begin 644 x.gif\n" + good.substr(0, good.size() - 4) + "hello\nend\n"},
        {"name is only a folder", "begin 644 ..\n" + good},
        {"no name", "begin 644\n" + good},
        {"no begin line", good},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        TempDir dir;
        // In most rows this is the very file the decoder would write. It must survive, so the
        // target may be replaced only once the whole text has been decoded.
        writeFile(dir.file("x.gif"), "old picture");
        writeFile(dir.file("p.uue"), text);
        EXPECT_NE(decodeFile(dir.file("p.uue")), kDecoded);
        EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"p.uue", "x.gif"}));
        EXPECT_EQ(readFile(dir.file("x.gif")), "old picture");
    }
}

TEST(UuDecode, ResultsNameTheFailure) {
    TempDir dir;
    EXPECT_EQ(decodeFile(dir.file("missing.uue")), kCannotRead);
    writeFile(dir.file("none.uue"), "just text\n");
    EXPECT_EQ(decodeFile(dir.file("none.uue")), kNoBeginLine);
    writeFile(dir.file("noname.uue"), "begin 644\n`\nend\n");
    EXPECT_EQ(decodeFile(dir.file("noname.uue")), kBadName);
    // The tilde (126) is outside the encoding's characters, so the line is bad data although the
    // begin line is fine.
    writeFile(dir.file("bad.uue"), "begin 644 y\n~~~~\nend\n");
    EXPECT_EQ(decodeFile(dir.file("bad.uue")), kBadData);
}

TEST(UuDecode, ReplacesAnOlderFileOfTheSameName) {
    TempDir dir;
    writeFile(dir.file("x.gif"), "old picture");
    writeFile(dir.file("p.uue"), "begin 644 x.gif\n" + uuencodeBody("new"));
    EXPECT_EQ(decodeFile(dir.file("p.uue")), kDecoded);
    EXPECT_EQ(readFile(dir.file("x.gif")), "new");
}

// Only equal content counts as the same: a longer file, a file that is one byte short, a folder
// and a dangling link are all reported as kTargetExists. A link is judged by what it points to.
// Damaged data is reported as kBadData even when other bytes stand under the name.
TEST(UuDecode, WithoutReplacingAnExistingFileIsComparedAndKept) {
    const std::string data = sampleData();
    struct Row {
        const char* what;
        // Runs in each row's fresh folder before decoding. The lambdas that capture do so by
        // reference, so data has to outlive the table.
        std::function<void(const TempDir&)> existing; // what stands under x.gif
        std::string text;                             // the encoded file
        int result;
    };
    const std::string encoded = "begin 644 x.gif\n" + uuencodeBody(data);
    const Row rows[] = {
        {"nothing there", [](const TempDir&) {}, encoded, kDecoded},
        {"same bytes", [&](const TempDir& d) { writeFile(d.file("x.gif"), data); }, encoded,
         kSameContent},
        {"other bytes", [](const TempDir& d) { writeFile(d.file("x.gif"), "old picture"); },
         encoded, kTargetExists},
        {"the same bytes and more",
         [&](const TempDir& d) { writeFile(d.file("x.gif"), data + "x"); }, encoded, kTargetExists},
        {"the first bytes only",
         [&](const TempDir& d) { writeFile(d.file("x.gif"), data.substr(0, 999)); }, encoded,
         kTargetExists},
        {"a folder", [](const TempDir& d) { fs::create_directory(d.file("x.gif")); }, encoded,
         kTargetExists},
        {"a dangling link",
         [](const TempDir& d) { fs::create_symlink(d.file("nirgends"), d.file("x.gif")); }, encoded,
         kTargetExists},
        {"a link to the same bytes",
         [&](const TempDir& d) {
             writeFile(d.file("echt.gif"), data);
             fs::create_symlink(d.file("echt.gif"), d.file("x.gif"));
         },
         encoded, kSameContent},
        {"damaged data beside other bytes",
         [](const TempDir& d) { writeFile(d.file("x.gif"), "old picture"); },
         "begin 644 x.gif\nM" + std::string(60, 'a') + "\n`\nend\n", kBadData},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempDir dir;
        row.existing(dir);
        writeFile(dir.file("p.uue"), row.text);
        // Taken after the encoded file is written, so any difference later comes from the decoder
        // alone.
        const std::vector<std::string> before = entries(dir.path());
        // is_regular_file() follows links: it is true for the link to real bytes and false for the
        // folder and the dangling link, which cannot be read. For those the listing alone is
        // compared.
        const std::string old =
            fs::is_regular_file(dir.file("x.gif")) ? readFile(dir.file("x.gif")) : std::string();
        EXPECT_EQ(decodeFileNoReplace(dir.file("p.uue")), row.result);
        if (row.result == kDecoded) {
            EXPECT_EQ(readFile(dir.file("x.gif")), data);
            EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"p.uue", "x.gif"}));
            continue;
        }
        // Nothing is written, and no temporary file stays.
        EXPECT_EQ(entries(dir.path()), before);
        if (fs::is_regular_file(dir.file("x.gif"))) {
            EXPECT_EQ(readFile(dir.file("x.gif")), old);
        }
    }
}

TEST(UuDecode, StreamDecoderStopsWhenTheWriterFails) {
    std::istringstream in("begin 644 x\n" + uuencodeBody(sampleData()));
    int calls = 0;
    // Each callback returns whether to go on. The writer agrees to the first piece and refuses the
    // second, so decoding must stop there with kCannotWrite and not offer a third.
    const int result = decode(
        in, [](const std::string&) { return true; },
        [&](const std::uint8_t*, std::size_t) { return ++calls < 2; });
    EXPECT_EQ(result, kCannotWrite);
    EXPECT_EQ(calls, 2);
}

} // namespace
