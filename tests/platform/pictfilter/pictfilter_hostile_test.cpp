// Damaged and hostile files: each import fails cleanly, without a handle,
// and without reserving memory for what the file only claims.
#include "byte_builder.h"
#include "platform/pictfilter/codec.h"
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace bildax;
using namespace bildax::pictfilter;
using namespace bildax::pictfilter::test;

namespace {

// Feeds IPIMPORT a table of broken pictures and checks the result code, the output handle and the
// count of live memory blocks after every import. The bytes come from small builders: some cut or
// patch a picture the library has just exported, others lay out a minimal header by hand.
// hostileFiles pairs them with the expected code, which separates kTooLarge, for refused
// dimensions, from kBadData, for content that does not hold together. A second test hands compact
// but valid pictures straight to decodePicture, first with a small size limit, then with the
// default one.
struct Hostile {
    std::string what;
    std::string name; // its extension gives the type
    std::vector<std::uint8_t> bytes;
    int result; // expected; kBadData also stands for "any failure" where noted
};

// Bitwise form of the CRC that PNG chunks carry: the register starts as all ones, shifts right
// through the reflected polynomial and is inverted at the end. pngSized needs it so that a patched
// header still passes the checksum and the dimensions themselves get judged.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) {
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
    }
    return ~crc;
}

// Overwrites four bytes in place, most significant first, the order PNG uses; at + 4 must not
// exceed the size. 771 (0x303) becomes 00 00 03 03.
void putBe32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    }
}

// A picture of ours in the given format.
std::vector<std::uint8_t> written(const char* name, int bits = 24, int width = 64,
                                  int height = 48) {
    TempDir dir;
    const std::string file = dir.file(name);
    const Dib picture = makePicture(width, height, bits, Pattern::Smooth);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so does not compile in
    // a function that returns one.
    EXPECT_EQ(exportFile(picture, file, IPTYPFROMNAME(name, 0, 0)), kOk);
    return readBytes(file);
}

