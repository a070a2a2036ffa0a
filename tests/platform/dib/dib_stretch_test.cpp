/*
 * Checks STRETCHDIB, which copies a rectangle of a DIB into a new one of the asked size. If the
 * rectangle already has that size, pixels must be moved or mirrored unchanged, at the source's
 * depth. Otherwise the result is 24-bit and interpolated: shrinking averages the covered pixels,
 * enlarging blends between pixel centres. The remaining tests cover rectangles past the edge, and
 * sizes and handles that must give 0.
 */
#include "platform/dib/dib.h"
#include "platform/dib/dib_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace bildax;
using namespace bildax::dib;
using namespace bildax::dib::fixtures;

namespace {

struct Geometry {
    const char* name;
    // Left, top, right and bottom edge, with rows counted from the bottom, so that {0, H, W, 0} is
    // the whole picture. Exchanging left and right, or top and bottom, asks for a mirror image.
    SourceRect rect;
    int width, height;
    // Source column and row of result pixel (x, y).
    int (*sx)(int x, int w);
    int (*sy)(int y, int h);
};

} // namespace

TEST(Stretch, ExactCopiesAndMirrorsMovePixelsAtTheSourceDepth) {
    constexpr int W = 13, H = 7;
    // The numbers are edges between pixels, not pixels: {3, 6, 11, 2} covers columns 3 to 10 and
    // rows 2 to 5, which makes 8 x 4. Mirrored as {11, 6, 3, 2}, result column 0 comes from source
    // column 10. A left edge of 1 begins in the middle of a byte at 4 bits.
    const Geometry cases[] = {
        {"whole picture",
         {0, H, W, 0},
         W,
         H,
         [](int x, int) { return x; },
         [](int y, int) { return y; }},
        {"mirror left to right",
         {W, H, 0, 0},
         W,
         H,
         [](int x, int) { return W - 1 - x; },
         [](int y, int) { return y; }},
        {"mirror bottom to top",
         {0, 0, W, H},
         W,
         H,
         [](int x, int) { return x; },
         [](int y, int) { return H - 1 - y; }},
        {"rectangle",
         {3, 6, 11, 2},
         8,
         4,
         [](int x, int) { return 3 + x; },
         [](int y, int) { return 2 + y; }},
        {"rectangle mirrored",
         {11, 6, 3, 2},
         8,
         4,
         [](int x, int) { return 10 - x; },
         [](int y, int) { return 2 + y; }},
        {"rectangle at an odd column",
         {1, 7, 6, 0},
         5,
         7,
         [](int x, int) { return 1 + x; },
         [](int y, int) { return y; }},
    };
    for (const int bits : {1, 4, 8, 24}) {
        const Owned src = sample(bits, W, H);
        for (const Geometry& g : cases) {
            SCOPED_TRACE(::testing::Message() << bits << " bits, " << g.name);
            const Owned out(STRETCHDIB(src.get(), g.width, g.height, &g.rect));
            ASSERT_TRUE(out);
            const BITMAPINFOHEADER h = info(out.get());
            EXPECT_EQ(h.biWidth, g.width);
            EXPECT_EQ(h.biHeight, g.height);
            EXPECT_EQ(h.biBitCount, bits);
            EXPECT_EQ(colourTable(out.get()), colourTable(src.get()));
            for (int y = 0; y < g.height; ++y) {
                for (int x = 0; x < g.width; ++x) {
                    // Raw values are compared, so below 24 bits the table indices themselves must
                    // survive, not merely the colours.
                    ASSERT_EQ(rawPixel(out.get(), x, y),
                              rawPixel(src.get(), g.sx(x, g.width), g.sy(y, g.height)))
                        << x << "," << y;
                }
            }
        }
    }
}

TEST(Stretch, NoRectangleMeansTheWholePicture) {
    const Owned src = sample(24, 9, 5);
    const Owned out(STRETCHDIB(src.get(), 9, 5, nullptr));
    ASSERT_TRUE(out);
    EXPECT_EQ(mem::GlobalSize(out.get()), mem::GlobalSize(src.get()));
    mem::Lock a(src.get()), b(out.get());
    // At 24 bits no table follows the 40-byte header, so this compares the rows together with
    // their padding, 28 bytes for 9 pixels.
    EXPECT_EQ(std::memcmp(a.data() + 40, b.data() + 40, a.size() - 40), 0);
}

TEST(Stretch, MirroringTwiceGivesThePictureBack) {
    const Owned src = sample(24, 10, 4);
    // Left lies beyond right and top below bottom, so one pass turns the picture by 180 degrees
    // and a second must undo it.
    const SourceRect mirror{10, 4, 0, 0};
    const Owned once(STRETCHDIB(src.get(), 10, 4, &mirror));
    const Owned twice(STRETCHDIB(once.get(), 10, 4, &mirror));
    mem::Lock a(src.get()), b(twice.get());
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size()), 0);
}

TEST(Stretch, ResultHasTheAskedSize) {
    const Owned src = sample(8, 30, 20);
    // Changing a single side, as 31 x 20 and 30 x 1 do, is already enough to leave the 8-bit depth
    // of the source.
    for (const auto& [w, h] : {std::pair{1, 1}, {7, 3}, {90, 61}, {31, 20}, {30, 1}}) {
        const Owned out(STRETCHDIB(src.get(), w, h, nullptr));
        ASSERT_TRUE(out) << w << "x" << h;
        const BITMAPINFOHEADER i = info(out.get());
        EXPECT_EQ(i.biWidth, w);
        EXPECT_EQ(i.biHeight, h);
        EXPECT_EQ(i.biBitCount, 24); // interpolated: true colour
    }
}

