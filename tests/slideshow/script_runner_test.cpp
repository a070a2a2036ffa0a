// The script runner over tables of script lines, through a fake host.
#include "slideshow/script_runner.h"

#include "slideshow/fake_slideshow_host.h"
#include "slideshow/script_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace bildax::slideshow {
namespace {

using Lines = std::vector<std::string>;
using test::FakeSlideshowHost;

// One row of the table: the script lines to run, and what the host must have logged and what its
// clock must show afterwards. The clock defaults to 0, so a row that names no time also checks
// that its lines did not wait.
struct RunCase {
    const char* what;
    Lines lines; // after the header line
    Lines events;
    // Milliseconds on the host's clock when the run is over: WARTE 3 has to leave 3000 here.
    std::int64_t clockAfter = 0;
};

// Every run locks first and unlocks last; in between what the lines did.
Lines locked(Lines events) {
    // The list is taken by value, so the frame goes around a copy. locked({}) gives just "lock"
    // and "unlock", which is what a row expects of lines that do nothing.
    events.insert(events.begin(), "lock");
    events.emplace_back("unlock");
    return events;
}

// The EFFEKT rows agree with keeping the low eight bits of the number and then capping it at 41:
// 256 becomes 0, -1 becomes 255 and then 41, and 42 becomes 41. A plain clamp would fail on 256,
// which would then give 41.
TEST(ScriptRunner, LinesOfATable) {
    const RunCase cases[] = {
        {"SHOW opens the name", {"SHOW /b/a.jpg"}, locked({"show:/b/a.jpg"})},
        {"two blanks give an empty name", {"SHOW  /b/a.jpg"}, locked({})},
        {"a tab is no separator", {"SHOW\t/b/a.jpg"}, locked({})},
        {"text after a second blank is not read",
         {"SHOW /b/a.jpg und mehr"},
         locked({"show:/b/a.jpg"})},
        {"lower case and leading blanks are ignored",
         {"show /b/a.jpg", " SHOW /b/a.jpg", "SHOWS /b/a.jpg", "# SHOW /b/a.jpg", ""},
         locked({})},
        {"ENDE does not end the run",
         {"SHOW /b/a.jpg", "ENDE", "SHOW /b/c.jpg"},
         locked({"show:/b/a.jpg", "show:/b/c.jpg"})},
        {"MODUS and unknown words do nothing", {"MODUS EINMAL", "BLAH 3"}, locked({})},
        {"WARTE 3 waits three seconds", {"WARTE 3"}, locked({}), 3000},
        {"WARTE 0 does not wait", {"WARTE 0"}, locked({}), 0},
        {"WARTE negative does not wait", {"WARTE -5"}, locked({}), 0},
        {"EFFEKT sets the effect", {"EFFEKT 12"}, locked({"effect:12"})},
        {"EFFEKT 42 gives 41", {"EFFEKT 42"}, locked({"effect:41"})},
        {"EFFEKT 256 gives 0", {"EFFEKT 256"}, locked({"effect:0"})},
        {"EFFEKT -1 gives 41", {"EFFEKT -1"}, locked({"effect:41"})},
        {"DOCKS AUS and EIN", {"DOCKS AUS", "DOCKS EIN"}, locked({"docks:off", "docks:on"})},
        {"DOCKS with anything else changes nothing",
         {"DOCKS UNVER\xC4NDERT", "DOCKS", "DOCKS aus", "DOCKS  AUS"},
         locked({})},
        {"a script that ends with DOCKS AUS leaves the bars hidden",
         {"SHOW /b/a.jpg", "DOCKS AUS"},
         locked({"show:/b/a.jpg", "docks:off"})},
        {"LOESCHEN clears the display",
         {"SHOW /b/a.jpg", "LOESCHEN"},
         locked({"show:/b/a.jpg", "clear"})},
        {"a recorded script",
         {"MODUS EINMAL", "DOCKS AUS", "EFFEKT 3", "SHOW /b/a.jpg", "WARTE 1", "EFFEKT 9",
          "SHOW /b/c.jpg", "WARTE 1", "ENDE", "DOCKS EIN", "LOESCHEN"},
         locked({"docks:off", "effect:3", "show:/b/a.jpg", "effect:9", "show:/b/c.jpg", "docks:on",
                 "clear"}),
         2000},
    };
    for (const RunCase& c : cases) {
        // A new host for each row, so that no clock, effect or lock is carried over from the row
        // before.
        FakeSlideshowHost host;
        Lines lines{std::string(kScriptHeader)};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        ScriptRunner(host).run(lines);
        // These checks do not end the test, so the rows after a failing one still run, and c.what
        // tells which row it was.
        EXPECT_EQ(host.events, c.events) << c.what;
        EXPECT_EQ(host.now, c.clockAfter) << c.what;
        EXPECT_FALSE(host.locked) << c.what;
        EXPECT_TRUE(host.messages.empty()) << c.what;
    }
}

// The run itself does not check or skip its first line. A SHOW there opens its picture, and the
// words after the second blank are dropped as on other lines; the header is tested on the way
// through runFile.
TEST(ScriptRunner, LineZeroRunsLikeEveryOtherLine) {
    FakeSlideshowHost host;
    ScriptRunner(host).run({"SHOW /b/a.bmp SKRIPTFILE BILDAX"});
    EXPECT_EQ(host.events, locked({"show:/b/a.bmp"}));
}

// The expected name is built from the folder the tests were started in, so the result holds
// wherever that is.
TEST(ScriptRunner, NamesWithoutAFolderAreTakenFromTheCurrentFolder) {
    FakeSlideshowHost host;
    ScriptRunner(host).run({std::string(kScriptHeader), "SHOW a.jpg"});
    // An ASSERT, because the next line reads element 0 and must not be reached with an empty list.
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0].name, (std::filesystem::current_path() / "a.jpg").string());
}

