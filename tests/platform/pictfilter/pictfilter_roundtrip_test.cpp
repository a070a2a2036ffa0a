// Every format and depth written and read back through the library.
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <string>

using namespace bildax;
using namespace bildax::pictfilter;
using namespace bildax::pictfilter::test;

namespace {

// Exports generated pictures to a temporary file, imports them again and compares size, depth and
// pixels. Tables of RoundTrip rows drive checkRoundTrip, which demands equality for lossless
// formats and a minimum PSNR for JPEG and for colour-reduced GIF. The last test checks the
// conversion to PBM and PGM against values it computes from the source pixels.
struct RoundTrip {
    const char* name; // file name, its extension gives the type
    int bits;
    Pattern pattern;
    int importedBits;
    double minPsnr; // 0: every pixel exactly as written
};

// Used for the failure trace; Smooth takes the default branch, and so would a new pattern.
const char* patternName(Pattern p) {
    switch (p) {
    case Pattern::Indexed:
        return "indexed";
    case Pattern::Grey:
        return "grey";
    case Pattern::BlackWhite:
        return "black-white";
    default:
        return "smooth";
    }
}

// Returns void because the ASSERT macros need it. A failed ASSERT ends this one check, and the
// caller goes on with its next row.
void checkRoundTrip(const RoundTrip& c, int width, int height) {
    SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(c.bits) + " bits " +
                 patternName(c.pattern) + ", " + std::to_string(width) + "x" +
                 std::to_string(height));
    TempDir dir;
    const std::string file = dir.file(c.name);
    const Dib original = makePicture(width, height, c.bits, c.pattern);
    ASSERT_TRUE(original);
    ASSERT_EQ(exportFile(original, file, IPTYPFROMNAME(file.c_str(), 0, 0)), kOk);
    const Imported back = importFile(file);
    ASSERT_EQ(back.result, kOk);
    ASSERT_TRUE(back.dib);
    EXPECT_EQ(back.dib.width(), width);
    EXPECT_EQ(back.dib.height(), height);
    EXPECT_EQ(back.dib.bits(), c.importedBits);
    // pixels() yields 0xRRGGBB colours rather than indices, so pictures of different depths
    // compare directly, such as a 4-bit original with its 24-bit PPM.
    if (c.minPsnr == 0) {
        EXPECT_EQ(maxChannelDifference(pixels(original), pixels(back.dib)), 0);
    } else {
        EXPECT_GE(psnr(pixels(original), pixels(back.dib)), c.minPsnr);
    }
}

// The fourth value is the depth after import, which may differ from the one written: TGA brings 1
// and 4 bits back as 8, PPM makes everything 24, and PNM yields 8 for grey but 24 for coloured
// palettes.
const RoundTrip kLossless[] = {
    {"a.bmp", 1, Pattern::Indexed, 1, 0},
    {"a.bmp", 4, Pattern::Indexed, 4, 0},
    {"a.bmp", 8, Pattern::Indexed, 8, 0},
    {"a.bmp", 24, Pattern::Indexed, 24, 0},
    {"a.png", 1, Pattern::Indexed, 1, 0},
    {"a.png", 4, Pattern::Indexed, 4, 0},
    {"a.png", 8, Pattern::Indexed, 8, 0},
    {"a.png", 24, Pattern::Indexed, 24, 0},
    {"a.tif", 1, Pattern::Indexed, 1, 0},
    {"a.tif", 4, Pattern::Indexed, 4, 0},
    {"a.tif", 8, Pattern::Indexed, 8, 0},
    {"a.tiff", 24, Pattern::Indexed, 24, 0},
    {"a.tif", 1, Pattern::Grey, 1, 0},
    {"a.tif", 4, Pattern::Grey, 4, 0},
    {"a.tif", 8, Pattern::Grey, 8, 0},
    {"a.gif", 1, Pattern::Indexed, 1, 0},
    {"a.gif", 4, Pattern::Indexed, 4, 0},
    {"a.gif", 8, Pattern::Indexed, 8, 0},
    // Two colours other than black and white take the 16-colour form.
    {"a.pcx", 1, Pattern::Indexed, 4, 0},
    {"a.pcx", 1, Pattern::BlackWhite, 1, 0},
    {"a.pcx", 4, Pattern::Indexed, 4, 0},
    {"a.pcx", 8, Pattern::Indexed, 8, 0},
    {"a.pcx", 24, Pattern::Indexed, 24, 0},
    {"a.tga", 1, Pattern::Indexed, 8, 0},
    {"a.tga", 4, Pattern::Indexed, 8, 0},
    {"a.tga", 8, Pattern::Indexed, 8, 0},
    {"a.tga", 24, Pattern::Indexed, 24, 0},
    {"a.ppm", 1, Pattern::Indexed, 24, 0},
    {"a.ppm", 4, Pattern::Indexed, 24, 0},
    {"a.ppm", 8, Pattern::Indexed, 24, 0},
    {"a.ppm", 24, Pattern::Indexed, 24, 0},
    {"a.pgm", 4, Pattern::Grey, 8, 0},
    {"a.pgm", 8, Pattern::Grey, 8, 0},
    {"a.pbm", 1, Pattern::BlackWhite, 1, 0},
    {"a.pnm", 1, Pattern::BlackWhite, 1, 0},
    {"a.pnm", 8, Pattern::Grey, 8, 0},
    {"a.pnm", 8, Pattern::Indexed, 24, 0},
    {"a.pnm", 24, Pattern::Indexed, 24, 0},
};

