/*
 * Checks TRANSFORMDIB, which writes a source into a 24-bit DIB of the same size and may pass each
 * pixel through a callback. The callback gets code 4 with position and colour for a pixel and code
 * 3 for progress, and its positions count rows from the top while the DIB stores the bottom row
 * first. Callbacks are plain functions, so what they see is kept in globals that the tests clear.
 * An undeclared callback stays on the calling thread; one declared thread-safe is called for bands
 * of rows on several threads, with progress still reported on the calling thread.
 */
#include "platform/dib/dib.h"
#include "platform/dib/dib_fixtures.h"
#include "platform/dib/dib_internal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace bildax;
using namespace bildax::dib;
using namespace bildax::dib::fixtures;

namespace {

struct Call {
    int code, x, y;
    std::uint32_t colour;
};
std::vector<Call> calls; // what the recording callback saw

std::uint32_t record(int code, std::int32_t* position, std::uint16_t, std::uint16_t,
                     std::uint32_t colour) {
    // position[0] is the column, position[1] the row. calls has no lock, which is enough because
    // record is never declared thread-safe.
    calls.push_back({code, position[0], position[1], colour});
    // A colour made of the position, with bits that must not be stored.
    return code == 4 ? 0xAB000000u | rgb(position[0], position[1], 7) : colour;
}

// A border of width 2 along the top edge, as the border command draws it.
std::uint32_t topBorder(int code, std::int32_t* position, std::uint16_t, std::uint16_t,
                        std::uint32_t colour) {
    return code == 4 && position[1] <= 1 ? rgb(255, 0, 255) : colour;
}

} // namespace

TEST(Transform, WithoutCallbackEveryDepthBecomesTrueColour) {
    for (const int bits : {1, 4, 8, 24}) {
        SCOPED_TRACE(bits);
        const Owned src = sample(bits, 9, 4);
        const Owned dst(CREATEDIB(9, 4, 24));
        // 0 means success. The trailing 0, 0, -1, -1 is the same in every call here and covers the
        // whole picture.
        ASSERT_EQ(TRANSFORMDIB(src.get(), dst.get(), 0, 0, nullptr, 0, 0, -1, -1), 0);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 9; ++x) {
                ASSERT_EQ(pixel(dst.get(), x, y), pixel(src.get(), x, y)) << x << "," << y;
            }
        }
    }
}

TEST(Transform, CallbackSeesEveryPixelOnceFromTheTopRowDown) {
    for (const int bits : {4, 24}) {
        SCOPED_TRACE(bits);
        constexpr int W = 6, H = 4;
        const Owned src = sample(bits, W, H);
        const Owned dst(CREATEDIB(W, H, 24));
        calls.clear();
        ASSERT_EQ(TRANSFORMDIB(src.get(), dst.get(), 0, 0, record, 0, 0, -1, -1), 0);
        std::set<std::pair<int, int>> seen;
        int progress = 0;
        int lastRow = 0;
        for (const Call& c : calls) {
            if (c.code == 3) {
                ++progress;
                continue;
            }
            ASSERT_EQ(c.code, 4);
            // insert reports false for a position already there, so a pixel answered twice fails
            // here, and the size check below finds one left out.
            EXPECT_TRUE(seen.insert({c.x, c.y}).second) << "twice: " << c.x << "," << c.y;
            EXPECT_GE(c.y, lastRow); // rows come in order
            lastRow = c.y;
            // y = 0 is the top row, which lies last in the DIB.
            EXPECT_EQ(c.colour, pixel(src.get(), c.x, H - 1 - c.y)) << c.x << "," << c.y;
        }
        EXPECT_EQ(seen.size(), std::size_t{W * H});
        EXPECT_EQ(progress, H - 1); // once between two rows
        for (std::size_t i = 1; i < calls.size(); ++i) {
            if (calls[i].code == 3) {
                EXPECT_EQ(calls[i - 1].x, W - 1); // after the last pixel of a row
                EXPECT_EQ(calls[i + 1].x, 0);     // before the first of the next
                // Progress carries the number of the row about to begin, not of the one just
                // finished.
                EXPECT_EQ(calls[i].y, calls[i + 1].y);
            }
        }
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                // DIB row H - 1 - y is row y as the callback counts. Only 24 bits are stored, so
                // the 0xAB in the top byte of the answer must be gone.
                EXPECT_EQ(pixel(dst.get(), x, H - 1 - y), rgb(x, y, 7)) << x << "," << y;
            }
        }
    }
}

