/*
 * Checks the 3 x 3 filter, sharpening and the conversion to grey. The filter results are compared
 * with hand-worked numbers and with expected, a plain reference calculation that reads its pixels
 * from the same formula as the source picture. Further tests cover refused arguments, palettised
 * sources and the guarantee that GRAYDIB leaves its source alone. Filtered pictures come out with
 * 24 bits, grey ones with 8.
 */
#include "platform/dib/dib.h"
#include "platform/dib/dib_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using namespace bildax;
using namespace bildax::dib;
using namespace bildax::dib::fixtures;

namespace {

using Kernel = std::array<std::int16_t, 10>;

// A 5 x 4 patch; seen from above its rows are listed top first.
constexpr int kPatch[4][5] = {
    {10, 20, 30, 40, 50},
    {60, 70, 80, 90, 100},
    {110, 120, 130, 140, 150},
    {160, 170, 180, 190, 200},
};
// Reaching one pixel past an edge gives the edge pixel again: patchAt(-1, 4) is patchAt(0, 3), the
// top left value 10.
int patchAt(int x, int y) { // y from the bottom, clamped like the filter's edges
    x = std::clamp(x, 0, 4);
    y = std::clamp(y, 0, 3);
    return kPatch[3 - y][x];
}
Owned patch() {
    return Owned(make24(5, 4, [](int x, int y) {
        const int v = patchAt(x, y);
        // The channels carry different values, so swapped or mixed channels show. With v between
        // 10 and 200 each stays within a byte.
        return rgb(v, 255 - v, v / 2);
    }));
}

// The filter worked out directly: sum, rounded division, clamp.
int expected(const Kernel& k, int x, int y, int (*value)(int, int)) {
    long sum = 0, weights = 0;
    for (int row = 0; row < 3; ++row) {     // top row of the kernel first
        for (int col = 0; col < 3; ++col) { // left column first
            // Rows of the picture count upwards while the kernel's rows run downwards, so kernel
            // row 0 takes its values from y + 1.
            sum += k[static_cast<std::size_t>(row * 3 + col)] * value(x + col - 1, y + 1 - row);
            weights += k[static_cast<std::size_t>(row * 3 + col)];
        }
    }
    // Changing both signs keeps the quotient and makes the divisor positive, which the rounding
    // below relies on.
    if (weights < 0) {
        sum = -sum, weights = -weights;
    }
    long v = sum;
    if (weights != 0) {
        // Rounds to the nearest whole number, halves upwards, as the floor of (2 * sum + weights)
        // / (2 * weights). C++ division cuts towards zero, so a negative n needs its own form: sum
        // -14 with weights 9 gives n = -19, d = 18 and the result -2.
        const long n = 2 * sum + weights, d = 2 * weights;
        v = n >= 0 ? n / d : -((-n + d - 1) / d);
    }
    return static_cast<int>(std::clamp(v, 0L, 255L));
}

} // namespace

TEST(Filter, BlurKernelOnAKnownPatch) {
    // The nine weights add up to 256. The tenth element is not part of the 3 x 3 kernel, and
    // expected does not read it.
    const Kernel blur{0, 32, 0, 32, 128, 32, 0, 32, 0, 0};
    const Owned src = patch();
    const Owned out(CREATEFIRFILTEREDDIB(src.get(), blur.data(), 3, 3, 0));
    ASSERT_TRUE(out);
    EXPECT_EQ(info(out.get()).biBitCount, 24);
    // Worked by hand: 128/256 of the pixel, 32/256 of each neighbour above,
    // below, left and right; edges repeat themselves.
    struct Case {
        int x, y, red;
    };
    // At (0, 3) the pixel 10 repeats above and to the left, with 20 to the right and 60 below:
    // (128 * 10 + 32 * 100) / 256 = 17.5, rounded up to 18. The corner (4, 0) likewise gives 192.5
    // and 193.
    for (const Case c :
         {Case{2, 1, 130}, Case{1, 2, 70}, Case{0, 3, 18}, Case{4, 0, 193}, Case{3, 2, 90}}) {
        EXPECT_EQ(red(pixel(out.get(), c.x, c.y)), c.red) << c.x << "," << c.y;
    }
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            const std::uint32_t p = pixel(out.get(), x, y);
            EXPECT_EQ(red(p), expected(blur, x, y, patchAt)) << x << "," << y;
            EXPECT_EQ(green(p),
                      expected(blur, x, y, [](int x, int y) { return 255 - patchAt(x, y); }));
            EXPECT_EQ(blue(p),
                      expected(blur, x, y, [](int x, int y) { return patchAt(x, y) / 2; }));
        }
    }
}

TEST(Filter, KernelsOfEveryKindScaleRoundAndClamp) {
    // With nine weights of -1 the sum and the divisor are both negative, which gives the plain
    // average. The kernel with sum 0 gives -60 at the top left, clamped to 0, and 60 at the bottom
    // right. The large weights produce sums in the millions, far beyond 16 bits.
    const Kernel kernels[] = {
        {0, 1, 0, 0, 0, 0, 0, 0, 0, 0},          // the pixel above: orientation
        {0, 0, 0, 0, 0, 0, 0, 0, 1, 0},          // the pixel below and right
        {1, 1, 1, 1, 1, 1, 1, 1, 1, 0},          // a sum of 9: rounded division
        {-1, -1, -1, -1, -1, -1, -1, -1, -1, 0}, // a negative sum
        {0, -1, 0, -1, 4, -1, 0, -1, 0, 0},      // a sum of 0: no division, clamped
        {-1, -1, -1, -1, 16, -1, -1, -1, -1, 0}, // sharpening
        {1000, 2000, 1000, 2000, 4000, 2000, 1000, 2000, 1000, 0}, // large weights
        {-30000, 0, 0, 0, 32000, 0, 0, 0, 0, 0},                   // large sums of both signs
        {3, 0, 5, 0, -1, 0, 7, 0, 2, 0},                           // uneven, sum 16
    };
    const Owned src = patch();
    for (const Kernel& k : kernels) {
        SCOPED_TRACE(::testing::Message() << k[0] << "," << k[1] << "," << k[4] << "," << k[8]);
        const Owned out(CREATEFIRFILTEREDDIB(src.get(), k.data(), 3, 3, 0));
        ASSERT_TRUE(out);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 5; ++x) {
                ASSERT_EQ(red(pixel(out.get(), x, y)), expected(k, x, y, patchAt)) << x << "," << y;
            }
        }
    }
}

