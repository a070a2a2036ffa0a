/*
 * Checks that the colour list and the two QColor conversions agree on one number layout, with red
 * in the lowest byte and blue in the third, and that a value outside the standard list takes one
 * reusable extra entry.
 */
#include "platform/ui/colour_box.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using bildax::ui::ColourBox;

TEST(ColourBox, StartsBlackAndListsTheSixteenStandardColours) {
    ColourBox box;
    EXPECT_EQ(box.count(), ColourBox::kStandardCount);
    EXPECT_EQ(box.colour(), 0u);
    EXPECT_EQ(box.itemText(0), "Schwarz");
    EXPECT_EQ(box.itemText(15), "Weiß");
}

TEST(ColourBox, StandardValuesRoundTripInBgrOrder) {
    ColourBox box;
    struct Case {
        std::uint32_t colour;
        const char* name;
    };
    for (const Case c : {Case{0x0000FF, "Rot"}, Case{0xFF0000, "Blau"}, Case{0x00FF00, "Hellgrün"},
                         Case{0xC0C0C0, "Silber"}}) {
        box.setColour(c.colour);
        EXPECT_EQ(box.colour(), c.colour);
        EXPECT_EQ(box.currentText(), QString::fromUtf8(c.name));
    }
    EXPECT_EQ(box.count(), ColourBox::kStandardCount); // no extra entry for standard colours
}

TEST(ColourBox, OtherValuesSurviveAsOneCustomEntry) {
    ColourBox box;
    QSignalSpy changed(&box, &ColourBox::colourChanged);
    box.setColour(0x123456);
    EXPECT_EQ(box.colour(), 0x123456u);
    box.setColour(0xFF654321); // the top byte is not part of the colour
    EXPECT_EQ(box.colour(), 0x654321u);
    // The second custom value has taken over the entry made for the first, so two foreign colours
    // still add a single row.
    EXPECT_EQ(box.count(), ColourBox::kStandardCount + 1);
    EXPECT_EQ(changed.count(), 2);
    // A standard index keeps its meaning while the custom entry exists: 2 is still 0x008000.
    box.setCurrentIndex(2);
    EXPECT_EQ(box.colour(), 0x008000u);
}

TEST(ColourBox, QtColourConversion) {
    // 0x00FF8040 splits into blue FF, green 80 and red 40, whereas QColor takes red first.
    EXPECT_EQ(bildax::ui::toQColor(0x00FF8040), QColor(0x40, 0x80, 0xFF));
    EXPECT_EQ(bildax::ui::fromQColor(QColor(0x40, 0x80, 0xFF)), 0x00FF8040u);
    EXPECT_EQ(bildax::ui::toQColor(0x00112233), QColor(0x33, 0x22, 0x11));
    EXPECT_EQ(bildax::ui::fromQColor(QColor(0x33, 0x22, 0x11)), 0x00112233u);
}
