// Layouts that neither our own writer nor ImageMagick produce: made by hand.
#include "byte_builder.h"
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <gif_lib.h>

#include <functional>

using namespace bildax;
using namespace bildax::pictfilter;
using namespace bildax::pictfilter::test;
using namespace std::string_literals;

namespace {

// Imports bytes written to a file of the given name.
Imported importBytes(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    TempDir dir;
    writeBytes(dir.file(name), bytes);
    return importFile(dir.file(name));
}

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF,
                        kBlack = 0;

// A palette of BGRA entries for the given 0xRRGGBB colours.
std::vector<std::uint8_t> bgra(std::initializer_list<std::uint32_t> colours) {
    Bytes b;
    for (std::uint32_t c : colours) {
        b.u8(c & 0xFF).u8(c >> 8 & 0xFF).u8(c >> 16).u8(0);
    }
    return b.data();
}

TEST(PictFilterFormats, BmpTopDownRowsComeFirst) {
    // 2 x 2, 24 bits, height -2: the first stored row is the top one.
    const auto file = bmpFile(2, -2, 24, 0, 0, {},
                              Bytes()
                                  .raw({0, 0, 255, 0, 255, 0, 0, 0})     // red, green, padding
                                  .raw({255, 0, 0, 255, 255, 255, 0, 0}) // blue, white
                                  .data());
    const Imported got = importBytes(file, "a.bmp");
    ASSERT_EQ(got.result, kOk);
    EXPECT_EQ(pixels(got.dib), (std::vector<std::uint32_t>{kRed, kGreen, kBlue, kWhite}));
}

TEST(PictFilterFormats, BmpRunLengthEncodings) {
    const auto palette = bgra({kBlack, kRed, kGreen, kBlue, kWhite});
    // RLE4, 5 x 2: bottom row a run of 5 alternating red and green; top row
    // three literal pixels (blue, white, red), then a move to the end.
    const auto rle4 = bmpFile(5, 2, 4, 2, 5, palette,
                              Bytes()
                                  .raw({5, 0x12, 0, 0})    // run, end of row
                                  .raw({0, 3, 0x34, 0x10}) // literal, padded
                                  .raw({0, 1})             // end of picture
                                  .data());
    Imported got = importBytes(rle4, "a.bmp");
    ASSERT_EQ(got.result, kOk);
    EXPECT_EQ(got.dib.bits(), 4);
    EXPECT_EQ(pixels(got.dib), (std::vector<std::uint32_t>{kBlue, kWhite, kRed, kBlack, kBlack,
                                                           kRed, kGreen, kRed, kGreen, kRed}));

    // RLE8, 4 x 3: a move skips pixels, which keep colour 0; a run longer
    // than the row is cut at its end.
    const auto rle8 = bmpFile(4, 3, 8, 1, 5, palette,
                              Bytes()
                                  .raw({6, 1, 0, 0}) // bottom: red beyond the row's end
                                  .raw({0, 2, 1, 1}) // move right 1, up 1: to (1, 2)
                                  .raw({1, 3, 0, 1}) // one blue pixel, end of picture
                                  .data());
    got = importBytes(rle8, "a.bmp");
    ASSERT_EQ(got.result, kOk);
    EXPECT_EQ(pixels(got.dib), (std::vector<std::uint32_t>{kBlack, kBlue, kBlack, kBlack,  //
                                                           kBlack, kBlack, kBlack, kBlack, //
                                                           kRed, kRed, kRed, kRed}));
}

TEST(PictFilterFormats, BmpBitFieldsAndOs2Headers) {
    // 16 bits 5-6-5, the masks after a 40-byte header: pure red, green, blue, white.
    const auto masks565 = Bytes().u32(0xF800).u32(0x07E0).u32(0x001F).data();
    const auto b565 = bmpFile(4, 1, 16, 3, 0, masks565,
                              Bytes().u16(0xF800).u16(0x07E0).u16(0x001F).u16(0xFFFF).data());
    Imported got = importBytes(b565, "a.bmp");
    ASSERT_EQ(got.result, kOk);
    EXPECT_EQ(got.dib.bits(), 24);
    EXPECT_EQ(pixels(got.dib), (std::vector<std::uint32_t>{kRed, kGreen, kBlue, kWhite}));

    // 32 bits with red in the low byte.
    const auto masks32 = Bytes().u32(0x000000FF).u32(0x0000FF00).u32(0x00FF0000).data();
    const auto b32 = bmpFile(2, 1, 32, 3, 0, masks32, Bytes().u32(0x0000FF).u32(0x804020).data());
    got = importBytes(b32, "a.bmp");
    ASSERT_EQ(got.result, kOk);
    EXPECT_EQ(pixels(got.dib), (std::vector<std::uint32_t>{kRed, 0x204080}));

    // OS/2 2.x: a 64-byte header, 8 bits.
    const auto os2 =
        bmpFile(3, 1, 8, 0, 3, bgra({kRed, kGreen, kBlue}), Bytes().raw({2, 1, 0, 0}).data(), 64);
    got = importBytes(os2, "a.bmp");
    ASSERT_EQ(got.result, kOk);
    EXPECT_EQ(pixels(got.dib), (std::vector<std::uint32_t>{kBlue, kGreen, kRed}));
}

// A TGA header for a width x height picture.
Bytes tgaHeader(int type, int mapType, int mapFirst, int mapLength, int mapBits, int width,
                int height, int bits, int descriptor) {
    Bytes b;
    b.u8(0).u8(static_cast<unsigned>(mapType)).u8(static_cast<unsigned>(type));
    b.u16(static_cast<unsigned>(mapFirst)).u16(static_cast<unsigned>(mapLength));
    b.u8(static_cast<unsigned>(mapBits)).u16(0).u16(0);
    b.u16(static_cast<unsigned>(width)).u16(static_cast<unsigned>(height));
    return b.u8(static_cast<unsigned>(bits)).u8(static_cast<unsigned>(descriptor));
}

TEST(PictFilterFormats, TgaOriginsDepthsAndColourMaps) {
    // 2 x 2 true colour, 16 bits (x RRRRR GGGGG BBBBB), bottom row first.
    const auto bottomUp = tgaHeader(2, 0, 0, 0, 0, 2, 2, 16, 0)
                              .u16(0x7C00)
                              .u16(0x03E0) // bottom: red, green
                              .u16(0x001F)
                              .u16(0x7FFF) // top: blue, white
                              .data();
    Imported got = importBytes(bottomUp, "a.tga");
    ASSERT_EQ(got.result, kOk);
    EXPECT_EQ(pixels(got.dib), (std::vector<std::uint32_t>{kBlue, kWhite, kRed, kGreen}));

    // The same, top row first and right to left, 24 bits, run-length encoded.
    const auto mirrored = tgaHeader(10, 0, 0, 0, 0, 2, 2, 24, 0x30)
                              .raw({0x81, 255, 0, 0})            // run of 2 blue (right to left)
                              .raw({0x01, 0, 0, 255, 0, 255, 0}) // literal: red, green
                              .data();
    got = importBytes(mirrored, "a.tga");
    ASSERT_EQ(got.result, kOk);
    EXPECT_EQ(pixels(got.dib), (std::vector<std::uint32_t>{kBlue, kBlue, kGreen, kRed}));

    // A colour map starting at entry 5 with 16-bit entries.
    const auto mapped = tgaHeader(1, 1, 5, 2, 16, 3, 1, 8, 0x20)
                            .u16(0x7C00)
                            .u16(0x001F)    // entries 5 and 6: red, blue
                            .raw({5, 6, 0}) // entry 0 lies outside the map: black
                            .data();
    got = importBytes(mapped, "a.tga");
    ASSERT_EQ(got.result, kOk);
    EXPECT_EQ(got.dib.bits(), 8);
    EXPECT_EQ(pixels(got.dib), (std::vector<std::uint32_t>{kRed, kBlue, kBlack}));
}

TEST(PictFilterFormats, NetpbmTextHeadersAndSampleRanges) {
    const std::pair<std::string, std::vector<std::uint32_t>> cases[] = {
        {"P1\n# comment\n3 1\n010", {kWhite, kBlack, kWhite}},
        {"P2 3 1 15\n0 15 99", {kBlack, kWhite, kWhite}}, // above the maximum: the maximum
        {"P3\n1 1 #c\n255\n255 0 0\n", {kRed}},
        {"P5 2 1 65535\n\xFF\xFF\x80\x00"s, {kWhite, 0x808080}},
        {"P6\n1 1\n255\n\x00\x00\xFF"s, {kBlue}},
        {"P4\n9 1\n\x80\x80",
         {kBlack, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kBlack}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const std::vector<std::uint8_t> bytes(text.begin(), text.end());
        const Imported got = importBytes(bytes, "a.pnm");
        ASSERT_EQ(got.result, kOk);
        EXPECT_EQ(pixels(got.dib), expected);
    }
}

// A PCX picture as writers lay it out: `planes` planes of `bpp` bits a
// pixel, each line of each plane padded to an even byte count; plain or
// run-length encoded. value(x, y, plane) gives what the plane holds for the
// pixel: the colour index (split into bits when bpp is 1 and there are
// several planes), or the channel value in 8-bit planes of true colour.
struct PcxLayout {
    int bpp;
    int planes;
    int width = 5;
    int height = 3;
    std::uint16_t resolution[2] = {72, 72};
    std::vector<std::uint8_t> headerPalette; // 48 bytes
    std::vector<std::uint8_t> tail;          // after the pixels
};

std::vector<std::uint8_t> pcxFile(const PcxLayout& l, bool rle,
                                  const std::function<unsigned(int, int, int)>& value) {
    const auto bytesPerLine = static_cast<unsigned>((l.width * l.bpp + 15) / 16 * 2);
    Bytes b;
    b.u8(0x0A).u8(5).u8(rle ? 1 : 0).u8(static_cast<unsigned>(l.bpp));
    b.u16(0)
        .u16(0)
        .u16(static_cast<unsigned>(l.width - 1))
        .u16(static_cast<unsigned>(l.height - 1));
    b.u16(l.resolution[0]).u16(l.resolution[1]).raw(l.headerPalette);
    b.u8(0).u8(static_cast<unsigned>(l.planes)).u16(bytesPerLine).u16(1).zeros(58);
    for (int y = 0; y < l.height; ++y) {
        for (int p = 0; p < l.planes; ++p) {
            std::vector<std::uint8_t> line(bytesPerLine, 0);
            for (int x = 0; x < l.width; ++x) {
                const unsigned v = value(x, y, p);
                if (l.bpp == 8) {
                    line[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(v);
                } else {
                    const int bit = x * l.bpp;
                    line[static_cast<std::size_t>(bit / 8)] |=
                        static_cast<std::uint8_t>(v << (8 - l.bpp - bit % 8));
                }
            }
            // Encoded: runs of the same byte, and a byte with both high bits
            // set always as a run.
            for (std::size_t i = 0; i < line.size();) {
                std::size_t n = 1;
                while (rle && i + n < line.size() && line[i + n] == line[i] && n < 63) {
                    ++n;
                }
                if (rle && (n > 1 || line[i] >= 0xC0)) {
                    b.u8(0xC0 | static_cast<unsigned>(n));
                }
                b.u8(line[i]);
                i += n;
            }
        }
    }
    return b.raw(l.tail).data();
}

std::uint32_t rgb(const std::vector<std::uint8_t>& triples, unsigned i) {
    return std::uint32_t{triples[3 * i]} << 16 | std::uint32_t{triples[3 * i + 1]} << 8 |
           triples[3 * i + 2];
}

TEST(PictFilterFormats, PcxEveryLayoutThatWritersProduceOpens) {
    // The header's 16 colours and a 256-colour table, all entries distinct.
    std::vector<std::uint8_t> header, table;
    for (unsigned i = 0; i < 16; ++i) {
        header.insert(header.end(), {static_cast<std::uint8_t>(i * 16), 0x40,
                                     static_cast<std::uint8_t>(255 - i * 16)});
    }
    for (unsigned i = 0; i < 256; ++i) {
        table.insert(table.end(), {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                   static_cast<std::uint8_t>(i / 2)});
    }
    std::vector<std::uint8_t> vgaTail = {0x0C};
    vgaTail.insert(vgaTail.end(), table.begin(), table.end());
    // CGA registers in the header: background (byte 0, high nibble) blue;
    // byte 3 chooses the three fixed colours.
    const auto cga = [](unsigned byte3) {
        std::vector<std::uint8_t> p(48, 0);
        p[0] = 0x10;
        p[3] = static_cast<std::uint8_t>(byte3);
        return p;
    };
    constexpr std::uint32_t kCgaBlue = 0x0000AA;

    struct Row {
        const char* what;
        PcxLayout layout;
        int dibBits;
        // The colour of a pixel whose index is i (true colour: unused).
        std::function<std::uint32_t(unsigned)> colour;
    };
    const auto fromHeader = [&](unsigned i) { return rgb(header, i); };
    const auto list = [](std::vector<std::uint32_t> c) { return [c](unsigned i) { return c[i]; }; };
    const Row rows[] = {
        {"1 bit", {1, 1, 5, 3, {72, 72}, header, {}}, 1, list({kBlack, kWhite})},
        {"2 bits", {2, 1, 5, 3, {72, 72}, header, {}}, 4, fromHeader},
        {"2 bits, CGA palette 1 bright",
         {2, 1, 5, 3, {320, 200}, cga(0x60), {}},
         4,
         list({kCgaBlue, 0x55FFFF, 0xFF55FF, 0xFFFFFF})},
        {"2 bits, CGA palette 0 dim",
         {2, 1, 5, 3, {320, 200}, cga(0x00), {}},
         4,
         list({kCgaBlue, 0x00AA00, 0xAA0000, 0xAA5500})},
        {"2 bits, CGA without colour burst",
         {2, 1, 5, 3, {320, 200}, cga(0xA0), {}},
         4,
         list({kCgaBlue, 0x55FFFF, 0xFF5555, 0xFFFFFF})},
        {"4 bits", {4, 1, 5, 3, {72, 72}, header, {}}, 4, fromHeader},
        {"8 bits",
         {8, 1, 5, 3, {72, 72}, header, vgaTail},
         8,
         [&](unsigned i) { return rgb(table, i); }},
        {"1 bit in 2 planes", {1, 2, 5, 3, {72, 72}, header, {}}, 4, fromHeader},
        {"1 bit in 3 planes", {1, 3, 5, 3, {72, 72}, header, {}}, 4, fromHeader},
        {"1 bit in 4 planes", {1, 4, 17, 3, {72, 72}, header, {}}, 4, fromHeader},
        {"8 bits in 3 planes", {8, 3, 5, 3, {72, 72}, header, {}}, 24, nullptr},
        {"8 bits in 4 planes", {8, 4, 5, 3, {72, 72}, header, {}}, 24, nullptr},
    };
    for (const Row& row : rows) {
        const PcxLayout& l = row.layout;
        const bool trueColour = l.bpp == 8 && l.planes > 1;
        const unsigned colours = trueColour ? 256 : 1u << (l.bpp * l.planes);
        // Every index occurs; true colour gets its channels from x and y.
        const auto index = [&](int x, int y) { return static_cast<unsigned>(x + 7 * y) % colours; };
        const auto channel = [](int x, int y, int p) {
            return static_cast<unsigned>(40 * x + 90 * y + 60 * p) % 256;
        };
        const auto value = [&](int x, int y, int p) {
            if (trueColour) {
                return channel(x, y, p);
            }
            return l.bpp == 1 && l.planes > 1 ? index(x, y) >> p & 1 : index(x, y);
        };
        std::vector<std::uint32_t> expected;
        for (int y = 0; y < l.height; ++y) {
            for (int x = 0; x < l.width; ++x) {
                expected.push_back(row.colour ? row.colour(index(x, y))
                                              : channel(x, y, 0) << 16 | channel(x, y, 1) << 8 |
                                                    channel(x, y, 2));
            }
        }
        for (const bool rle : {false, true}) {
            SCOPED_TRACE(std::string(row.what) + (rle ? ", run-length encoded" : ", plain"));
            const Imported got = importBytes(pcxFile(l, rle, value), "a.pcx");
            ASSERT_EQ(got.result, kOk);
            EXPECT_EQ(got.dib.bits(), row.dibBits);
            EXPECT_EQ(pixels(got.dib), expected);
        }
    }
}

TEST(PictFilterFormats, GifFrameOnALargerScreenLiesOnTheBackground) {
    TempDir dir;
    const std::string file = dir.file("a.gif");
    int error = 0;
    GifFileType* gif = EGifOpenFileName(file.c_str(), false, &error);
    ASSERT_NE(gif, nullptr);
    const GifColorType colours[4] = {{0, 0, 0}, {255, 0, 0}, {0, 0, 255}, {255, 255, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    ASSERT_EQ(EGifPutScreenDesc(gif, 4, 3, 2, 1, map), GIF_OK); // background red
    ASSERT_EQ(EGifPutImageDesc(gif, 1, 1, 2, 1, false, nullptr), GIF_OK);
    GifPixelType line[2] = {2, 3};
    ASSERT_EQ(EGifPutLine(gif, line, 2), GIF_OK);
    ASSERT_EQ(EGifCloseFile(gif, &error), GIF_OK);
    GifFreeMapObject(map);

    const Imported got = importFile(file);
    ASSERT_EQ(got.result, kOk);
    EXPECT_EQ(pixels(got.dib), (std::vector<std::uint32_t>{kRed, kRed, kRed, kRed,    //
                                                           kRed, kBlue, kWhite, kRed, //
                                                           kRed, kRed, kRed, kRed}));
}

} // namespace
