// Helpers inside the library whose fast paths must agree with the plain ones.
#include "platform/pictfilter/codec.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace bildax::pictfilter::detail;

namespace {

TEST(PictFilterHelpers, SwapRedBlueTurnsEveryTripleWhateverTheLength) {
    for (std::size_t count = 0; count <= 70; ++count) {
        std::vector<std::uint8_t> pixels(3 * count + 5);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = static_cast<std::uint8_t>(i * 7 + 1);
        }
        std::vector<std::uint8_t> expected = pixels;
        for (std::size_t i = 0; i < count; ++i) {
            std::swap(expected[3 * i], expected[3 * i + 2]);
        }
        swapRedBlue(pixels.data(), count);
        EXPECT_EQ(pixels, expected) << count << " pixels"; // the bytes after them untouched
    }
}

} // namespace
