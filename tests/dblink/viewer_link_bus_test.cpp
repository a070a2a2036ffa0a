// The link logic over a private session bus against the test peer: what
// the viewer sends, and what it does with the answers that come back from
// another program.
#include "dblink/search_link.h"
#include "dblink/viewer_link.h"
#include "fake_link.h"
#include "peer_fixture.h"
#include "platform/dde/dbus_service.h"

#include <gtest/gtest.h>

namespace bildax::dblink {
namespace {

using Lines = std::vector<std::string>;

// Numbered values, "Wert 1" to "Wert 11", so that a value landing in the wrong place shows up in a
// comparison.
Lines elevenValues() {
    Lines values;
    for (int i = 1; i <= 11; ++i) {
        values.push_back("Wert " + std::to_string(i));
    }
    return values;
}

// Builds one script entry for the peer: the request word, then the reply lines, with a tab before
// each. For example "SUCHERW" with {"INFORW", "Ende"} becomes "SUCHERW\tINFORW\tEnde".
std::string joined(const std::string& word, const Lines& lines) {
    std::string text = word;
    for (const auto& line : lines) {
        text += "\t" + line;
    }
    return text;
}

// Both links share one service and one peerBoxes but have separate topics, hosts and client links.
// A test can therefore tell which side an answer reached by looking at which host logged an event.
class ViewerLinkBusTest : public testing::Test {
protected:
    // The handlers reach viewer and search, which are declared after service. Registering them in
    // the constructor's body is fine because by then all members have been built.
    ViewerLinkBusTest() {
        service.serveTopic(kViewerTopic,
                           [this](const Lines& lines) { viewer.BILDAX12ExecuteMacro(lines); });
        service.serveTopic(kSearchTopic,
                           [this](const Lines& lines) { search.BILDAX12aExecuteMacro(lines); });
    }

    void SetUp() override {
        // A database still running from an earlier test would take the requests meant for this
        // peer and spoil the count of starts.
        ASSERT_FALSE(test::fotekRuns());
        // The path must be in the host before programmSetzen, because the viewer's link takes its
        // program at that first call and keeps it.
        host.pfad = peer.path();
        viewer.programmSetzen();
        searchLink.setProgram(peer.path());
    }

    // Waits for at least this many events since the log was last cleared, and returns false on
    // timeout. Further events do not make it fail, so tests that forbid extras wait a little
    // longer and compare the whole log.
    bool waitViewerEvents(std::size_t count) {
        return QTest::qWaitFor([&] { return host.events.size() >= count; }, test::kPeerWaitMs);
    }
    // The question and the clearing of a search are events too, so a started search counts two
    // before its answer arrives.
    bool waitSearchEvents(std::size_t count) {
        return QTest::qWaitFor([&] { return searchHost.events.size() >= count; },
                               test::kPeerWaitMs);
    }
    // An answer from the peer to the main window's topic.
    void answer(const Lines& lines) { peer.sendFromPeer(kReplyService, kViewerTopic, lines); }
    void answerSearch(const Lines& lines) { peer.sendFromPeer(kReplyService, kSearchTopic, lines); }

