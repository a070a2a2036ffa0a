// The container reader with containers made by the test writer and a host
// that records status texts, messages, the lock and what is opened.
#include "container/cipher/cipher_support.h"
#include "container/container_reader.h"
#include "container/container_writer.h"
#include "container/fake_container_host.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace bildax {
namespace {

namespace fs = std::filesystem;
using test::ContainerFields;
using test::makeContainer;

// These three texts serve both as message-box texts and as expected values. CrcError plays a
// double role: the failure table also uses it to pick the rows whose last three status texts get
// an extra check.
constexpr const char* ReadError = "Fehler beim Lesen !!";
constexpr const char* CrcError = "CRC-Fehler bei Entschlüsselung";
constexpr const char* SizeError = "Ungültige Dateigrösse !!";

// Containers are written to one folder and read into another, so whatever turns up in the program
// folder beyond its earlier entries comes from the reader or from a test that put it there.
class ContainerReaderTest : public ::testing::Test {
protected:
    fs::path writeContainer(const std::string& bytes, const std::string& name = "urlaub.bxy") {
        const fs::path file = elsewhere / name;
        test::writeFile(file, bytes);
        return file;
    }
    fs::path writeContainer(const ContainerFields& fields) {
        return writeContainer(makeContainer(fields));
    }

    // The window is unlocked as often as it was locked, and the program
    // folder holds exactly what it held before.
    void expectUnlockedAndClean(const std::set<std::string>& before = {}) {
        EXPECT_FALSE(host.locked);
        // The flag alone can't show an unlock that is missing or doubled in a nested reading,
        // because gib_frei simply sets it to false. The counters show both.
        EXPECT_EQ(host.locks, host.unlocks);
        EXPECT_EQ(program.entries(), before);
    }

    // Members are built in the order written here. The host needs the folder's path and the reader
    // needs the host, so this order must stay.
    test::TempDir program;   // the program folder
    test::TempDir elsewhere; // where the user keeps containers
    test::FakeContainerHost host{program.path()};
    ContainerReader reader{host};
};

TEST_F(ContainerReaderTest, GoodContainerOpensItsPictureAndLeavesNothingBehind) {
    ContainerFields fields;
    reader.Decode_blow(writeContainer(fields));

    // This has to be an ASSERT, since the lines below index opened[0], which doesn't exist if
    // nothing was opened.
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0].name, program / "bild.ppm");
    EXPECT_EQ(host.opened[0].content, fields.content);
    EXPECT_TRUE(host.opened[0].lockedWhileOpen);
    EXPECT_TRUE(host.messages.empty());
    // The complete list in its exact order, so an added, dropped or moved status text fails here.
    // After success the temporary file goes before the output file; after a CRC error the order is
    // the other way round.
    const std::vector<std::string> expected = {
        "Warte auf Passwort..",
        "Starte Entschlüsselung..",
        "Richtiger Dateityp erkannt..",
        "Blowfish erkannt..",
        "Dateiname.." + (program / "bild.ppm").string(),
        "CRC1 =" + test::crcText(fields.content),
        "Dateigrösse =" + std::to_string(fields.content.size()),
        "Datei entschlüsselt..",
        "CRC-Prüfung fehlerfrei...",
        "Tempfile entfernt..",
        "Datei entfernt..",
    };
    EXPECT_EQ(host.statuses, expected);
    // The events list mixes status texts, prompt, lock, open and unlock in one sequence. It shows
    // what the separate lists cannot: the lock comes only after the password prompt, and the
    // unlock follows even the last removal text.
    EXPECT_EQ(host.events.front(), "status:Warte auf Passwort..");
    EXPECT_EQ(host.events[1], "prompt");
    EXPECT_EQ(host.events[2], "lock");
    EXPECT_EQ(host.events.back(), "unlock");
    EXPECT_EQ(host.locks, 1);
    expectUnlockedAndClean();
    // Nothing of the keys stays in the cipher component.
    EXPECT_TRUE(test::cipherWiped(reader.cipher()));
    // The typed password is never shown.
    for (const auto& event : host.events) {
        // This works only with a non-empty password, because find() reports an empty string at
        // position 0 of any text.
        EXPECT_EQ(event.find(host.password), std::string::npos) << event;
    }
}

