/*
 * Checks the per-pixel colour callbacks in two ways: called directly with one colour and position,
 * and run by farbtransform over whole DIBs. The callbacks work from a FesteWerte object, a
 * snapshot of the program-wide deltas, widths and offsets, so a direct test sets the globals
 * first, then builds the snapshot, then calls. farbtransform takes its own snapshot and lets
 * events run in between through code 3; the later tests use those events to change the globals or
 * to start a second transform.
 */
#include "editing/core/pixel_callbacks.h"
#include "platform/dib/dib_fixtures.h"

#include <gtest/gtest.h>

#include <vector>

using namespace bildax;
using namespace bildax::editing;
using dib::fixtures::Owned;
using dib::fixtures::pixel;
using dib::fixtures::rgb;

namespace {

// Resets every program-wide value the callbacks read.
class Callbacks : public ::testing::Test {
protected:
    // Cleared on both sides of a test, because the values outlive it and would leak into whichever
    // test runs next in the same program.
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        farbversatz_zuruecksetzen();
        weissOffset = {};
        mausPixel = {};
        randBreiten = {};
        randFarbe = 0;
        setze_ereignisschleife(nullptr);
    }
};

std::uint32_t pixelAnswer(dib::PixelCallback cb, std::uint32_t colour, int x = 0, int y = 0) {
    // The callback gets the position as an array, x first and y second; only the border callback's
    // expected answers here depend on it.
    std::int32_t position[2] = {x, y};
    return cb(kCodePixel, position, 0, 0, colour);
}

} // namespace

TEST_F(Callbacks, InvertTurnsEveryChannelRound) {
    // The snapshot has to stay in scope for as long as the callbacks are called.
    const FesteWerte werte(aktuelle_werte(1, 1));
    EXPECT_EQ(pixelAnswer(cbInvertieren, rgb(0, 128, 255)), rgb(255, 127, 0));
    // Each channel becomes 255 minus itself: 12 -> 243, 34 -> 221, 56 -> 199. The top byte 0xAB is
    // not part of the colour and comes back as 0.
    EXPECT_EQ(pixelAnswer(cbInvertieren, 0xAB000000u | rgb(12, 34, 56)), rgb(243, 221, 199));
}

TEST_F(Callbacks, ColourSharesAndBrightnessAreClamped) {
    struct Case {
        int kanal, delta, neu;
    };
    // Sums outside 0 to 255 stop at the limit instead of wrapping: 200 + 128 = 328 gives 255, 100
    // - 127 = -27 gives 0. 255 - 127 = 128 and 128 - 127 = 1 stay inside.
    const Case cases[] = {
        {200, 128, 255}, {100, -127, 0}, {0, 128, 128},  {255, -127, 128},
        {127, 128, 255}, {127, -127, 0}, {128, -127, 1}, {55, 0, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kanal << " + " << c.delta);
        // One channel at a time through the colour shares: the others stay.
        for (int channel = 0; channel < 3; ++channel) {
            // Cleared for each channel, or the share set in the previous round would still shift
            // its channel.
            rgbDelta = {};
            rgbDelta[static_cast<std::size_t>(channel)] = c.delta;
            // Built after rgbDelta is set and gone at the end of the round, so each channel gets a
            // snapshot with its own share.
            const FesteWerte werte(aktuelle_werte(1, 1));
            const int in[3] = {channel == 0 ? c.kanal : 10, channel == 1 ? c.kanal : 20,
                               channel == 2 ? c.kanal : 30};
            const int out[3] = {channel == 0 ? c.neu : 10, channel == 1 ? c.neu : 20,
                                channel == 2 ? c.neu : 30};
            EXPECT_EQ(pixelAnswer(cbRGB, 0xFF000000u | rgb(in[0], in[1], in[2])),
                      rgb(out[0], out[1], out[2]))
                << "channel " << channel;
        }
        // rgbDelta still holds the share of the last channel here, and hellDelta stays set for the
        // next case's cbRGB calls; the expected colours show that neither callback picks up the
        // other's value.
        hellDelta = c.delta;
        const FesteWerte werte(aktuelle_werte(1, 1));
        EXPECT_EQ(pixelAnswer(cbHelligkeit, rgb(c.kanal, c.kanal, c.kanal)),
                  rgb(c.neu, c.neu, c.neu));
    }
}