std::vector<std::uint8_t> firstHalf(std::vector<std::uint8_t> bytes) {
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// A PNG of ours with other dimensions in its header (CRC made to fit).
std::vector<std::uint8_t> pngSized(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> b = written("a.png");
    // Eight signature bytes, a four-byte chunk length and the type at 12 put the width at 16 and
    // the height at 20. The CRC at 29 covers the type and 13 data bytes, hence 17 bytes from
    // offset 12.
    putBe32(b, 16, width);
    putBe32(b, 20, height);
    putBe32(b, 29, crc32(b.data() + 12, 17));
    return b;
}

// A JPEG of ours with other dimensions in its frame header.
std::vector<std::uint8_t> jpegSized(unsigned width, unsigned height) {
    std::vector<std::uint8_t> b = written("a.jpg");
    // Starts behind the two-byte start marker and patches the first baseline frame header (FF C0).
    // Length and precision fill i + 2 to i + 4, then the height comes before the width. The bound
    // keeps i + 8 inside the vector; without such a marker the bytes come back unchanged.
    for (std::size_t i = 2; i + 9 < b.size(); ++i) {
        if (b[i] == 0xFF && b[i + 1] == 0xC0) {
            b[i + 5] = static_cast<std::uint8_t>(height >> 8);
            b[i + 6] = static_cast<std::uint8_t>(height);
            b[i + 7] = static_cast<std::uint8_t>(width >> 8);
            b[i + 8] = static_cast<std::uint8_t>(width);
            break;
        }
    }
    return b;
}

// A GIF of ours whose screen claims another size.
std::vector<std::uint8_t> gifScreen(unsigned width, unsigned height) {
    std::vector<std::uint8_t> b = written("a.gif", 8);
    // The screen size follows the six-byte signature, low byte first. The frame inside keeps its
    // real 64 x 48.
    b[6] = static_cast<std::uint8_t>(width);
    b[7] = static_cast<std::uint8_t>(width >> 8);
    b[8] = static_cast<std::uint8_t>(height);
    b[9] = static_cast<std::uint8_t>(height >> 8);
    return b;
}

// A minimal uncompressed grey TIFF header of any size, with one strip of 16 bytes.
std::vector<std::uint8_t> tiffSized(std::uint32_t width, std::uint32_t height) {
    Bytes b;
    b.text("II").u16(42).u32(8);
    const std::uint32_t entries = 9;
    // The strip starts right behind the directory: 8 header bytes, 2 for the count, 9 * 12 for the
    // entries and 4 for the next-directory offset give 122. Adding an entry below means raising
    // the count above, or this offset goes wrong.
    const std::uint32_t data = 8 + 2 + entries * 12 + 4;
    b.u16(entries);
    auto entry = [&](unsigned tag, unsigned type, std::uint32_t value) {
        b.u16(tag).u16(type).u32(1);
        // A 16-bit value sits in the first half of the four-byte value field, so padding keeps
        // each entry at 12 bytes.
        if (type == 3) {
            b.u16(value).u16(0);
        } else {
            b.u32(value);
        }
    };
    // TIFF wants the entries in ascending tag order. Rows per strip (278) equals the height, so
    // the one strip claims the whole picture while its byte count (279) admits to 16.
    entry(256, 4, width);
    entry(257, 4, height);
    entry(258, 3, 8);
    entry(259, 3, 1);
    entry(262, 3, 1);
    entry(273, 4, data);
    entry(277, 3, 1);
    entry(278, 4, height);
    entry(279, 4, 16);
    b.u32(0).zeros(16);
    return b.data();
}

// The header stores the last coordinates, hence the - 1, and an even line length: width 5 gives 6.
// It describes 8 bits in 3 planes and takes 128 bytes, with the bits at offset 3 and the planes at
// 65, which a case below overwrites.
std::vector<std::uint8_t> pcxSized(unsigned width, unsigned height) {
    Bytes b;
    b.u8(0x0A).u8(5).u8(1).u8(8).u16(0).u16(0).u16(width - 1).u16(height - 1).u16(72).u16(72);
    b.zeros(48).u8(0).u8(3).u16((width + 1) / 2 * 2).u16(1).zeros(58);
    return b.zeros(256).data();
}

// An 18-byte header for uncompressed 24-bit colour, then 300 zero bytes, enough for 100 pixels
// whatever size is claimed.
std::vector<std::uint8_t> tgaSized(unsigned width, unsigned height) {
    Bytes b;
    b.u8(0).u8(0).u8(2).zeros(5).u16(0).u16(0).u16(width).u16(height).u8(24).u8(0);
    return b.zeros(300).data();
}

std::vector<std::uint8_t> text(const std::string& s) { return {s.begin(), s.end()}; }

const std::vector<std::uint8_t> kGreyPalette = [] {
    Bytes b;
    for (unsigned i = 0; i < 256; ++i) {
        b.u8(i).u8(i).u8(i).u8(0);
    }
    return b.data();
}();

// The first entries of the grey palette, four bytes each; more than 256 would run past its end.
std::vector<std::uint8_t> palette(std::size_t entries) {
    return {kGreyPalette.begin(), kGreyPalette.begin() + static_cast<long>(4 * entries)};
}

std::vector<Hostile> hostileFiles() {
    std::vector<Hostile> cases;
    // Truncated: the first half of a picture of ours.
    for (const char* name :
         {"a.bmp", "a.jpg", "a.png", "a.tif", "a.pcx", "a.tga", "a.ppm", "a.pgm", "a.pbm"}) {
        cases.push_back(
            {std::string("truncated ") + name, name, firstHalf(written(name)), kBadData});
    }
    // GIF stands apart from the loop because it is written from an 8-bit picture here, not from
    // the 24-bit default.
    cases.push_back({"truncated GIF", "a.gif", firstHalf(written("a.gif", 8)), kBadData});
    cases.push_back({"truncated 8-bit PCX", "a.pcx", firstHalf(written("a.pcx", 8)), kBadData});

    // Huge dimensions, refused before memory is taken for them.
    cases.push_back(
        {"BMP 60000 x 60000", "a.bmp", bmpFile(60000, 60000, 24, 0, 0, {}, {}), kTooLarge});
    // One row takes about 70,000 bytes at 8 bits, far below the 12 MB that the default limit
    // admits in the test further down, so the width itself must cause the refusal.
    cases.push_back({"BMP wider than any DIB", "a.bmp",
                     bmpFile(70000, 1, 8, 0, 0, kGreyPalette, {}), kTooLarge});
    // -2^31 has no positive counterpart in 32 bits, so a reader cannot simply negate it to get the
    // row count.
    cases.push_back({"BMP of height -2^31", "a.bmp",
                     bmpFile(1, INT32_MIN, 8, 0, 0, kGreyPalette, {}), kTooLarge});
    cases.push_back({"BMP of width 0", "a.bmp", bmpFile(0, 5, 24, 0, 0, {}, {}), kBadData});
    cases.push_back({"PNG 40000 x 40000", "a.png", pngSized(40000, 40000), kTooLarge});
    // The same width as the BMP above, yet the expected code is kBadData, not kTooLarge.
    cases.push_back({"PNG wider than libpng is allowed", "a.png", pngSized(70000, 1), kBadData});
    cases.push_back({"JPEG 60000 x 60000", "a.jpg", jpegSized(60000, 60000), kTooLarge});
    cases.push_back({"GIF screen 65535 x 65535", "a.gif", gifScreen(65535, 65535), kTooLarge});
    cases.push_back({"TIFF 100000 x 100000", "a.tif", tiffSized(100000, 100000), kTooLarge});
    cases.push_back({"PCX 65535 x 65535", "a.pcx", pcxSized(65535, 65535), kTooLarge});
    cases.push_back({"TGA 65535 x 65535", "a.tga", tgaSized(65535, 65535), kTooLarge});
    cases.push_back({"PPM 100000 x 100000", "a.ppm", text("P6\n100000 100000\n255\n"), kTooLarge});
    cases.push_back({"PGM size beyond 32 bits", "a.pgm", text("P5 99999999999 1 255\n"), kBadData});
    // Claimed sizes that fit but whose pixels the file cannot hold.
    cases.push_back({"BMP 10000 x 10000 of 30 bytes", "a.bmp",
                     bmpFile(10000, 10000, 24, 0, 0, {}, {}), kBadData});
    // 300 million bytes of pixels are claimed. Expecting kBadData shows that the missing data, not
    // the size, is the reason to refuse.
    cases.push_back(
        {"PPM 10000 x 10000 of 20 bytes", "a.ppm", text("P6\n10000 10000\n255\n"), kBadData});
    cases.push_back(
        {"text PGM 5000 x 5000 of 30 bytes", "a.pgm", text("P2 5000 5000 255\n1 2 3"), kBadData});
    cases.push_back({"TGA 10000 x 10000 of 300 bytes", "a.tga", tgaSized(10000, 10000), kBadData});
    cases.push_back({"PCX 10000 x 10000 of 500 bytes", "a.pcx", pcxSized(10000, 10000), kBadData});

    // Bad runs of run-length encoded BMPs (4 x 2, 8 bits).
    const auto rle8 = [](std::initializer_list<unsigned> data) {
        return bmpFile(4, 2, 8, 1, 256, kGreyPalette, Bytes().raw(data).data());
    };
    // The move goes 5 to the right in a row of 4 pixels; the next case moves up 3 in a picture of
    // 2 rows.
    cases.push_back(
        {"RLE8 move beyond the right edge", "a.bmp", rle8({0, 2, 5, 0, 0, 1}), kBadData});
    cases.push_back({"RLE8 move beyond the top", "a.bmp", rle8({0, 2, 0, 3, 0, 1}), kBadData});
    cases.push_back(
        {"RLE8 literal longer than the file", "a.bmp", rle8({0, 40, 1, 2, 3}), kBadData});
    // Two rows are filled and closed, then a third run starts where no row is left.
    cases.push_back({"RLE8 run above the last row", "a.bmp",
                     rle8({4, 1, 0, 0, 4, 1, 0, 0, 4, 1, 0, 1}), kBadData});
    cases.push_back({"RLE8 ends before the picture", "a.bmp", rle8({4, 1, 0, 0}), kBadData});
    cases.push_back({"RLE4 ends before the picture", "a.bmp",
                     bmpFile(4, 2, 4, 2, 16, palette(16), Bytes().raw({4, 0x12}).data()),
                     kBadData});
    cases.push_back(
        {"top-down RLE8", "a.bmp", bmpFile(4, -2, 8, 1, 256, kGreyPalette, {0, 1}), kBadData});
    {
        Bytes tga;
        // Type 10 is run-length encoded colour. 0x83 repeats one pixel 3 + 1 = 4 times and fills
        // the first of four rows; 0x8F announces 16 more.
        tga.u8(0).u8(0).u8(10).zeros(5).u16(0).u16(0).u16(4).u16(4).u8(24).u8(0);
        tga.raw({0x83, 1, 2, 3, 0x8F}); // the second run lacks its pixel
        cases.push_back({"TGA run cut short", "a.tga", tga.data(), kBadData});
    }

    // Wrong palette sizes.
    cases.push_back({"BMP 8 bits with 300 colours", "a.bmp",
                     bmpFile(2, 2, 8, 0, 300, kGreyPalette, std::vector<std::uint8_t>(300 * 4)),
                     kBadData});
    // All 17 entries are present, so the file is not short: 4 bits can address just 16.
    cases.push_back({"BMP 4 bits with 17 colours", "a.bmp",
                     bmpFile(2, 2, 4, 0, 17, palette(17), std::vector<std::uint8_t>(8)), kBadData});
    cases.push_back({"BMP palette beyond the end", "a.bmp",
                     bmpFile(2, 2, 8, 0, 256, palette(10), {}), kBadData});
    {
        Bytes tga;
        // The map claims 1000 entries of 24 bits, 3000 bytes, and 40 follow the header.
        tga.u8(0).u8(1).u8(1).u16(0).u16(1000).u8(24).u16(0).u16(0).u16(2).u16(2).u8(8).u8(0);
        tga.zeros(40);
        cases.push_back({"TGA colour map beyond the end", "a.tga", tga.data(), kBadData});
    }
    {
        std::vector<std::uint8_t> gif = written("a.gif", 8);
        // Signature and screen descriptor take 13 bytes; 100 of the table's 768 remain.
        gif.resize(13 + 100); // the global table of 256 colours is cut
        cases.push_back({"GIF colour table cut short", "a.gif", gif, kBadData});
    }
    {
        // PLTE of a palette PNG claiming 257 entries.
        std::vector<std::uint8_t> png = written("a.png", 8);
        const auto plte =
            std::search(png.begin(), png.end(), std::begin("PLTE"), std::begin("PLTE") + 4);
        EXPECT_NE(plte, png.end());
        // A chunk's length field lies in the four bytes before its type. At three bytes an entry,
        // 257 * 3 = 771 claims one colour too many.
        const auto at = static_cast<std::size_t>(plte - png.begin()) - 4;
        putBe32(png, at, 257 * 3);
        cases.push_back({"PNG palette of 257 colours", "a.png", png, kBadData});
    }

    // Layouts that are no pictures of the format.
    cases.push_back({"BMP of 2 bits", "a.bmp",
                     bmpFile(2, 2, 2, 0, 4, palette(4), std::vector<std::uint8_t>(8)), kBadData});
    cases.push_back({"BMP with JPEG inside", "a.bmp",
                     bmpFile(2, 2, 24, 4, 0, {}, std::vector<std::uint8_t>(16)), kBadData});
    cases.push_back({"BMP header size 7", "a.bmp", bmpFile(2, 2, 24, 0, 0, {}, {}, 7), kBadData});
    cases.push_back({"colour-mapped TGA without a map", "a.tga",
                     [] {
                         Bytes tga;
                         tga.u8(0).u8(0).u8(1).zeros(5).u16(0).u16(0).u16(2).u16(2).u8(8).u8(0);
                         return tga.zeros(4).data();
                     }(),
                     kBadData});
    cases.push_back({"PCX of 2 bits in 2 planes", "a.pcx",
                     [] {
                         std::vector<std::uint8_t> p = pcxSized(4, 4);
                         p[3] = 2;
                         p[65] = 2;
                         return p;
                     }(),
                     kBadData});
    cases.push_back({"JPEG of two bytes", "a.jpg", {0xFF, 0xD8}, kBadData});
    return cases;
}

TEST(PictFilterHostile, DamagedFilesFailWithoutAHandle) {
    // Taken before hostileFiles runs, so the comparison also covers the pictures created while the
    // cases are built.
    const std::size_t liveBefore = mem::GlobalLiveCount();
    for (const Hostile& c : hostileFiles()) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string file = dir.file(c.name);
        writeBytes(file, c.bytes);
        const FilterSize size;
        // Starts at 0, so a handle stored by a failed import would show.
        mem::Handle h = 0;
        const int result = IPIMPORT(&h, 0, 0, file.c_str(), 0x408, 0, 0,
                                    IPTYPFROMNAME(file.c_str(), 0, 0), nullptr, &size);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(h, 0u);
        EXPECT_EQ(mem::GlobalLiveCount(), liveBefore);
    }
}