// An empty password ends the reading before the lock and before the old temporary file is deleted.
// The file planted here must therefore survive, whereas the next test expects it to be gone.
TEST_F(ContainerReaderTest, EmptyPasswordTouchesNothing) {
    test::writeFile(program / "blfsh1.tmp", "von frueher");
    host.password = "";
    reader.Decode_blow(writeContainer(ContainerFields{}));
    EXPECT_EQ(host.statuses, std::vector<std::string>{"Warte auf Passwort.."});
    EXPECT_EQ(host.locks, 0);
    EXPECT_TRUE(host.opened.empty());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(test::readFile(program / "blfsh1.tmp"), "von frueher");
}

// Once a password is given, a leftover blfsh1.tmp doesn't stop the reading. The final check
// expects an empty folder, so the leftover has to disappear too.
TEST_F(ContainerReaderTest, TemporaryFileOfAnEarlierReadingIsReplaced) {
    test::writeFile(program / "blfsh1.tmp", std::string(10000, 'x'));
    reader.Decode_blow(writeContainer(ContainerFields{}));
    ASSERT_EQ(host.opened.size(), 1u);
    expectUnlockedAndClean();
}

// The container is a function, so its bytes are built only when the row runs. The password stands
// last because it has a default, which lets all rows but the wrong-password one leave it out.
struct FailureRow {
    const char* what;
    std::function<std::string()> container;
    const char* message;
    const char* status;
    std::string password = "passwort123";
};

std::string goodContainer() { return makeContainer(ContainerFields{}); }

// Starts from fields that make a readable container and changes only what the lambda touches, so
// each row differs from a good container in just the property it names.
ContainerFields with(const std::function<void(ContainerFields&)>& change) {
    ContainerFields fields;
    change(fields);
    return fields;
}

