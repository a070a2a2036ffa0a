/*
 * Checks how picture memory laid out by other programs is turned into DIBs of this library, or
 * refused. A test describes a block, has it written out as raw bytes, passes those to
 * DibFromPacked and reads the resulting handle back through the fixtures. True-colour layouts must
 * come back as bottom-up 24-bit pictures, palettised ones with their own depth and table, and
 * damaged blocks as 0. The last test goes to DibFromRows directly, where a row pointer and a
 * stride take the place of a header.
 */
#include "platform/dib/dib.h"
#include "platform/dib/dib_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

using namespace bildax;
using namespace bildax::dib;
using namespace bildax::dib::fixtures;

namespace {

// A packed DIB as another program would write it.
struct Packed {
    // Many cases fill this struct by position, as in {40, 2, 2, 24, 0, 0, {}, {}, rows}, so the
    // order of the fields must not change. The defaults describe an uncompressed 24-bit block with
    // the plain 40-byte header.
    std::uint32_t headerSize = 40;
    int width = 0;
    int height = 0; // negative: top-down
    int bits = 24;
    std::uint32_t compression = 0;
    std::uint32_t clrUsed = 0;
    std::vector<std::uint32_t> masks; // red, green, blue; written where the header wants them
    std::vector<std::uint32_t> table; // 0x00BBGGRR
    std::vector<std::vector<std::uint8_t>> rows; // in memory order, unpadded

    // Lays the block out as header, masks, colour table and rows. Nothing is checked, so a test
    // can describe an impossible picture and still get bytes for it. Header fields without a put,
    // such as the image size at offset 20, stay 0. masks must hold three values or none.
    std::vector<std::uint8_t> bytes() const {
        // At least 40 bytes even when headerSize says 12, because the puts below write up to
        // offset 35.
        std::vector<std::uint8_t> b(std::max<std::uint32_t>(headerSize, 40), 0);
        auto put = [&](std::size_t at, std::uint32_t v, int n) {
            for (int i = 0; i < n; ++i) {
                b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
            }
        };
        put(0, headerSize, 4);
        // The cast keeps the two's-complement bits: a height of -2 is stored as FE FF FF FF and
        // reads back as negative.
        put(4, static_cast<std::uint32_t>(width), 4);
        put(8, static_cast<std::uint32_t>(height), 4);
        put(12, 1, 2);
        put(14, static_cast<std::uint32_t>(bits), 2);
        put(16, compression, 4);
        put(32, clrUsed, 4);
        if (!masks.empty()) {
            // Behind a 40-byte header the masks take 12 bytes of their own and push the table and
            // rows to offset 52. In the longer V4 and V5 headers offsets 40 to 51 belong to the
            // header itself, so the block doesn't grow.
            if (headerSize == 40) {
                b.resize(52);
            }
            put(40, masks[0], 4);
            put(44, masks[1], 4);
            put(48, masks[2], 4);
        }
        // An entry is stored as blue, green, red and 0, so rgb(10, 20, 30) becomes 1E 14 0A 00.
        for (const std::uint32_t c : table) {
            b.push_back(static_cast<std::uint8_t>(blue(c)));
            b.push_back(static_cast<std::uint8_t>(green(c)));
            b.push_back(static_cast<std::uint8_t>(red(c)));
            b.push_back(0);
        }
        for (const auto& r : rows) {
            b.insert(b.end(), r.begin(), r.end());
            // Fills the row up to a multiple of four bytes: 6 bytes get 2 more, and 8 get none
            // because of the outer % 4. The filler isn't 0, so padding read as pixels can't pass
            // for black.
            b.resize(b.size() + (4 - r.size() % 4) % 4, 0xEE);
        }
        return b;
    }
};

Owned fromPacked(const Packed& p) {
    // The byte vector dies when this returns and the tests read the picture afterwards, so the
    // handle must not depend on it.
    const auto b = p.bytes();
    return Owned(DibFromPacked(b.data(), b.size()));
}

std::vector<std::uint8_t> le16(std::initializer_list<std::uint16_t> values) {
    std::vector<std::uint8_t> out;
    for (const auto v : values) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    return out;
}

std::vector<std::uint8_t> le32(std::initializer_list<std::uint32_t> values) {
    std::vector<std::uint8_t> out;
    for (const auto v : values) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    }
    return out;
}

} // namespace

