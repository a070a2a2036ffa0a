/*
 * Checks the frames of the picture transitions pixel by pixel. The pictures from marked() carry
 * position and origin in their colours, so reveal() can sort the pixels of a frame into new, old
 * and strangers, and most tests then work on that map. The EveryEffect tests hold each effect from
 * 1 up to the same general rules, the geometry tests compare single frames with formulas, and the
 * tests of the random looks check structure and shares. Parts, bands and bottom-up pictures are
 * compared with whole top-down frames.
 */
#include "platform/fximage/effects.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using namespace bildax::fx;

namespace {

// A picture whose every pixel tells where it lies and which picture it is from.
QImage marked(int w, int h, int tag, QImage::Format format = QImage::Format_RGB32) {
    // Red is the column, green the row and blue the tag: pixel (5, 7) is (5, 7, 0x10) in the old
    // picture and (5, 7, 0xE0) in the new one. Columns and rows wrap at 256, so a moved pixel is
    // recognised for certain only in pictures up to that size.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.setPixel(x, y, qRgb(x % 256, y % 256, tag));
        }
    }
    // The picture is drawn in RGB32 first because setPixel takes an index on indexed formats.
    // Converting to Indexed8 or Mono can change colours, so the expected values must be read from
    // the converted picture.
    return image.convertToFormat(format);
}

const QImage& oldPicture() {
    // Built on first use and then shared by the tests, hence the const reference.
    static const QImage picture = marked(64, 48, 0x10);
    return picture;
}
const QImage& newPicture() {
    static const QImage picture = marked(64, 48, 0xE0);
    return picture;
}

// Where a frame shows the new picture; counts the pixels that are neither the
// new nor the old picture at their own place.
struct Reveal {
    int w = 0, h = 0;
    // One entry per pixel, row by row from the top, 1 for new and 0 for old. count() and the sums
    // in the tests rely on there being no other values.
    std::vector<char> fresh;
    int strangers = 0;

    bool at(int x, int y) const { return fresh[y * w + x] != 0; }
    int count() const {
        int n = 0;
        for (const char c : fresh) {
            n += c;
        }
        return n;
    }
};

// The old picture lies at the top left without scaling, and the background fills what it doesn't
// cover. With the 40 x 100 picture under a 64 x 48 frame, (39, 10) comes from the picture and (40,
// 10) is background.
QRgb oldPixel(const QImage& from, int x, int y, QColor background) {
    return !from.isNull() && x < from.width() && y < from.height() ? from.pixel(x, y)
                                                                   : background.rgb();
}

// The new picture is tested first, so a pixel that is the same in both would count as new. The
// tags and the backgrounds used here keep the two apart.
Reveal reveal(const QImage& frame, const QImage& from, const QImage& to,
              QColor background = Qt::black) {
    Reveal r;
    r.w = to.width();
    r.h = to.height();
    r.fresh.assign(r.w * r.h, 0);
    EXPECT_EQ(frame.size(), to.size());
    // A frame of the wrong size can't be compared by position. Counting all its pixels as
    // strangers makes the callers' checks fail too, instead of passing on an empty map.
    if (frame.size() != to.size()) {
        r.strangers = r.w * r.h;
        return r;
    }
    for (int y = 0; y < r.h; ++y) {
        for (int x = 0; x < r.w; ++x) {
            const QRgb pixel = frame.pixel(x, y);
            if (pixel == to.pixel(x, y)) {
                r.fresh[y * r.w + x] = 1;
            } else if (pixel != oldPixel(from, x, y, background)) {
                ++r.strangers;
            }
        }
    }
    return r;
}

Reveal revealOf(int effect, double progress, const QImage& from, const QImage& to) {
    // No background is passed on, so this suits only old pictures that cover the new one or that
    // belong on black.
    return reveal(effectFrame(effect, from, to, progress), from, to);
}

Reveal revealOf(int effect, double progress, int w, int h) {
    const QImage from = marked(w, h, 0x10);
    const QImage to = marked(w, h, 0xE0);
    return revealOf(effect, progress, from, to);
}

// The old picture a frame starts from, in three shapes: the same size as the
// new one, narrower and taller than it, and none at all.
struct OldCase {
    const char* name;
    QImage from;
    QColor background;
};

std::vector<OldCase> oldCases() {
    // The 40 x 100 picture leaves 24 columns of the frame to the background, and its rows from 48
    // down are cut off. The backgrounds differ from one another, so a fixed colour in the effect
    // code would show as strangers.
    return {{"same size", oldPicture(), Qt::black},
            {"other size", marked(40, 100, 0x10), QColor(10, 200, 30)},
            {"no old picture", QImage(), QColor(250, 120, 5)}};
}

// The parameter is the effect number.
class EveryEffect : public ::testing::TestWithParam<int> {};