TEST(Filter, FilterNeedsAThreeByThreeKernel) {
    // This kernel is valid and would return the picture unchanged, so each refusal below is due to
    // the other arguments.
    const Kernel k{0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    const Owned src = patch();
    EXPECT_EQ(CREATEFIRFILTEREDDIB(src.get(), nullptr, 3, 3, 0), 0u);
    EXPECT_EQ(CREATEFIRFILTEREDDIB(src.get(), k.data(), 5, 5, 0), 0u);
    EXPECT_EQ(CREATEFIRFILTEREDDIB(src.get(), k.data(), 3, 1, 0), 0u);
    EXPECT_EQ(CREATEFIRFILTEREDDIB(0, k.data(), 3, 3, 0), 0u);
}

TEST(Filter, SharpeningRaisesContrastAndLeavesFlatAreas) {
    const Owned src(make24(5, 5, [](int x, int y) {
        return x == 2 && y == 2 ? rgb(150, 150, 150) : rgb(100, 100, 100);
    }));
    const Owned out(CREATESHARPENEDDIB(src.get()));
    ASSERT_TRUE(out);
    EXPECT_EQ(info(out.get()).biBitCount, 24);
    EXPECT_EQ(pixel(out.get(), 2, 2), rgb(200, 200, 200)); // 150 + (150 - 100)
    // One of the eight neighbours is 150, so their mean is 106.25 and the result 93.75 is rounded
    // to 94. The centre has only neighbours of 100 and moves away from them by the full 50.
    EXPECT_EQ(pixel(out.get(), 1, 2), rgb(94, 94, 94));    // 100 + (100 - 106.25)
    EXPECT_EQ(pixel(out.get(), 0, 0), rgb(100, 100, 100));
}

TEST(Filter, PalettisedPicturesAreFilteredInTrueColour) {
    // Index 1 in the centre stands for a colour. The expected values below are half of that colour
    // at the centre and an eighth directly above it, which averaging the indices could not give.
    const Owned src(makeIndexed(3, 3, 4, {rgb(0, 0, 0), rgb(160, 80, 40)},
                                [](int x, int y) { return x == 1 && y == 1 ? 1u : 0u; }));
    const Kernel blur{0, 32, 0, 32, 128, 32, 0, 32, 0, 0};
    const Owned out(CREATEFIRFILTEREDDIB(src.get(), blur.data(), 3, 3, 0));
    ASSERT_TRUE(out);
    EXPECT_EQ(info(out.get()).biBitCount, 24);
    EXPECT_EQ(pixel(out.get(), 1, 1), rgb(80, 40, 20));
    EXPECT_EQ(pixel(out.get(), 1, 2), rgb(20, 10, 5));
    EXPECT_EQ(pixel(out.get(), 0, 0), rgb(0, 0, 0));
}

TEST(Grey, WeightsTheChannelsAndKeepsTheSource) {
    struct Case {
        std::uint32_t colour;
        unsigned grey;
    };
    // Weights of 77, 150 and 29 parts in 256 yield these numbers after rounding: (10, 200, 90)
    // gives 33380 / 256 = 130.4, so 130.
    const Case cases[] = {{rgb(255, 255, 255), 255}, {rgb(0, 0, 0), 0},    {rgb(255, 0, 0), 77},
                          {rgb(0, 255, 0), 149},     {rgb(0, 0, 255), 29}, {rgb(10, 200, 90), 130}};
    std::vector<std::uint32_t> table;
    for (const Case& c : cases) {
        table.push_back(c.colour);
    }
    const Owned truecolour(make24(6, 2, [&](int x, int) { return cases[x].colour; }));
    const Owned indexed(makeIndexed(6, 2, 8, table, [](int x, int) { return unsigned(x); }));
    // The same six colours go in once as true colour and once through a colour table, and must
    // give the same greys.
    for (const Handle src : {truecolour.get(), indexed.get()}) {
        const Owned before(COPYHANDLE(src));
        const Owned out(GRAYDIB(src));
        ASSERT_TRUE(out);
        const BITMAPINFOHEADER h = info(out.get());
        EXPECT_EQ(h.biBitCount, 8);
        const auto greys = colourTable(out.get());
        ASSERT_EQ(greys.size(), 256u);
        // The grey table maps an index to the grey of that value, so the raw index read below is
        // the brightness itself.
        EXPECT_EQ(greys[77], rgb(77, 77, 77));
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(rawPixel(out.get(), x, 1), cases[x].grey) << x;
        }
        mem::Lock a(src), b(before.get());
        EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size()), 0); // the source is untouched
    }
    EXPECT_EQ(GRAYDIB(0), 0u);
}
