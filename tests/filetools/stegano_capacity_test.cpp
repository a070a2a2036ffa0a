/*
 * Checks steganoKapazitaet against a table: width times height divided by 8, with halves rounded
 * to the even neighbour, no less than 0 and no more than 30000 bytes.
 */
#include "filetools/stegano_capacity.h"

#include <gtest/gtest.h>

using bildax::filetools::steganoKapazitaet;

namespace {

TEST(SteganoCapacity, OneBitPerPixelRoundedAndLimited) {
    struct Case {
        std::int32_t breite;
        std::int32_t hoehe;
        std::int32_t bytes;
    };
    // 244 x 1000 gives 30500, just over the limit. Both of the largest sizes overflow a 32-bit
    // product, so the multiplication needs a wider type.
    const Case cases[] = {
        {640, 480, 30000}, // 38400 lowered
        {400, 300, 15000},
        {400, 600, 30000}, // exactly the limit
        {244, 1000, 30000},
        {3, 3, 1},  // 1.125
        {5, 1, 1},  // 0.625
        {4, 1, 0},  // 0.5: to the even neighbour
        {12, 1, 2}, // 1.5
        {20, 1, 2}, // 2.5
        {28, 1, 4}, // 3.5
        {1, 1, 0},
        {0, 100, 0},
        {-8, 100, 0},
        {65535, 65535, 30000}, // larger than 32 bits
        {2147483647, 2147483647, 30000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(steganoKapazitaet(c.breite, c.hoehe), c.bytes) << c.breite << " x " << c.hoehe;
    }
}

} // namespace