TEST(Transform, TopBorderLandsOnTheTopRows) {
    const Owned src(make24(5, 6, [](int, int) { return rgb(1, 2, 3); }));
    const Owned dst(CREATEDIB(5, 6, 24));
    ASSERT_EQ(TRANSFORMDIB(src.get(), dst.get(), 0, 0, topBorder, 0, 0, -1, -1), 0);
    for (int y = 0; y < 6; ++y) { // DIB rows: 5 is the top
        // Six rows high, callback rows 0 and 1 are DIB rows 5 and 4.
        EXPECT_EQ(pixel(dst.get(), 2, y), y >= 4 ? rgb(255, 0, 255) : rgb(1, 2, 3)) << y;
    }
}

TEST(Transform, SourceMayBeTheDestination) {
    const Owned pic = sample(24, 5, 3);
    // Keeps the old colours, since working in place overwrites them.
    const Owned before(COPYHANDLE(pic.get()));
    ASSERT_EQ(TRANSFORMDIB(pic.get(), pic.get(), 0, 0, nullptr, 0, 0, -1, -1), 0);
    calls.clear();
    ASSERT_EQ(TRANSFORMDIB(pic.get(), pic.get(), 0, 0, record, 0, 0, -1, -1), 0);
    // The first pixel asked about is the top left one, DIB row 2 of 3. It also shows that the pass
    // without a callback left the picture as it was.
    EXPECT_EQ(calls.front().colour, pixel(before.get(), 0, 2));
    // DIB row 0 is the bottom row, which the callback knows as row 2.
    EXPECT_EQ(pixel(pic.get(), 4, 0), rgb(4, 2, 7));
}

TEST(Transform, UnusableDibsAreRefusedAndLeaveTheDestination) {
    const Owned src = sample(24, 4, 4);
    // One row too many; source and destination must have the same size.
    const Owned other(CREATEDIB(4, 5, 24));
    const Owned palettised(CREATEDIB(4, 4, 8));
    const Handle gone = CREATEDIB(4, 4, 24);
    mem::GlobalFree(gone);
    const Owned dst(CREATEDIB(4, 4, 24));
    EXPECT_NE(TRANSFORMDIB(src.get(), other.get(), 0, 0, nullptr, 0, 0, -1, -1), 0);
    EXPECT_NE(TRANSFORMDIB(src.get(), palettised.get(), 0, 0, nullptr, 0, 0, -1, -1), 0);
    EXPECT_NE(TRANSFORMDIB(gone, dst.get(), 0, 0, nullptr, 0, 0, -1, -1), 0);
    EXPECT_NE(TRANSFORMDIB(src.get(), gone, 0, 0, nullptr, 0, 0, -1, -1), 0);
    EXPECT_NE(TRANSFORMDIB(0, 0, 0, 0, record, 0, 0, -1, -1), 0);
    // The refused call with a freed source must leave dst as CREATEDIB made it, all 0.
    EXPECT_EQ(pixel(dst.get(), 1, 1), 0u);
}

// ---- Callbacks declared thread-safe: bands of rows on several threads --------