// The range starts at 1 because effect 0 shows the new picture even at progress 0, and it ends
// before kEffectCount.
INSTANTIATE_TEST_SUITE_P(Effects, EveryEffect, ::testing::Range(1, kEffectCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             QString name = effectName(info.param);
                             // Test names may hold only letters, digits and underscores, so
                             // "Diagonal TL-BR" becomes "18_DiagonalTLBR".
                             name.remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
                             return std::to_string(info.param) + "_" + name.toStdString();
                         });

TEST_P(EveryEffect, StartsWithTheOldPictureAndEndsWithTheNewOne) {
    const int effect = GetParam();
    const QImage& to = newPicture();
    for (const OldCase& c : oldCases()) {
        SCOPED_TRACE(c.name);
        // Progress below 0 counts as the start, and so does NaN. NaN makes every ordered
        // comparison false, so a plain test for p <= 0 would let it through.
        for (const double start : {0.0, -0.5, std::numeric_limits<double>::quiet_NaN()}) {
            const Reveal r = reveal(effectFrame(effect, c.from, to, start, c.background), c.from,
                                    to, c.background);
            EXPECT_EQ(r.count(), 0) << start;
            EXPECT_EQ(r.strangers, 0) << start;
        }
        // From 1 on, the frame must equal the new picture in full, whatever the old one was.
        EXPECT_EQ(effectFrame(effect, c.from, to, 1.0, c.background), to);
        EXPECT_EQ(effectFrame(effect, c.from, to, 2.5, c.background), to);
    }
}

// Plays the effect in 19 steps; checks that every frame shows each pixel from
// the new or the old picture at its own place and that nothing revealed goes
// back. Gives the number of new pixels at each step.
std::vector<int> playInSteps(int effect, const QImage& from, const QImage& to, QColor background) {
    // Before the first step nothing is revealed, so the first frame can't go back on anything.
    std::vector<char> before(to.width() * to.height(), 0);
    std::vector<int> counts;
    // Steps 1 to 19 give progress 0.05 to 0.95; the two ends have their own test.
    for (int step = 1; step < 20; ++step) {
        const double p = step / 20.0;
        const Reveal r = reveal(effectFrame(effect, from, to, p, background), from, to, background);
        EXPECT_EQ(r.strangers, 0) << "p " << p;
        for (std::size_t i = 0; i < r.fresh.size(); ++i) {
            // Only the change from new to old is an error. One report per frame is enough, hence
            // the break.
            if (before[i] && !r.fresh[i]) {
                ADD_FAILURE() << "p " << p << ": pixel " << i << " went back to the old picture";
                break;
            }
        }
        counts.push_back(r.count());
        before = r.fresh;
    }
    return counts;
}

TEST_P(EveryEffect, RevealsTheNewPictureInPlaceStepByStep) {
    const int effect = GetParam();
    const QImage& to = newPicture();
    for (const OldCase& c : oldCases()) {
        SCOPED_TRACE(c.name);
        // Entry i belongs to step i + 1, so entries 4, 9 and 14 are steps 5, 10 and 15: progress
        // 0.25, 0.5 and 0.75.
        const std::vector<int> counts = playInSteps(effect, c.from, to, c.background);
        // Quarter, half and three quarters of the time: visibly further each time,
        // and half-way both pictures show.
        const int quarter = counts[4], half = counts[9], threeQuarters = counts[14];
        EXPECT_LT(quarter, half);
        EXPECT_LT(half, threeQuarters);
        EXPECT_GT(half, 0);
        EXPECT_LT(half, to.width() * to.height());
    }
}

