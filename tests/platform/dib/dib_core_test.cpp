/*
 * Checks the basic DIB block: the row size, the layout CREATEDIB produces, copying by handle, and
 * the header checks in parseDib. Handles name memory blocks that the tests free themselves, and
 * mem::Lock gives access to a block's bytes and size.
 */
#include "platform/dib/dib.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace bildax;
using namespace bildax::dib;

TEST(DibCore, RowStrideIsPaddedToFourBytes) {
    struct Case {
        int width, bits;
        std::size_t stride;
    };
    // The widths sit on both sides of a four-byte step: 33 pixels of 1 bit need 5 bytes and take
    // 8, 5 pixels of 24 bits need 15 and take 16.
    for (const Case c :
         {Case{1, 1, 4}, Case{32, 1, 4}, Case{33, 1, 8}, Case{1, 4, 4}, Case{9, 4, 8},
          Case{3, 8, 4}, Case{5, 8, 8}, Case{1, 24, 4}, Case{3, 24, 12}, Case{5, 24, 16}}) {
        EXPECT_EQ(rowStride(c.width, c.bits), c.stride) << c.width << "x" << c.bits;
    }
}

TEST(DibCore, CreateDibLaysOutHeaderPaletteAndRows) {
    struct Case {
        int bits;
        std::uint32_t colours;
    };
    for (const Case c : {Case{1, 2}, Case{4, 16}, Case{8, 256}, Case{24, 0}}) {
        SCOPED_TRACE(c.bits);
        const Handle h = CREATEDIB(7, 3, c.bits);
        ASSERT_NE(h, 0u);
        BITMAPINFOHEADER info{};
        ASSERT_TRUE(DIBINFO(h, &info));
        EXPECT_EQ(info.biSize, 40u);
        EXPECT_EQ(info.biWidth, 7);
        EXPECT_EQ(info.biHeight, 3);
        EXPECT_EQ(info.biBitCount, c.bits);
        EXPECT_EQ(info.biClrUsed, c.colours);
        // The block has no slack. At 8 bits it is 40 + 1024 + 3 * 8 = 1088 bytes, at 24 bits 40 +
        // 3 * 24 = 112.
        EXPECT_EQ(mem::GlobalSize(h), 40 + 4 * c.colours + 3 * rowStride(7, c.bits));
        mem::GlobalFree(h);
    }
}

TEST(DibCore, CreateDibRefusesBadArguments) {
    EXPECT_EQ(CREATEDIB(0, 5, 24), 0u);
    EXPECT_EQ(CREATEDIB(5, -1, 24), 0u);
    EXPECT_EQ(CREATEDIB(5, 5, 16), 0u);
    EXPECT_EQ(CREATEDIB(kMaxSide + 1, 1, 8), 0u);
}

TEST(DibCore, CopyHandleIsIndependent) {
    const Handle a = CREATEDIB(4, 4, 24);
    const Handle b = COPYHANDLE(a);
    ASSERT_NE(b, 0u);
    ASSERT_NE(a, b);
    {
        mem::Lock la(a);
        // Without a colour table the pixels start at byte 40 and a row takes 12 bytes, so byte 60
        // is pixel data in the second row. The copy still has to show the 0 that was there before.
        la.data()[60] = 99;
    }
    mem::Lock lb(b);
    EXPECT_EQ(lb.data()[60], 0);
    mem::GlobalFree(a);
    EXPECT_EQ(COPYHANDLE(a), 0u);
    mem::GlobalFree(b);
}

TEST(DibCore, MalformedHeadersAreRefused) {
    const Handle good = CREATEDIB(4, 4, 8);
    mem::Lock lock(good);
    const std::size_t size = lock.size();
    // The unchanged block must parse first, so that each refusal below comes from the one change
    // made to it.
    ASSERT_TRUE(parseDib(lock.data(), size));
    // Works on a fresh copy of the bytes for each change, so the changes do not add up and the
    // locked block stays good.
    auto mutate = [&](auto change) {
        std::vector<std::uint8_t> bytes(lock.data(), lock.data() + size);
        BITMAPINFOHEADER h;
        std::memcpy(&h, bytes.data(), sizeof h);
        change(h);
        std::memcpy(bytes.data(), &h, sizeof h);
        return parseDib(bytes.data(), bytes.size()).has_value();
    };
    EXPECT_FALSE(mutate([](BITMAPINFOHEADER& h) { h.biSize = 12; }));
    EXPECT_FALSE(mutate([](BITMAPINFOHEADER& h) { h.biWidth = -4; }));
    EXPECT_FALSE(mutate([](BITMAPINFOHEADER& h) { h.biHeight = 0; }));
    EXPECT_FALSE(mutate([](BITMAPINFOHEADER& h) { h.biHeight = 100000; }));
    EXPECT_FALSE(mutate([](BITMAPINFOHEADER& h) { h.biBitCount = 16; }));
    EXPECT_FALSE(mutate([](BITMAPINFOHEADER& h) { h.biClrUsed = 257; }));
    EXPECT_FALSE(mutate([](BITMAPINFOHEADER& h) { h.biCompression = 1; }));
    // The good block has 40 + 1024 + 16 = 1080 bytes, while four rows of 400 bytes alone need
    // 1600.
    EXPECT_FALSE(mutate([](BITMAPINFOHEADER& h) { h.biWidth = 400; })); // rows beyond the block
    EXPECT_FALSE(parseDib(lock.data(), 39));
    EXPECT_FALSE(parseDib(lock.data(), size - 1));
    mem::GlobalFree(good);
}