TEST(PictFilterRoundTrip, LosslessFormatsGiveBackEveryPixel) {
    for (const RoundTrip& c : kLossless) {
        // An odd width exercises row padding: 37 pixels take 4 bytes and 5 bits at 1 bit, and 111
        // bytes at 24 bits. The 1 x 1 picture covers the smallest size.
        checkRoundTrip(c, 37, 23);
        checkRoundTrip(c, 1, 1);
    }
}

TEST(PictFilterRoundTrip, JpegStaysCloseToTheOriginal) {
    // The floors are in decibels and drop with the source depth, from 40 at 24 bits to 24 at 1
    // bit. The grey picture comes back with 8 bits, the others with 24.
    const RoundTrip cases[] = {
        {"a.jpg", 24, Pattern::Smooth, 24, 40}, {"a.jpeg", 8, Pattern::Grey, 8, 45},
        {"a.jpg", 8, Pattern::Smooth, 24, 40},  {"a.jpg", 4, Pattern::Smooth, 24, 33},
        {"a.jpg", 1, Pattern::Smooth, 24, 24},
    };
    for (const RoundTrip& c : cases) {
        checkRoundTrip(c, 64, 48);
    }
}

TEST(PictFilterRoundTrip, GifOfTrueColourGoesThroughTheColourReduction) {
    // Reducing 24 bits to a palette of at most 256 colours loses detail, hence a floor of 30
    // instead of equality.
    checkRoundTrip({"a.gif", 24, Pattern::Smooth, 8, 30}, 64, 48);
}

TEST(PictFilterRoundTrip, NetpbmTypesConvertToTheirKind) {
    // A colour picture written as PBM becomes black where it is dark, as PGM
    // its luminance.
    TempDir dir;
    const Dib colour = makePicture(16, 4, 24, Pattern::Smooth);
    const std::vector<std::uint32_t> source = pixels(colour);
    for (const char* name : {"a.pbm", "a.pgm"}) {
        SCOPED_TRACE(name);
        const std::string file = dir.file(name);
        ASSERT_EQ(exportFile(colour, file, IPTYPFROMNAME(name, 0, 0)), kOk);
        const Imported back = importFile(file);
        ASSERT_EQ(back.result, kOk);
        const std::vector<std::uint32_t> got = pixels(back.dib);
        // Must hold before the loop, which indexes both vectors with the same i.
        ASSERT_EQ(got.size(), source.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            const unsigned r = source[i] >> 16 & 255, g = source[i] >> 8 & 255, b = source[i] & 255;
            // The weights add up to 1000 and the 500 rounds to nearest. Pure red gives (76245 +
            // 500) / 1000 = 76, black in the PBM since it is below 128; pure green gives 150,
            // white.
            const unsigned lum = (299 * r + 587 * g + 114 * b + 500) / 1000;
            // Multiplying by 0x010101 copies the luminance into all three channels: 76 (0x4C)
            // becomes 0x4C4C4C.
            const std::uint32_t expected =
                std::string(name) == "a.pbm" ? (lum < 128 ? 0u : 0xFFFFFFu) : lum * 0x010101u;
            ASSERT_EQ(got[i], expected) << "pixel " << i;
        }
    }
}

} // namespace