// A number field that can't be read gives ReadError, while a size that reads well but cannot be
// right gives SizeError. 4294967295 would fit 32 unsigned bits, yet it counts as unreadable
// because the fields hold signed numbers, whose largest value is 2147483647.
TEST_F(ContainerReaderTest, EachFailureShowsItsMessageAndStatusAndUnlocks) {
    // The cut positions follow the header layout: magic and version end at 10, method at 11,
    // comment at 266, name at 521, CRC 2 at 537, CRC 1 at 553 and size at 569. Cutting at 520, 536
    // or 568 leaves the field one byte short, so these rows also check that a nearly complete
    // field is refused.
    const std::vector<FailureRow> rows = {
        {"5-byte file", [] { return std::string("BXCRY"); }, ReadError,
         "Fehler beim Lesen (Header)"},
        {"empty file", [] { return std::string(); }, ReadError, "Fehler beim Lesen (Header)"},
        {"version digits",
         [] { return makeContainer(with([](auto& f) { f.magic = "BXCRYPT101"; })); },
         "Keine BXCRYPT Datei !!", "Fehler beim Lesen (Version)"},
        {"first letter",
         [] { return makeContainer(with([](auto& f) { f.magic = "AXCRYPT100"; })); },
         "Keine BXCRYPT Datei !!", "Fehler beim Lesen (Version)"},
        {"lower case", [] { return makeContainer(with([](auto& f) { f.magic = "bxcrypt100"; })); },
         "Keine BXCRYPT Datei !!", "Fehler beim Lesen (Version)"},
        {"method b", [] { return makeContainer(with([](auto& f) { f.method = "b"; })); },
         "Falsches Verfahren !!", "Falsches Verfahren..."},
        {"no method", [] { return goodContainer().substr(0, 10); }, ReadError,
         "Fehler beim Lesen (Typ)"},
        {"short comment", [] { return goodContainer().substr(0, 11 + 100); }, ReadError,
         "Fehler beim Lesen (Kommentar)"},
        {"short name", [] { return goodContainer().substr(0, 266 + 254); }, ReadError,
         "Fehler beim Lesen (Dateiname)"},
        {"short CRC 2", [] { return goodContainer().substr(0, 521 + 15); }, ReadError,
         "Fehler beim Lesen (CRC 2)"},
        {"short CRC 1", [] { return goodContainer().substr(0, 537 + 5); }, ReadError,
         "Fehler beim Lesen (CRC 1)"},
        {"short size", [] { return goodContainer().substr(0, 553 + 15); }, ReadError,
         "Fehler beim Lesen (Dateigrösse)"},
        {"CRC 2 letters", [] { return makeContainer(with([](auto& f) { f.crc2Text = "abc"; })); },
         ReadError, "Fehler beim Lesen (CRC 2)"},
        {"CRC 1 after two blanks",
         [] { return makeContainer(with([](auto& f) { f.crc1Text = "  12"; })); }, ReadError,
         "Fehler beim Lesen (CRC 1)"},
        {"CRC 1 beyond 32 bits",
         [] { return makeContainer(with([](auto& f) { f.crc1Text = "4294967295"; })); }, ReadError,
         "Fehler beim Lesen (CRC 1)"},
        {"size with letters",
         [] { return makeContainer(with([](auto& f) { f.sizeText = "12x"; })); }, ReadError,
         "Fehler beim Lesen (Dateigrösse)"},
        {"size empty", [] { return makeContainer(with([](auto& f) { f.sizeText = ""; })); },
         ReadError, "Fehler beim Lesen (Dateigrösse)"},
        {"size beyond 32 bits",
         [] { return makeContainer(with([](auto& f) { f.sizeText = "99999999999"; })); }, ReadError,
         "Fehler beim Lesen (Dateigrösse)"},
        {"negative size", [] { return makeContainer(with([](auto& f) { f.sizeText = "-1"; })); },
         SizeError, "Fehler beim Lesen (Dateigrösse)"},
        {"size beyond the deciphered data",
         [] {
             // 13 bytes are padded to two blocks, 16 bytes, so 17 is the smallest size the
             // deciphered data can't supply. A size of 16 is accepted, as the table in
             // HeaderVariantsThatOpen shows.
             return makeContainer(with([](auto& f) {
                 f.content = std::string(13, 'c');
                 f.sizeText = "17";
             }));
         },
         SizeError, "Fehler beim Lesen (Dateigrösse)"},
        {"wrong password", goodContainer, CrcError, "Tempfile entfernt..", "falsches-passwort"},
        {"bad CRC", [] { return makeContainer(with([](auto& f) { f.crc1Text = "12345"; })); },
         CrcError, "Tempfile entfernt.."},
        {"damaged payload",
         [] {
             std::string bytes = goodContainer();
             // The payload starts at index 569, so this flips one bit in its second byte. The
             // header stays intact, and since CRC 2 is not compared, only the CRC 1 check over the
             // deciphered bytes can notice the change.
             bytes[570] = static_cast<char>(bytes[570] ^ 1);
             return bytes;
         },
         CrcError, "Tempfile entfernt.."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A fresh host and reader for each row make the counts below exact. The program folder is
        // shared, so a file left by one row would show up in that row's own check of the entries.
        test::FakeContainerHost rowHost(program.path());
        rowHost.password = row.password;
        ContainerReader rowReader(rowHost);
        rowReader.Decode_blow(writeContainer(row.container()));
        EXPECT_EQ(rowHost.messages, std::vector<std::string>{row.message});
        EXPECT_EQ(rowHost.lastStatus(), row.status);
        EXPECT_TRUE(rowHost.opened.empty());
        EXPECT_EQ(rowHost.locks, 1);
        EXPECT_EQ(rowHost.unlocks, 1);
        EXPECT_FALSE(rowHost.locked);
        EXPECT_EQ(program.entries(), std::set<std::string>{});
        EXPECT_TRUE(test::cipherWiped(rowReader.cipher()));
        // The conversion to std::string makes this compare the texts; two plain char pointers
        // would be compared by address.
        if (std::string(row.message) == CrcError) {
            // The CRC check runs after the output file has been written, so this path has two
            // files to remove. The output file goes first and the temporary file last, which is
            // why these rows expect the temporary file's text as their final status.
            const std::vector<std::string> tail(rowHost.statuses.end() - 3, rowHost.statuses.end());
            EXPECT_EQ(tail, (std::vector<std::string>{CrcError, "Datei entfernt..",
                                                      "Tempfile entfernt.."}));
        }
    }
}

// A container that can't be opened is reported with the temporary file's message, not with the
// header error that an existing but empty file gets.
TEST_F(ContainerReaderTest, MissingContainer) {
    reader.Decode_blow(elsewhere / "fehlt.bxy");
    EXPECT_EQ(host.messages, std::vector<std::string>{"Fehler bei Tempfile"});
    EXPECT_EQ(host.lastStatus(), "Tempfile konnte nicht geschrieben werden..");
    expectUnlockedAndClean();
}

struct OpenRow {
    const char* what;
    ContainerFields fields;
    std::string expectedContent;
};

// The size field decides how much of the padded payload is kept. Each row must open without a
// message and give exactly expectedContent.
TEST_F(ContainerReaderTest, HeaderVariantsThatOpen) {
    const std::string thirteen = "dreizehn Byte";
    // The rows rely on this length: the size texts 13 and $0D and the three padding zeros are all
    // derived from it.
    ASSERT_EQ(thirteen.size(), 13u);
    const std::vector<OpenRow> rows = {
        {"size 13 with 16 bytes of payload", with([&](auto& f) {
             f.content = thirteen;
             f.sizeText = "13";
         }),
         thirteen},
        {"size after a single blank", with([&](auto& f) {
             // One leading blank is accepted in a number field. The failure table has the
             // counterpart, where two blanks before CRC 1 make the field unreadable.
             f.content = thirteen;
             f.sizeText = " 13";
         }),
         thirteen},
        {"size in hexadecimal", with([&](auto& f) {
             // A dollar sign introduces hexadecimal, so $0D is 13 and cuts the 16 deciphered bytes
             // to the same text.
             f.content = thirteen;
             f.sizeText = "$0D";
         }),
         thirteen},
        {"size of the whole blocks", with([&](auto& f) {
             f.content = thirteen;
             f.sizeText = "16";
             // With a size of 16 the padding counts as content. The writer's natural CRC covers
             // only the 13 bytes, so CRC 1 has to be given here for the text plus three zeros.
             f.crc1Text = test::crcText(thirteen + std::string(3, '\0'));
         }),
         thirteen + std::string(3, '\0')},
        {"empty payload", with([](auto& f) { f.content.clear(); }), ""},
        {"CRC 2 is not compared", with([](auto& f) { f.crc2Text = "0"; }),
         ContainerFields{}.content},
        {"negative CRC 1", with([](auto& f) { f.content = "a"; }), "a"},
        {"payload over several pieces",
         with([](auto& f) { f.content = std::string(10000, 'q') + "ende"; }),
         std::string(10000, 'q') + "ende"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        test::FakeContainerHost rowHost(program.path());
        ContainerReader rowReader(rowHost);
        const std::string bytes = makeContainer(row.fields);
        // Checks the writer before the reader runs: the header plus the content rounded up to
        // whole blocks of 8. For 13 bytes that is (13 + 7) / 8 * 8 = 16, so 585 in all; empty
        // content gives just 569.
        EXPECT_EQ(bytes.size(), 569 + (row.fields.content.size() + 7) / 8 * 8);
        rowReader.Decode_blow(writeContainer(bytes));
        ASSERT_EQ(rowHost.opened.size(), 1u);
        EXPECT_EQ(rowHost.opened[0].content, row.expectedContent);
        EXPECT_TRUE(rowHost.messages.empty());
        EXPECT_FALSE(rowHost.locked);
        EXPECT_EQ(program.entries(), std::set<std::string>{});
    }
    // Makes sure the row named for it really has a negative number: the CRC-32 of "a" is
    // 0xE8B7BE43, which is -390611389 as a signed 32-bit value.
    EXPECT_EQ(test::crcText("a")[0], '-');
}

// Needed because "ä" takes two bytes in UTF-8, so the std::string constructor that repeats a
// single char can't build such a name.
std::string repeat(const std::string& text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

struct NameRow {
    std::string stored;
    std::string expected;
    std::vector<std::string> existing = {};
};

TEST_F(ContainerReaderTest, OutputNameInTheProgramFolder) {
    // Everything up to the last backslash, slash or colon is dropped, and an empty name or ".."
    // becomes blfsh_1. Taken names, including the temporary file's own, get a counter before the
    // extension. The literal with \xDF is split because the following e would otherwise be read as
    // another hex digit. For 240 umlauts, 126 of them plus "_1" make 254 bytes; one more would
    // make 256, beyond the limit of 255.
    const std::vector<NameRow> rows = {
        {"C:\\Bilder\\Urlaub\\strand.ppm", "strand.ppm"},
        {"/etc/passwd", "passwd"},
        {"..\\..\\x.ppm", "x.ppm"},
        {"a:b.ppm", "b.ppm"},
        {"bilder/..", "blfsh_1"},
        {"", "blfsh_1"},
        {"C:\\Bilder\\", "blfsh_1"},
        {"  bild.ppm   ", "  bild.ppm"},
        {"pikt12.ini", "pikt12_1.ini", {"pikt12.ini"}},
        {"pikt12.ini", "pikt12_2.ini", {"pikt12.ini", "pikt12_1.ini"}},
        {".ppm", "blfsh_1.ppm", {".ppm"}},
        {"blfsh1.tmp", "blfsh1_1.tmp"},
        {"Gr\xF6\xDF"
         "e.ppm",
         "Größe.ppm"},
        {"schon-utf8-ä.ppm", "schon-utf8-ä.ppm"},
        {std::string(250, 'n'), std::string(240, 'n')},
        // Names that grow beyond the file system's 255 bytes in UTF-8.
        {std::string(240, '\xE4'), repeat("ä", 126) + "_1"},
        {"x." + std::string(238, '\xE4'), "x_1." + repeat("ä", 63)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        // A folder of its own for each row, so a name is taken only if the row lists it or the
        // reader itself uses it.
        test::TempDir folder;
        for (const auto& name : row.existing) {
            // The text contains the file's name, so the comparison at the end of the loop notices
            // both an overwritten file and a mixed-up one.
            test::writeFile(folder / name, "schon da: " + name);
        }
        test::FakeContainerHost rowHost(folder.path());
        ContainerReader rowReader(rowHost);
        ContainerFields fields;
        fields.storedName = row.stored;
        rowReader.Decode_blow(writeContainer(fields));
        ASSERT_EQ(rowHost.opened.size(), 1u);
        EXPECT_EQ(rowHost.opened[0].name, folder / row.expected);
        EXPECT_EQ(rowHost.opened[0].content, fields.content);
        EXPECT_EQ(folder.entries(),
                  std::set<std::string>(row.existing.begin(), row.existing.end()));
        for (const auto& name : row.existing) {
            EXPECT_EQ(test::readFile(folder / name), "schon da: " + name);
        }
    }
}

// Here the container lies in the program folder under the very name stored inside it. The output
// must move to another name, or the reading would overwrite its own source and then remove it.
TEST_F(ContainerReaderTest, StoredNameOfTheContainerItself) {
    ContainerFields fields;
    fields.storedName = "bild.bxy";
    const std::string bytes = makeContainer(fields);
    test::writeFile(program / "bild.bxy", bytes);
    reader.Decode_blow(program / "bild.bxy");
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0].name, program / "bild_1.bxy");
    EXPECT_EQ(test::readFile(program / "bild.bxy"), bytes);
    expectUnlockedAndClean({"bild.bxy"});
}

TEST_F(ContainerReaderTest, HeaderKeysComeFromTheSettings) {
    ContainerFields fields;
    fields.commentKey = "kommentarschluesselausdeneinstellungen";
    fields.nameKey = "7dateinamenschluesselausdeneinst";
    // The fixture has already built the reader at this point, so the test passes only if the keys
    // are looked up during Decode_blow and not in the constructor.
    host.settings["Container/kommentarSchluessel"] = fields.commentKey;
    host.settings["Container/dateinamenSchluessel"] = fields.nameKey;
    reader.Decode_blow(writeContainer(fields));
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0].name, program / "bild.ppm");

    // With the built-in keys the name of such a container comes out wrong.
    test::FakeContainerHost plainHost(program.path());
    ContainerReader plainReader(plainHost);
    plainReader.Decode_blow(writeContainer(fields));
    ASSERT_EQ(plainHost.opened.size(), 1u);
    EXPECT_NE(plainHost.opened[0].name, program / "bild.ppm");
    // The header keys don't affect the payload, which is enciphered under the password. The
    // content and its CRC therefore still match although the name is wrong.
    EXPECT_EQ(plainHost.opened[0].content, fields.content);
    EXPECT_EQ(program.entries(), std::set<std::string>{});
}