namespace {

constexpr int kBandedWidth = 300; // 218 rows to a band
constexpr int kBandedHeight = 1000;

std::thread::id callingThread;
// Pixels answered per row. Atomic because pixels may be counted on one thread while the calling
// thread reads the counts at a progress call.
std::atomic<int> rowsDone[kBandedHeight];
std::vector<int> progressRows;       // code-3 positions, calling thread only
std::atomic<bool> offThread{false};  // code 3 came on another thread
std::atomic<bool> unfinished{false}; // code 3 came before the rows above it were done

// A thread-safe answer from colour and position; counts the pixels of each row.
std::uint32_t banded(int code, std::int32_t* position, std::uint16_t, std::uint16_t,
                     std::uint32_t colour) {
    if (code == 3) {
        // Once true the flag stays true, so a single progress call on a wrong thread is still
        // visible at the end.
        offThread = offThread || std::this_thread::get_id() != callingThread;
        EXPECT_EQ(position[0], 0);
        // position[1] is the first row of the next band. At 218, rows 0 to 217 must each have had
        // all 300 pixels answered, even if later bands were quicker.
        for (int y = 0; y < position[1]; ++y) {
            unfinished = unfinished || rowsDone[y] != kBandedWidth;
        }
        progressRows.push_back(position[1]);
        return colour;
    }
    ++rowsDone[position[1]];
    // Mixing in the position makes a band that passes wrong row numbers change the bytes. The sum
    // can carry into the top byte, so the tests mask it with 0xFFFFFF.
    return (colour ^ 0x5A3C0Fu) + static_cast<std::uint32_t>(position[0] * 7 + position[1]);
}

// Which threads answered code 4.
std::mutex threadsMutex;
std::set<std::thread::id> workingThreads;
std::uint32_t onWhichThread(int code, std::int32_t*, std::uint16_t, std::uint16_t,
                            std::uint32_t colour) {
    if (code == 4) {
        // Guards the set even though one thread is expected, so that a pixel answered elsewhere is
        // recorded properly and fails the test cleanly.
        const std::lock_guard<std::mutex> lock(threadsMutex);
        workingThreads.insert(std::this_thread::get_id());
    }
    return colour;
}

// The first pixel of the top band waits until a pixel of another band has
// been answered: only a second thread can do that.
std::atomic<bool> otherBandStarted{false};
std::atomic<bool> waitedInVain{false};
std::uint32_t meetInTwoBands(int code, std::int32_t* position, std::uint16_t, std::uint16_t,
                             std::uint32_t colour) {
    if (code != 4) {
        return colour;
    }
    // Any row from 218 on belongs to a later band than the waiting pixel.
    if (position[1] >= transformBandRows(kBandedWidth)) {
        otherBandStarted = true;
    } else if (position[0] == 0 && position[1] == 0) {
        // A single thread would wait here for rows it can reach only afterwards. The limit of 20
        // seconds turns that into a failed test instead of a hang.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!otherBandStarted && std::chrono::steady_clock::now() < until) {
            std::this_thread::yield();
        }
        waitedInVain = !otherBandStarted;
    }
    return colour;
}

std::uint32_t throwsAtProgress(int code, std::int32_t*, std::uint16_t, std::uint16_t,
                               std::uint32_t colour) {
    if (code == 3) {
        // Pixels are answered normally, so the exception comes only between bands, while other
        // threads may still be at work.
        throw std::runtime_error("stop");
    }
    return colour;
}

// Declares the three banded callbacks before each test and resets the threading after it.
// onWhichThread is left out on purpose, as its test needs an undeclared callback.
class Banded : public ::testing::Test {
protected:
    void SetUp() override {
        callingThread = std::this_thread::get_id();
        DeclareThreadSafeCallback(banded);
        DeclareThreadSafeCallback(meetInTwoBands);
        DeclareThreadSafeCallback(throwsAtProgress);
    }
    // Runs after a failed assertion too, so a forced thread count can't reach later tests.
    void TearDown() override { detail::setThreading(0, 0); }

    // The transform of src through banded on `threads` threads.
    static Owned run(Handle src, int threads) {
        // A minimum of 1 lets this small picture be split at all. The setting stays in force after
        // run returns, until the next call or TearDown.
        detail::setThreading(threads, 1);
        // The counters must start at 0, because banded compares them with exactly 300 at each
        // progress call.
        for (auto& r : rowsDone) {
            r = 0;
        }
        progressRows.clear();
        offThread = false;
        unfinished = false;
        Owned dst(CREATEDIB(kBandedWidth, kBandedHeight, 24));
        // EXPECT and not ASSERT, because the fatal form can't be used in a function that returns a
        // value.
        EXPECT_EQ(TRANSFORMDIB(src, dst.get(), 0, 0, banded, 0, 0, -1, -1), 0);
        return dst;
    }
};

} // namespace