    // The replies are scripted per request word. "SUCHERW" has two entries that are used in turn:
    // the first search gets one hit, the second none. The lambda puts "INFO" in front of the
    // eleven values.
    test::FotekPeer peer{{joined("SUCHE",
                                 [] {
                                     Lines l{"INFO"};
                                     for (auto& v : elevenValues()) {
                                         l.push_back(v);
                                     }
                                     return l;
                                 }()),
                          joined("SUCHERW", {"INFORW", "/bilder/a.bmp", "Ende"}),
                          joined("SUCHERW", {"INFORW", "Ende"}),
                          joined("SUCHEPIC", {"GOTPIC", "/vorschau/a.bmp"})}};
    dde::DbusService service{kReplyService};
    test::FakeViewerHost host;
    dde::DbusClientLink motclient;
    OneAtATime peerBoxes;
    ViewerLink viewer{host, motclient, peerBoxes};
    test::FakeSearchHost searchHost;
    dde::DbusClientLink searchLink;
    SearchLink search{searchHost, searchLink, peerBoxes};
    test::TempDir folder{"bildax-linkbus"};
};

// The peer is deliberately not started here, so the first click has to launch it through the
// program path. The second click must reach the running one, which is why the count of starts
// stays at 1.
TEST_F(ViewerLinkBusTest, TheFirstRequestStartsTheDatabaseAndALaterOneReachesIt) {
    viewer.Info1Click();
    ASSERT_TRUE(QTest::qWaitFor([] { return test::fotekRuns(); }, test::kPeerWaitMs));
    EXPECT_EQ(peer.starts(), 1);

    // The request right after the start is normally lost; the next one arrives.
    host.datei = "/bilder/hund.jpg";
    // Dropping what the first request may have caused keeps the wait for a shown answer further
    // down from being met too early.
    host.events.clear();
    host.shown.clear();
    viewer.Info1Click();
    // The first request had an empty second line, so comparing that line with the file name tells
    // the second request from a late first one.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto received = peer.received();
            return !received.empty() && received.back()[1] == host.datei;
        },
        test::kPeerWaitMs));
    EXPECT_EQ(peer.received().back(), (Lines{"SUCHE", "/bilder/hund.jpg", "pikt12", "bildax12"}));
    EXPECT_EQ(peer.starts(), 1);
    // The scripted "INFO" with eleven values comes back to the main window's topic.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !host.shown.empty() && !host.locked; }, test::kPeerWaitMs));
    // Compares just the last three events, which form one complete showing: lock, dialog, unlock.
    EXPECT_EQ(Lines(host.events.end() - 3, host.events.end()),
              (Lines{"lock", "info(locked)", "unlock"}));
    EXPECT_EQ(Lines(host.shown.back().werte.begin(), host.shown.back().werte.end()),
              elevenValues());
}

// The peer runs before the click, so this request is not lost to a start and can be checked as the
// first one received.
TEST_F(ViewerLinkBusTest, WithoutAPictureSucheCarriesAnEmptySecondLine) {
    ASSERT_TRUE(peer.start());
    viewer.Info1Click();
    ASSERT_TRUE(peer.waitReceived(1));
    EXPECT_EQ(peer.received(), (std::vector<Lines>{{"SUCHE", "", "pikt12", "bildax12"}}));
}

TEST_F(ViewerLinkBusTest, WithoutADatabasePathNothingIsSentAndNothingShown) {
    ASSERT_TRUE(peer.start());
    host.pfad.clear();
    viewer.Info1Click();
    viewer.Stichwortliste1Click();
    viewer.Send_to_FOTEK("HALLO");
    // Something the test sends itself marks the end.
    peer.toPeer({"MARKE"});
    ASSERT_TRUE(peer.waitReceived(1));
    // That nothing was sent cannot be waited for directly. The marker goes out after the three
    // calls, so when it is the sole entry, none of them sent anything.
    EXPECT_EQ(peer.received(), (std::vector<Lines>{{"MARKE"}}));
    EXPECT_TRUE(host.events.empty());
}

TEST_F(ViewerLinkBusTest, SendToFotekSendsItsThreeLines) {
    ASSERT_TRUE(peer.start());
    viewer.Send_to_FOTEK("FREI");
    ASSERT_TRUE(peer.waitReceived(1));
    EXPECT_EQ(peer.received(), (std::vector<Lines>{{"FREI", "pikt12", "bildax12"}}));
    // In contrast to Info1Click, which leaves its link open, this call closes the link after
    // sending.
    EXPECT_FALSE(motclient.isOpen());
}

// Each answer makes three events (lock, dialog, unlock), hence the wait for six. The twelfth value
// is dropped, and values that did not come stay empty: with two given, werte[1] is "/pfad" and
// werte[2] is "".
TEST_F(ViewerLinkBusTest, InfoWithElevenFewerAndMoreLines) {
    ASSERT_TRUE(peer.start());
    Lines more{"INFO"};
    for (auto& v : elevenValues()) {
        more.push_back(v);
    }
    more.push_back("zwoelf");
    answer(more);
    answer({"INFO", "Volume", "/pfad"});
    ASSERT_TRUE(waitViewerEvents(6));
    ASSERT_EQ(host.shown.size(), 2u);
    EXPECT_EQ(Lines(host.shown[0].werte.begin(), host.shown[0].werte.end()), elevenValues());
    EXPECT_EQ(host.shown[1].werte[1], "/pfad");
    EXPECT_EQ(host.shown[1].werte[2], "");
    EXPECT_FALSE(host.locked);
}