TEST_P(EveryEffect, WorksOnPicturesSmallerThanItsPattern) {
    const int effect = GetParam();
    for (const QSize size : {QSize(1, 1), QSize(1, 7), QSize(9, 1), QSize(3, 2)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        const QImage from = marked(size.width(), size.height(), 0x10);
        const QImage to = marked(size.width(), size.height(), 0xE0);
        // The counts are not used: on a single pixel there is no visible progress from quarter to
        // quarter. What must still hold is that there are no strangers and that nothing goes back.
        playInSteps(effect, from, to, Qt::black);
        EXPECT_EQ(revealOf(effect, 0.0, from, to).count(), 0);
        EXPECT_EQ(effectFrame(effect, from, to, 1.0), to);
    }
}

TEST_P(EveryEffect, FramesAreReproducible) {
    const int effect = GetParam();
    for (const double p : {0.3, 0.5, 0.8}) {
        // Each frame is computed anew from the progress alone, so the random looks need the same
        // order on each call. Otherwise pixels would flicker between old and new while an effect
        // plays.
        EXPECT_EQ(effectFrame(effect, oldPicture(), newPicture(), p),
                  effectFrame(effect, oldPicture(), newPicture(), p))
            << p;
    }
}

// A part of a frame is that part of the whole frame, for every effect, old
// picture, progress and part (inside, at the edges, one row or column, partly
// outside), also when the new picture is in a compact format.
TEST_P(EveryEffect, PartsAreCutFromTheWholeFrame) {
    const int effect = GetParam();
    const QImage& to = newPicture(); // 64 x 48
    // The compact picture has 3 bytes a pixel instead of 4. Both sides are brought to RGB32 before
    // comparing, so that only the colours count and not the format.
    const QImage compact = to.convertToFormat(QImage::Format_BGR888);
    const QRect parts[] = {to.rect(),           QRect(5, 7, 20, 11), QRect(40, 30, 24, 18),
                           QRect(0, 47, 64, 1), QRect(63, 0, 1, 48), QRect(50, -5, 30, 20)};
    for (const OldCase& c : oldCases()) {
        SCOPED_TRACE(c.name);
        for (const double p : {0.0, 0.3, 0.5, 0.77, 1.0}) {
            const QImage whole = effectFrame(effect, c.from, to, p, c.background);
            for (const QRect& part : parts) {
                // A part reaching outside gives only what lies inside: (50, -5, 30, 20) becomes 14
                // x 15 pixels from (50, 0). QImage::copy would fill the outside with blank pixels,
                // so the cut has to come first.
                const QRect cut = part & to.rect();
                const QImage expected = whole.copy(cut).convertToFormat(QImage::Format_RGB32);
                EXPECT_EQ(effectFramePart(effect, c.from, to, p, part, c.background)
                              .convertToFormat(QImage::Format_RGB32),
                          expected)
                    << p << " " << part.x() << "," << part.y();
                EXPECT_EQ(effectFramePart(effect, c.from, compact, p, part, c.background)
                              .convertToFormat(QImage::Format_RGB32),
                          expected)
                    << "compact " << p << " " << part.x() << "," << part.y();
            }
        }
    }
    // Column 64 is the first one past the right edge, so nothing is left of this part and the
    // result is null.
    EXPECT_TRUE(effectFramePart(effect, oldPicture(), to, 0.5, QRect(64, 0, 5, 5)).isNull());
    EXPECT_TRUE(effectFramePart(effect, oldPicture(), QImage(), 0.5, QRect(0, 0, 5, 5)).isNull());
}

// The same picture with its rows from the bottom row up, as a DIB holds them.
Picture bottomUp(const QImage& upright) {
    // mirrored(false, true) swaps top and bottom only. The row order then tells Picture that the
    // first stored row is the lowest, so the picture still reads upright. A null image stays a
    // null picture for the case without an old one.
    return upright.isNull() ? Picture()
                            : Picture(upright.mirrored(false, true), RowOrder::BottomUp);
}

// Pictures kept bottom up give every frame and part as the same pictures top
// down, as old and as new picture, for every old picture and progress.
TEST_P(EveryEffect, PicturesKeptBottomUpGiveTheSameFrames) {
    const int effect = GetParam();
    const QImage& to = newPicture(); // 64 x 48
    const Picture toRows = bottomUp(to.convertToFormat(QImage::Format_BGR888));
    const QRect parts[] = {to.rect(), QRect(5, 7, 20, 11), QRect(63, 0, 1, 48),
                           QRect(50, -5, 30, 20)};
    for (const OldCase& c : oldCases()) {
        SCOPED_TRACE(c.name);
        // The old picture stays in RGB32 while the new one is BGR888, so both row order and pixel
        // size are exercised in one frame.
        const Picture fromRows = bottomUp(c.from);
        for (const double p : {0.0, 0.4, 1.0}) {
            const QImage whole = effectFrame(effect, c.from, to, p, c.background)
                                     .convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(effectFrame(effect, fromRows, toRows, p, c.background)
                          .convertToFormat(QImage::Format_RGB32),
                      whole)
                << p;
            for (const QRect& part : parts) {
                EXPECT_EQ(effectFramePart(effect, fromRows, toRows, p, part, c.background)
                              .convertToFormat(QImage::Format_RGB32),
                          whole.copy(part & to.rect()))
                    << p << " " << part.x() << "," << part.y();
            }
        }
    }
}

// Bands of any height join to the part they are cut from, for every effect,
// early and half-way (bands then show nothing, a few columns, or all of it).
TEST_P(EveryEffect, BandsOfAnyHeightJoinToThePart) {
    const int effect = GetParam();
    const Picture to = bottomUp(newPicture().convertToFormat(QImage::Format_BGR888));
    // The area starts away from the corner, so mixing up frame and area coordinates shows. Its 44
    // rows don't divide by 5 or 16, which leaves a shorter band somewhere.
    const QRect area(3, 2, 60, 44);
    for (const double p : {0.05, 0.5}) {
        const QImage whole = effectFramePart(effect, oldPicture(), to, p, area)
                                 .convertToFormat(QImage::Format_RGB32);
        for (const int bandRows : {1, 5, 16}) {
            QImage joined(area.size(), QImage::Format_RGB32);
            effectFrameBands(effect, oldPicture(), to, p, area, bandRows,
                             [&](QPoint corner, const QImage& band) {
                                 // The corner is given in frame coordinates: a band at (3, 7)
                                 // belongs at (0, 5) of the joined image. The temporary painter
                                 // ends with the statement and so releases the image for the next
                                 // band and the comparison.
                                 QPainter(&joined).drawImage(corner - area.topLeft(), band);
                             });
            EXPECT_EQ(joined, whole) << p << " " << bandRows;
        }
    }
}

TEST(Pictures, PartsOfBottomUpRowsComeOutTopRowFirst) {
    // 13 pixels: the rows of one bit a pixel end inside a byte.
    for (const QImage::Format format : {QImage::Format_Mono, QImage::Format_Indexed8,
                                        QImage::Format_BGR888, QImage::Format_RGB32}) {
        SCOPED_TRACE(format);
        const QImage upright = marked(13, 7, 0x40, format);
        const Picture rows = bottomUp(upright);
        // The area at column 3 starts inside a byte in Mono, so its bits have to be shifted. The
        // last area reaches outside on three sides; of its rows -2 to 0 only row 0 is left, with
        // columns 5 to 12.
        for (const QRect& area : {upright.rect(), QRect(3, 2, 7, 4), QRect(0, 6, 13, 1),
                                  QRect(12, 0, 1, 7), QRect(5, -2, 100, 3)}) {
            const QImage part = rows.part(area);
            EXPECT_EQ(part.format(), format);
            EXPECT_EQ(part.convertToFormat(QImage::Format_RGB32),
                      upright.copy(area & upright.rect()).convertToFormat(QImage::Format_RGB32))
                << area.x() << "," << area.y() << " " << area.width() << "x" << area.height();
        }
        EXPECT_TRUE(rows.part(QRect(20, 20, 2, 2)).isNull());
        EXPECT_EQ(rows.upright().convertToFormat(QImage::Format_RGB32),
                  upright.convertToFormat(QImage::Format_RGB32));
        // Three corners and a point inside. Row 7 below is the first one past the end.
        for (const QPoint point : {QPoint(0, 0), QPoint(12, 0), QPoint(4, 5), QPoint(12, 6)}) {
            EXPECT_TRUE(rows.valid(point));
            EXPECT_EQ(rows.pixel(point), upright.pixel(point)) << point.x() << "," << point.y();
        }
        EXPECT_FALSE(rows.valid(QPoint(0, 7)));
    }
    // A top-down picture shares its image.
    const QImage image = marked(13, 7, 0x40);
    // Equal addresses mean that no pixels were copied. constBits is needed here, as bits would
    // detach a shared image and change the address.
    EXPECT_EQ(Picture(image).upright().constBits(), image.constBits());
    EXPECT_EQ(Picture(image).part(QRect(-5, -5, 50, 50)).constBits(), image.constBits());
}

TEST(Effects, BandsMakeThePartFromTheTopDown) {
    const QImage compact = newPicture().convertToFormat(QImage::Format_BGR888);
    const QRect area(3, 5, 50, 40);
    // Interlace, spray and snake spread their new pixels in quite different ways, and 0 shows only
    // the new picture. The band heights include exactly the area's 40 rows and more than it has.
    for (const int effect : {0, 9, 38, 41}) {
        for (const int bandRows : {1, 7, 40, 100}) {
            SCOPED_TRACE(std::to_string(effect) + " " + std::to_string(bandRows));
            const QImage whole = effectFramePart(effect, oldPicture(), compact, 0.4, area)
                                     .convertToFormat(QImage::Format_RGB32);
            QImage joined(area.size(), QImage::Format_RGB32);
            // The row at which the next band has to start. Together with the full width and the
            // final value of 45 it rules out gaps, overlaps and bands out of order.
            int next = area.top();
            effectFrameBands(effect, oldPicture(), compact, 0.4, area, bandRows,
                             [&](QPoint corner, const QImage& band) {
                                 EXPECT_EQ(corner, QPoint(area.left(), next));
                                 EXPECT_EQ(band.width(), area.width());
                                 EXPECT_LE(band.height(), bandRows);
                                 QPainter(&joined).drawImage(corner - area.topLeft(), band);
                                 next += band.height();
                             });
            EXPECT_EQ(next, area.top() + area.height());
            EXPECT_EQ(joined, whole);
        }
    }
}

TEST(Effects, NoEffectShowsTheNewPictureAtOnce) {
    for (const double p : {0.0, 0.5, 1.0}) {
        EXPECT_EQ(effectFrame(0, oldPicture(), newPicture(), p), newPicture()) << p;
    }
}

TEST(Effects, NumbersAbove41CountAs41) {
    struct Case {
        int effect, used;
    };
    // Too high a number is cut to the last effect and a negative one to none. The two ends of int
    // are included, where arithmetic on the number could overflow.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{40, 40}, Case{41, 41}, Case{42, 41},
                         Case{255, 41}, Case{INT_MAX, 41}, Case{-1, 0}, Case{INT_MIN, 0}}) {
        EXPECT_EQ(normalisedEffect(c.effect), c.used) << c.effect;
    }
    // The same rule seen through the frames: effectFrame and effectName must cut the number
    // themselves, without the caller doing it first.
    const QImage snake = effectFrame(41, oldPicture(), newPicture(), 0.4);
    for (const int effect : {42, 100, 255, INT_MAX}) {
        EXPECT_EQ(effectFrame(effect, oldPicture(), newPicture(), 0.4), snake) << effect;
        EXPECT_EQ(effectName(effect), QStringLiteral("Vertical Snake"));
    }
    EXPECT_EQ(effectFrame(-3, oldPicture(), newPicture(), 0.4), newPicture());
}

