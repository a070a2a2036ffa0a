/*
 * Checks ROTATEDIB, which takes its angle in tenths of a degree and turns counter-clockwise for
 * positive values. Multiples of 90 degrees must move pixels unchanged, at the source's depth and
 * with its colour table. Other angles must give a 24-bit picture as large as the turned source's
 * bounding box, with the given background where the source doesn't reach. DIB rows count from the
 * bottom, so the quarter-turn test goes through seen to compare pictures row by row from the top.
 */
#include "platform/dib/dib.h"
#include "platform/dib/dib_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace bildax;
using namespace bildax::dib;
using namespace bildax::dib::fixtures;

namespace {

// Pixel at column c and row r counted from the TOP, as the picture is seen.
std::uint32_t seen(Handle dib, int c, int r) {
    // In a picture 5 rows high, seen row 0 is DIB row 4.
    return rawPixel(dib, c, info(dib).biHeight - 1 - r);
}

// Compares the complete memory blocks, so header, colour table and row padding have to agree as
// well as the pixels.
bool sameBlock(Handle a, Handle b) {
    mem::Lock la(a), lb(b);
    return la.size() == lb.size() && std::memcmp(la.data(), lb.data(), la.size()) == 0;
}

} // namespace

TEST(Rotate, QuarterTurnsMovePixelsExactlyAtEveryDepth) {
    // Unequal sides show whether width and height change places, and neither 7 nor 5 pixels fill
    // whole bytes at 1 or 4 bits. Both must stay constexpr: the lambdas use them without a
    // capture, which keeps them convertible to plain function pointers.
    constexpr int W = 7, H = 5;
    struct Case {
        int angle;
        bool swaps;
        // Seen source column and row of seen result pixel (c, r).
        void (*from)(int c, int r, int& sc, int& sr);
    };
    // Angles wrap at 3600, so -2700 and 4500 both mean 900. At 900 the result is 5 wide and 7
    // high, and its top left pixel comes from column 7 - 1 - 0 = 6, row 0, the top right of the
    // source. At -900 it comes from column 0, row 5 - 1 - 0 = 4, the bottom left.
    const Case cases[] = {
        // Counter-clockwise: the right column becomes the top row.
        {900, true, [](int c, int r, int& sc, int& sr) { sc = W - 1 - r, sr = c; }},
        {-2700, true, [](int c, int r, int& sc, int& sr) { sc = W - 1 - r, sr = c; }},
        {4500, true, [](int c, int r, int& sc, int& sr) { sc = W - 1 - r, sr = c; }},
        // Clockwise: the left column becomes the top row.
        {-900, true, [](int c, int r, int& sc, int& sr) { sc = r, sr = H - 1 - c; }},
        {2700, true, [](int c, int r, int& sc, int& sr) { sc = r, sr = H - 1 - c; }},
        {1800, false, [](int c, int r, int& sc, int& sr) { sc = W - 1 - c, sr = H - 1 - r; }},
        {-1800, false, [](int c, int r, int& sc, int& sr) { sc = W - 1 - c, sr = H - 1 - r; }},
        {0, false, [](int c, int r, int& sc, int& sr) { sc = c, sr = r; }},
        {-7200, false, [](int c, int r, int& sc, int& sr) { sc = c, sr = r; }},
    };
    for (const int bits : {1, 4, 8, 24}) {
        const Owned src = sample(bits, W, H);
        for (const Case& k : cases) {
            SCOPED_TRACE(::testing::Message() << bits << " bits, angle " << k.angle);
            const Owned out(ROTATEDIB(src.get(), k.angle, rgb(1, 2, 3)));
            ASSERT_TRUE(out);
            const BITMAPINFOHEADER h = info(out.get());
            EXPECT_EQ(h.biBitCount, bits);
            ASSERT_EQ(h.biWidth, k.swaps ? H : W);
            ASSERT_EQ(h.biHeight, k.swaps ? W : H);
            // Below 24 bits the raw pixels compared further down are table indices, which mean the
            // same colours only if the tables match.
            EXPECT_EQ(colourTable(out.get()), colourTable(src.get()));
            for (int r = 0; r < h.biHeight; ++r) {
                for (int c = 0; c < h.biWidth; ++c) {
                    int sc = 0, sr = 0;
                    k.from(c, r, sc, sr);
                    ASSERT_EQ(seen(out.get(), c, r), seen(src.get(), sc, sr)) << c << "," << r;
                }
            }
        }
    }
}

TEST(Rotate, FourQuarterTurnsAndTwoHalfTurnsGiveThePictureBack) {
    const Owned src = sample(24, 9, 4);
    // A copy, because the loop replaces turned in each pass while src is still needed for the
    // comparison. The new picture is made before the assignment lets go of the old one.
    Owned turned(COPYHANDLE(src.get()));
    for (int i = 0; i < 4; ++i) {
        turned = Owned(ROTATEDIB(turned.get(), 900, 0));
    }
    EXPECT_TRUE(sameBlock(turned.get(), src.get()));
    const Owned half(ROTATEDIB(src.get(), 1800, 0));
    const Owned back(ROTATEDIB(half.get(), 1800, 0));
    EXPECT_TRUE(sameBlock(back.get(), src.get()));
}

