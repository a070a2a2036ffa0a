#include "platform/fximage/effects.h"
#include "platform/fximage/fx_image.h"

#include <QImage>
#include <gtest/gtest.h>

namespace bildax::fx {
namespace {

QImage filled(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A control whose clock only moves when the test says so.
struct Fixture {
    // Milliseconds. The transitions here take 500, so adding 250 gives progress 0.5. Declared
    // before control, so it outlives the control that reads it.
    qint64 now = 1000;
    FxImage control;
    Fixture() {
        // The lambda keeps this fixture's address, so the fixture must stay where it is while the
        // control uses the clock.
        control.setClock([this] { return now; });
        // The same size as the test pictures, so a grab can be compared with a frame pixel by
        // pixel.
        control.resize(40, 30);
    }
};

// Built before main runs, which QImage allows because, unlike QPixmap, it needs no application
// object.
const QImage kOld = filled({40, 30}, Qt::red);
const QImage kNew = filled({40, 30}, Qt::blue);

TEST(FxImage, PlaysTheEffectFramesOverHalfASecond) {
    for (int effect : {1, 9, 18, 31, 35, 40}) {
        Fixture f;
        f.control.setEffect(0);
        f.control.setPicture(kOld);
        f.control.setEffect(effect);
        f.control.setPicture(kNew);
        EXPECT_TRUE(f.control.isAnimating()) << effect;
        EXPECT_EQ(f.control.currentFrame(), effectFrame(effect, kOld, kNew, 0.0)) << effect;
        f.now += 250;
        const QImage middle = f.control.currentFrame();
        EXPECT_EQ(middle, effectFrame(effect, kOld, kNew, 0.5)) << effect;
        // The expected frame comes from effectFrame itself, so the comparison above would also
        // pass if that function just returned one of the pictures. These two checks rule that out.
        EXPECT_NE(middle, kOld) << effect;
        EXPECT_NE(middle, kNew) << effect;
        // What is painted is the frame.
        EXPECT_EQ(f.control.grab().toImage().convertToFormat(QImage::Format_RGB32), middle)
            << effect;
        f.now += 250;
        EXPECT_EQ(f.control.currentFrame(), kNew) << effect;
        EXPECT_FALSE(f.control.isAnimating()) << effect;
    }
}

TEST(FxImage, EffectZeroAndZeroDurationShowAtOnce) {
    Fixture f;
    f.control.setPicture(kOld);
    f.control.setEffect(0);
    f.control.setPicture(kNew);
    EXPECT_FALSE(f.control.isAnimating());
    EXPECT_EQ(f.control.currentFrame(), kNew);

    f.control.setEffect(5);
    f.control.setDuration(0);
    // The clock stands still, so the elapsed share would be 0 / 0. A duration of 0 has to count as
    // finished.
    f.control.setPicture(kOld);
    EXPECT_EQ(f.control.currentFrame(), kOld);
}

TEST(FxImage, EffectsAbove41CountAs41) {
    Fixture f;
    f.control.setEffect(0);
    f.control.setPicture(kOld);
    f.control.setEffect(200);
    // The number is kept as given; the limit of 41 applies only when frames are made.
    EXPECT_EQ(f.control.Effect(), 200);
    f.control.setPicture(kNew);
    f.now += 250;
    EXPECT_EQ(f.control.currentFrame(), effectFrame(41, kOld, kNew, 0.5));
}

TEST(FxImage, NewPictureDuringATransitionStartsFromWhatIsShown) {
    Fixture f;
    f.control.setEffect(0);
    f.control.setPicture(kOld);
    f.control.setEffect(1);
    f.control.setPicture(kNew);
    f.now += 250;
    const QImage shown = f.control.currentFrame();
    const QImage third = filled({40, 30}, Qt::green);
    f.control.setPicture(third);
    // The clock has not moved since shown was taken, so the new transition starts at 0.0 with the
    // mixed red and blue frame as its old picture.
    EXPECT_EQ(f.control.currentFrame(), effectFrame(1, shown, third, 0.0));
}

// Each pixel tells where it lies.
QImage marked(QSize size, QImage::Format format) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Positions stay distinct up to 43 by 32 pixels. At 40 by 30 the largest values are 39
            // * 6 = 234 and 29 * 8 = 232, both within a byte.
            image.setPixel(x, y, qRgb(x * 6, y * 8, 200));
        }
    }
    return image.convertToFormat(format);
}

