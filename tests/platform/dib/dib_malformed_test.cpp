/*
 * Checks that the DIB operations refuse blocks with damaged headers as well as handles that no
 * longer exist or never did. broken makes a real, lockable memory block whose content is wrong,
 * and the first test runs every case through the whole set of operations. Refusal shows as a zero
 * handle or false, but as a nonzero result from TRANSFORMDIB.
 */
#include "platform/dib/dib.h"
#include "platform/dib/dib_fixtures.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

using namespace bildax;
using namespace bildax::dib;
using namespace bildax::dib::fixtures;

namespace {

// A handle holding a copy of a good 8-bit DIB with its header changed.
Owned broken(const std::function<void(BITMAPINFOHEADER&)>& change, std::size_t cut = 0) {
    const Owned good(CREATEDIB(6, 4, 8));
    mem::Lock lock(good.get());
    // The good block has 40 + 1024 + 4 * 8 = 1096 bytes. A cut takes bytes off the end, so the
    // header still describes the full picture.
    const Owned copy(mem::GlobalAlloc(lock.size() - cut));
    mem::Lock target(copy.get());
    std::memcpy(target.data(), lock.data(), lock.size() - cut);
    BITMAPINFOHEADER h;
    std::memcpy(&h, target.data(), sizeof h);
    change(h);
    std::memcpy(target.data(), &h, sizeof h);
    // COPYHANDLE has to copy the block as it is, without judging the header; otherwise the test
    // would stop at its check that the handle is not zero.
    return Owned(COPYHANDLE(copy.get()));
}

} // namespace

TEST(Malformed, EveryOperationRefusesABrokenHeader) {
    struct Case {
        const char* name;
        std::function<void(BITMAPINFOHEADER&)> change;
        std::size_t cut;
    };
    // Each entry departs from the good 6 x 4 picture in one respect. In the last one, four rows of
    // 92 bytes would fit straight after the header; only with the 1024 bytes of colour table
    // counted does the total of 1432 exceed the 1096 present. INT_MIN has no positive counterpart
    // in an int, and 60000 * 60000 does not fit into one.
    const Case cases[] = {
        {"block cut short", [](BITMAPINFOHEADER&) {}, 1},
        {"core header size", [](BITMAPINFOHEADER& h) { h.biSize = 12; }, 0},
        {"V5 header size", [](BITMAPINFOHEADER& h) { h.biSize = 124; }, 0},
        {"negative width", [](BITMAPINFOHEADER& h) { h.biWidth = -6; }, 0},
        {"zero height", [](BITMAPINFOHEADER& h) { h.biHeight = 0; }, 0},
        {"top-down rows", [](BITMAPINFOHEADER& h) { h.biHeight = -4; }, 0},
        {"smallest width", [](BITMAPINFOHEADER& h) { h.biWidth = INT_MIN; }, 0},
        {"huge size", [](BITMAPINFOHEADER& h) { h.biWidth = h.biHeight = 60000; }, 0},
        {"16 bits", [](BITMAPINFOHEADER& h) { h.biBitCount = 16; }, 0},
        {"no bits", [](BITMAPINFOHEADER& h) { h.biBitCount = 0; }, 0},
        {"compressed", [](BITMAPINFOHEADER& h) { h.biCompression = 1; }, 0},
        {"table larger than the depth", [](BITMAPINFOHEADER& h) { h.biClrUsed = 257; }, 0},
        {"table beyond the block",
         [](BITMAPINFOHEADER& h) { h.biBitCount = 24, h.biClrUsed = 256, h.biWidth = 30; }, 0},
    };
    const std::int16_t kernel[10] = {0, 32, 0, 32, 128, 32, 0, 32, 0, 0};
    const SourceRect rect{0, 2, 3, 0};
    // A well-formed partner for TRANSFORMDIB, so that a failure there comes from the broken DIB,
    // which is passed once in each place.
    const Owned target(CREATEDIB(6, 4, 24));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Owned bad = broken(c.change, c.cut);
        ASSERT_TRUE(bad);
        const Handle h = bad.get();
        BITMAPINFOHEADER header{};
        EXPECT_FALSE(DIBINFO(h, &header));
        // The three calls ask for the good picture's own size, a smaller and a larger one, so a
        // size-dependent route cannot miss the header check.
        EXPECT_EQ(STRETCHDIB(h, 6, 4, nullptr), 0u);
        EXPECT_EQ(STRETCHDIB(h, 3, 2, &rect), 0u);
        EXPECT_EQ(STRETCHDIB(h, 30, 20, nullptr), 0u);
        EXPECT_EQ(ROTATEDIB(h, 900, 0), 0u);
        EXPECT_EQ(ROTATEDIB(h, 450, 0), 0u);
        EXPECT_EQ(GRAYDIB(h), 0u);
        EXPECT_EQ(CREATESHARPENEDDIB(h), 0u);
        EXPECT_EQ(CREATEFIRFILTEREDDIB(h, kernel, 3, 3, 0), 0u);
        EXPECT_NE(TRANSFORMDIB(h, target.get(), 0, 0, nullptr, 0, 0, -1, -1), 0);
        EXPECT_NE(TRANSFORMDIB(target.get(), h, 0, 0, nullptr, 0, 0, -1, -1), 0);
        // The handle itself is valid and can be locked. The dither functions get only bytes and a
        // size, so a shortened block shows by that size alone.
        mem::Lock lock(h);
        EXPECT_EQ(DITHERTO4(lock.data(), lock.size()), 0u);
        EXPECT_EQ(DITHERTO8(lock.data(), lock.size(), 6, 20, 0, 0), 0u);
        EXPECT_EQ(DITHERTO8(lock.data(), lock.size(), 0, 236, 0, 0), 0u);
    }
}

TEST(Malformed, FreedAndUnknownHandlesCannotBeLockedOrUsed) {
    const Handle h = CREATEDIB(4, 4, 24);
    // From here on h is just a number whose block is gone, and each function taking it has to
    // notice this by itself.
    ASSERT_TRUE(mem::GlobalFree(h));
    EXPECT_EQ(mem::GlobalLock(h), nullptr);
    EXPECT_EQ(mem::GlobalLock(0), nullptr);
    EXPECT_EQ(mem::GlobalLock(h + 1000), nullptr);
    BITMAPINFOHEADER header{};
    EXPECT_FALSE(DIBINFO(h, &header));
    EXPECT_EQ(COPYHANDLE(h), 0u);
    EXPECT_EQ(GRAYDIB(h), 0u);
    EXPECT_EQ(CREATESHARPENEDDIB(h), 0u);
}
