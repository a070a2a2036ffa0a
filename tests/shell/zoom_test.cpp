/*
 * Checks how a zoom item and a picture's size become the size on screen, and which caption prefix
 * belongs to each item. The rows are worked out first, rounded half to even and capped at 1024;
 * the columns then follow from those rows and the aspect ratio. At 100 % the size is taken over as
 * it is and not marked as stretched.
 */
#include "shell/zoom.h"

#include <cfenv>
#include <gtest/gtest.h>

namespace bildax::shell {
namespace {

struct ZoomCase {
    int item;
    int width;
    int height;
    DisplaySize expected;
};

TEST(DisplaySize, RowsColumnsAndCapsOfEveryZoom) {
    // Columns come from the rounded rows, not from the zoom factor: 640 x 480 at 33 % gives 158.4,
    // so 158 rows, and 158 * 640 / 480 = 210.67, so 211 columns. For the same reason 1000 x 3 at
    // 10 % ends with 0 columns, as its 0.3 rows round to 0.
    const ZoomCase cases[] = {
        // 400 %: every picture taller than 256 rows gets 1024, the width scaled alike.
        {Zoom400, 400, 300, {1365, 1024, true}},
        {Zoom400, 40, 30, {160, 120, true}},
        {Zoom400, 10, 10000, {1, 1024, true}},
        // 200 %: capped above 512 rows.
        {Zoom200, 300, 600, {512, 1024, true}},
        {Zoom200, 300, 512, {600, 1024, true}},
        {Zoom200, 50, 10000, {5, 1024, true}},
        // 100 %: never capped, an exact copy.
        {Zoom100, 3000, 2000, {3000, 2000, false}},
        // Halves go to the even neighbour.
        {Zoom50, 7, 1, {0, 0, true}},
        {Zoom50, 10, 5, {4, 2, true}},
        {Zoom75, 6, 6, {4, 4, true}},
        {Zoom75, 10, 10, {8, 8, true}},
        {Zoom33, 50, 50, {16, 16, true}},
        {Zoom10, 25, 25, {2, 2, true}},
        {Zoom10, 35, 35, {4, 4, true}},
        // 75 % of a 2000-row picture is capped like the enlargements.
        {Zoom75, 2000, 2000, {1024, 1024, true}},
        // Width: the rows times the aspect ratio, rounded half to even.
        {Zoom50, 5, 2, {2, 1, true}}, // 2.5 -> 2
        {Zoom50, 3, 2, {2, 1, true}}, // 1.5 -> 2
        {Zoom50, 640, 480, {320, 240, true}},
        {Zoom33, 640, 480, {211, 158, true}},
        {Zoom10, 1000, 3, {0, 0, true}},
    };
    for (const ZoomCase& c : cases) {
        const DisplaySize got = displaySize(c.item, c.width, c.height);
        EXPECT_EQ(got.width, c.expected.width) << c.item << " " << c.width << "x" << c.height;
        EXPECT_EQ(got.height, c.expected.height) << c.item << " " << c.width << "x" << c.height;
        EXPECT_EQ(got.stretched, c.expected.stretched) << c.item;
    }
}

TEST(DisplaySize, IgnoresTheCallersRoundingMode) {
    const int saved = std::fegetround();
    // Rounding upward would turn the 2.5 rows into 3 and the width into 6. The old mode is
    // restored before the checks, so a failure can't leave it changed for later tests.
    std::fesetround(FE_UPWARD);
    const DisplaySize got = displaySize(Zoom50, 10, 5);
    std::fesetround(saved);
    EXPECT_EQ(got.height, 2);
    EXPECT_EQ(got.width, 4);
}

TEST(DisplaySize, UnknownItemCountsAsHundredPercent) {
    const DisplaySize got = displaySize(-1, 30, 20);
    EXPECT_EQ(got.width, 30);
    EXPECT_EQ(got.height, 20);
    EXPECT_FALSE(got.stretched);
}

TEST(CaptionPrefix, HasNoBlankBeforePercent) {
    const char* expected[] = {"400% von ", "200% von ", "100% von ", "75% von ",
                              "50% von ",  "33% von ",  "10% von "};
    // The item numbers serve as indexes, so the table must keep their order and hold ZoomItemCount
    // entries.
    for (int item = 0; item < ZoomItemCount; ++item) {
        EXPECT_STREQ(captionPrefix(item), expected[item]);
    }
}

} // namespace
} // namespace bildax::shell