TEST(PictFilterHostile, DecompressionBombsStopAtTheLimit) {
    // 2000 x 2000 pixels of one colour: a few kilobytes that unpack to 12 MB.
    for (const char* name : {"a.png", "a.jpg", "a.tif", "a.gif"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        const std::string file = dir.file(name);
        // GIF gets an 8-bit picture, which needs no colour reduction.
        Dib blank(dib::CREATEDIB(2000, 2000, std::string(name) == "a.gif" ? 8 : 24));
        ASSERT_EQ(exportFile(blank, file, IPTYPFROMNAME(name, 0, 0)), kOk);
        const std::vector<std::uint8_t> bytes = readBytes(file);
        ASSERT_LT(bytes.size(), 1u << 20);

        detail::DecodeOptions small;
        small.jpegTrueColour = true;
        // 3,145,728 bytes lie below even the 8-bit GIF's 4,000,000 bytes of pixels, so one limit
        // serves all four formats.
        small.maxDibBytes = 3u << 20;
        const detail::Decoded refused =
            detail::decodePicture(kTypeNone, bytes.data(), bytes.size(), small);
        EXPECT_EQ(refused.result, kTooLarge);
        EXPECT_EQ(refused.dib, 0u);

        // The same bytes under the default limit must decode, which proves that the refusal above
        // came from the limit and not from the data.
        detail::DecodeOptions normal;
        normal.jpegTrueColour = true;
        const detail::Decoded decoded =
            detail::decodePicture(kTypeNone, bytes.data(), bytes.size(), normal);
        EXPECT_EQ(decoded.result, kOk);
        // The handle arrives bare, not wrapped in a Dib, so the test has to free it. The refused
        // result holds 0 and leaves nothing to free.
        mem::GlobalFree(decoded.dib);
    }
}

} // namespace
