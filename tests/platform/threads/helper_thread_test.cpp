// Helper threads start off their starter's processor.
#include "platform/threads/helper_thread.h"

#include <gtest/gtest.h>

#include <sched.h>

namespace bildax::threads {
namespace {

// Checks which processors a helper thread may run on, by reading the calling thread's affinity
// mask in the starter and again inside the helper. The helper writes its results into the
// starter's locals, so each test joins it before comparing.
cpu_set_t allowedHere() {
    cpu_set_t set;
    CPU_ZERO(&set);
    EXPECT_EQ(::sched_getaffinity(0, sizeof set, &set), 0);
    return set;
}

bool isSubset(const cpu_set_t& part, const cpu_set_t& whole) {
    cpu_set_t both;
    CPU_AND(&both, &part, &whole);
    // The intersection equals part only if part has nothing outside whole: {1,2} within {0,1,2}
    // passes, {1,3} does not. An empty part passes too.
    return CPU_EQUAL(&both, &part);
}

TEST(HelperThread, RunsWithItsArgumentsOnTheStartersProcessorsLessItsOwn) {
    const cpu_set_t starter = allowedHere();
    cpu_set_t helper;
    int sum = 0;
    startHelper(
        [&](int a, int b) {
            helper = allowedHere();
            sum = a + b;
        },
        2, 3)
        .join();
    EXPECT_EQ(sum, 5);
    EXPECT_TRUE(isSubset(helper, starter));
    if (CPU_COUNT(&starter) > 1) {
        EXPECT_EQ(CPU_COUNT(&helper), CPU_COUNT(&starter) - 1);
    } else {
        EXPECT_TRUE(CPU_EQUAL(&helper, &starter));
    }
}

TEST(HelperThread, AStarterWithOneProcessorSharesIt) {
    // The starter is a thread of its own, so the test's thread keeps its
    // processors.
    std::thread([] {
        cpu_set_t one;
        CPU_ZERO(&one);
        // Pinning to the processor it is running on picks one this thread may already use.
        CPU_SET(::sched_getcpu(), &one);
        ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
        cpu_set_t helper;
        startHelper([&] { helper = allowedHere(); }).join();
        EXPECT_TRUE(CPU_EQUAL(&helper, &one));
    }).join();
}

} // namespace
} // namespace bildax::threads