TEST(Effects, NamesInEffectNumberOrder) {
    // The position in this list is the effect number, so a name put in between would renumber all
    // those after it.
    const char* const names[kEffectCount] = {
        "No Effect",
        "Left To Right",
        "Right To Left",
        "Top To Bottom",
        "Bottom To Top",
        "Horizontal Wipe In",
        "Horizontal Wipe Out",
        "Vertical Wipe In",
        "Vertical Wipe Out",
        "Horizontal Interlace",
        "Vertical Interlace",
        "Horizontal Double Pass",
        "Vertical Double Pass",
        "Horizontal Double Pass 2",
        "Vertical Double Pass 2",
        "Vertical Blind",
        "Horizontal Blind",
        "Double Blind",
        "Diagonal TL-BR",
        "Diagonal BL-TR",
        "Diagonal TR-BL",
        "Diagonal BR-TL",
        "Double Diagonal TL-BR",
        "Double Diagonal TR-BL",
        "Diagonal Out TL-BR",
        "Diagonal Out TR-BL",
        "Diagonal Quad",
        "Vertical Stripes",
        "Horizontal Stripes",
        "Vertical Big Stripes",
        "Horizontal Big Stripes",
        "Kaleidoscope",
        "Double Wipe Out",
        "Double Wipe In",
        "Random Lines",
        "Random Blocks",
        "CheckerBoard",
        "Screen Drip",
        "Spray",
        "Swirl In",
        "Horizontal Snake",
        "Vertical Snake",
    };
    for (int i = 0; i < kEffectCount; ++i) {
        EXPECT_EQ(effectName(i), QString::fromLatin1(names[i])) << i;
    }
    EXPECT_EQ(effectName(-1), QStringLiteral("No Effect"));
}

