// Folder and drop shows with their recorded scripts, through a fake host on
// a real folder of (empty) picture files.
#include "slideshow/slide_shows.h"

#include "slideshow/fake_slideshow_host.h"
#include "slideshow/script_file.h"
#include "slideshow/script_runner.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace bildax::slideshow {
namespace {

using Lines = std::vector<std::string>;
using test::FakeSlideshowHost;

// The members are built in the order they stand in: the host needs the path of the program folder,
// and the shows need the host. Two folders are used so that test.sct, written to the program
// folder, does not turn up among the pictures.
class SlideShowTest : public ::testing::Test {
protected:
    bildax::test::TempDir program{"bildax-program"};
    bildax::test::TempDir pictures{"bildax-pictures"};
    FakeSlideshowHost host{program.path()};
    SlideShows shows{host};

    // One byte is content enough, because these tests look at names and the fake host does not
    // need a picture it can decode. Returns the full name in the form the show is expected to use.
    std::string picture(std::string_view name) {
        bildax::test::writeFile(pictures / name, "x");
        return pictures.file(name);
    }
    std::filesystem::path testSct() const { return program / "test.sct"; }
    // Reads the file on disk, not the recorder's list, so it checks what was really written.
    Lines recorded() const { return splitScriptLines(bildax::test::readFile(testSct())); }
    Lines opened() const {
        Lines names;
        for (const auto& o : host.opened) {
            names.push_back(o.name);
        }
        return names;
    }
    // The lines a show records for one picture with the default settings.
    static Lines pictureLines(const std::string& name, int effect, int warten = 1) {
        return {"EFFEKT " + std::to_string(effect), "SHOW " + name,
                "WARTE " + std::to_string(warten)};
    }
};

TEST_F(SlideShowTest, FolderShowWithDefaultSettingsRecordsLineForLine) {
    const std::string a = picture("a.jpg");
    const std::string b = picture("b.bmp");
    const std::string c = picture("c.gif");
    picture("notiz.txt");
    picture("ohne");
    std::filesystem::create_directory(pictures / "ordner.jpg");
    // One effect for each picture in turn: a.jpg gets 3, b.bmp 17 and c.gif 39, and the same
    // numbers must stand in the EFFEKT lines.
    host.roadEffects = {3, 17, 39};

    shows.startslideClick(pictures.str());

    EXPECT_EQ(opened(), (Lines{a, b, c}));
    Lines expected{"SKRIPTFILE BILDAX 1.2d", "MODUS EINMAL", "DOCKS AUS"};
    for (const auto& lines : {pictureLines(a, 3), pictureLines(b, 17), pictureLines(c, 39)}) {
        expected.insert(expected.end(), lines.begin(), lines.end());
    }
    expected.insert(expected.end(), {"ENDE", "DOCKS EIN", "LOESCHEN"});
    EXPECT_EQ(recorded(), expected);
    // The comparison above works on split lines and could hide a wrong line end; this one compares
    // the bytes of the file.
    EXPECT_EQ(bildax::test::readFile(testSct()), joinScriptLines(expected));
    EXPECT_EQ(shows.skriptAufzeichnung().lines(), expected);

    // The count in the status text starts at 0 and runs to the last index, so three pictures give
    // 0/2, 1/2 and 2/2.
    EXPECT_EQ(host.statuses,
              (Lines{"Lade Datei a.jpg 0/2", "Warte auf Ende...", "Lade Datei b.bmp 1/2",
                     "Warte auf Ende...", "Lade Datei c.gif 2/2", "Warte auf Ende..."}));
    EXPECT_EQ(host.now, 3000);
    EXPECT_TRUE(host.docksVisible);
    EXPECT_FALSE(host.shown);
    EXPECT_FALSE(host.locked);
    // One lock spans the whole show; locking again for every picture would count 3.
    EXPECT_EQ(host.locks, 1);
    EXPECT_EQ(host.events.front(), "lock");
    EXPECT_EQ(host.events.back(), "unlock");
    for (const auto& o : host.opened) {
        EXPECT_TRUE(o.lockedWhileOpen);
    }
    EXPECT_TRUE(shows.slideListe().empty());
}

// Each variant switches one setting off, leaves the others at their defaults, and compares the
// complete recording.
TEST_F(SlideShowTest, SettingsVariants) {
    const std::string a = picture("a.jpg");
    struct Variant {
        const char* what;
        ShowSetting setting;
        Lines expected;
    };
    const Variant variants[] = {
        {"Immer Skript false: an empty test.sct", ShowSetting::ImmerSkript, {}},
        {"Pfad false: bare names",
         ShowSetting::Pfad,
         {"SKRIPTFILE BILDAX 1.2d", "MODUS EINMAL", "DOCKS AUS", "EFFEKT 7", "SHOW a.jpg",
          "WARTE 1", "ENDE", "DOCKS EIN", "LOESCHEN"}},
        {"Dockbar false: the bars stay",
         ShowSetting::Dockbar,
         {"SKRIPTFILE BILDAX 1.2d", "MODUS EINMAL", "DOCKS UNVER\xC4NDERT", "EFFEKT 7", "SHOW " + a,
          "WARTE 1", "ENDE", "DOCKS UNVER\xC4NDERT", "LOESCHEN"}},
        {"Loeschen false: the picture stays",
         ShowSetting::Loeschen,
         {"SKRIPTFILE BILDAX 1.2d", "MODUS EINMAL", "DOCKS AUS", "EFFEKT 7", "SHOW " + a, "WARTE 1",
          "ENDE", "DOCKS EIN"}},
    };
    for (const Variant& v : variants) {
        // The host is new, but the program folder is shared, so every variant has to replace the
        // test.sct of the one before; lines left standing would show up in the comparison.
        FakeSlideshowHost variantHost(program.path());
        variantHost.settings[v.setting] = false;
        SlideShows(variantHost).startslideClick(pictures.str());
        EXPECT_EQ(recorded(), v.expected) << v.what;
        EXPECT_EQ(variantHost.shown, v.setting == ShowSetting::Loeschen) << v.what;
        // The bars are visible at the end of every variant, so docksVisible cannot tell bars that
        // were hidden for a while from bars left alone. The event list can.
        const bool barsHidden = std::find(variantHost.events.begin(), variantHost.events.end(),
                                          "docks:off") != variantHost.events.end();
        EXPECT_EQ(barsHidden, v.setting != ShowSetting::Dockbar) << v.what;
        EXPECT_TRUE(variantHost.docksVisible) << v.what;
        EXPECT_FALSE(variantHost.locked) << v.what;
    }
    // variants[3] is the last row to run, so its lines are what the file holds now. The index has
    // to follow if rows are added or moved.
    EXPECT_EQ(bildax::test::readFile(testSct()), joinScriptLines(variants[3].expected));
}

// Without regard to case the order is a, B, C. Sorting by byte value would put B and C first,
// since 'B' is 0x42 and 'a' is 0x61.
TEST_F(SlideShowTest, SortedCaseBlindOrUnsortedInListingOrder) {
    const std::string b = picture("B.jpg");
    const std::string a = picture("a.jpg");
    const std::string c = picture("C.jpg");
    shows.startslideClick(pictures.str());
    EXPECT_EQ(opened(), (Lines{a, b, c}));

    FakeSlideshowHost unsortedHost(program.path());
    unsortedHost.settings[ShowSetting::Sortieren] = false;
    SlideShows(unsortedHost).startslideClick(pictures.str());
    // The order of a directory_iterator is unspecified, so the expected list is read from the
    // folder itself. No filter is needed, as the folder holds nothing but the three pictures.
    Lines listing;
    for (const auto& entry : std::filesystem::directory_iterator(pictures.path())) {
        listing.push_back(entry.path().string());
    }
    Lines unsorted;
    for (const auto& o : unsortedHost.opened) {
        unsorted.push_back(o.name);
    }
    EXPECT_EQ(unsorted, listing);
}

// The last extension decides: y.jpgx.txt counts as .txt. The order is again the case-blind one,
// with bild.jpg before BILD.PNG because j comes before p.
TEST_F(SlideShowTest, ExtensionsMatchWithoutRegardToCase) {
    const std::string lower = picture("bild.jpg");
    const std::string upper = picture("BILD.PNG");
    const std::string mixed = picture("x.Gif");
    picture("y.jpgx.txt");
    shows.startslideClick(pictures.str());
    EXPECT_EQ(opened(), (Lines{lower, upper, mixed}));
}

TEST_F(SlideShowTest, FolderWithTrailingSlashGetsNoSecond) {
    picture("a.jpg");
    shows.startslideClick(pictures.str() + "/");
    EXPECT_EQ(opened(), Lines{pictures.str() + "/a.jpg"});
}

TEST_F(SlideShowTest, EmptyFolderTextDoesNothing) {
    shows.startslideClick("");
    EXPECT_TRUE(host.events.empty());
}

// A folder that does not exist is treated like one without pictures: no message and no test.sct.
// This differs from a show with ImmerSkript off, which leaves an empty file.
TEST_F(SlideShowTest, FolderWithoutPicturesLocksAndUnlocksAndWritesNothing) {
    picture("notiz.txt");
    for (const std::string& folder : {pictures.str(), pictures.str() + "/fehlt"}) {
        host.events.clear();
        shows.startslideClick(folder);
        EXPECT_EQ(host.events, (Lines{"lock", "unlock"})) << folder;
        EXPECT_FALSE(std::filesystem::exists(testSct()));
    }
}

// The key ends the show, but the closing lines are still recorded, so the script is complete and
// replays as a show of two pictures. Its second WARTE gives the set 1 second, not the 400 ms that
// passed before the key.
TEST_F(SlideShowTest, KeyDuringTheSecondOfFivePictures) {
    Lines names;
    for (const char* n : {"1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg"}) {
        names.push_back(picture(n));
    }
    host.typeKeyAt(1400); // the second picture's wait runs from 1000 to 2000
    shows.startslideClick(pictures.str());

    EXPECT_EQ(opened(), (Lines{names[0], names[1]}));
    EXPECT_EQ(host.now, 1400);
    Lines expected{"SKRIPTFILE BILDAX 1.2d", "MODUS EINMAL", "DOCKS AUS"};
    for (const auto& lines : {pictureLines(names[0], 7), pictureLines(names[1], 7)}) {
        expected.insert(expected.end(), lines.begin(), lines.end());
    }
    expected.insert(expected.end(), {"ENDE", "DOCKS EIN", "LOESCHEN"});
    EXPECT_EQ(recorded(), expected);
    EXPECT_TRUE(host.docksVisible);
    EXPECT_FALSE(host.locked);
    EXPECT_NE(host.abbruchTaste, 0);
}

TEST_F(SlideShowTest, WaitZeroOrNegativeDoesNotWait) {
    const std::string a = picture("a.jpg");
    for (const int warten : {0, -2}) {
        host.wartenSeconds = warten;
        host.eventWaits = 0;
        shows.startslideClick(pictures.str());
        EXPECT_EQ(host.eventWaits, 0);
        // Index 5 is the WARTE line: three opening lines take 0 to 2, then come EFFEKT and SHOW.
        // The setting is recorded as it is, so -2 stays -2.
        EXPECT_EQ(recorded()[5], "WARTE " + std::to_string(warten));
    }
    EXPECT_EQ(host.now, 0);
}

// The earlier show must leave nothing behind: its picture is not shown again, and its recording is
// replaced. notiz.txt is shown because a drop is not filtered by extension as a folder is.
TEST_F(SlideShowTest, DropOfTwoFilesIsAShowOfBothInDropOrderUnfiltered) {
    picture("a.jpg");
    shows.startslideClick(pictures.str()); // an earlier recording
    host.opened.clear();
    host.events.clear();
    // A key typed before the drop must not stop the new show at its first wait.
    host.abbruchTaste = 'x';

    const std::string second = picture("z.jpg");
    const std::string first = picture("notiz.txt");
    shows.DVDropFile({first, second});

    EXPECT_EQ(opened(), (Lines{first, second}));
    Lines expected{"SKRIPTFILE BILDAX 1.2d", "MODUS EINMAL", "DOCKS AUS"};
    for (const auto& lines : {pictureLines(first, 7), pictureLines(second, 7)}) {
        expected.insert(expected.end(), lines.begin(), lines.end());
    }
    expected.insert(expected.end(), {"ENDE", "DOCKS EIN", "LOESCHEN"});
    EXPECT_EQ(recorded(), expected);
    EXPECT_EQ(host.statuses.back(), "Warte auf Ende...");
    EXPECT_EQ(host.statuses[host.statuses.size() - 2], "Lade Datei z.jpg 1/1");
    EXPECT_FALSE(host.locked);
}

TEST_F(SlideShowTest, DropOfOneFileOpensItOnTheUsersRoad) {
    bildax::test::writeFile(testSct(), "alt");
    const std::string a = picture("a.jpg");
    shows.DVDropFile({a});
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_TRUE(host.opened[0].user);
    EXPECT_TRUE(host.opened[0].lockedWhileOpen);
    EXPECT_EQ(host.events, (Lines{"lock", "open:" + a, "unlock"}));
    EXPECT_EQ(bildax::test::readFile(testSct()), "alt");
    EXPECT_TRUE(shows.skriptAufzeichnung().lines().empty());
}

TEST_F(SlideShowTest, UnwritableTestSctUnlocksAndSays) {
    picture("a.jpg");
    // The folder "fehlt" is not created, so a file inside it cannot be written.
    FakeSlideshowHost badHost(program / "fehlt");
    SlideShows(badHost).startslideClick(pictures.str());
    ASSERT_EQ(badHost.messages.size(), 1u);
    EXPECT_EQ(badHost.messages[0], "Das aufgezeichnete Skript " +
                                       (program / "fehlt/test.sct").string() +
                                       " kann nicht geschrieben werden.");
    EXPECT_EQ(badHost.events.back(), "message:" + badHost.messages[0]);
    // The lock is gone before the message appears, so the message has to be the last event and
    // "unlock" the one before it.
    EXPECT_EQ(badHost.events[badHost.events.size() - 2], "unlock");
}

// Ties recorder and runner together: what one writes, the other must turn back into the same show.
// The effects include a 0, which would be lost if the runner took zero as "no effect set".
TEST_F(SlideShowTest, RecordedShowReplaysWithTheSamePicturesAndEffects) {
    const Lines names{picture("a.jpg"), picture("b.jpg"), picture("c.jpg")};
    host.roadEffects = {5, 0, 33};
    shows.startslideClick(pictures.str());

    FakeSlideshowHost replay;
    replay.roadEffect = 12; // what the quiet road would choose instead
    ASSERT_TRUE(ScriptRunner(replay).runFile(testSct()));
    ASSERT_EQ(replay.opened.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(replay.opened[i].name, host.opened[i].name);
        EXPECT_EQ(replay.opened[i].effect, host.opened[i].effect);
    }
    EXPECT_EQ(replay.now, 3000);
    EXPECT_TRUE(replay.docksVisible);
    EXPECT_FALSE(replay.shown);
}

} // namespace
} // namespace bildax::slideshow
