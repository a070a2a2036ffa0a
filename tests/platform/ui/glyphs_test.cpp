// The program's own button glyphs: each paints something of its own, grey
// and faint when disabled, sharp at a device pixel ratio of 2.
#include "platform/ui/glyphs.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include <set>

namespace bildax::ui {
namespace {

// Renders glyph icons into 19 x 19 images and judges them by pixel statistics instead of stored
// reference pictures. The icon is turned into an ARGB image, which is then reduced to counts of
// covered and coloured pixels and a mean alpha. These figures are compared between the normal and
// disabled modes and between pixel ratios 1 and 2.
constexpr Glyph kAll[] = {
    Glyph::OpenFolder, Glyph::FileList,  Glyph::Clear,    Glyph::FindFiles, Glyph::Info,
    Glyph::Find,       Glyph::Play,      Glyph::Options,  Glyph::Help,      Glyph::Rotate,
    Glyph::Resize,     Glyph::Mirror,    Glyph::Colours,  Glyph::Invert,    Glyph::Brightness,
    Glyph::Filter,     Glyph::MoreRight, Glyph::MoreDown,
};

struct Look {
    int covered = 0;   // pixels not transparent
    int coloured = 0;  // pixels with a clear hue
    int meanAlpha = 0; // over the covered pixels
};

Look lookOf(const QImage& image) {
    Look look;
    long alpha = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() == 0) {
                continue;
            }
            ++look.covered;
            alpha += c.alpha();
            // Faint, greyish or very dark pixels are not counted, since their hue says little;
            // antialiased edges would otherwise count as colour.
            if (c.alpha() > 64 && c.hsvSaturation() > 80 && c.value() > 60) {
                ++look.coloured;
            }
        }
    }
    // An empty image gives 0 here instead of dividing by zero.
    look.meanAlpha = look.covered > 0 ? static_cast<int>(alpha / look.covered) : 0;
    return look;
}

QImage imageOf(Glyph glyph, QIcon::Mode mode, qreal ratio = 1.0) {
    return glyphIcon(glyph)
        .pixmap(QSize(19, 19), ratio, mode)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

TEST(Glyphs, EachPaintsItsOwnShapeAndAGreyFainterOneWhenDisabled) {
    std::set<QByteArray> seen;
    for (const Glyph glyph : kAll) {
        SCOPED_TRACE(static_cast<int>(glyph));
        const QImage normal = imageOf(glyph, QIcon::Normal);
        ASSERT_EQ(normal.size(), QSize(19, 19));
        const Look on = lookOf(normal);
        // 361 / 8 is 45 in whole numbers, so a glyph covers 46 to 360 pixels: neither nearly blank
        // nor a filled square.
        EXPECT_GT(on.covered, 19 * 19 / 8);
        EXPECT_LT(on.covered, 19 * 19);
        const QImage disabled = imageOf(glyph, QIcon::Disabled);
        EXPECT_NE(disabled, normal);
        const Look off = lookOf(disabled);
        EXPECT_EQ(off.coloured, 0);
        EXPECT_LT(off.meanAlpha, on.meanAlpha);
        // The constructor copies the pixels, so the set's entries outlive this image. One size and
        // format for all makes equal bytes mean equal pictures.
        const QByteArray bits(reinterpret_cast<const char*>(normal.constBits()),
                              normal.sizeInBytes());
        EXPECT_TRUE(seen.insert(bits).second) << "drawn like another glyph";
    }
}

TEST(Glyphs, AtTwiceTheDevicePixelRatioTheyAreDrawnAtTwiceThePixels) {
    const QPixmap pixmap = glyphIcon(Glyph::Info).pixmap(QSize(19, 19), 2.0);
    EXPECT_EQ(pixmap.size(), QSize(38, 38));
    EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), 2.0);
    const Look look = lookOf(pixmap.toImage().convertToFormat(QImage::Format_ARGB32));
    // Twice the side gives about four times the pixels; a quarter is allowed for edges that cover
    // less when drawn finer. With 100 covered at ratio 1, more than 300 are needed here.
    EXPECT_GT(look.covered, 4 * lookOf(imageOf(Glyph::Info, QIcon::Normal)).covered * 3 / 4);
}

} // namespace
} // namespace bildax::ui