TEST_F(Banded, SameBytesAndProgressRowsForEveryThreadCount) {
    const int band = transformBandRows(kBandedWidth);
    ASSERT_EQ(band, 218);
    // 1000 rows make four bands of 218 and a last one of 128. Progress comes only between bands,
    // at 218, 436, 654 and 872, and for one thread just as for seven.
    const std::vector<int> expected = {band, 2 * band, 3 * band, 4 * band};
    for (const int bits : {4, 24}) {
        SCOPED_TRACE(bits);
        const Owned src = sample(bits, kBandedWidth, kBandedHeight);
        const Owned one = run(src.get(), 1);
        EXPECT_EQ(progressRows, expected);
        for (const int threads : {2, 3, 7}) {
            SCOPED_TRACE(threads);
            const Owned many = run(src.get(), threads);
            EXPECT_EQ(progressRows, expected);
            EXPECT_FALSE(offThread);
            EXPECT_FALSE(unfinished);
            for (int y = 0; y < kBandedHeight; ++y) {
                ASSERT_EQ(rowsDone[y], kBandedWidth) << y;
            }
            mem::Lock a(one.get()), b(many.get());
            ASSERT_EQ(a.size(), b.size());
            EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size()), 0);
        }
        // The answers themselves, at both ends of the picture.
        EXPECT_EQ(pixel(one.get(), 0, kBandedHeight - 1),
                  (pixel(src.get(), 0, kBandedHeight - 1) ^ 0x5A3C0Fu) & 0xFFFFFFu);
        // The bottom right pixel is column 299, callback row 999, so 299 * 7 + 999 = 3092 is
        // added. The top left pixel above has position (0, 0) and gets the exclusive or alone.
        EXPECT_EQ(pixel(one.get(), 299, 0),
                  ((pixel(src.get(), 299, 0) ^ 0x5A3C0Fu) + 299 * 7 + 999) & 0xFFFFFFu);
    }
}

TEST_F(Banded, InPlaceGivesTheSameBytes) {
    const Owned src = sample(24, kBandedWidth, kBandedHeight);
    // Made first, because the transform below overwrites src.
    const Owned expected = run(src.get(), 1);
    detail::setThreading(7, 1);
    // Skips the resets in run, so rowsDone counts on from 300 and the flags mean nothing here;
    // only the bytes are compared.
    ASSERT_EQ(TRANSFORMDIB(src.get(), src.get(), 0, 0, banded, 0, 0, -1, -1), 0);
    mem::Lock a(expected.get()), b(src.get());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size()), 0);
}

TEST_F(Banded, DeclaredCallbacksWorkOnSeveralThreads) {
    const Owned src = sample(24, kBandedWidth, kBandedHeight);
    const Owned dst(CREATEDIB(kBandedWidth, kBandedHeight, 24));
    // Two threads are enough: one waits at the first pixel while the other starts a later band.
    detail::setThreading(2, 1);
    ASSERT_EQ(TRANSFORMDIB(src.get(), dst.get(), 0, 0, meetInTwoBands, 0, 0, -1, -1), 0);
    EXPECT_FALSE(waitedInVain);
}

TEST_F(Banded, UndeclaredCallbacksStayOnTheCallingThread) {
    ASSERT_FALSE(IsThreadSafeCallback(onWhichThread));
    const Owned src = sample(24, kBandedWidth, kBandedHeight);
    const Owned dst(CREATEDIB(kBandedWidth, kBandedHeight, 24));
    // Offers seven threads, so staying on one is due to the callback and not to the setting.
    detail::setThreading(7, 1);
    workingThreads.clear();
    ASSERT_EQ(TRANSFORMDIB(src.get(), dst.get(), 0, 0, onWhichThread, 0, 0, -1, -1), 0);
    EXPECT_EQ(workingThreads, std::set<std::thread::id>{std::this_thread::get_id()});
}

TEST_F(Banded, ACallbackThrowingAtProgressFailsTheTransform) {
    const Owned src = sample(24, kBandedWidth, kBandedHeight);
    const Owned dst(CREATEDIB(kBandedWidth, kBandedHeight, 24));
    detail::setThreading(7, 1);
    // The exception must end inside TRANSFORMDIB and come out as a nonzero result; if it escaped,
    // the test itself would fail.
    EXPECT_NE(TRANSFORMDIB(src.get(), dst.get(), 0, 0, throwsAtProgress, 0, 0, -1, -1), 0);
}