struct PasswordRow {
    const char* what;
    std::string typed;     // UTF-8, as the prompt gives it
    std::string keyOnDisk; // the key bytes the writer used
};

// A password whose characters all exist in the code page is used in that encoding: the euro sign
// becomes the single byte 0x80. If one character is outside it, the whole password stays UTF-8, so
// even the ó in the third row keeps its two bytes. 65 characters still act as the key; 66 do not.
TEST_F(ContainerReaderTest, PasswordsAsKeys) {
    const std::vector<PasswordRow> rows = {
        {"umlaut in the code page", "Schlüssel1",
         "Schl\xFC"
         "ssel1"},
        {"euro sign in the code page", "Preis100€", "Preis100\x80"},
        {"character outside the code page", "Łódź-passwort", "Łódź-passwort"},
        {"too short: unkeyed", "kurz", ""},
        {"66 characters: unkeyed", std::string(66, 'p'), ""},
        {"65 characters", std::string(65, 'p'), std::string(65, 'p')},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        test::FakeContainerHost rowHost(program.path());
        rowHost.password = row.typed;
        ContainerReader rowReader(rowHost);
        ContainerFields fields;
        fields.password = row.keyOnDisk;
        rowReader.Decode_blow(writeContainer(fields));
        ASSERT_EQ(rowHost.opened.size(), 1u);
        // Wrong key bytes would already fail at the CRC check and leave nothing opened, so
        // reaching this line shows that typed password and key on disk agree.
        EXPECT_EQ(rowHost.opened[0].content, fields.content);
    }
}