TEST_F(Callbacks, WhiteBalanceWrapsRound) {
    struct Case {
        Kanaele gewaehlt;
        std::uint32_t in, out;
    };
    // Unlike the colour shares, the sum is taken modulo 256. The second case feeds in the picked
    // pixel itself, which must come out white.
    const Case cases[] = {
        // Offsets 55, 35, 0: red wraps, 210 + 55 = 265 -> 9.
        {{200, 220, 255}, rgb(210, 100, 255), rgb(9, 135, 255)},
        {{200, 220, 255}, rgb(200, 220, 255), rgb(255, 255, 255)},
        // A black picked pixel: every offset 255, each channel one less, 0 -> 255.
        {{0, 0, 0}, rgb(0, 1, 255), rgb(255, 0, 254)},
    };
    for (const Case& c : cases) {
        weissOffset = weissOffset_fuer(c.gewaehlt);
        const FesteWerte werte(aktuelle_werte(1, 1));
        EXPECT_EQ(pixelAnswer(cbWeissab, c.in), c.out);
    }
    // The offset is what each channel lacks to 255: 255 - 200 = 55, 255 - 220 = 35, 255 - 255 = 0.
    EXPECT_EQ(weissOffset_fuer({200, 220, 255}), (Kanaele{55, 35, 0}));
}

TEST_F(Callbacks, BorderStripsAtEachEdgeOfAHundredPixelPicture) {
    // Both colours carry a top byte, and cbUmrandung hands back either one whole, where
    // cbInvertieren and cbRGB clear that byte.
    const std::uint32_t inside = 0xAB000000u | rgb(1, 2, 3);
    const std::uint32_t border = 0xCD000000u | rgb(250, 0, 9);
    struct Case {
        Randbreiten breiten;
        int x, y;
        bool imRand;
    };
    // The widths stand in the order left, right, bottom, top. Left and top include the pixel at
    // the width itself (x <= 10, eleven columns), right and bottom start at size minus width (x >=
    // 90, ten columns). A width of 0 draws no strip, so x = 0 stays inside. With 150 the right
    // strip starts at 100 - 150 = -50, which an unsigned compare would turn into a huge number.
    const Case cases[] = {
        {{10, 0, 0, 0}, 10, 50, true},
        {{10, 0, 0, 0}, 11, 50, false},
        {{10, 0, 0, 0}, 0, 50, true},
        {{0, 10, 0, 0}, 90, 50, true},
        {{0, 10, 0, 0}, 89, 50, false},
        {{0, 10, 0, 0}, 99, 50, true},
        {{0, 0, 0, 10}, 50, 10, true},
        {{0, 0, 0, 10}, 50, 11, false},
        {{0, 0, 10, 0}, 50, 90, true},
        {{0, 0, 10, 0}, 50, 89, false},
        {{0, 0, 0, 0}, 0, 0, false},
        {{0, 0, 0, 0}, 99, 99, false},
        // Wider than the picture: every pixel (signed compare).
        {{0, 150, 0, 0}, 0, 0, true},
    };
    randFarbe = border;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.breiten.links << "/" << c.breiten.rechts << "/" << c.breiten.unten << "/"
                     << c.breiten.oben << " at " << c.x << "," << c.y);
        randBreiten = c.breiten;
        const FesteWerte werte(aktuelle_werte(100, 100));
        EXPECT_EQ(pixelAnswer(cbUmrandung, inside, c.x, c.y), c.imRand ? border : inside);
    }
}

namespace {
int eventRuns = 0;
void countEvents() { ++eventRuns; }
} // namespace

TEST_F(Callbacks, OtherCodesGiveTheColourBackAndCodeThreeRunsEvents) {
    setze_ereignisschleife(countEvents);
    // Brightness and border are set so that code wrongly treated as a pixel would show: (0, 0)
    // lies in the border, and 50 would change the colour.
    hellDelta = 50;
    randBreiten = {10, 10, 10, 10};
    const FesteWerte werte(aktuelle_werte(100, 100));
    for (const dib::PixelCallback cb :
         {cbInvertieren, cbRGB, cbHelligkeit, cbWeissab, cbUmrandung}) {
        for (const int code : {0, 1, 3, 5, -1}) {
            std::int32_t position[2] = {0, 0};
            // Zeroed before each call, so the count below belongs to this callback and code alone.
            eventRuns = 0;
            EXPECT_EQ(cb(code, position, 0, 0, 0xAB123456u), 0xAB123456u) << code;
            EXPECT_EQ(eventRuns, code == 3 ? 1 : 0) << code;
        }
    }
}

// ---- The transform of a picture

