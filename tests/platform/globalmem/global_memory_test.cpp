#include "platform/globalmem/global_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <latch>
#include <set>
#include <thread>
#include <vector>

using namespace bildax::mem;

TEST(GlobalMemory, AllocatesZeroedBlocksOfTheAskedSize) {
    // Small, and large enough to be brought in by several threads (an odd
    // size, so the last page is a part).
    for (const std::size_t size : {std::size_t{100}, (std::size_t{40} << 20) + 123}) {
        SCOPED_TRACE(size);
        const Handle h = GlobalAlloc(size);
        ASSERT_NE(h, 0u);
        EXPECT_EQ(GlobalSize(h), size);
        std::uint8_t* p = GlobalLock(h);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(std::count(p, p + size, 0), static_cast<std::ptrdiff_t>(size));
        p[size - 1] = 7; // every byte is the block's
        EXPECT_TRUE(GlobalUnlock(h));
        EXPECT_TRUE(GlobalFree(h));
    }
}

TEST(GlobalMemory, RefusesEmptyAndHugeBlocks) {
    EXPECT_EQ(GlobalAlloc(0), 0u);
    EXPECT_EQ(GlobalAlloc(kMaxBlock + 1), 0u);
}

TEST(GlobalMemory, InvalidHandlesFailEveryOperation) {
    const Handle freed = GlobalAlloc(8);
    ASSERT_TRUE(GlobalFree(freed));
    for (Handle h : {Handle{0}, freed, Handle{0xFFFFFFF0u}}) {
        SCOPED_TRACE(h);
        EXPECT_EQ(GlobalLock(h), nullptr);
        EXPECT_FALSE(GlobalUnlock(h));
        EXPECT_FALSE(GlobalFree(h));
        EXPECT_EQ(GlobalSize(h), 0u);
        EXPECT_FALSE(GlobalIsValid(h));
    }
}

TEST(GlobalMemory, FreedHandlesAreNeverReused) {
    const Handle first = GlobalAlloc(8);
    GlobalFree(first);
    const Handle second = GlobalAlloc(8);
    EXPECT_NE(first, second);
    EXPECT_EQ(GlobalLock(first), nullptr);
    GlobalFree(second);
}

TEST(GlobalMemory, FreeWhileLockedKeepsBytesUntilLastUnlock) {
    const Handle h = GlobalAlloc(16);
    std::uint8_t* p = GlobalLock(h);
    ASSERT_NE(p, nullptr);
    p[3] = 42;
    const std::size_t live = GlobalLiveCount();
    EXPECT_TRUE(GlobalFree(h));
    EXPECT_EQ(GlobalLiveCount(), live - 1);
    // The handle is dead for everyone else, the locked bytes are still there.
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(p[3], 42);
    EXPECT_TRUE(GlobalUnlock(h));
    EXPECT_FALSE(GlobalUnlock(h));
}

TEST(GlobalMemory, LocksNestAndLockGuardReleases) {
    const Handle h = GlobalAlloc(4);
    {
        Lock a(h);
        Lock b(h);
        ASSERT_TRUE(a);
        EXPECT_EQ(a.data(), b.data());
        EXPECT_EQ(a.size(), 4u);
    }
    EXPECT_FALSE(GlobalUnlock(h)); // both guards released their lock
    GlobalFree(h);
}

TEST(GlobalMemory, LiveCountFollowsAllocAndFree) {
    const std::size_t before = GlobalLiveCount();
    std::vector<Handle> handles;
    for (int i = 0; i < 10; ++i) {
        handles.push_back(GlobalAlloc(32));
    }
    EXPECT_EQ(GlobalLiveCount(), before + 10);
    for (Handle h : handles) {
        GlobalFree(h);
    }
    EXPECT_EQ(GlobalLiveCount(), before);
}