TEST(FxImage, KeepsACompactPictureAndPaintsWhatIsExposed) {
    Fixture f;
    const QImage compact = marked({40, 30}, QImage::Format_BGR888);
    f.control.setEffect(0);
    f.control.setPicture(kOld);
    f.control.setEffect(18);
    f.control.setPicture(compact);
    EXPECT_EQ(f.control.picture().format(), QImage::Format_BGR888);
    EXPECT_EQ(f.control.picture().constBits(), compact.constBits()); // not copied
    const QRect exposed(10, 5, 20, 10);
    f.now += 250;
    const QImage middle = f.control.currentFrame();
    EXPECT_EQ(middle, effectFrame(18, kOld, compact, 0.5));
    // The grab is 20 by 10 with its origin at (10, 5) of the control, hence the same cut from the
    // frame.
    EXPECT_EQ(f.control.grab(exposed).toImage().convertToFormat(QImage::Format_RGB32),
              middle.copy(exposed));
    f.now += 250;
    EXPECT_EQ(f.control.grab(exposed).toImage().convertToFormat(QImage::Format_RGB32),
              compact.copy(exposed).convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(f.control.grab().toImage().convertToFormat(QImage::Format_RGB32),
              compact.convertToFormat(QImage::Format_RGB32));
}

TEST(FxImage, KeepsBottomUpRowsAndPaintsThemTheRightWayUp) {
    Fixture f;
    // Taller than a band of painted rows.
    const QSize size(40, 150);
    f.control.resize(size);
    const QImage upright = marked(size, QImage::Format_BGR888);
    const QImage rows = upright.mirrored(false, true);
    const QImage old = filled(size, Qt::red);
    f.control.setEffect(0);
    f.control.setPicture(old);
    f.control.setEffect(18);
    f.control.setPicture(Picture(rows, RowOrder::BottomUp));
    EXPECT_EQ(f.control.keptPicture().rows().constBits(),
              rows.constBits()); // neither copied nor turned
    EXPECT_EQ(f.control.picture(), upright);
    f.now += 250;
    const QImage middle = f.control.currentFrame();
    EXPECT_EQ(middle, effectFrame(18, old, upright, 0.5));
    EXPECT_EQ(f.control.grab().toImage().convertToFormat(QImage::Format_RGB32), middle);
    f.now += 250;
    const QRect exposed(10, 50, 20, 90);
    EXPECT_EQ(f.control.grab(exposed).toImage().convertToFormat(QImage::Format_RGB32),
              upright.copy(exposed).convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(f.control.grab().toImage().convertToFormat(QImage::Format_RGB32),
              upright.convertToFormat(QImage::Format_RGB32));
    // The next picture comes in over the rows as they showed.
    const QImage next = filled(size, Qt::blue);
    f.control.setEffect(1);
    f.control.setPicture(next);
    f.now += 100;
    EXPECT_EQ(f.control.currentFrame(), effectFrame(1, upright, next, 0.2));
}

TEST(FxImage, ClearingEmptiesAtOnceAndPaintsNothing) {
    Fixture f;
    f.control.setEffect(41);
    f.control.setPicture(kNew);
    f.control.clear();
    EXPECT_TRUE(f.control.picture().isNull());
    EXPECT_TRUE(f.control.currentFrame().isNull());
    EXPECT_FALSE(f.control.isAnimating());
    // From an empty control the first picture comes in over the background.
    f.control.setPicture(kNew);
    // A null old picture stands for the empty control.
    EXPECT_EQ(f.control.currentFrame(), effectFrame(41, QImage(), kNew, 0.0));
}

} // namespace
} // namespace bildax::fx
