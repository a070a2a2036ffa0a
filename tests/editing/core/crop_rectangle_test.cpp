#include "editing/core/crop_rectangle.h"

#include <gtest/gtest.h>

using namespace bildax;
using namespace bildax::editing;

namespace {
constexpr int k400 = 0, k200 = 1, k100 = 2, k75 = 3, k50 = 4, k33 = 5, k10 = 6;
}

TEST(CropRectangle, DragsAreNormalisedByTheirRows) {
    struct Case {
        Point von, bis;
        ClipEcken clip;
        const char* text;
    };
    const Case cases[] = {
        {{10, 20}, {50, 80}, {{10, 20}, {50, 80}}, "[ 10, 20x 50, 80 ]"},
        // Up and to the left: the corners change places.
        {{50, 80}, {10, 20}, {{10, 20}, {50, 80}}, "[ 10, 20x 50, 80 ]"},
        // Up and to the right: the corners change places whole, x not ordered.
        {{10, 80}, {50, 20}, {{50, 20}, {10, 80}}, "[ 50, 20x 10, 80 ]"},
        // Down and to the left: kept as dragged.
        {{50, 20}, {10, 80}, {{50, 20}, {10, 80}}, "[ 50, 20x 10, 80 ]"},
        // A click, or a line: no rectangle.
        {{30, 30}, {30, 30}, {}, "[0,0 x 0,0]"},
        {{30, 30}, {60, 30}, {}, "[0,0 x 0,0]"},
        {{30, 30}, {30, 60}, {}, "[0,0 x 0,0]"},
    };
    for (const Case& c : cases) {
        const ClipEcken clip = normalisiere_clip(c.von, c.bis);
        EXPECT_EQ(clip, c.clip) << c.text;
        EXPECT_EQ(clip_text(clip), c.text);
    }
}

TEST(CropRectangle, DisplayCoordinatesBecomePictureCoordinatesByTheZoom) {
    struct Case {
        const char* name;
        ClipEcken clip;
        int zoom, anzeigeHoehe, dibHoehe;
        dib::SourceRect rechteck;
    };
    const Case cases[] = {
        {"50 %", {{10, 20}, {50, 80}}, k50, 200, 400, {20, 360, 100, 240}},
        // 100 %: rows counted from the picture's height.
        {"100 %", {{10, 20}, {50, 80}}, k100, 999, 300, {10, 280, 50, 220}},
        {"200 %", {{10, 20}, {50, 80}}, k200, 200, 100, {5, 90, 25, 60}},
        // 400 %: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2 (halves to the even neighbour).
        {"400 % x 2 and 6", {{2, 0}, {6, 40}}, k400, 40, 10, {0, 10, 2, 0}},
        {"400 % x 10", {{10, 0}, {14, 40}}, k400, 40, 10, {2, 10, 4, 0}},
        {"75 %", {{3, 6}, {9, 30}}, k75, 30, 40, {4, 32, 12, 0}},
        {"33 %", {{33, 0}, {66, 33}}, k33, 33, 100, {100, 100, 200, 0}},
        {"10 %", {{1, 2}, {3, 4}}, k10, 10, 100, {10, 80, 30, 60}},
        {"no item", {{1, 2}, {3, 4}}, -1, 10, 100, {1, 8, 3, 6}},
        // A drag towards the upper right: x taken in order, never a
        // negative width.
        {"x in order", {{50, 20}, {10, 80}}, k50, 200, 400, {20, 360, 100, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Zuschnitt z = zuschnitt(c.clip, c.zoom, c.anzeigeHoehe, c.dibHoehe);
        EXPECT_EQ(z.rechteck.left, c.rechteck.left);
        EXPECT_EQ(z.rechteck.top, c.rechteck.top);
        EXPECT_EQ(z.rechteck.right, c.rechteck.right);
        EXPECT_EQ(z.rechteck.bottom, c.rechteck.bottom);
        EXPECT_EQ(z.breite, c.rechteck.right - c.rechteck.left);
        EXPECT_EQ(z.hoehe, c.rechteck.top - c.rechteck.bottom);
    }
    const Zuschnitt halb = zuschnitt({{10, 20}, {50, 80}}, k50, 200, 400);
    EXPECT_EQ(halb.breite, 80);
    EXPECT_EQ(halb.hoehe, 120);
}

TEST(CropRectangle, TheCropIsLimitedToThePicture) {
    // A picture of 100 x 50; rectangles as the library takes them: left,
    // top, right, bottom with rows counted up from the bottom.
    const auto crop = [](int left, int top, int right, int bottom) {
        return Zuschnitt{right - left, top - bottom, {left, top, right, bottom}};
    };
    struct Case {
        const char* name;
        Zuschnitt z;
        std::optional<dib::SourceRect> rechteck;
    };
    const Case cases[] = {
        {"inside", crop(10, 40, 50, 20), dib::SourceRect{10, 40, 50, 20}},
        {"the whole picture", crop(0, 50, 100, 0), dib::SourceRect{0, 50, 100, 0}},
        {"past the left", crop(-20, 40, 50, 20), dib::SourceRect{0, 40, 50, 20}},
        {"past the right", crop(60, 40, 140, 20), dib::SourceRect{60, 40, 100, 20}},
        {"past the top", crop(10, 90, 50, 20), dib::SourceRect{10, 50, 50, 20}},
        {"past the bottom", crop(10, 40, 50, -30), dib::SourceRect{10, 40, 50, 0}},
        {"past every edge", crop(-5, 70, 130, -9), dib::SourceRect{0, 50, 100, 0}},
        {"right of it", crop(100, 40, 140, 20), std::nullopt},
        {"left of it", crop(-40, 40, -1, 20), std::nullopt},
        {"above it", crop(10, 90, 50, 50), std::nullopt},
        {"below it", crop(10, -1, 50, -30), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Zuschnitt> z = aufs_bild(c.z, 100, 50);
        ASSERT_EQ(z.has_value(), c.rechteck.has_value());
        if (!z) {
            continue;
        }
        EXPECT_EQ(z->rechteck.left, c.rechteck->left);
        EXPECT_EQ(z->rechteck.top, c.rechteck->top);
        EXPECT_EQ(z->rechteck.right, c.rechteck->right);
        EXPECT_EQ(z->rechteck.bottom, c.rechteck->bottom);
        EXPECT_EQ(z->breite, c.rechteck->right - c.rechteck->left);
        EXPECT_EQ(z->hoehe, c.rechteck->top - c.rechteck->bottom);
    }
    // A rectangle without an area is the library's to refuse, on the
    // picture or off it.
    for (const Zuschnitt& leer : {crop(10, 40, 10, 20), crop(200, 40, 200, 20)}) {
        const std::optional<Zuschnitt> z = aufs_bild(leer, 100, 50);
        ASSERT_TRUE(z.has_value());
        EXPECT_EQ(z->breite, 0);
        EXPECT_EQ(z->rechteck.left, leer.rechteck.left);
    }
}

TEST(CropRectangle, ReadOutText) {
    EXPECT_EQ(mauspos_text(5, 7, Kanaele{12, 34, 56}), "X: 5 Y: 7 R:12 G:34 B:56");
    EXPECT_EQ(mauspos_text(5, 7, std::nullopt), "X: 5 Y: 7");
    EXPECT_EQ(mauspos_text(-3, 1200, Kanaele{0, 0, 255}), "X: -3 Y: 1200 R:0 G:0 B:255");
}