namespace {
// Events at code 3 change the values, as a dialog or the File menu's open
// command would while a transform runs.
void changeValuesMeanwhile() {
    // 100 differs from the 10 a test starts with, and the cleared shares and widths would undo
    // cbRGB and the border, so a value read again halfway shows in the later rows.
    hellDelta = 100;
    rgbDelta = {};
    randBreiten = {};
}
// Starts as false, so the test also fails if no event comes. Each event overwrites it, which
// leaves the outcome of the last attempt.
bool nestedRefused = false;
void transformMeanwhile() {
    const Owned small(dib::fixtures::make24(2, 2, [](int, int) { return 0u; }));
    nestedRefused = farbtransform(small.get(), 2, 2, cbInvertieren) == 0;
}
} // namespace

TEST_F(Callbacks, ValuesAreFixedAtTheStartOfTheTransform) {
    // Tall enough for many bands, so that code 3 comes many times.
    const int w = 300, h = 1000;
    const Owned src(dib::fixtures::make24(w, h, [](int, int) { return rgb(100, 100, 100); }));
    setze_ereignisschleife(changeValuesMeanwhile);
    struct Case {
        dib::PixelCallback cb;
        std::uint32_t expected;
    };
    // From the grey 100: brightness 10 gives 110 in each channel, the shares 20, 0, -20 give 120,
    // 100, 80.
    for (const Case& c : {Case{cbHelligkeit, rgb(110, 110, 110)}, Case{cbRGB, rgb(120, 100, 80)}}) {
        // Set again in each round, because the events of the previous transform have overwritten
        // both values.
        hellDelta = 10;
        rgbDelta = {20, 0, -20};
        const Owned out(farbtransform(src.get(), w, h, c.cb));
        ASSERT_TRUE(out);
        // First, middle and last row, so that rows done before and after the events are both
        // looked at.
        for (const int y : {0, h / 2, h - 1}) {
            EXPECT_EQ(pixel(out.get(), 7, y), c.expected) << y;
        }
    }
    // The transform has to let go of its snapshot when it returns.
    EXPECT_FALSE(FesteWerte::aktiv());
}

TEST_F(Callbacks, BorderCoversTheEdgesOfTheWholePicture) {
    const int w = 300, h = 1000;
    const Owned src(dib::fixtures::make24(w, h, [](int, int) { return rgb(1, 2, 3); }));
    // Left 5, right 6, bottom 7, top 8, all different so that swapped sides show. Left covers
    // columns 0 to 5, right starts at 300 - 6 = 294, top covers rows 0 to 8, bottom starts at 1000
    // - 7 = 993.
    randBreiten = {5, 6, 7, 8};
    randFarbe = rgb(200, 0, 100);
    setze_ereignisschleife(changeValuesMeanwhile);
    const Owned out(farbtransform(src.get(), w, h, cbUmrandung));
    ASSERT_TRUE(out);
    // DIB rows count from the bottom; the library's y from the top.
    auto at = [&](int x, int top) { return pixel(out.get(), x, h - 1 - top); };
    EXPECT_EQ(at(5, 500), randFarbe);
    EXPECT_EQ(at(6, 500), rgb(1, 2, 3));
    EXPECT_EQ(at(w - 6, 500), randFarbe);
    EXPECT_EQ(at(w - 7, 500), rgb(1, 2, 3));
    EXPECT_EQ(at(150, 8), randFarbe);
    EXPECT_EQ(at(150, 9), rgb(1, 2, 3));
    EXPECT_EQ(at(150, h - 7), randFarbe);
    EXPECT_EQ(at(150, h - 8), rgb(1, 2, 3));
}

TEST_F(Callbacks, TransformGivesTrueColourAndRefusesToNest) {
    const Owned src = dib::fixtures::sample(4, 9, 5);
    const Owned out(farbtransform(src.get(), 9, 5, cbInvertieren));
    ASSERT_TRUE(out);
    EXPECT_EQ(dib::fixtures::info(out.get()).biBitCount, 24);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 9; ++x) {
            // Flipping the bits of a byte equals 255 minus it, as 0x0C becomes 0xF3; the mask
            // removes the top byte, which the complement would otherwise set.
            EXPECT_EQ(pixel(out.get(), x, y), ~pixel(src.get(), x, y) & 0xFFFFFFu);
        }
    }
    // A second colour transform from the events of the first is refused.
    setze_ereignisschleife(transformMeanwhile);
    const Owned tall = dib::fixtures::sample(24, 300, 1000);
    const Owned first(farbtransform(tall.get(), 300, 1000, cbInvertieren));
    // The refused inner call must not spoil the outer one, which still delivers its picture.
    EXPECT_TRUE(first);
    EXPECT_TRUE(nestedRefused);
    // No picture of that size can be made, or the source is none.
    EXPECT_EQ(farbtransform(src.get(), 0, 5, cbInvertieren), 0u);
    EXPECT_EQ(farbtransform(0, 9, 5, cbInvertieren), 0u);
}