// An effect set by EFFEKT holds for the SHOW lines after it until the next EFFEKT: the four
// pictures get 7, 41, 41 and 0. The 0 counts as a choice of the script; were it taken as "nothing
// set", the last picture would get 7 again.
TEST(ScriptRunner, ShowKeepsTheEffectTheScriptSet) {
    FakeSlideshowHost host;
    host.roadEffect = 7;
    ScriptRunner(host).run({std::string(kScriptHeader), "SHOW /b/1.jpg", "EFFEKT 42",
                            "SHOW /b/2.jpg", "SHOW /b/3.jpg", "EFFEKT 0", "SHOW /b/4.jpg"});
    ASSERT_EQ(host.opened.size(), 4u);
    EXPECT_EQ(host.opened[0].effect, 7); // no EFFEKT yet: the road's choice
    EXPECT_EQ(host.opened[1].effect, 41);
    EXPECT_EQ(host.opened[2].effect, 41);
    EXPECT_EQ(host.opened[3].effect, 0);
    EXPECT_TRUE(host.opened[0].lockedWhileOpen);
}

TEST(ScriptRunner, BadNumberEndsTheRunUnlockedWithBarsAndAMessage) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"EFFEKT abc", "Ungültige Zahl in Zeile 3 des Skripts: „abc“"},
        {"WARTE", "Ungültige Zahl in Zeile 3 des Skripts: „“"},
        {"WARTE zw\xF6lf", "Ungültige Zahl in Zeile 3 des Skripts: „zwölf“"},
        {"EFFEKT 99999999999", "Ungültige Zahl in Zeile 3 des Skripts: „99999999999“"},
    };
    for (const auto& c : cases) {
        FakeSlideshowHost host;
        ScriptRunner(host).run(
            {std::string(kScriptHeader), "DOCKS AUS", c.line, "SHOW /b/never.jpg"});
        // The order matters: the bars come back, the lock goes, and then the message is shown. A
        // message put up while still locked would fail here.
        EXPECT_EQ(host.events, (Lines{"lock", "docks:off", "docks:on", "unlock",
                                      std::string("message:") + c.message}))
            << c.line;
        EXPECT_FALSE(host.locked);
    }
}