TEST(GlobalMemory, ParallelUseFromSeveralThreads) {
    // Each thread keeps a few blocks of its own filled with its own byte,
    // checks them while the others allocate, lock, free and free under a
    // lock, and records every handle it was given.
    constexpr int kThreads = 4;
    constexpr int kRounds = 1000;
    constexpr std::size_t kKept = 8;
    constexpr std::size_t kBytes = 64;
    struct Outcome {
        std::vector<Handle> handles;
        int problems = 0; // a failed alloc or lock, a wrong size or byte, a stale handle that works
    };
    const std::size_t before = GlobalLiveCount();
    std::vector<Outcome> outcomes(kThreads);
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            Outcome& out = outcomes[static_cast<std::size_t>(t)];
            const auto mark = static_cast<std::uint8_t>(t + 1);
            std::deque<Handle> kept;
            auto intact = [&](Handle h) {
                const Lock l(h);
                return l && l.size() == kBytes &&
                       std::all_of(l.data(), l.data() + kBytes,
                                   [mark](std::uint8_t b) { return b == mark; });
            };
            start.arrive_and_wait();
            for (int i = 0; i < kRounds; ++i) {
                const Handle h = GlobalAlloc(kBytes);
                out.handles.push_back(h);
                {
                    const Lock l(h);
                    if (!l) {
                        ++out.problems;
                        continue;
                    }
                    std::fill(l.data(), l.data() + kBytes, mark);
                }
                kept.push_back(h);
                if (kept.size() <= kKept) {
                    continue;
                }
                const Handle old = kept.front();
                kept.pop_front();
                out.problems += intact(old) ? 0 : 1;
                if (i % 2 == 0) {
                    GlobalFree(old);
                } else {
                    // Freed under a lock: the bytes stay until the unlock.
                    std::uint8_t* p = GlobalLock(old);
                    out.problems +=
                        GlobalFree(old) && p != nullptr && p[kBytes - 1] == mark ? 0 : 1;
                    out.problems += GlobalUnlock(old) ? 0 : 1;
                }
                out.problems += GlobalLock(old) == nullptr && !GlobalUnlock(old) ? 0 : 1;
            }
            for (const Handle h : kept) {
                out.problems += intact(h) ? 0 : 1;
                GlobalFree(h);
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    std::set<Handle> distinct;
    for (int t = 0; t < kThreads; ++t) {
        const Outcome& out = outcomes[static_cast<std::size_t>(t)];
        EXPECT_EQ(out.problems, 0) << "thread " << t;
        EXPECT_EQ(out.handles.size(), static_cast<std::size_t>(kRounds));
        distinct.insert(out.handles.begin(), out.handles.end());
    }
    // No handle was given out twice, none is left, and none works any more.
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kThreads * kRounds));
    EXPECT_EQ(distinct.count(0), 0u);
    EXPECT_EQ(GlobalLiveCount(), before);
    for (const Handle h : distinct) {
        ASSERT_FALSE(GlobalIsValid(h));
    }
}

TEST(GlobalMemory, LargePagesAreOnlyAskedForAndChangeNoByte) {
    // Any range, aligned or not, smaller than a large page or not.
    std::vector<std::uint8_t> bytes((std::size_t{6} << 20) + 77);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    }
    preferLargePages(bytes.data() + 3, bytes.size() - 3);
    preferLargePages(bytes.data(), 100);
    preferLargePages(bytes.data(), 0);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        ASSERT_EQ(bytes[i], static_cast<std::uint8_t>(i * 7)) << i;
    }
}

TEST(GlobalMemory, SharesKeepTheBytesWithoutALock) {
    const Handle h = GlobalAlloc(16);
    std::uint8_t* p = GlobalLock(h);
    p[3] = 42;
    GlobalUnlock(h);
    std::shared_ptr<const std::uint8_t> share = GlobalShare(h);
    ASSERT_EQ(share.get(), p);     // the block itself
    EXPECT_FALSE(GlobalUnlock(h)); // a share is no lock
    const std::shared_ptr<const std::uint8_t> copy = share;
    share.reset();
    EXPECT_TRUE(GlobalFree(h));
    // The handle is gone at once, the bytes stay with the last copy.
    EXPECT_FALSE(GlobalIsValid(h));
    EXPECT_EQ(GlobalShare(h), nullptr);
    EXPECT_EQ(copy.get()[3], 42);
    EXPECT_EQ(GlobalShare(0), nullptr);
}
