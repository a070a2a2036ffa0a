#include "platform/dib/dib.h"
#include "platform/dib/dib_fixtures.h"

#include <gtest/gtest.h>

#include <set>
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
                EXPECT_EQ(calls[i].y, calls[i + 1].y);
            }
        }
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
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
        EXPECT_EQ(pixel(dst.get(), 2, y), y >= 4 ? rgb(255, 0, 255) : rgb(1, 2, 3)) << y;
    }
}

TEST(Transform, SourceMayBeTheDestination) {
    const Owned pic = sample(24, 5, 3);
    const Owned before(COPYHANDLE(pic.get()));
    ASSERT_EQ(TRANSFORMDIB(pic.get(), pic.get(), 0, 0, nullptr, 0, 0, -1, -1), 0);
    calls.clear();
    ASSERT_EQ(TRANSFORMDIB(pic.get(), pic.get(), 0, 0, record, 0, 0, -1, -1), 0);
    EXPECT_EQ(calls.front().colour, pixel(before.get(), 0, 2));
    EXPECT_EQ(pixel(pic.get(), 4, 0), rgb(4, 2, 7));
}

TEST(Transform, UnusableDibsAreRefusedAndLeaveTheDestination) {
    const Owned src = sample(24, 4, 4);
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
    EXPECT_EQ(pixel(dst.get(), 1, 1), 0u);
}