TEST(Effects, NullNewPictureGivesANullFrame) {
    // The size of a frame comes from the new picture; without one there is nothing to draw, even
    // though an old picture is given.
    EXPECT_TRUE(effectFrame(1, oldPicture(), QImage(), 0.5).isNull());
}

TEST(Effects, PicturesOfOtherFormatsAreCopiedPixelForPixel) {
    // The 600 different colours don't fit into 256 entries, so the conversion merges some.
    // reveal() reads the old colours from this image, which makes its merged colours the expected
    // ones.
    QImage from = marked(30, 20, 0x10, QImage::Format_Indexed8);
    const QImage to = marked(30, 20, 0xE0, QImage::Format_RGB888);
    ASSERT_EQ(from.format(), QImage::Format_Indexed8);
    EXPECT_EQ(reveal(effectFrame(3, from, to, 0.0), from, to).count(), 0);
    EXPECT_EQ(effectFrame(3, from, to, 1.0), to);
    const Reveal half = reveal(effectFrame(3, from, to, 0.5), from, to);
    EXPECT_EQ(half.strangers, 0);
    // Effect 3 runs from the top down, so half-way rows 0 to 9 are new and row 19 is still old.
    EXPECT_TRUE(half.at(5, 0));
    EXPECT_FALSE(half.at(5, 19));
}

TEST(Effects, TransparentPartsOfTheOldPictureShowTheBackground) {
    QImage from(20, 10, QImage::Format_ARGB32);
    // Only the left half gets opaque red. Progress 0 shows the old picture alone, so blue at
    // column 15 can come only from the background behind it.
    from.fill(Qt::transparent);
    QPainter(&from).fillRect(0, 0, 10, 10, Qt::red);
    const QImage frame = effectFrame(1, from, marked(20, 10, 0xE0), 0.0, Qt::blue);
    EXPECT_EQ(frame.pixel(2, 5), qRgb(255, 0, 0));
    EXPECT_EQ(frame.pixel(15, 5), qRgb(0, 0, 255));
}

// --- Geometry of the families, on a 160 x 80 picture -------------------------

constexpr int kW = 160, kH = 80;

// 1 new, 0 old, -1 too close to the edge of the revealed part to say.
using Expected = std::function<int(int x, int y)>;

// The centre of a pixel as a fraction of the width: column 0 gives 0.003125 and column 159 gives
// 0.996875, the same distance from either edge.
double u(int x) { return (x + 0.5) / kW; }
double v(int y) { return (y + 0.5) / kH; }
// New where value < threshold, leaving out a thin seam around the edge.
int below(double value, double threshold) {
    // For a threshold of 0.5, 0.47 must be new and 0.53 old, while 0.51 is left open. Slanted
    // edges may round differently from this formula, and the seam keeps that from counting as an
    // error.
    return value < threshold - 0.02 ? 1 : (value > threshold + 0.02 ? 0 : -1);
}

// One frame to check: the effect, its progress and the expected state of each pixel.
struct GeometryCase {
    int effect;
    double progress;
    Expected expected;
};

