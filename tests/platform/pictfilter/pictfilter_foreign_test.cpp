// Pictures written by another program (ImageMagick, made at test time):
// each must read as ImageMagick itself reads it.
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace bildax;
using namespace bildax::pictfilter;
using namespace bildax::pictfilter::test;

namespace {

// Checks the picture filter against ImageMagick in both directions, and is skipped where its
// convert program is not installed. In the first test convert turns a built-in picture into each
// format of the table, then reads that file back into a plain PPM; our import of both must agree
// within the row's tolerance. In the second our exporter writes the files and convert reads them.
// Both directions bring convert's reading back through our own PPM import, so an error there would
// show up in every format.
struct Foreign {
    const char* what;
    const char* source; // "plain" or "alpha"
    std::string output; // ImageMagick's output name, with a format prefix
    std::vector<std::string> options;
    int bits;      // depth of the DIB we make of it
    int tolerance; // largest difference of a channel from ImageMagick's reading
};

// The prefix before the colon makes ImageMagick use that very format, including variants that an
// extension cannot express: bmp2, bmp3 and bmp all write files ending in .bmp. A tolerance of 0
// demands identical pixels; the rows above 0 allow for lossy compression, for reduced or rounded
// channel values and for blending with white.
const Foreign kForeign[] = {
    {"BMP 1 bit", "plain", "bmp3:mono.bmp", {"-monochrome"}, 1, 0},
    {"BMP 4 bits", "plain", "bmp3:p4.bmp", {"-colors", "4", "-type", "palette"}, 4, 0},
    {"BMP 8 bits RLE8", "plain", "bmp3:rle8.bmp", {"-colors", "200", "-compress", "RLE"}, 8, 0},
    {"BMP 16 bits 5-6-5", "plain", "bmp:b565.bmp", {"-define", "bmp:subtype=RGB565"}, 24, 4},
    {"BMP 24 bits", "plain", "bmp3:b24.bmp", {}, 24, 0},
    {"BMP 32 bits, version 5 header", "plain", "bmp:b32.bmp", {"-alpha", "set"}, 24, 0},
    {"BMP OS/2 1.x header", "plain", "bmp2:os2.bmp", {"-colors", "16"}, 4, 0},
    {"JPEG baseline", "plain", "jpg:base.jpg", {"-quality", "85"}, 24, 1},
    {"JPEG progressive", "plain", "jpg:prog.jpg", {"-interlace", "Plane"}, 24, 1},
    {"JPEG grey", "plain", "jpg:grey.jpg", {"-colorspace", "Gray"}, 8, 1},
    {"JPEG CMYK", "plain", "jpg:cmyk.jpg", {"-colorspace", "CMYK"}, 24, 3},
    {"PNG palette", "plain", "png8:pal.png", {"-colors", "16"}, 8, 0},
    {"PNG grey 2 bits", "plain", "png:grey2.png", {"-colorspace", "Gray", "-depth", "2"}, 8, 0},
    {"PNG 16 bits", "plain", "png48:d16.png", {}, 24, 1},
    {"PNG interlaced", "plain", "png24:inter.png", {"-interlace", "PNG"}, 24, 0},
    {"PNG with alpha", "alpha", "png32:rgba.png", {}, 24, 1},
    {"PNG interlaced with alpha", "alpha", "png32:rgbai.png", {"-interlace", "PNG"}, 24, 1},
    {"PNG grey with alpha", "alpha", "png:ga.png", {"-colorspace", "Gray"}, 8, 1},
    {"PNG palette with transparency",
     "alpha",
     "png8:trns.png",
     {"-channel", "A", "-threshold", "50%", "+channel"},
     8,
     1},
    {"TIFF LZW", "plain", "tiff:lzw.tif", {"-compress", "LZW"}, 24, 0},
    {"TIFF deflate", "plain", "tiff:zip.tif", {"-compress", "Zip"}, 24, 0},
    {"TIFF JPEG", "plain", "tiff:jpeg.tif", {"-compress", "JPEG"}, 24, 2},
    {"TIFF tiled", "plain", "tiff:tiled.tif", {"-define", "tiff:tile-geometry=16x16"}, 24, 0},
    {"TIFF 16 bits", "plain", "tiff:d16.tif", {"-depth", "16"}, 24, 1},
    // 16-bit colour map entries: we round to 8 bits, ImageMagick cuts.
    {"TIFF palette", "plain", "tiff:pal.tif", {"-colors", "16", "-type", "Palette"}, 4, 1},
    {"TIFF group 4", "plain", "tiff:g4.tif", {"-monochrome", "-compress", "Group4"}, 1, 0},
    {"TIFF with alpha", "alpha", "tiff:rgba.tif", {}, 24, 1},
    {"GIF", "plain", "gif:plain.gif", {}, 8, 0},
    {"GIF interlaced", "plain", "gif:inter.gif", {"-interlace", "GIF"}, 8, 0},
    {"GIF with transparency",
     "alpha",
     "gif:trns.gif",
     {"-channel", "A", "-threshold", "50%", "+channel"},
     8,
     0},
    {"PCX 8 bits", "plain", "pcx:p8.pcx", {"-colors", "200", "-type", "Palette"}, 8, 0},
    {"PCX 24 bits", "plain", "pcx:p24.pcx", {}, 24, 0},
    // Without an orientation ImageMagick writes the top row first but marks
    // the bottom row as first; told the orientation, it writes proper files.
    {"TGA 24 bits RLE", "plain", "tga:rle.tga", {"-orient", "TopLeft", "-compress", "RLE"}, 24, 0},
    {"TGA colour-mapped",
     "plain",
     "tga:pal.tga",
     {"-orient", "TopLeft", "-colors", "50", "-type", "Palette"},
     8,
     0},
    {"TGA grey",
     "plain",
     "tga:grey.tga",
     {"-orient", "TopLeft", "-colorspace", "Gray", "-type", "Grayscale"},
     8,
     0},
    {"PPM text", "plain", "ppm:ascii.ppm", {"-compress", "none"}, 24, 0},
    {"PPM 16 bits", "plain", "ppm:d16.ppm", {"-depth", "16"}, 24, 1},
    {"PGM", "plain", "pgm:grey.pgm", {}, 8, 0},
    {"PBM text", "plain", "pbm:ascii.pbm", {"-compress", "none"}, 1, 0},
    {"PBM", "plain", "pbm:bin.pbm", {}, 1, 0},
};

TEST(PictFilterForeign, PicturesOfAnotherWriterReadAsTheyDoThere) {
    if (!haveConvert()) {
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    }
    TempDir dir;
    const std::string plain = dir.file("plain.ppm");
    const std::string alpha = dir.file("alpha.png");
    // "rose:" is a picture built into ImageMagick, 70 by 46 pixels, so the test needs no picture
    // file of its own.
    ASSERT_TRUE(convert({"rose:", plain}));
    // The expression i/w sets the alpha of each pixel to its column divided by the width: 0 at the
    // left edge, 35/70 or one half at column 35, and 69/70 in the last one. This covers nearly the
    // whole range of transparency in one picture.
    ASSERT_TRUE(convert(
        {"rose:", "-alpha", "set", "-channel", "A", "-fx", "i/w", "+channel", "png32:" + alpha}));
    for (const Foreign& c : kForeign) {
        SCOPED_TRACE(c.what);
        // For "bmp3:rle8.bmp" this takes "rle8.bmp" as the file name; below, the prefix with its
        // colon is put in front of the full path again.
        const std::string file = dir.file(c.output.substr(c.output.find(':') + 1));
        std::vector<std::string> args{std::string(c.source) == "alpha" ? alpha : plain};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(c.output.substr(0, c.output.find(':') + 1) + file);
        ASSERT_TRUE(convert(args));
        // ImageMagick's own reading, laid on white like ours.
        const std::string reference = file + ".ref.ppm";
        ASSERT_TRUE(convert({file, "-auto-orient", "-background", "white", "-alpha", "remove",
                             "-alpha", "off", "-depth", "8", "ppm:" + reference}));

        const Imported ours = importFile(file);
        ASSERT_EQ(ours.result, kOk);
        EXPECT_EQ(ours.dib.bits(), c.bits);
        const Imported theirs = importFile(reference);
        ASSERT_EQ(theirs.result, kOk);
        // Fixed numbers and not the size of the other reading, so that two equally wrong sizes
        // cannot pass.
        EXPECT_EQ(ours.dib.width(), 70);
        EXPECT_EQ(ours.dib.height(), 46);
        EXPECT_LE(maxChannelDifference(pixels(ours.dib), pixels(theirs.dib)), c.tolerance);
    }
}

// What ImageMagick reads of the files we write.
TEST(PictFilterForeign, OurPicturesReadElsewhereAsWritten) {
    if (!haveConvert()) {
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    }
    TempDir dir;
    for (const char* name : {"a.bmp", "a.png", "a.tif", "a.gif", "a.pcx", "a.tga", "a.ppm"}) {
        for (int bits : {1, 4, 8, 24}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(bits));
            // The name is the same for all four depths, so each round replaces the file of the
            // round before.
            const std::string file = dir.file(name);
            const Dib picture = makePicture(37, 23, bits, Pattern::Indexed);
            ASSERT_EQ(exportFile(picture, file, IPTYPFROMNAME(name, 0, 0)), kOk);
            // Appended to the full name, so that for a.ppm the reference is a.ppm.ref.ppm and does
            // not overwrite the file under test.
            const std::string reference = file + ".ref.ppm";
            ASSERT_TRUE(convert({file, "-auto-orient", "-depth", "8", "ppm:" + reference}));
            const Imported theirs = importFile(reference);
            ASSERT_EQ(theirs.result, kOk);
            // A true-colour GIF holds the picture reduced to 256 colours.
            const bool reduced = bits == 24 && std::string(name) == "a.gif";
            EXPECT_EQ(pixels(theirs.dib), reduced ? pixels(importFile(file).dib) : pixels(picture));
        }
    }
    const std::string jpeg = dir.file("a.jpg");
    const Dib smooth = makePicture(64, 48, 24, Pattern::Smooth);
    ASSERT_EQ(exportFile(smooth, jpeg, kTypeJpeg), kOk);
    ASSERT_TRUE(convert({jpeg, "ppm:" + jpeg + ".ppm"}));
    // JPEG is lossy, so the pixels cannot be required to be equal. A signal-to-noise ratio above
    // 40 is asked for instead, on a smooth picture, which JPEG compresses with little error.
    EXPECT_GT(psnr(pixels(importFile(jpeg + ".ppm").dib), pixels(smooth)), 40);
}

} // namespace
