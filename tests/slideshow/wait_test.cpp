// wait4me on the fake host's clock.
#include "slideshow/wait.h"

#include "slideshow/fake_slideshow_host.h"

#include <gtest/gtest.h>

#include <limits>

namespace bildax::slideshow {
namespace {

using test::FakeSlideshowHost;

// The clock starts at 5000, not 0, to show that the wait counts from the current time: 5000 + 3 *
// 1000 = 8000.
TEST(Wait, RunsItsTimeOnTheClock) {
    FakeSlideshowHost host;
    host.now = 5000;
    wait4me(host, 3);
    EXPECT_EQ(host.now, 8000);
}

TEST(Wait, ZeroOrNegativeReturnsWithoutProcessingEvents) {
    for (const int seconds : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
        FakeSlideshowHost host;
        // The key is due at once, so handling even one event would set the request; that it stays
        // 0 shows that none was handled.
        host.typeKeyAt(0);
        wait4me(host, seconds);
        EXPECT_EQ(host.eventWaits, 0) << seconds;
        EXPECT_EQ(host.abbruchTaste, 0) << seconds;
    }
}

TEST(Wait, PendingStopRequestReturnsWithoutProcessingEvents) {
    FakeSlideshowHost host;
    host.abbruchTaste = 'x';
    wait4me(host, 10);
    EXPECT_EQ(host.eventWaits, 0);
    EXPECT_EQ(host.now, 0);
}

TEST(Wait, KeyEndsTheWaitAtOnce) {
    FakeSlideshowHost host;
    host.typeKeyAt(1234);
    wait4me(host, 10);
    EXPECT_EQ(host.now, 1234);
}

// Events at 100, 200 and 9000 interrupt the wait, which must go on to its first end. Starting anew
// after each would end at 19000, not 10000.
TEST(Wait, OtherEventsDoNotEndIt) {
    FakeSlideshowHost host;
    int ticks = 0;
    for (const int t : {100, 200, 9000}) {
        host.scheduled.emplace(t, [&ticks] { ++ticks; });
    }
    wait4me(host, 10);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(host.now, 10000);
}

// 2147483647 seconds are 2147483647000 ms, too much for 32 bits. The key after three days, at
// 259200000 ms, ends the wait, and the fake clock gets there without real time passing.
TEST(Wait, LongestWaitDoesNotOverflow) {
    FakeSlideshowHost host;
    host.typeKeyAt(std::int64_t{3} * 24 * 3600 * 1000);
    wait4me(host, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(host.now, std::int64_t{3} * 24 * 3600 * 1000);
}

} // namespace
} // namespace bildax::slideshow
