/*
 * Runs SearchLink in-process against a fake host that logs what it is asked to show and a fake
 * link that logs the calls made on it. Requests are checked as outgoing blocks of four lines.
 * Answers are handed straight to BILDAX12aExecuteMacro as a list of lines, whose first line picks
 * the reaction. Neither a bus nor a database process takes part, so the tests check results right
 * after a call, without waiting.
 */
#include "dblink/search_link.h"
#include "fake_link.h"

#include <gtest/gtest.h>

namespace bildax::dblink {
namespace {

using Lines = std::vector<std::string>;

// The link under test is declared last, so the host, the link and peerBoxes are built before it
// and destroyed after it.
class SearchLinkTest : public testing::Test {
protected:
    test::FakeSearchHost host;
    test::FakeClientLink link;
    OneAtATime peerBoxes;
    SearchLink search{host, link, peerBoxes};
};

TEST_F(SearchLinkTest, AStartAnsweredWithYesEmptiesTheListAndSendsTheWord) {
    host.hits = {"/alt.bmp"};
    search.starteSuche("Hund");
    // The question has to come before the clearing, since a "no" must still find the old hits in
    // place.
    EXPECT_EQ(host.events, (Lines{"ask:Dies startet eine neue Suche. Weiter ?", "clear"}));
    EXPECT_TRUE(host.hits.empty());
    EXPECT_EQ(link.calls, (Lines{"set:ftk11/fotek11", "open", "execute"}));
    EXPECT_EQ(link.sent, (std::vector<Lines>{{"SUCHERW", "Hund", "pikt12", "bildax12a"}}));
}

TEST_F(SearchLinkTest, AnEmptyWordIsSentAsAnEmptyLine) {
    search.starteSuche("");
    EXPECT_EQ(link.sent, (std::vector<Lines>{{"SUCHERW", "", "pikt12", "bildax12a"}}));
}

// Counterpart of the test above: a refusal has to stop the start before the list, the preview or
// the link is touched.
TEST_F(SearchLinkTest, AStartAnsweredWithNoLeavesEverythingAlone) {
    host.answerYes = false;
    host.hits = {"/alt.bmp"};
    host.preview = "/alt.ico";
    search.starteSuche("Hund");
    EXPECT_EQ(host.events, (Lines{"ask:Dies startet eine neue Suche. Weiter ?"}));
    EXPECT_EQ(host.hits, (Lines{"/alt.bmp"}));
    EXPECT_EQ(host.preview, "/alt.ico");
    EXPECT_TRUE(link.calls.empty());
}

// An empty optional stands for no selected hit. It must end the request before the link is even
// set up, which the empty call log shows.
TEST_F(SearchLinkTest, APreviewIsAskedForTheSelectedHitOnly) {
    search.vorschauAnfordern(std::nullopt);
    EXPECT_TRUE(link.calls.empty());
    search.vorschauAnfordern("/bilder/a.jpg");
    EXPECT_EQ(link.sent,
              (std::vector<Lines>{{"SUCHEPIC", "/bilder/a.jpg", "pikt12", "bildax12a"}}));
}

// Unlike ViewerLink, which keeps the first path, a later call here replaces the program.
TEST_F(SearchLinkTest, TheProgramIsTakenAtEveryShowing) {
    search.programmSetzen("/opt/alt/fotek");
    search.programmSetzen("/opt/neu/fotek");
    EXPECT_EQ(link.program(), "/opt/neu/fotek");
}

// The hits are the lines between "INFORW" and "Ende": three lines give one hit, five lines give
// three. The second answer replaces the first instead of being added to it.
TEST_F(SearchLinkTest, HitsReplaceTheListAndTheClosingLineIsNoHit) {
    search.BILDAX12aExecuteMacro({"INFORW", "/a.bmp", "Ende"});
    EXPECT_EQ(host.hits, (Lines{"/a.bmp"}));
    search.BILDAX12aExecuteMacro({"INFORW", "/b.bmp", "/c.bmp", "/d.bmp", "Ende"});
    EXPECT_EQ(host.hits, (Lines{"/b.bmp", "/c.bmp", "/d.bmp"}));
    EXPECT_EQ(host.events, (Lines{"hits", "hits"}));
}

// An answer with just "Ende" and one with nothing after the word both count as no hits. The
// message comes up both times, and the old list is kept because clearing belongs to starteSuche.
TEST_F(SearchLinkTest, NoHitsShowNichtGefundenAndLeaveTheList) {
    host.hits = {"/a.bmp"};
    search.BILDAX12aExecuteMacro({"INFORW", "Ende"});
    search.BILDAX12aExecuteMacro({"INFORW"});
    EXPECT_EQ(host.events, (Lines{"message:nicht gefunden", "message:nicht gefunden"}));
    EXPECT_EQ(host.hits, (Lines{"/a.bmp"}));
}

// The number at the end of the event tells the kinds apart: bmp gives 1, ico 2, wmf 3. The
// extension is compared without regard to case, and lines after the path are ignored.
TEST_F(SearchLinkTest, APreviewIsLoadedByItsExtension) {
    search.BILDAX12aExecuteMacro({"GOTPIC", "/v/a.bmp"});
    search.BILDAX12aExecuteMacro({"GOTPIC", "/v/b.ICO", "mehr"});
    search.BILDAX12aExecuteMacro({"GOTPIC", "/v/c.wmf"});
    EXPECT_EQ(host.events,
              (Lines{"preview:/v/a.bmp:1", "preview:/v/b.ICO:2", "preview:/v/c.wmf:3"}));
}

// Covers an extension without a loader, a missing path, words in the wrong case, "INFO" as a mere
// beginning of "INFORW", and an empty list, which must not be indexed.
TEST_F(SearchLinkTest, OtherAnswersAndUnreadablePreviewsAreIgnored) {
    for (const Lines& lines : std::vector<Lines>{{"GOTPIC", "/v/a.jpg"},
                                                 {"GOTPIC"},
                                                 {"gotpic", "/v/a.bmp"},
                                                 {"inforw", "/a.bmp", "Ende"},
                                                 {"INFO", "x"},
                                                 {"ZEIGE", "/v/a.bmp"},
                                                 {}}) {
        search.BILDAX12aExecuteMacro(lines);
    }
    EXPECT_TRUE(host.events.empty());
    EXPECT_TRUE(link.calls.empty());
}

} // namespace
} // namespace bildax::dblink