TEST_F(ContainerReaderTest, ContainerInsideAContainer) {
    ContainerFields inner;
    inner.storedName = "innen.ppm";
    ContainerFields outer;
    outer.storedName = "innen.bxy";
    outer.content = makeContainer(inner);
    // Calls the same reader again while its outer Decode_blow is still waiting for the open road
    // to return. The inner call uses the same cipher component and the same temporary file name,
    // and the outer one must still remove its file and unlock afterwards. The extension check ends
    // the recursion, as the inner name is a .ppm.
    host.onOpen = [this](const fs::path& name, const fs::path& contents) {
        if (name.extension() == ".bxy") {
            reader.Decode_blow(contents);
        }
    };
    reader.Decode_blow(writeContainer(outer));
    ASSERT_EQ(host.opened.size(), 2u);
    // The host records a file before it calls onOpen, so the outer container comes first.
    EXPECT_EQ(host.opened[0].name, program / "innen.bxy");
    EXPECT_EQ(host.opened[1].name, program / "innen.ppm");
    EXPECT_EQ(host.opened[1].content, inner.content);
    EXPECT_EQ(host.prompts, 2);
    EXPECT_TRUE(host.messages.empty());
    expectUnlockedAndClean();
}

TEST_F(ContainerReaderTest, FailingOpenRoadStillDeletesAndUnlocks) {
    host.onOpen = [](const fs::path&, const fs::path&) {
        throw std::runtime_error("Import fehlgeschlagen");
    };
    // The exception must reach the caller unchanged, and the removal, the unlock and the wiping of
    // the cipher must happen on its way out.
    EXPECT_THROW(reader.Decode_blow(writeContainer(ContainerFields{})), std::runtime_error);
    expectUnlockedAndClean();
    EXPECT_TRUE(test::cipherWiped(reader.cipher()));
}