// Row 0 of the result is the bottom row whatever the sign of the source height. The two 24-bit
// cases therefore hold the same bytes but expect their rows exchanged.
TEST(Packed, TrueColourLayoutsBecomeTwentyFourBits) {
    struct Case {
        const char* name;
        Packed packed;
        std::uint32_t bottomLeft, bottomRight, topLeft;
    };
    // Pixel bytes run blue, green, red, hence {1, 2, 3} is expected as rgb(3, 2, 1). Channels of
    // 16-bit pixels are widened to 0..255: blue 0x10 is 16 of 31, and 16 * 255 / 31 = 131.6 gives
    // 132.
    const Case cases[] = {
        {"24 bits bottom-up",
         {40, 2, 2, 24, 0, 0, {}, {}, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}},
         rgb(3, 2, 1),
         rgb(6, 5, 4),
         rgb(9, 8, 7)},
        {"24 bits top-down",
         {40, 2, -2, 24, 0, 0, {}, {}, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}},
         rgb(9, 8, 7),
         rgb(12, 11, 10),
         rgb(3, 2, 1)},
        {"32 bits, alpha dropped",
         {40, 2, 2, 32, 0, 0, {}, {}, {le32({0x80112233, 0xFF445566}), le32({0x00778899, 0})}},
         rgb(0x11, 0x22, 0x33),
         rgb(0x44, 0x55, 0x66),
         rgb(0x77, 0x88, 0x99)},
        {"32 bits with masks, red in the low byte",
         {40, 2, 2, 32, 3, 0, {0xFF, 0xFF00, 0xFF0000}, {}, {le32({0x00332211, 0}), le32({0, 0})}},
         rgb(0x11, 0x22, 0x33),
         0,
         0},
        {"16 bits 5-5-5",
         {40, 2, 2, 16, 0, 0, {}, {}, {le16({0x7C00, 0x0010}), le16({0x7FFF, 0})}},
         rgb(255, 0, 0),
         rgb(0, 0, 132),
         rgb(255, 255, 255)},
        {"16 bits 5-6-5 with masks",
         {40, 2, 2, 16, 3, 0, {0xF800, 0x07E0, 0x001F}, {}, {le16({0x07E0, 0xF81F}), le16({0, 0})}},
         rgb(0, 255, 0),
         rgb(255, 0, 255),
         0},
        {"V4 header, masks inside, top-down",
         {108,
          2,
          -2,
          32,
          3,
          0,
          {0xFF0000, 0xFF00, 0xFF},
          {},
          {le32({0x00010203, 0}), le32({0x00A0B0C0, 0})}},
         rgb(0xA0, 0xB0, 0xC0),
         0,
         rgb(1, 2, 3)},
        {"V5 header, 16 bits 5-6-5",
         {124,
          2,
          2,
          16,
          3,
          0,
          {0xF800, 0x07E0, 0x001F},
          {},
          {le16({0xFFFF, 0}), le16({0, 0x001F})}},
         rgb(255, 255, 255),
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Owned dib = fromPacked(c.packed);
        ASSERT_TRUE(dib);
        const BITMAPINFOHEADER h = info(dib.get());
        EXPECT_EQ(h.biSize, 40u);
        EXPECT_EQ(h.biBitCount, 24);
        EXPECT_EQ(h.biHeight, 2);
        EXPECT_EQ(pixel(dib.get(), 0, 0), c.bottomLeft);
        EXPECT_EQ(pixel(dib.get(), 1, 0), c.bottomRight);
        EXPECT_EQ(pixel(dib.get(), 0, 1), c.topLeft);
    }
}