TEST(Rotate, FreeAnglesGiveTheBoundingBox) {
    struct Case {
        int w, h, angle, boxW, boxH;
    };
    // Each side is the sum of the projected source sides, rounded up. For 10 x 20 at 30 degrees
    // the width is 10 * 0.866 + 20 * 0.5 = 18.7, giving 19, and the height 10 * 0.5 + 20 * 0.866 =
    // 22.3, giving 23. Even a tenth of a degree makes 100 x 1 grow to 101 x 2.
    for (const Case c :
         {Case{10, 20, 450, 22, 22}, Case{10, 20, 300, 19, 23}, Case{10, 20, -300, 19, 23},
          Case{10, 20, 600, 23, 19}, Case{100, 1, 1, 101, 2}, Case{1, 1, 450, 2, 2}}) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " at " << c.angle);
        const Owned src(make24(c.w, c.h, [](int, int) { return rgb(9, 9, 9); }));
        const Owned out(ROTATEDIB(src.get(), c.angle, 0));
        ASSERT_TRUE(out);
        const BITMAPINFOHEADER h = info(out.get());
        EXPECT_EQ(h.biBitCount, 24);
        EXPECT_EQ(h.biWidth, c.boxW);
        EXPECT_EQ(h.biHeight, c.boxH);
    }
}

TEST(Rotate, UncoveredCornersTakeTheBackgroundColour) {
    const std::uint32_t flat = rgb(200, 150, 100);
    const std::uint32_t background = rgb(10, 20, 250);
    const Owned src = Owned(makeIndexed(20, 20, 8, {0, flat}, [](int, int) { return 1u; }));
    const Owned out(ROTATEDIB(src.get(), 450, background));
    ASSERT_TRUE(out);
    const int side = info(out.get()).biWidth; // 29
    // The turned square stands on its tip and reaches 14.1 pixels from the centre along each axis.
    // Pixel (3, 3) lies 11 to the left and 11 below the centre, and since 11 + 11 exceeds 14.1 it
    // is still background.
    for (const auto& [x, y] : {std::pair{0, 0},
                               {side - 1, 0},
                               {0, side - 1},
                               {side - 1, side - 1},
                               {3, 3},
                               {side - 4, side - 4}}) {
        EXPECT_EQ(pixel(out.get(), x, y), background) << x << "," << y;
    }
    for (int d = -6; d <= 6; ++d) { // well inside the turned square
        EXPECT_EQ(pixel(out.get(), side / 2 + d, side / 2), flat) << d;
        EXPECT_EQ(pixel(out.get(), side / 2, side / 2 + d), flat) << d;
    }
}

TEST(Rotate, PositiveAnglesTurnCounterClockwise) {
    // A mark at the right edge, halfway up, goes up when turned to the left.
    const Owned src(make24(21, 21, [](int x, int y) {
        return x >= 17 && y >= 9 && y <= 11 ? rgb(255, 0, 0) : rgb(0, 0, 0);
    }));
    for (const int angle : {450, -450, 300}) {
        const Owned out(ROTATEDIB(src.get(), angle, 0));
        ASSERT_TRUE(out);
        const BITMAPINFOHEADER h = info(out.get());
        // Sums for the centre of the red mark, measured from the middle of the picture and
        // weighted by redness. Everything else is black and weighs nothing.
        double sx = 0, sy = 0, n = 0;
        for (int y = 0; y < h.biHeight; ++y) {
            for (int x = 0; x < h.biWidth; ++x) {
                const int v = red(pixel(out.get(), x, y));
                sx += v * (x + 0.5 - h.biWidth / 2.0);
                sy += v * (y + 0.5 - h.biHeight / 2.0);
                n += v;
            }
        }
        ASSERT_GT(n, 0);
        // The mark's centre sits 8.5 pixels right of the centre before the turn.
        EXPECT_NEAR(sx / n, 8.5 * std::cos(angle * std::numbers::pi / 1800), 0.5) << angle;
        // DIB rows grow upwards, so turning to the left gives a positive sy: 8.5 * sin 45 is about
        // 6.0 at 450, and -6.0 at -450.
        EXPECT_NEAR(sy / n, 8.5 * std::sin(angle * std::numbers::pi / 1800), 0.5) << angle;
    }
}

TEST(Rotate, RefusesInvalidPictures) {
    EXPECT_EQ(ROTATEDIB(0, 900, 0), 0u);
    // The handle keeps its value after the block is freed and must then be refused just like 0.
    const Handle gone = CREATEDIB(3, 3, 24);
    mem::GlobalFree(gone);
    EXPECT_EQ(ROTATEDIB(gone, 450, 0), 0u);
    // A turn whose result would not fit in memory.
    const Owned wide(CREATEDIB(60000, 1, 1));
    ASSERT_TRUE(wide);
    // At 30 degrees the box is about 51963 x 30001 pixels, which at 3 bytes each makes some 4.7
    // billion bytes, more than 32 bits can count.
    EXPECT_EQ(ROTATEDIB(wide.get(), 300, 0), 0u);
    // The quarter turn stays at 1 bit, so 60000 rows of 4 bytes need only 240000 bytes.
    const Owned tall(ROTATEDIB(wide.get(), 900, 0)); // a quarter turn fits
    EXPECT_EQ(info(tall.get()).biHeight, 60000);
}