// "bxnotfound" takes the place of the values. The message is shown without taking the lock at all,
// so the lock count stays 0.
TEST_F(ViewerLinkBusTest, InfoNotFoundShowsOnlyTheMessage) {
    ASSERT_TRUE(peer.start());
    answer({"INFO", "bxnotfound"});
    ASSERT_TRUE(waitViewerEvents(1));
    EXPECT_EQ(host.events, (Lines{"message:nicht gefunden"}));
    EXPECT_EQ(host.locks, 0);
}

// The three answers to be ignored go out before the valid one, so a wrong reaction would stand in
// the log ahead of the expected event. The short extra wait lets a late one show up as well.
TEST_F(ViewerLinkBusTest, ZeigeOpensAnExistingFileAndIgnoresAMissingOneAndOtherCase) {
    ASSERT_TRUE(peer.start());
    const std::string file = folder.file("bild.jpg");
    test::writeFile(file, "x");
    answer({"ZEIGE", folder.file("fehlt.jpg")});
    answer({"zeige", file});
    answer({"Info", "bxnotfound"});
    answer({"ZEIGE", file});
    ASSERT_TRUE(waitViewerEvents(1));
    QTest::qWait(50);
    EXPECT_EQ(host.events, (Lines{"open-locked:" + file}));
}

// The viewer has sent no request here. An answer is handled by its topic alone and needs no
// question before it.
TEST_F(ViewerLinkBusTest, ZeigeSentUnaskedAtTheDatabasesStart) {
    const std::string file = folder.file("unasked.jpg");
    test::writeFile(file, "x");
    test::FotekPeer unasked({}, "--zeige '" + file + "'");
    ASSERT_TRUE(unasked.start());
    ASSERT_TRUE(waitViewerEvents(1));
    EXPECT_EQ(host.events, (Lines{"open-locked:" + file}));
}

TEST_F(ViewerLinkBusTest, KeywordSearchGetsItsHitsAndPreviewsOnItsOwnTopic) {
    ASSERT_TRUE(peer.start());
    search.starteSuche("Hund");
    // The three events are the question, the clearing and the hits. The preview below is the
    // fourth, and the second search adds question, clearing and message, which makes seven.
    ASSERT_TRUE(waitSearchEvents(3));
    EXPECT_EQ(searchHost.hits, (Lines{"/bilder/a.bmp"}));
    EXPECT_EQ(peer.received().back(), (Lines{"SUCHERW", "Hund", "pikt12", "bildax12a"}));

    search.vorschauAnfordern("/bilder/a.bmp");
    ASSERT_TRUE(waitSearchEvents(4));
    EXPECT_EQ(searchHost.events.back(), "preview:/vorschau/a.bmp:1");
    EXPECT_EQ(peer.received().back(), (Lines{"SUCHEPIC", "/bilder/a.bmp", "pikt12", "bildax12a"}));

    // The second scripted answer has no hit.
    search.starteSuche("Katze");
    ASSERT_TRUE(waitSearchEvents(7));
    EXPECT_EQ(searchHost.events.back(), "message:nicht gefunden");
    // It is the start of the second search that emptied the list; the answer without hits leaves
    // the list as it is.
    EXPECT_TRUE(searchHost.hits.empty());
    EXPECT_TRUE(host.events.empty());
}

// The first two answers are well formed but go to the wrong topic, and neither may cause an event.
// The third, on the right topic, gives the test something to wait for.
TEST_F(ViewerLinkBusTest, AnswersOfTheSearchAreNotTakenOnTheMainWindowsTopic) {
    ASSERT_TRUE(peer.start());
    answer({"INFORW", "/a.bmp", "Ende"});
    answerSearch({"INFO", "bxnotfound"});
    answerSearch({"INFORW", "/b.bmp", "Ende"});
    ASSERT_TRUE(waitSearchEvents(1));
    QTest::qWait(50);
    EXPECT_EQ(searchHost.hits, (Lines{"/b.bmp"}));
    EXPECT_TRUE(host.events.empty());
}

} // namespace
} // namespace bildax::dblink