std::vector<GeometryCase> geometryCases() {
    // Wraps a yes-or-no formula for shapes with straight edges, where each pixel is decided and -1
    // never occurs.
    auto exact = [](auto f) { return Expected([f](int x, int y) { return f(x, y) ? 1 : 0; }); };
    const auto even = [](int n) { return n % 2 == 0; };
    // Most numbers follow from 160 x 80 times the progress: effect 1 at 0.25 has 40 columns.
    // Two-pass effects spend half the time on each pass, so 0.25 is the middle of the first and
    // 0.75 of the second. The horizontal snake has 8 bands of 10 rows, each taking 0.125: at
    // 0.1875 one and a half are done, the second from the right, and at 0.3125 the third is half
    // done from the left.
    return {
        {1, 0.5, exact([](int x, int) { return x < 80; })},
        {1, 0.25, exact([](int x, int) { return x < 40; })},
        {2, 0.5, exact([](int x, int) { return x >= 80; })},
        {3, 0.5, exact([](int, int y) { return y < 40; })},
        {4, 0.5, exact([](int, int y) { return y >= 40; })},
        {5, 0.5, exact([](int, int y) { return y < 20 || y >= 60; })},
        {6, 0.5, exact([](int, int y) { return y >= 20 && y < 60; })},
        {7, 0.5, exact([](int x, int) { return x < 40 || x >= 120; })},
        {8, 0.5, exact([](int x, int) { return x >= 40 && x < 120; })},
        {9, 0.5, exact([=](int, int y) { return even(y) ? y < 40 : y >= 40; })},
        {10, 0.5, exact([=](int x, int y) { return even(x) ? y < 40 : y >= 40; })},
        {11, 0.25, exact([=](int, int y) { return even(y) && y < 40; })},
        {11, 0.75, exact([=](int, int y) { return even(y) || y < 40; })},
        {13, 0.25, exact([=](int, int y) { return even(y) && y < 40; })},
        {13, 0.75, exact([=](int, int y) { return even(y) || y >= 40; })},
        {12, 0.25, exact([=](int x, int) { return even(x) && x < 80; })},
        {12, 0.75, exact([=](int x, int) { return even(x) || x < 80; })},
        {14, 0.75, exact([=](int x, int) { return even(x) || x >= 80; })},
        {15, 0.5, exact([](int x, int) { return x % 16 < 8; })},
        {16, 0.5, exact([](int, int y) { return y % 8 < 4; })},
        {17, 0.5, exact([](int x, int y) { return x % 16 < 8 || y % 8 < 4; })},
        {18, 0.5, [](int x, int y) { return below(u(x) + v(y), 1); }},
        {19, 0.5, [](int x, int y) { return below(u(x) + 1 - v(y), 1); }},
        {20, 0.5, [](int x, int y) { return below(1 - u(x) + v(y), 1); }},
        {21, 0.5, [](int x, int y) { return below(2 - u(x) - v(y), 1); }},
        {18, 0.25, [](int x, int y) { return below(u(x) + v(y), 0.5); }},
        {22, 0.5, [](int x, int y) { return below(std::min(u(x) + v(y), 2 - u(x) - v(y)), 0.5); }},
        {23, 0.5,
         [](int x, int y) { return below(std::min(1 - u(x) + v(y), 1 + u(x) - v(y)), 0.5); }},
        {24, 0.5, [](int x, int y) { return below(std::abs(u(x) + v(y) - 1), 0.5); }},
        {25, 0.5, [](int x, int y) { return below(std::abs(u(x) - v(y)), 0.5); }},
        {26, 0.5,
         [](int x, int y) {
             // Distance to the nearer side edge plus distance to the nearer top or bottom edge: 0
             // in the corners, 1 in the middle. Below 0.5 it gives four triangles, one in each
             // corner.
             const double nearestCorner = std::min(u(x), 1 - u(x)) + std::min(v(y), 1 - v(y));
             return below(nearestCorner, 0.5);
         }},
        {27, 0.5, exact([=](int x, int y) { return even(x / 10) ? y < 40 : y >= 40; })},
        {28, 0.5, exact([=](int x, int y) { return even(y / 5) ? x < 80 : x >= 80; })},
        {29, 0.5, exact([=](int x, int y) { return even(x / 40) ? y < 40 : y >= 40; })},
        {30, 0.5, exact([=](int x, int y) { return even(y / 20) ? x < 80 : x >= 80; })},
        {32, 0.5, exact([](int x, int y) { return x >= 40 && x < 120 && y >= 20 && y < 60; })},
        {33, 0.5, exact([](int x, int y) { return !(x >= 40 && x < 120 && y >= 20 && y < 60); })},
        {36, 0.5, exact([=](int x, int y) { return even(x / 20 + y / 20); })},
        {36, 0.25, exact([=](int x, int y) { return even(x / 20 + y / 20) && x % 20 < 10; })},
        {36, 0.75, exact([=](int x, int y) { return even(x / 20 + y / 20) || x % 20 < 10; })},
        {39, 0.5,
         [](int x, int y) {
             // Outer parts are in by half-time, the middle comes last.
             const double r = std::hypot(2 * u(x) - 1, 2 * v(y) - 1) / std::sqrt(2.0);
             return r > 0.8 ? 1 : (r < 0.2 ? 0 : -1);
         }},
        {40, 0.1875, exact([](int x, int y) { return y < 10 || (y < 20 && x >= 80); })},
        {40, 0.3125, exact([](int x, int y) { return y < 20 || (y < 30 && x < 80); })},
        {41, 0.1875, exact([](int x, int y) { return x < 20 || (x < 40 && y >= 40); })},
    };
}

