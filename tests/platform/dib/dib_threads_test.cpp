/*
 * Checks that splitting the work over threads never changes a result. Each case is an operation
 * that builds a new DIB from shared sources; it runs once on one thread and once on several, and
 * the two memory blocks are compared byte for byte. The thread count is a setting outside the
 * operations, so it has to be set before each run and put back afterwards.
 */
#include "platform/dib/dib.h"
#include "platform/dib/dib_fixtures.h"
#include "platform/dib/dib_internal.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace bildax;
using namespace bildax::dib;
using namespace bildax::dib::fixtures;

namespace {

// Runs an operation once on one thread and once split over several threads
// (with a tiny amount of work per thread, so that small pictures are split).
std::pair<Owned, Owned> onOneAndOnMany(const std::function<Handle()>& operation) {
    // The first number is the thread count, the second the least work for a thread. Both results
    // must exist before (0, 0) is set, the same values that the Banded fixture leaves behind.
    detail::setThreading(1, 0);
    Owned one(operation());
    detail::setThreading(7, 1);
    Owned many(operation());
    detail::setThreading(0, 0);
    return {std::move(one), std::move(many)};
}

} // namespace

TEST(Threads, SeveralThreadsGiveTheSameResultAsOne) {
    const Owned picture(make24(123, 77, pattern));
    const Owned tall(make24(53, 300, pattern)); // more rows than one band of the dithering
    const Owned indexed(makeIndexed(61, 40, 4, {rgb(1, 2, 3), rgb(200, 100, 0), rgb(9, 99, 199)},
                                    [](int x, int y) { return static_cast<unsigned>(x ^ y) % 3; }));
    const SourceRect mirror{123, 77, 0, 0};
    // Nine coefficients for 3 x 3 pixels and a tenth value of 0. These add up to 256, those of odd
    // to 17.
    const std::int16_t blur[10] = {0, 32, 0, 32, 128, 32, 0, 32, 0, 0};
    const std::int16_t odd[10] = {1, 2, 1, 2, 5, 2, 1, 2, 1, 0};
    // 40 rows of 160 bytes, which is 40 pixels of 32 bits each. The formula fills the alpha bytes
    // too.
    std::vector<std::uint8_t> raw(160 * 40);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        raw[i] = static_cast<std::uint8_t>(i * 7 + i / 13);
    }
    struct Case {
        const char* name;
        std::function<Handle()> operation;
    };
    const Case cases[] = {
        {"shrink", [&] { return STRETCHDIB(picture.get(), 40, 25, nullptr); }},
        {"enlarge", [&] { return STRETCHDIB(picture.get(), 300, 190, nullptr); }},
        {"mirror", [&] { return STRETCHDIB(picture.get(), 123, 77, &mirror); }},
        {"stretch palettised", [&] { return STRETCHDIB(indexed.get(), 90, 17, nullptr); }},
        {"quarter turn", [&] { return ROTATEDIB(picture.get(), 900, 0); }},
        {"quarter turn palettised", [&] { return ROTATEDIB(indexed.get(), -900, 0); }},
        {"free turn", [&] { return ROTATEDIB(picture.get(), 321, rgb(1, 2, 3)); }},
        {"grey", [&] { return GRAYDIB(picture.get()); }},
        {"sharpen", [&] { return CREATESHARPENEDDIB(picture.get()); }},
        {"blur", [&] { return CREATEFIRFILTEREDDIB(picture.get(), blur, 3, 3, 0); }},
        {"filter with an uneven sum",
         [&] { return CREATEFIRFILTEREDDIB(indexed.get(), odd, 3, 3, 0); }},
        {"true colour",
         [&] {
             const Handle dst = CREATEDIB(61, 40, 24);
             TRANSFORMDIB(indexed.get(), dst, 0, 0, nullptr, 0, 0, -1, -1);
             return dst;
         }},
        {"16 colours",
         [&] {
             // The dithering gets a bare pointer, so the lock has to live until the call has
             // returned.
             mem::Lock lock(tall.get());
             return DITHERTO4(lock.data(), lock.size());
         }},
        {"256 colours",
         [&] {
             mem::Lock lock(tall.get());
             return DITHERTO8(lock.data(), lock.size(), 4, 20, 0, 0);
         }},
        {"optimised colours only",
         [&] {
             mem::Lock lock(tall.get());
             return DITHERTO8(lock.data(), lock.size(), 0, 236, 0, 0);
         }},
        {"packed 32 bits",
         [&] {
             PixelRows rows;
             rows.width = 40;
             rows.height = 30;
             rows.bitCount = 32;
             // Describes a top-down buffer: the bottom row is the last one in memory, and the
             // negative stride steps back towards the start. Thirty rows run from row 39 to row
             // 10, so the reads stay inside raw.
             rows.bottomRow = raw.data() + 39 * 160;
             rows.stride = -160;
             return DibFromRows(rows);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [one, many] = onOneAndOnMany(c.operation);
        ASSERT_TRUE(one);
        // Both must exist before they are locked; two failures would otherwise count as equal.
        ASSERT_TRUE(many);
        mem::Lock a(one.get()), b(many.get());
        // The sizes are asserted first, because memcmp reads a.size() bytes from both blocks.
        ASSERT_EQ(a.size(), b.size());
        EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size()), 0);
    }
}