TEST(Packed, PalettisedLayoutsKeepTheirDepthAndTable) {
    struct Case {
        int bits, width;
        std::uint32_t clrUsed;
        std::vector<std::uint8_t> bottomRow;
        std::vector<unsigned> indices;
    };
    // Pixels are packed from the high bits down. The ninth 1-bit pixel is the top bit of a second
    // byte, and the fifth 4-bit pixel is the high half of 0x20, whose low half goes unused.
    const Case cases[] = {
        {1, 9, 0, {0b10100000, 0b10000000}, {1, 0, 1, 0, 0, 0, 0, 0, 1}},
        {4, 5, 3, {0x12, 0x01, 0x20}, {1, 2, 0, 1, 2}},
        {8, 3, 3, {2, 0, 1}, {2, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        Packed p;
        p.width = c.width;
        p.height = -2; // top-down: the bottom row comes second
        p.bits = c.bits;
        p.clrUsed = c.clrUsed;
        // A clrUsed of 0 stands for the full table, which is 1 << 1 = 2 entries in the 1-bit case.
        // The other cases write 3 entries, and the result must have exactly those 3.
        const std::uint32_t count = c.clrUsed != 0 ? c.clrUsed : 1u << c.bits;
        for (std::uint32_t i = 0; i < count; ++i) {
            p.table.push_back(rgb(10 * static_cast<int>(i), 20, 30));
        }
        p.rows = {std::vector<std::uint8_t>(c.bottomRow.size(), 0), c.bottomRow};
        const Owned dib = fromPacked(p);
        ASSERT_TRUE(dib);
        EXPECT_EQ(info(dib.get()).biBitCount, c.bits);
        EXPECT_EQ(colourTable(dib.get()), p.table);
        for (int x = 0; x < c.width; ++x) {
            EXPECT_EQ(rawPixel(dib.get(), x, 0), c.indices[static_cast<std::size_t>(x)]) << x;
            EXPECT_EQ(rawPixel(dib.get(), x, 1), 0u) << x;
        }
    }
}

TEST(Packed, MalformedBlocksGiveZero) {
    Packed good;
    good.width = 2;
    good.height = 2;
    good.rows = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};
    // The unchanged block has to be accepted first; otherwise the refusals below would prove
    // nothing about the changes.
    ASSERT_TRUE(fromPacked(good));
    struct Case {
        const char* name;
        void (*change)(Packed&);
    };
    // INT_MIN has no positive counterpart in an int, so it can't simply be negated into a row
    // count. A height of 3 asks for 24 bytes of rows where only 16 follow the header. A clrUsed of
    // 0xFFFFFFFF at four bytes an entry no longer fits in 32 bits.
    const Case cases[] = {
        {"core header", [](Packed& p) { p.headerSize = 12; }},
        {"zero width", [](Packed& p) { p.width = 0; }},
        {"negative width", [](Packed& p) { p.width = -2; }},
        {"smallest height", [](Packed& p) { p.height = INT_MIN; }},
        {"height beyond the block", [](Packed& p) { p.height = 3; }},
        {"two bits", [](Packed& p) { p.bits = 2; }},
        {"run-length compressed", [](Packed& p) { p.compression = 1; }},
        {"masks on 24 bits",
         [](Packed& p) {
             p.compression = 3;
             p.masks = {1, 2, 4};
         }},
        {"masks missing",
         [](Packed& p) {
             p.bits = 32;
             p.compression = 3;
             // With no row bytes the block ends right after its 40-byte header, where the masks
             // would begin.
             p.rows = {{}};
         }},
        {"huge table",
         [](Packed& p) {
             p.bits = 8;
             p.clrUsed = 0xFFFFFFFF;
         }},
        {"table larger than the depth",
         [](Packed& p) {
             p.bits = 1;
             p.clrUsed = 3;
         }},
    };
    for (const Case& c : cases) {
        Packed p = good;
        c.change(p);
        EXPECT_FALSE(fromPacked(p)) << c.name;
    }
    const auto b = good.bytes();
    // The whole block has 40 + 2 * 8 = 56 bytes. Each shorter length must be refused, even 54 and
    // 55, which lack nothing but padding of the last row.
    for (std::size_t cut = 0; cut < b.size(); ++cut) {
        EXPECT_EQ(DibFromPacked(b.data(), cut), 0u) << cut;
    }
    EXPECT_EQ(DibFromPacked(nullptr, 100), 0u);
}

TEST(Packed, RowsFromOutsideAreChecked) {
    const std::uint8_t pixels[8] = {};
    PixelRows rows;
    rows.width = 2;
    rows.height = 2;
    rows.bitCount = 24;
    rows.bottomRow = pixels;
    rows.stride = 4; // shorter than a row of two pixels
    EXPECT_EQ(DibFromRows(rows), 0u);
    // At 8 bits a row needs 2 bytes, so the second one, starting at offset 6, ends exactly with
    // the 8-byte array.
    rows.stride = 6;
    rows.bitCount = 8;
    rows.colourCount = 2; // a table without colours
    EXPECT_EQ(DibFromRows(rows), 0u);
    rows.colourCount = 0;
    const Owned grey(DibFromRows(rows)); // no table: grey ramp
    ASSERT_TRUE(grey);
    EXPECT_EQ(colourTable(grey.get()).size(), 256u);
}
