/*
 * Runs ViewerLink without a bus, with a fake host and a fake link that write down what is asked of
 * them. The first half drives the user's commands and checks the blocks that go out. The second
 * half feeds answers to BILDAX12ExecuteMacro and checks the host's events, whose order shows
 * whether something happened inside the lock. The last tests call back into the viewer, or throw,
 * while the information dialog is up, because the lock and the one-box rule must hold there too.
 */
#include "dblink/viewer_link.h"
#include "fake_link.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace bildax::dblink {
namespace {

using Lines = std::vector<std::string>;
using test::FakeClientLink;
using test::FakeViewerHost;

// The folder holds real files, since "ZEIGE" acts on a name just when such a file exists.
class ViewerLinkTest : public testing::Test {
protected:
    FakeViewerHost host;
    FakeClientLink link;
    OneAtATime peerBoxes;
    ViewerLink viewer{host, link, peerBoxes};
    test::TempDir folder{"bildax-viewerlink"};
};

TEST_F(ViewerLinkTest, InformationRequestAsksAboutTheShownFile) {
    host.datei = "/home/anna/Bilder/hund.jpg";
    viewer.Info1Click();
    EXPECT_EQ(link.calls, (Lines{"set:ftk11/fotek11", "open", "execute"}));
    EXPECT_EQ(link.sent, (std::vector<Lines>{{"SUCHE", host.datei, "pikt12", "bildax12"}}));
    EXPECT_TRUE(link.isOpen()); // stays open until the next request
}

TEST_F(ViewerLinkTest, WithoutAPictureTheSecondLineIsEmpty) {
    viewer.Info1Click();
    EXPECT_EQ(link.sent, (std::vector<Lines>{{"SUCHE", "", "pikt12", "bildax12"}}));
}

// The path is checked before anything else in all three commands. Even the keyword search, which
// would first show a window, does nothing without it.
TEST_F(ViewerLinkTest, WithoutADatabasePathNothingIsSentOrShown) {
    host.pfad.clear();
    viewer.Info1Click();
    viewer.Stichwortliste1Click();
    viewer.Send_to_FOTEK("HALLO");
    EXPECT_TRUE(link.calls.empty());
    EXPECT_TRUE(host.events.empty());
}

// The click after the path has changed must not read it again; the link keeps the program it got
// first.
TEST_F(ViewerLinkTest, TheLinksProgramIsTakenOnceAtTheFirstShowing) {
    viewer.programmSetzen();
    EXPECT_EQ(link.program(), "/opt/fotek/fotek");
    host.pfad = "/opt/neu/fotek";
    viewer.Info1Click();
    EXPECT_EQ(link.program(), "/opt/fotek/fotek");
}

TEST_F(ViewerLinkTest, SendToFotekSendsThreeLinesAndClosesTheLink) {
    viewer.Send_to_FOTEK("FREIE ZEILE");
    EXPECT_EQ(link.sent, (std::vector<Lines>{{"FREIE ZEILE", "pikt12", "bildax12"}}));
    EXPECT_EQ(link.calls.back(), "close");
    EXPECT_FALSE(link.isOpen());
}

// A request the database does not take is dropped, not kept for later: after two clicks one block
// has been sent. The failed try must not block the next.
TEST_F(ViewerLinkTest, ANewRequestGoesOutWhenTheDatabaseDoesNotAnswer) {
    link.serverAnswers = false;
    viewer.Info1Click();
    EXPECT_TRUE(link.sent.empty());
    link.serverAnswers = true;
    viewer.Info1Click();
    EXPECT_EQ(link.sent.size(), 1u);
}

// The host logs "open:" for the user's road and "open-locked:" for the road inside the lock.
// Without a picked hit, nothing is opened after the search.
TEST_F(ViewerLinkTest, KeywordSearchOpensThePickedHitOnTheUsersRoadWithoutTheLock) {
    viewer.Stichwortliste1Click();
    EXPECT_EQ(host.events, (Lines{"search"}));
    host.events.clear();
    host.picked = "/bilder/treffer.bmp";
    viewer.Stichwortliste1Click();
    EXPECT_EQ(host.events, (Lines{"search", "open:/bilder/treffer.bmp"}));
    EXPECT_TRUE(link.calls.empty());
}

// One answer and the host events it must cause. The name becomes part of the test's name, so it
// may hold only letters, digits and underscores. Paths are written as markers because the folder
// is not known until the test runs.
struct MacroCase {
    const char* name;
    Lines lines;
    Lines events;
};

class ExecuteMacroTest : public ViewerLinkTest, public testing::WithParamInterface<MacroCase> {};

TEST_P(ExecuteMacroTest, DoesWhatTheAnswerAsks) {
    Lines lines = GetParam().lines;
    Lines expected = GetParam().events;
    // "@" stands for an existing file, "@dir" for a folder.
    const std::string file = folder.file("bild.jpg");
    test::writeFile(file, "x");
    for (auto* list : {&lines, &expected}) {
        for (auto& line : *list) {
            // "@dir" has to be tried before "@", which is its first character; otherwise "@dir"
            // would turn into the file's path followed by "dir". The break after a replacement
            // keeps the inserted path from being searched for markers again.
            for (const auto& [marker, value] :
                 {std::pair<std::string, std::string>{"@dir", folder.str()}, {"@", file}}) {
                if (const auto at = line.find(marker); at != std::string::npos) {
                    line.replace(at, marker.size(), value);
                    break;
                }
            }
        }
    }
    viewer.BILDAX12ExecuteMacro(lines);
    EXPECT_EQ(host.events, expected);
    // Holds for all the cases: the lock is free afterwards, and an answer never makes the viewer
    // send something itself.
    EXPECT_FALSE(host.locked);
    EXPECT_TRUE(link.calls.empty());
}

// Both the word and "bxnotfound" are compared exactly. "BXNOTFOUND" is thus an ordinary first
// value and brings up the dialog, while "Info" is no known word and does nothing. A folder does
// not count as an existing file.
INSTANTIATE_TEST_SUITE_P(
    Answers, ExecuteMacroTest,
    testing::Values(
        MacroCase{"zeigeExisting", {"ZEIGE", "@"}, {"open-locked:@"}},
        MacroCase{"zeigeWithMoreLines", {"ZEIGE", "@", "x"}, {"open-locked:@"}},
        MacroCase{"zeigeMissing", {"ZEIGE", "/gibt/es/nicht.jpg"}, {}},
        MacroCase{"zeigeFolder", {"ZEIGE", "@dir"}, {}},
        MacroCase{"zeigeEmptyName", {"ZEIGE", ""}, {}},
        MacroCase{"zeigeWithoutName", {"ZEIGE"}, {}},
        MacroCase{"zeigeLowerCase", {"zeige", "@"}, {}},
        MacroCase{"zeigeMixedCase", {"Zeige", "@"}, {}},
        MacroCase{"infoNotFound", {"INFO", "bxnotfound"}, {"message:nicht gefunden"}},
        MacroCase{
            "infoNotFoundOtherCase", {"INFO", "BXNOTFOUND"}, {"lock", "info(locked)", "unlock"}},
        MacroCase{"infoOtherCase", {"Info", "bxnotfound"}, {}},
        MacroCase{"infoWithoutSecondLine", {"INFO"}, {}},
        MacroCase{"infoOneValue", {"INFO", "Volume"}, {"lock", "info(locked)", "unlock"}},
        MacroCase{"otherWord", {"INFORW", "a", "b"}, {}}, MacroCase{"nothing", {}, {}},
        MacroCase{"emptyWord", {"", "@"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Thirteen values are sent and eleven shown; "Zeile 12" and "Zeile 13" are dropped without an
// error.
TEST_F(ViewerLinkTest, InfoShowsElevenValuesInsideTheLock) {
    Lines answer{"INFO"};
    for (int i = 1; i <= 13; ++i) {
        answer.push_back("Zeile " + std::to_string(i));
    }
    viewer.BILDAX12ExecuteMacro(answer);
    EXPECT_EQ(host.events, (Lines{"lock", "info(locked)", "unlock"}));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].werte.front(), "Zeile 1");
    EXPECT_EQ(host.shown[0].werte.back(), "Zeile 11");
}

TEST_F(ViewerLinkTest, InfoWithFewerLinesShowsWhatItHas) {
    viewer.BILDAX12ExecuteMacro({"INFO", "Volume", "/pfad", "bild.jpg"});
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].werte[2], "bild.jpg");
    EXPECT_EQ(host.shown[0].werte[3], "");
    // The preview is among the values that did not come, so it is empty too.
    EXPECT_EQ(host.shown[0].werte[MotivInfo::kVorschau], "");
}

// onInfo runs while the dialog is up, which stands for an answer arriving in the dialog's own
// loop. If the inner "INFO" were handled, its end would release the lock that the outer one still
// needs.
TEST_F(ViewerLinkTest, AnInfoWhileTheDialogIsShownIsIgnoredAndKeepsTheLock) {
    host.onInfo = [this] {
        viewer.BILDAX12ExecuteMacro({"INFO", "zweite"});
        EXPECT_TRUE(host.locked);
    };
    viewer.BILDAX12ExecuteMacro({"INFO", "erste"});
    EXPECT_EQ(host.events, (Lines{"lock", "info(locked)", "unlock"}));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].werte[0], "erste");
    // A "ZEIGE" meanwhile is still taken.
    host.events.clear();
    const std::string file = folder.file("a.jpg");
    test::writeFile(file, "x");
    host.onInfo = [&] { viewer.BILDAX12ExecuteMacro({"ZEIGE", file}); };
    viewer.BILDAX12ExecuteMacro({"INFO", "dritte"});
    // The open sits between dialog and unlock, so it ran inside the lock the dialog already held,
    // and the lock was still released once.
    EXPECT_EQ(host.events, (Lines{"lock", "info(locked)", "open-locked:" + file, "unlock"}));
}

// The exception has to reach the caller, yet the lock must be given back on the way out, or the
// window would stay locked.
TEST_F(ViewerLinkTest, TheLockIsReleasedWhenTheDialogFails) {
    host.onInfo = [] { throw std::runtime_error("Dialog"); };
    EXPECT_THROW(viewer.BILDAX12ExecuteMacro({"INFO", "Volume"}), std::runtime_error);
    EXPECT_FALSE(host.locked);
    EXPECT_EQ(host.events.back(), "unlock");
    // The next answer is shown again.
    host.onInfo = nullptr;
    // This message would not appear if the failed dialog still counted as being shown.
    viewer.BILDAX12ExecuteMacro({"INFO", "bxnotfound"});
    EXPECT_EQ(host.events.back(), "message:nicht gefunden");
}

} // namespace
} // namespace bildax::dblink