TEST_F(ContainerReaderTest, TemporaryFileThatCannotBeWritten) {
    // A folder of that name cannot be deleted at the start nor written; it
    // existed before, so it stays.
    fs::create_directory(program / "blfsh1.tmp");
    // The file inside matters: an empty folder could be removed by an ordinary delete, a filled
    // one cannot.
    test::writeFile(program / "blfsh1.tmp" / "inhalt", "x");
    reader.Decode_blow(writeContainer(ContainerFields{}));
    EXPECT_EQ(host.messages, std::vector<std::string>{"Fehler bei Tempfile"});
    EXPECT_EQ(host.lastStatus(), "Tempfile konnte nicht geschrieben werden..");
    EXPECT_TRUE(host.opened.empty());
    expectUnlockedAndClean({"blfsh1.tmp"});
    EXPECT_TRUE(fs::exists(program / "blfsh1.tmp" / "inhalt"));
}

TEST_F(ContainerReaderTest, OutputNameTakenBeforeDecipheringIsLeftAlone) {
    // Another program creates a file of the chosen name after the reader
    // has chosen it.
    host.onStatus = [this](const std::string& text) {
        // rfind with position 0 tests for a prefix. The status text goes on with the full path, so
        // comparing for equality would never match.
        if (text.rfind("Dateiname..", 0) == 0) {
            test::writeFile(program / "bild.ppm", "fremd");
        }
    };
    reader.Decode_blow(writeContainer(ContainerFields{}));
    // The free name was chosen earlier, so the reader has to notice at creation time that it is
    // now taken. Opening the file for plain overwriting would destroy the other program's data.
    EXPECT_EQ(host.messages, std::vector<std::string>{"Fehler beim Entschlüsseln !!"});
    EXPECT_EQ(host.lastStatus(), "Datei konnte nicht entschlüsselt werden..");
    EXPECT_TRUE(host.opened.empty());
    expectUnlockedAndClean({"bild.ppm"});
    EXPECT_EQ(test::readFile(program / "bild.ppm"), "fremd");
}