// WARTE 10 alone would take the clock to 10000; the key at 2500 stops it there. The remaining
// lines are not run, yet the bars come back, since a stopped run cannot reach a later DOCKS EIN.
TEST(ScriptRunner, KeyDuringAWaitEndsWaitAndRunAtOnce) {
    FakeSlideshowHost host;
    host.typeKeyAt(2500);
    ScriptRunner(host).run({std::string(kScriptHeader), "DOCKS AUS", "SHOW /b/a.jpg", "WARTE 10",
                            "SHOW /b/never.jpg", "DOCKS AUS"});
    EXPECT_EQ(host.now, 2500);
    EXPECT_EQ(host.events, (Lines{"lock", "docks:off", "show:/b/a.jpg", "docks:on", "unlock"}));
    EXPECT_TRUE(host.shown);         // the last picture stays
    EXPECT_NE(host.abbruchTaste, 0); // nothing clears the request at the end
}

// The stop request is raised while the picture is being opened. That SHOW is completed, and the
// run ends before EFFEKT 3. The bars are switched on here although the script had not hidden them.
TEST(ScriptRunner, KeyDuringAShowEndsTheRunAfterIt) {
    FakeSlideshowHost host;
    host.onOpen = [&host](const std::string&) { host.abbruchTaste = '\r'; };
    ScriptRunner(host).run(
        {std::string(kScriptHeader), "SHOW /b/a.jpg", "EFFEKT 3", "SHOW /b/never.jpg"});
    EXPECT_EQ(host.events, (Lines{"lock", "show:/b/a.jpg", "docks:on", "unlock"}));
}

// A request left over from before has to be reset when the run starts. With 'q' still pending the
// wait would return at once and the clock would stay at 0 instead of reaching 2000.
TEST(ScriptRunner, KeyTypedBeforeTheRunDoesNotStopIt) {
    FakeSlideshowHost host;
    host.abbruchTaste = 'q';
    ScriptRunner(host).run({std::string(kScriptHeader), "WARTE 2", "SHOW /b/a.jpg"});
    EXPECT_EQ(host.events, locked({"show:/b/a.jpg"}));
    EXPECT_EQ(host.now, 2000);
}

class ScriptFileRun : public ::testing::Test {
protected:
    bildax::test::TempDir dir{"bildax-script"};
    FakeSlideshowHost host;

    // Puts the bytes into the file as given, so a test controls line ends and header itself. The
    // name is the same on every call, and a test that needs several scripts gets them one after
    // the other.
    std::filesystem::path script(std::string_view bytes) {
        const auto file = dir / "s.sct";
        bildax::test::writeFile(file, bytes);
        return file;
    }
};

// The whole way from the dialog's answer to the run: the file is read, split at CR LF, its header
// accepted and its lines carried out. A normal end leaves the bars as the script left them, so no
// "docks:on" follows.
TEST_F(ScriptFileRun, ChosenScriptRuns) {
    host.chosenScript = script("SKRIPTFILE BILDAX 1.2d\r\nSHOW /b/a.jpg\r\nDOCKS AUS\r\n");
    ScriptRunner(host).Scriptausfhren1Click();
    EXPECT_EQ(host.events, locked({"show:/b/a.jpg", "docks:off"}));
}

// chosenScript stays unset, which is how the fake host reports a dialog closed without a file.
TEST_F(ScriptFileRun, CancelledDialogDoesNothing) {
    ScriptRunner(host).Scriptausfhren1Click();
    EXPECT_TRUE(host.events.empty());
}

// The header is compared with regard to case, and an empty file or one blank line has none. The
// message is the sole event, so the refusal comes before the lock.
TEST_F(ScriptFileRun, NoHeaderNoRunNoLock) {
    for (const char* bytes : {"skriptfile bildax 1.2d\r\nSHOW /b/a.jpg\r\n", "", "\r\n"}) {
        // The comparison below covers the whole event list, so the message of the previous pass
        // must be gone.
        host.events.clear();
        host.chosenScript = script(bytes);
        ScriptRunner(host).Scriptausfhren1Click();
        EXPECT_EQ(host.events, Lines{"message:Kein gültiges Skriptfile"}) << bytes;
    }
}

// A file that cannot be read gives false and a message with its full name. The lock count stays 0:
// reading comes before locking.
TEST_F(ScriptFileRun, UnreadableFileGivesAMessage) {
    host.chosenScript = dir / "fehlt.sct";
    EXPECT_FALSE(ScriptRunner(host).runFile(*host.chosenScript));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0],
              "Die Datei " + (dir / "fehlt.sct").string() + " kann nicht gelesen werden.");
    EXPECT_EQ(host.locks, 0);
}

} // namespace
} // namespace bildax::slideshow
