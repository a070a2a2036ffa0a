// The colour stage on its own: the same rows whether its helper makes the
// target at once or only after many strips (which then wait in more strips,
// not in the decoder), and a target that cannot be made stops it cleanly.
#include "platform/pictfilter/codec.h"
#include "platform/pictfilter/jpeg_colour_stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace bildax::pictfilter;
using namespace bildax::pictfilter::detail;

namespace {

// 4:2:0 samples of 101 x 1203 pixels (76 iMCU rows, 19 strips) in
// libjpeg's padded rows.
SampleLayout layout420() {
    SampleLayout l;
    l.width = 101;
    l.height = 1203;
    l.across = 2;
    l.down = 2;
    l.chromaWidth = 51;
    l.chromaHeight = 602;
    l.lumaStride = 104;
    l.chromaStride = 56;
    return l;
}

struct Converted {
    std::vector<std::uint8_t> pixels;
    int result = -1;
    bool decoderWaited = false; // for the target, before the rows it was to fill first
};

// Feeds every iMCU row of made-up samples; the target is made once
// prepareAfterRows of them are filled, with the result prepareResult.
Converted convert(int prepareAfterRows, int prepareResult) {
    const SampleLayout l = layout420();
    Converted out;
    out.pixels.assign(3 * static_cast<std::size_t>(l.width) * l.height, 0);
    std::atomic<int> filled{0};
    ColourStage stage(
        l,
        [&] {
            // A decoder that waits for the target never fills the rows:
            // after a while the target is made all the same.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            while (filled.load() < prepareAfterRows &&
                   std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            out.decoderWaited = filled.load() < prepareAfterRows;
            return prepareResult;
        },
        [&](int y) { return &out.pixels[3 * static_cast<std::size_t>(l.width) * y]; });
    const int mcuRows = (l.height + 15) / 16;
    for (int m = 0; m < mcuRows; ++m) {
        std::uint8_t*** planes = stage.nextMcuRow();
        for (int r = 0; r < 16; ++r) {
            for (int x = 0; x < l.width; ++x) {
                planes[0][r][x] = static_cast<std::uint8_t>((m * 16 + r) * 3 + x * 5);
            }
        }
        for (int k = 1; k < 3; ++k) {
            for (int r = 0; r < 8; ++r) {
                for (int x = 0; x < l.chromaWidth; ++x) {
                    planes[k][r][x] = static_cast<std::uint8_t>((m * 8 + r) * (k + 6) + x * 11 * k);
                }
            }
        }
        stage.mcuRowFilled();
        ++filled;
    }
    out.result = stage.finish();
    return out;
}

TEST(JpegColourStage, RowsDoNotDependOnWhenTheTargetIsReady) {
    if (std::thread::hardware_concurrency() <= 1) {
        GTEST_SKIP() << "one processor: the stage has no helper, the target is made at once";
    }
    const Converted atOnce = convert(0, kOk);
    ASSERT_EQ(atOnce.result, kOk);
    // Ten strips' worth of rows before the target: more than the strips
    // there are at first.
    const Converted late = convert(10 * 4, kOk);
    ASSERT_EQ(late.result, kOk);
    EXPECT_FALSE(late.decoderWaited);
    EXPECT_TRUE(late.pixels == atOnce.pixels);
    // The last row was written too.
    const auto lastRow = atOnce.pixels.end() - 3 * 101;
    EXPECT_LT(std::count(lastRow, atOnce.pixels.end(), 0), 3 * 101);
}

TEST(JpegColourStage, ATargetThatCannotBeMadeStopsTheStage) {
    const Converted failed = convert(3, kTooLarge);
    EXPECT_EQ(failed.result, kTooLarge);
    EXPECT_EQ(std::count(failed.pixels.begin(), failed.pixels.end(), 0),
              static_cast<std::ptrdiff_t>(failed.pixels.size()));
}

} // namespace