TEST(EffectGeometry, EachFamilyRevealsTheRightShape) {
    for (const GeometryCase& c : geometryCases()) {
        SCOPED_TRACE(effectName(c.effect).toStdString() + " at " + std::to_string(c.progress));
        const Reveal r = revealOf(c.effect, c.progress, kW, kH);
        ASSERT_EQ(r.strangers, 0);
        int wrong = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const int want = c.expected(x, y);
                // Undecided pixels are passed over. The others are counted, and the first one that
                // differs is kept for the message, which saves a report per pixel.
                if (want >= 0 && (want == 1) != r.at(x, y)) {
                    if (wrong++ == 0) {
                        firstX = x;
                        firstY = y;
                    }
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "first at " << firstX << "," << firstY;
    }
}

Reveal mirrored(const Reveal& r, bool acrossColumns) {
    // The copy brings the size and the stranger count along; only the map is rewritten, read from
    // r so that no changed entry is read again. On 33 columns, 0 trades places with 32 and 16
    // stays.
    Reveal m = r;
    for (int y = 0; y < r.h; ++y) {
        for (int x = 0; x < r.w; ++x) {
            m.fresh[y * r.w + x] = acrossColumns ? r.at(r.w - 1 - x, y) : r.at(x, r.h - 1 - y);
        }
    }
    return m;
}

TEST(EffectGeometry, CentredEffectsAreSymmetricOnOddSizes) {
    // On 33 x 21 there is a middle column and a middle row, so a reveal that rounds its two sides
    // differently is off by one pixel and fails.
    for (const int effect : {5, 6, 7, 8, 26, 31, 32, 33}) {
        for (const double p : {0.2, 0.5, 0.8}) {
            SCOPED_TRACE(effectName(effect).toStdString() + " at " + std::to_string(p));
            const Reveal r = revealOf(effect, p, 33, 21);
            EXPECT_EQ(mirrored(r, true).fresh, r.fresh);
            EXPECT_EQ(mirrored(r, false).fresh, r.fresh);
        }
    }
}

TEST(EffectGeometry, InAndOutEffectsAreComplements) {
    struct Pair {
        int in, out;
    };
    for (const Pair pair : {Pair{5, 6}, Pair{7, 8}, Pair{33, 32}, Pair{22, 24}, Pair{23, 25}}) {
        for (const double p : {0.2, 0.5, 0.7}) {
            SCOPED_TRACE(effectName(pair.in).toStdString() + " at " + std::to_string(p));
            const Reveal in = revealOf(pair.in, p, 33, 21);
            // An "in" effect at 0.2 must leave old exactly what its "out" partner at 0.8 shows as
            // new. The map of the partner is inverted and compared whole, so both have to round
            // the edge the same way.
            Reveal out = revealOf(pair.out, 1 - p, 33, 21);
            for (char& c : out.fresh) {
                c = !c;
            }
            EXPECT_EQ(in.fresh, out.fresh);
        }
    }
}

// --- The random looks ----------------------------------------------------------

// Whether every cell of the grid shows only one of the pictures; counts the new cells.
int uniformCells(const Reveal& r, int cellW, int cellH) {
    // Returns the number of new cells, or -1 with a failure as soon as a cell is mixed. Cells at
    // the right and bottom edges are cut off where the picture ends.
    int fresh = 0;
    for (int top = 0; top < r.h; top += cellH) {
        for (int left = 0; left < r.w; left += cellW) {
            // The first pixel stands for the whole cell; it is also what gets added to the count
            // once the others agree.
            const bool first = r.at(left, top);
            for (int y = top; y < std::min(top + cellH, r.h); ++y) {
                for (int x = left; x < std::min(left + cellW, r.w); ++x) {
                    if (r.at(x, y) != first) {
                        ADD_FAILURE() << "cell at " << left << "," << top << " is mixed";
                        return -1;
                    }
                }
            }
            fresh += first;
        }
    }
    return fresh;
}

TEST(RandomEffects, RandomLinesShowWholeLinesInShuffledOrder) {
    const Reveal quarter = revealOf(34, 0.25, kW, kH);
    const Reveal half = revealOf(34, 0.5, kW, kH);
    // A cell as wide as the picture and one row high is a line, and a quarter of 80 lines is 20.
    EXPECT_EQ(uniformCells(quarter, kW, 1), 20);
    EXPECT_EQ(uniformCells(half, kW, 1), 40);
    // Not simply from the top: the first quarter spreads over the picture.
    int lowerHalf = 0;
    // Column 0 is enough, since the lines were just found to be uniform. An even spread puts about
    // 10 of the 20 lines here; the wide limits allow for chance but not for a run from the top or
    // the bottom.
    for (int y = kH / 2; y < kH; ++y) {
        lowerHalf += quarter.at(0, y);
    }
    EXPECT_GT(lowerHalf, 3);
    EXPECT_LT(lowerHalf, 17);
}

TEST(RandomEffects, RandomBlocksShowWholeBlocks) {
    // 8-pixel blocks: 20 along the longer side.
    EXPECT_EQ(uniformCells(revealOf(35, 0.5, kW, kH), 8, 8), 100);
    // 160 x 80 pixels hold 20 x 10 = 200 blocks, so half-time shows 100 and a quarter 50.
    EXPECT_EQ(uniformCells(revealOf(35, 0.25, kW, kH), 8, 8), 50);
}

TEST(RandomEffects, KaleidoscopeIsMirroredLikeAKaleidoscope) {
    for (const double p : {0.2, 0.5, 0.8}) {
        SCOPED_TRACE(p);
        const Reveal r = revealOf(31, p, kW, kH);
        // Any count will do here; only -1, for a mixed cell of 8 x 4 pixels, is a failure.
        EXPECT_GE(uniformCells(r, kW / 20, kH / 20), 0);
        EXPECT_EQ(mirrored(r, true).fresh, r.fresh);
        EXPECT_EQ(mirrored(r, false).fresh, r.fresh);
        // Swapping x and y needs a square picture. Checking the pixels below the diagonal is
        // enough, as each is compared with its partner above.
        const Reveal square = revealOf(31, p, 60, 60);
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < y; ++x) {
                ASSERT_EQ(square.at(x, y), square.at(y, x)) << x << "," << y;
            }
        }
    }
}

