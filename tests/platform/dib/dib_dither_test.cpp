/*
 * Checks the reduction of true-colour pictures to 16 and to at most 256 colours. Each test builds
 * or loads a source DIB, passes its locked bytes to DITHERTO4 or DITHERTO8 through a small
 * wrapper, and examines the colour table and pixels of the new DIB. Owned frees the handles at the
 * end of each scope. Quality is measured as PSNR against the source, and one test compares it with
 * ImageMagick where that is installed.
 */
#include "platform/dib/dib.h"
#include "platform/dib/dib_fixtures.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

using namespace bildax;
using namespace bildax::dib;
using namespace bildax::dib::fixtures;

namespace {

// The order counts, since the whole table is compared entry by entry: light grey (192) stands at
// index 7, before the darker grey (128) at index 8.
const std::vector<std::uint32_t> kStandard16 = {
    rgb(0, 0, 0),       rgb(128, 0, 0),   rgb(0, 128, 0),   rgb(128, 128, 0),
    rgb(0, 0, 128),     rgb(128, 0, 128), rgb(0, 128, 128), rgb(192, 192, 192),
    rgb(128, 128, 128), rgb(255, 0, 0),   rgb(0, 255, 0),   rgb(255, 255, 0),
    rgb(0, 0, 255),     rgb(255, 0, 255), rgb(0, 255, 255), rgb(255, 255, 255)};

// The dither functions take bytes and a size instead of a handle, so the source stays locked until
// the call has returned.
Owned dither4(Handle dib) {
    mem::Lock lock(dib);
    return Owned(DITHERTO4(lock.data(), lock.size()));
}

// The cube value is the number of levels per channel, giving cube * cube * cube fixed colours;
// optimised is the number of further colours allowed.
Owned dither8(Handle dib, int cube, int optimised) {
    mem::Lock lock(dib);
    return Owned(DITHERTO8(lock.data(), lock.size(), cube, optimised, 0, 0));
}

// Every pixel's index lies inside the colour table.
void expectOnlyPaletteIndices(Handle dib) {
    const BITMAPINFOHEADER h = info(dib);
    const std::size_t colours = colourTable(dib).size();
    for (int y = 0; y < h.biHeight; ++y) {
        for (int x = 0; x < h.biWidth; ++x) {
            // A failure leaves only this helper at the first bad pixel; the calling test goes on.
            ASSERT_LT(rawPixel(dib, x, y), colours) << x << "," << y;
        }
    }
}

// Peak signal-to-noise ratio in dB over all three channels; higher is closer. Colours are read
// through the colour table, so the depths may differ, but b must be at least as large as a. A mean
// squared error of 65.025 gives 10 * log10(1000) = 30 dB.
double psnr(Handle a, Handle b) {
    const BITMAPINFOHEADER h = info(a);
    double sum = 0;
    for (int y = 0; y < h.biHeight; ++y) {
        for (int x = 0; x < h.biWidth; ++x) {
            const std::uint32_t p = pixel(a, x, y), q = pixel(b, x, y);
            for (const int d : {red(p) - red(q), green(p) - green(q), blue(p) - blue(q)}) {
                sum += d * d;
            }
        }
    }
    const double mse = sum / (3.0 * h.biWidth * h.biHeight);
    // Equal pictures have no error to divide by and count as infinitely good.
    return mse == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 / mse);
}

// A smooth, colourful picture.
Owned gradient(int w, int h) {
    // Both sides must be at least 2, because the ramps divide by w - 1 and h - 1. Blue steps
    // between 128 and 213 along the diagonals, which keeps every channel within a byte.
    return Owned(make24(w, h, [w, h](int x, int y) {
        return rgb(255 * x / (w - 1), 255 * y / (h - 1), 128 + 100 * ((x + y) % 7) / 7);
    }));
}

Owned readBmp(const std::filesystem::path& file) {
    const std::string bytes = test::readFile(file);
    // A BMP file starts with a 14-byte file header, and the packed DIB follows it. The check also
    // keeps the subtraction below from wrapping round on a short file.
    if (bytes.size() < 14) {
        return Owned();
    }
    return Owned(
        DibFromPacked(reinterpret_cast<const std::uint8_t*>(bytes.data()) + 14, bytes.size() - 14));
}

} // namespace

TEST(Dither, SixteenColoursUseTheStandardPalette) {
    const Owned src = gradient(40, 30);
    const Owned out = dither4(src.get());
    ASSERT_TRUE(out);
    const BITMAPINFOHEADER h = info(out.get());
    EXPECT_EQ(h.biBitCount, 4);
    EXPECT_EQ(h.biWidth, 40);
    EXPECT_EQ(h.biHeight, 30);
    EXPECT_EQ(colourTable(out.get()), kStandard16);
    expectOnlyPaletteIndices(out.get());
}

TEST(Dither, SixteenColoursMixToTheColourBetweenThem) {
    // Dark grey lies between black and grey: a visible mix of both, with the
    // picture's mean kept.
    const Owned src(make24(32, 32, [](int, int) { return rgb(64, 64, 64); }));
    const Owned out = dither4(src.get());
    ASSERT_TRUE(out);
    std::set<std::uint32_t> used;
    double mean = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const std::uint32_t c = pixel(out.get(), x, y);
            used.insert(c);
            mean += green(c);
        }
    }
    EXPECT_EQ(used, (std::set<std::uint32_t>{rgb(0, 0, 0), rgb(128, 128, 128)}));
    // All colours used are grey, so green stands for the three channels. A mean of 64 means half
    // of the 1024 pixels are at 128, and the tolerance of 2 allows 16 pixels more or fewer.
    EXPECT_NEAR(mean / (32 * 32), 64, 2);
}