TEST(Stretch, ShrinkingAFineCheckerboardAveragesInsteadOfAliasing) {
    const Owned board(make24(
        60, 60, [](int x, int y) { return (x + y) % 2 == 0 ? rgb(255, 255, 255) : rgb(0, 0, 0); }));
    for (const auto& [w, h] : {std::pair{20, 20}, {19, 21}, {7, 5}}) {
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        const Owned out(STRETCHDIB(board.get(), w, h, nullptr));
        ASSERT_TRUE(out);
        // Started at the opposite ends, so the first pixel replaces both.
        int lo = 255, hi = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int v = green(pixel(out.get(), x, y));
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        }
        // A third of a one-pixel checkerboard holds 4 or 5 of 9 white pixels.
        EXPECT_GE(lo, 110);
        // From 60 to 20 each result pixel covers 3 x 3 source pixels, and 255 * 4 / 9 = 113 or 255
        // * 5 / 9 = 142 lies within the bounds. Picking single source pixels would give 0 or 255.
        EXPECT_LE(hi, 145);
    }
}

TEST(Stretch, EnlargingInterpolatesBetweenPixelCentres) {
    const Owned src(
        make24(2, 1, [](int x, int) { return x == 0 ? rgb(0, 0, 0) : rgb(255, 40, 8); }));
    const Owned out(STRETCHDIB(src.get(), 4, 1, nullptr));
    ASSERT_TRUE(out);
    // Result pixel 1 has its centre at 1.5 / 2 = 0.75 in the source, a quarter of the way from
    // centre 0.5 to centre 1.5, so red is 255 / 4 = 63.75, rounded to 64. Pixels 0 and 3 fall
    // outside the two centres and take the edge colours as they are.
    const std::uint32_t expected[] = {rgb(0, 0, 0), rgb(64, 10, 2), rgb(191, 30, 6),
                                      rgb(255, 40, 8)};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(pixel(out.get(), x, 0), expected[x]) << x;
    }
}

TEST(Stretch, FlatPicturesStayFlatAtAnySize) {
    const Owned flat =
        Owned(makeIndexed(9, 7, 4, {rgb(0, 0, 0), rgb(200, 100, 50)}, [](int, int) { return 1u; }));
    // The sizes shrink both sides, enlarge both, or do one of each. The colour must come out
    // exactly, so neither the weights nor the rounding may lose anything on the way.
    for (const auto& [w, h] : {std::pair{3, 2}, {27, 21}, {10, 3}, {2, 40}}) {
        const Owned out(STRETCHDIB(flat.get(), w, h, nullptr));
        ASSERT_TRUE(out);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                ASSERT_EQ(pixel(out.get(), x, y), rgb(200, 100, 50)) << w << "x" << h;
            }
        }
    }
}

TEST(Stretch, RectangleBeyondTheEdgeRepeatsTheEdgePixels) {
    const Owned src = sample(24, 6, 4);
    // The rectangle is as large as the result, so columns map one to one onto 4, 5, 6 and 7. The
    // source ends at column 5, which therefore also fills result columns 2 and 3.
    const SourceRect rect{4, 4, 8, 0}; // two columns past the right edge
    const Owned out(STRETCHDIB(src.get(), 4, 4, &rect));
    ASSERT_TRUE(out);
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(pixel(out.get(), 0, y), pixel(src.get(), 4, y));
        EXPECT_EQ(pixel(out.get(), 2, y), pixel(src.get(), 5, y));
        EXPECT_EQ(pixel(out.get(), 3, y), pixel(src.get(), 5, y));
    }
}

TEST(Stretch, RefusesWhatItCannotMake) {
    const Owned src = sample(24, 8, 8);
    // Left and right edge are equal, so the rectangle has no width.
    const SourceRect empty{3, 5, 3, 1};
    const SourceRect outside{20, 8, 30, 0};
    // Its sides span 4,000,000,000, more than a 32-bit int can hold, so the difference of two
    // edges needs a wider type.
    const SourceRect huge{-2000000000, 2000000000, 2000000000, -2000000000};
    EXPECT_EQ(STRETCHDIB(src.get(), 0, 8, nullptr), 0u);
    EXPECT_EQ(STRETCHDIB(src.get(), 8, -1, nullptr), 0u);
    EXPECT_EQ(STRETCHDIB(src.get(), kMaxSide + 1, 8, nullptr), 0u);
    EXPECT_EQ(STRETCHDIB(src.get(), 4, 4, &empty), 0u);
    EXPECT_EQ(STRETCHDIB(src.get(), 4, 4, &outside), 0u);
    EXPECT_EQ(STRETCHDIB(0, 4, 4, nullptr), 0u);
    const Owned big(STRETCHDIB(src.get(), 3, 3, &huge)); // huge but well-defined
    EXPECT_TRUE(big);
    const Handle gone = CREATEDIB(4, 4, 24);
    mem::GlobalFree(gone);
    EXPECT_EQ(STRETCHDIB(gone, 4, 4, nullptr), 0u);
}