TEST(RandomEffects, ScreenDripRunsDownFromTheTopAtDifferentSpeeds) {
    for (const double p : {0.2, 0.5, 0.8}) {
        SCOPED_TRACE(p);
        const Reveal r = revealOf(37, p, kW, kH);
        std::vector<int> lengths;
        for (int x = 0; x < kW; ++x) {
            int length = 0;
            // Measures the unbroken new run from the top of the column; the loop after it makes
            // sure that nothing further down is new.
            while (length < kH && r.at(x, length)) {
                ++length;
            }
            for (int y = length; y < kH; ++y) {
                ASSERT_FALSE(r.at(x, y)) << "column " << x << " has a gap";
            }
            lengths.push_back(length);
        }
        const auto [shortest, longest] = std::minmax_element(lengths.begin(), lengths.end());
        // The longest and shortest drips must differ by more than 10 rows, or the edge would look
        // like a plain wipe from the top.
        EXPECT_GT(*longest - *shortest, kH / 8);
    }
}

TEST(RandomEffects, SprayCoversTheShareOfTheTimeEverywhere) {
    for (const double p : {0.25, 0.5, 0.75}) {
        SCOPED_TRACE(p);
        const Reveal r = revealOf(38, p, kW, kH);
        // At 0.25 about 3200 of the 12800 pixels should be new, give or take 384.
        EXPECT_NEAR(r.count() / double(kW * kH), p, 0.03);
        // Spread: every quarter of the picture gets its share.
        for (int q = 0; q < 4; ++q) {
            int fresh = 0;
            // q / 2 picks the upper or lower half and q % 2 the left or right one: quarter 3 is
            // rows 40 to 79 and columns 80 to 159. The smaller sample of 3200 pixels gets the
            // wider tolerance.
            for (int y = (q / 2) * kH / 2; y < (q / 2 + 1) * kH / 2; ++y) {
                for (int x = (q % 2) * kW / 2; x < (q % 2 + 1) * kW / 2; ++x) {
                    fresh += r.at(x, y);
                }
            }
            EXPECT_NEAR(fresh / double(kW * kH / 4), p, 0.05) << "quarter " << q;
        }
    }
}

TEST(RandomEffects, SwirlInTurnsWhileItClosesIn) {
    // Around a ring half-way to the middle, part of the circle is in and part
    // is not: the edge of the revealed part is a spiral, not a circle.
    const Reveal r = revealOf(39, 0.6, kW, kH);
    // The 64 points lie on an ellipse with half the picture's width and height. With a plain
    // closing ellipse they would all be in or all be out, so more than 8 on each side shows the
    // turn.
    int in = 0, out = 0;
    for (int step = 0; step < 64; ++step) {
        const double angle = step * 2 * 3.14159265358979 / 64;
        const int x = static_cast<int>((0.5 + 0.25 * std::cos(angle)) * kW);
        const int y = static_cast<int>((0.5 + 0.25 * std::sin(angle)) * kH);
        (r.at(x, y) ? in : out)++;
    }
    EXPECT_GT(in, 8);
    EXPECT_GT(out, 8);
}

} // namespace
