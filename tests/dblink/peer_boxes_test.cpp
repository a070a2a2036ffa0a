// Answers that arrive while a box raised by an earlier answer is shown (the
// box's event loop dispatches them): the main window's link and the keyword
// search's link share one guard, so a second box on either topic is dropped
// and whatever shows no box is still taken.
#include "dblink/search_link.h"
#include "dblink/viewer_link.h"
#include "fake_link.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <utility>

namespace bildax::dblink {
namespace {

using Lines = std::vector<std::string>;

enum class Topic { Viewer, Search };

struct Answer {
    Topic topic;
    Lines lines;
};

struct ReentryCase {
    const char* name;
    Answer outer;
    // Arrives while the outer answer's box is shown.
    Answer inner;
    Lines viewerEvents;
    Lines searchEvents;
};

void PrintTo(const ReentryCase& c, std::ostream* out) { *out << c.name; }

const Answer kInfoNotFound{Topic::Viewer, {"INFO", "bxnotfound"}};
const Answer kInfoValues{Topic::Viewer, {"INFO", "Volume"}};
const Answer kNoHits{Topic::Search, {"INFORW", "Ende"}};

const Lines kNotFoundShown{"message:nicht gefunden"};
const Lines kInfoShown{"lock", "info(locked)", "unlock"};

class PeerBoxesTest : public testing::TestWithParam<ReentryCase> {
protected:
    void deliver(const Answer& answer) {
        if (answer.topic == Topic::Viewer) {
            viewer.BILDAX12ExecuteMacro(answer.lines);
        } else {
            search.BILDAX12aExecuteMacro(answer.lines);
        }
    }
    // The inner answer, once, inside whichever box is shown first.
    void deliverInsideTheFirstBox(const Answer& inner) {
        pending_ = inner;
        viewerHost.onMessage = [this] { boxShown(); };
        viewerHost.onInfo = [this] { boxShown(); };
        searchHost.onMessage = [this] { boxShown(); };
    }
    void boxShown() {
        if (pending_) {
            const Answer inner = *std::exchange(pending_, std::nullopt);
            deliver(inner);
        }
    }

    test::FakeViewerHost viewerHost;
    test::FakeSearchHost searchHost;
    test::FakeClientLink viewerLink;
    test::FakeClientLink searchLink;
    OneAtATime peerBoxes;
    ViewerLink viewer{viewerHost, viewerLink, peerBoxes};
    SearchLink search{searchHost, searchLink, peerBoxes};
    test::TempDir folder{"bildax-peerboxes"};

private:
    std::optional<Answer> pending_;
};

TEST_P(PeerBoxesTest, ASecondBoxIsDroppedAndTheRestIsTaken) {
    const std::string file = folder.file("bild.jpg");
    test::writeFile(file, "x");
    // "@" stands for an existing file.
    ReentryCase c = GetParam();
    for (auto* list : {&c.inner.lines, &c.viewerEvents}) {
        for (auto& line : *list) {
            if (const auto at = line.find('@'); at != std::string::npos) {
                line.replace(at, 1, file);
            }
        }
    }
    deliverInsideTheFirstBox(c.inner);
    deliver(c.outer);
    EXPECT_EQ(viewerHost.events, c.viewerEvents);
    EXPECT_EQ(searchHost.events, c.searchEvents);
    EXPECT_FALSE(viewerHost.locked);

    // Once the box has closed, the next one is shown again.
    viewerHost.events.clear();
    searchHost.events.clear();
    deliver(kInfoNotFound);
    deliver(kNoHits);
    EXPECT_EQ(viewerHost.events, kNotFoundShown);
    EXPECT_EQ(searchHost.events, kNotFoundShown);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PeerBoxesTest,
    testing::Values(
        ReentryCase{"notFoundInNotFound", kInfoNotFound, kInfoNotFound, kNotFoundShown, {}},
        ReentryCase{"noHitsInNotFound", kInfoNotFound, kNoHits, kNotFoundShown, {}},
        ReentryCase{"notFoundInNoHits", kNoHits, kInfoNotFound, {}, kNotFoundShown},
        ReentryCase{"noHitsInNoHits", kNoHits, kNoHits, {}, kNotFoundShown},
        ReentryCase{"notFoundInInfo", kInfoValues, kInfoNotFound, kInfoShown, {}},
        ReentryCase{"infoInInfo", kInfoValues, kInfoValues, kInfoShown, {}},
        ReentryCase{"infoInNotFound", kInfoNotFound, kInfoValues, kNotFoundShown, {}},
        ReentryCase{"infoInNoHits", kNoHits, kInfoValues, {}, kNotFoundShown},
        ReentryCase{"zeigeInNotFound",
                    kInfoNotFound,
                    {Topic::Viewer, {"ZEIGE", "@"}},
                    {"message:nicht gefunden", "open-locked:@"},
                    {}},
        ReentryCase{"hitsInNoHits",
                    kNoHits,
                    {Topic::Search, {"INFORW", "/a.bmp", "Ende"}},
                    {},
                    {"message:nicht gefunden", "hits"}},
        ReentryCase{"previewInInfo",
                    kInfoValues,
                    {Topic::Search, {"GOTPIC", "/v/a.bmp"}},
                    kInfoShown,
                    {"preview:/v/a.bmp:1"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace bildax::dblink