TEST(Dither, TwoHundredFiftySixColoursFollowTheLevelTable) {
    const Owned src = gradient(64, 48);
    struct Case {
        int cube, optimised;
    };
    // The pairs cover the cube alone, the optimised colours alone and both together. 6 and 100 ask
    // for 216 + 100 = 316 colours, more than an 8-bit table holds, so the limit of 256 applies.
    for (const Case c : {Case{6, 20}, Case{0, 236}, Case{2, 20}, Case{3, 20}, Case{4, 20},
                         Case{5, 20}, Case{6, 0}, Case{1, 0}, Case{6, 100}}) {
        SCOPED_TRACE(::testing::Message() << c.cube << " + " << c.optimised);
        const Owned out = dither8(src.get(), c.cube, c.optimised);
        ASSERT_TRUE(out);
        EXPECT_EQ(info(out.get()).biBitCount, 8);
        const auto table = colourTable(out.get());
        const int fixed = c.cube * c.cube * c.cube;
        EXPECT_GE(table.size(), std::size_t(fixed));
        // Only an upper bound, as fewer optimised colours than allowed may be used.
        EXPECT_LE(table.size(), std::size_t(std::min(256, fixed + c.optimised)));
        if (c.optimised == 0) {
            EXPECT_EQ(table.size(), std::size_t(fixed));
        }
        // The cube comes first, its levels spread evenly from 0 to 255.
        for (int i = 0; i < fixed; ++i) {
            // A cube of one level is the single colour black; the general formula would divide by
            // zero there.
            const auto level = [&](int v) { return c.cube > 1 ? v * 255 / (c.cube - 1) : 0; };
            // Red runs fastest, then green, then blue. With 6 levels the step is 51, so entry 43 =
            // 1 + 6 + 36 is (51, 51, 51).
            EXPECT_EQ(table[std::size_t(i)], rgb(level(i % c.cube), level(i / c.cube % c.cube),
                                                 level(i / c.cube / c.cube)));
        }
        expectOnlyPaletteIndices(out.get());
    }
}

TEST(Dither, PicturesWithFewColoursKeepThemExactly) {
    const std::uint32_t colours[] = {rgb(12, 200, 3), rgb(250, 250, 1), rgb(77, 66, 55),
                                     rgb(0, 0, 90), rgb(190, 20, 140)};
    const Owned src(make24(30, 20, [&](int x, int y) { return colours[(x / 3 + y / 4) % 5]; }));
    const Owned out = dither8(src.get(), 0, 236);
    ASSERT_TRUE(out);
    EXPECT_EQ(colourTable(out.get()).size(), 5u);
    // Five colours fit easily into 236 entries, so nothing may be approximated and no error may be
    // spread.
    EXPECT_EQ(psnr(src.get(), out.get()), INFINITY);
}

TEST(Dither, RefusesLevelsOutsideTheTable) {
    const Owned src = gradient(8, 8);
    // Seven levels would need 343 entries. Below, 0 and 0 are refused too, as they leave no colour
    // at all.
    EXPECT_FALSE(dither8(src.get(), 7, 20));
    EXPECT_FALSE(dither8(src.get(), -1, 20));
    EXPECT_FALSE(dither8(src.get(), 3, -5));
    EXPECT_FALSE(dither8(src.get(), 0, 0));
    EXPECT_EQ(DITHERTO8(nullptr, 100, 6, 20, 0, 0), 0u);
    EXPECT_EQ(DITHERTO4(nullptr, 100), 0u);
}

TEST(Dither, TwoHundredFiftySixColoursMatchImageMagick) {
    if (std::system("command -v convert >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    }
    const test::TempDir dir("bildax-dither");
    const auto original = dir / "plasma.bmp";
    const auto reduced = dir / "magick.bmp";
    // The fixed seed makes the plasma picture repeatable. The file is written uncompressed because
    // compressed DIBs are refused.
    const std::string make = "convert -seed 7 -size 160x120 plasma:fractal -type TrueColor "
                             "-compress None BMP3:" +
                             original.string();
    const std::string reduce = "convert " + original.string() +
                               " -dither FloydSteinberg -colors 256 -type TrueColor "
                               "-compress None BMP3:" +
                               reduced.string();
    ASSERT_EQ(std::system(make.c_str()), 0);
    ASSERT_EQ(std::system(reduce.c_str()), 0);
    const Owned src = readBmp(original);
    const Owned magick = readBmp(reduced);
    ASSERT_TRUE(src);
    ASSERT_TRUE(magick);
    // Ours has at most 236 colours against the 256 allowed to ImageMagick, and must still come at
    // least as close to the source.
    const Owned ours = dither8(src.get(), 0, 236);
    ASSERT_TRUE(ours);
    const double theirs = psnr(src.get(), magick.get());
    const double mine = psnr(src.get(), ours.get());
    RecordProperty("psnr_imagemagick", std::to_string(theirs));
    RecordProperty("psnr_ours", std::to_string(mine));
    EXPECT_GE(mine, theirs);
    std::printf("PSNR 256 colours: ImageMagick %.2f dB, DITHERTO8(0, 236) %.2f dB\n", theirs, mine);
}