TEST_F(ContainerReaderTest, WhatIsPutUnderItsFileNamesIsNeverWrittenOpenedOrRemoved) {
    // Something else puts a link, a folder or a file under the name of the
    // temporary or the output file while the reading runs. The reader writes
    // only the files it created, opens the output only while its name still
    // stands for it, and removes nothing it did not make.
    const fs::path victim = elsewhere / "opfer.txt";
    const fs::path missing = elsewhere / "neu.txt";
    const std::string victimText(50, 'o');
    const fs::path temp = program / "blfsh1.tmp";
    const fs::path output = program / "bild.ppm";
    auto replaceOutput = [&](const std::function<void()>& put) {
        // put is captured by value because it is a parameter that ends when replaceOutput returns,
        // while the returned function runs later. output may be captured by reference, since it
        // lives as long as the test.
        return [&, put] {
            // The name must be free first, since creating a link fails if something already has
            // that name.
            fs::remove(output);
            put();
        };
    };
    struct Row {
        const char* what;
        // Compared as a prefix. It sets the moment: "Dateiname.." comes before the temporary file
        // exists, "Datei entschlüsselt.." after the output is written, and the CRC text after the
        // check has passed.
        const char* when; // the status text after which it happens
        std::function<void()> plant;
        const char* message;
        const char* status;
        std::string left; // the name left in the program folder
    };
    const Row rows[] = {
        {"link as the temporary file", "Dateiname..", [&] { fs::create_symlink(victim, temp); },
         "Fehler bei Tempfile", "Tempfile konnte nicht geschrieben werden..", "blfsh1.tmp"},
        {"dangling link as the temporary file", "Dateiname..",
         [&] { fs::create_symlink(missing, temp); }, "Fehler bei Tempfile",
         "Tempfile konnte nicht geschrieben werden..", "blfsh1.tmp"},
        {"link in place of the output", "Datei entschlüsselt..",
         replaceOutput([&] { fs::create_symlink(victim, output); }), "Fehler beim Entschlüsseln !!",
         "Datei konnte nicht entschlüsselt werden..", "bild.ppm"},
        {"folder in place of the output", "Datei entschlüsselt..",
         replaceOutput([&] { fs::create_directory(output); }), "Fehler beim Entschlüsseln !!",
         "Datei konnte nicht entschlüsselt werden..", "bild.ppm"},
        {"other file in place of the output", "CRC-Prüfung fehlerfrei...",
         replaceOutput([&] { test::writeFile(output, "fremd"); }), "Fehler beim Entschlüsseln !!",
         "Datei konnte nicht entschlüsselt werden..", "bild.ppm"},
    };
    const std::string container = makeContainer(ContainerFields{});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row leaves its planted entry behind on purpose, so the folder is emptied before the
        // next one. remove_all deletes a link itself, not the file it points to.
        for (const auto& entry : fs::directory_iterator(program.path())) {
            fs::remove_all(entry.path());
        }
        test::writeFile(victim, victimText);
        test::FakeContainerHost rowHost(program.path());
        rowHost.onStatus = [&](const std::string& text) {
            if (text.rfind(row.when, 0) == 0) {
                row.plant();
            }
        };
        ContainerReader rowReader(rowHost);
        rowReader.Decode_blow(writeContainer(container));
        EXPECT_EQ(rowHost.messages, std::vector<std::string>{row.message});
        EXPECT_EQ(rowHost.lastStatus(), row.status);
        EXPECT_TRUE(rowHost.opened.empty());
        EXPECT_FALSE(rowHost.locked);
        EXPECT_EQ(program.entries(), std::set<std::string>{row.left});
        EXPECT_EQ(test::readFile(victim), victimText);
        // Writing through the dangling link would create its target, so the target's absence shows
        // that the link was not followed.
        EXPECT_FALSE(fs::exists(missing));
    }
    // Looks at what the last row planted. It holds only while the row that puts a regular file in
    // place of the output stays last, because each round begins by clearing the folder.
    EXPECT_EQ(test::readFile(output), "fremd");
}

TEST_F(ContainerReaderTest, AContainerNameSwappedAfterTheHeaderChangesNothing) {
    // Once the header has been read, another container is renamed over the
    // container's name: the payload still comes from the file the header
    // came from.
    ContainerFields first;
    ContainerFields second;
    // Both containers use the same default password, so a payload taken from the second one would
    // decipher well, and only the checks on the result would tell the difference.
    second.content = "P6 1 1 255\n\x01\x02\x03";
    const fs::path container = writeContainer(first);
    const fs::path other = writeContainer(makeContainer(second), "anderer.bxy");
    const std::string otherBytes = test::readFile(other);
    host.onStatus = [&](const std::string& text) {
        // The size is the last header field, so by the time this text appears the whole header has
        // been read and only the payload is left.
        if (text.rfind("Dateigrösse =", 0) == 0) {
            fs::rename(other, container);
        }
    };
    reader.Decode_blow(container);
    EXPECT_TRUE(host.messages.empty());
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0].content, first.content);
    EXPECT_EQ(test::readFile(container), otherBytes);
    expectUnlockedAndClean();
}

TEST_F(ContainerReaderTest, ADecipheredNameSwappedAsTheRoadOpensItCannotSlipInAnotherFile) {
    // After the reader's look at the name, as the open road is handed the
    // deciphered file, another file is renamed over its name: the road
    // still reads what was deciphered, shows it under the name, and the
    // other file stays.
    ContainerFields fields;
    const fs::path output = program / "bild.ppm";
    const fs::path other = elsewhere / "fremd.ppm";
    test::writeFile(other, "P6 1 1 255\n\x01\x02\x03");
    host.onHandedOver = [&](const fs::path& name) {
        // A failing ASSERT leaves only this lambda, not the test. It also needs a function that
        // returns void, which the lambda is.
        ASSERT_EQ(name, output);
        fs::rename(other, output);
    };
    reader.Decode_blow(writeContainer(fields));
    EXPECT_TRUE(host.messages.empty());
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0].name, output);
    // The fake host reads the contents path after the rename, so that path must still lead to the
    // deciphered file even though the shown name now belongs to another one.
    EXPECT_EQ(host.opened[0].content, fields.content);
    // The name no longer stands for the file the reader made, so the reader must neither remove it
    // nor report a removal.
    EXPECT_NE(host.lastStatus(), "Datei entfernt..");
    expectUnlockedAndClean({"bild.ppm"});
    EXPECT_EQ(test::readFile(output), "P6 1 1 255\n\x01\x02\x03");
}

TEST(ContainerReaderTrim, FirstTwoHundredFortyCharactersWithoutTrailingBlanks) {
    EXPECT_EQ(ContainerReader::Trim("  bild.ppm  "), "  bild.ppm");
    EXPECT_EQ(ContainerReader::Trim("bild.ppm\t "), "bild.ppm\t");
    EXPECT_EQ(ContainerReader::Trim("      "), "");
    // Shows that cutting comes before trimming. The first 240 characters are 239 x and one blank,
    // and the blank is then removed. Trimming first would find the y at the end, remove nothing,
    // and leave a trailing blank after the cut.
    EXPECT_EQ(ContainerReader::Trim(std::string(239, 'x') + "  y"), std::string(239, 'x'));
    EXPECT_EQ(ContainerReader::Trim(std::string(300, 'x')), std::string(240, 'x'));
}

} // namespace
} // namespace bildax
