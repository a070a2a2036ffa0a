// Frames as SANE devices send them, gathered into DIBs.
#include "platform/dib/dib_fixtures.h"
#include "platform/scan/scan_frames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace bildax::scan {
namespace {

using dib::fixtures::info;
using dib::fixtures::Owned;
using dib::fixtures::pixel;
using dib::fixtures::rgb;

using Bytes = std::vector<std::uint8_t>;

// The order of the arguments is not that of the fields: bpl comes last of the numbers here but
// third in the structure, ahead of ppl, lines and depth.
FrameParameters params(FrameFormat f, int ppl, int lines, int depth, int bpl, bool last = true) {
    return {static_cast<int>(f), last, bpl, ppl, lines, depth};
}

// Copies the samples in the byte order of the machine, which is how SANE delivers 16-bit data. On
// a little-endian machine 0x12FF becomes the bytes FF 12.
Bytes u16(std::initializer_list<std::uint16_t> samples) {
    Bytes out(samples.size() * 2);
    std::memcpy(out.data(), std::data(samples), out.size());
    return out;
}

// One frame, fed one byte at a time so that every line is split.
Owned single(const FrameParameters& p, const Bytes& data, bool bytewise = false) {
    FrameAssembler a;
    EXPECT_TRUE(a.beginFrame(p));
    if (bytewise) {
        for (std::uint8_t b : data) {
            EXPECT_TRUE(a.add(&b, 1));
        }
    } else {
        EXPECT_TRUE(a.add(data.data(), data.size()));
    }
    a.endFrame();
    EXPECT_TRUE(a.complete());
    return Owned(a.finish());
}

// DIB rows count from the bottom: top row y = height - 1.
std::uint32_t at(const Owned& d, int x, int rowFromTop) {
    // With height 3, row 0 from the top is y = 2.
    return pixel(d.get(), x, info(d.get()).biHeight - 1 - rowFromTop);
}

// Each case runs twice, in one piece and byte by byte. The second run makes the assembler carry
// unfinished lines, and with depth 16 even half samples, from one add to the next.
TEST(ScanFrames, EveryFormatAndDepthGivesItsPixels) {
    struct Case {
        const char* what;
        FrameParameters p;
        Bytes data;
        int bits;
        std::vector<std::uint32_t> topRow; // colours of the first line
    };
    // Bits are read from the high end. The line art bytes have bits 0, 2 and 9 set, which gives
    // three black pixels among ten, and the last six bits are padding. In the one-bit colour case
    // 100 is red, 011 is cyan and two bits are left over. Line art is expected as an 8-bit DIB,
    // not a 1-bit one.
    const std::vector<Case> cases = {
        {"grey 8",
         params(FrameFormat::Gray, 3, 2, 8, 3),
         {0, 128, 255, 1, 2, 3},
         8,
         {rgb(0, 0, 0), rgb(128, 128, 128), rgb(255, 255, 255)}},
        {"grey 16 keeps the high byte",
         params(FrameFormat::Gray, 2, 1, 16, 4),
         u16({0x12FF, 0xAB00}),
         8,
         {rgb(0x12, 0x12, 0x12), rgb(0xAB, 0xAB, 0xAB)}},
        {"line art: a set bit is black",
         params(FrameFormat::Gray, 10, 1, 1, 2),
         {0b10100000, 0b01000000},
         8,
         {0, 0xFFFFFF, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0}},
        {"colour 8",
         params(FrameFormat::Rgb, 2, 1, 8, 6),
         {10, 20, 30, 200, 100, 50},
         24,
         {rgb(10, 20, 30), rgb(200, 100, 50)}},
        {"colour 16",
         params(FrameFormat::Rgb, 1, 1, 16, 6),
         u16({0x0100, 0x8000, 0xFFFF}),
         24,
         {rgb(1, 0x80, 0xFF)}},
        {"colour 1: a set bit is full",
         params(FrameFormat::Rgb, 2, 1, 1, 1),
         {0b10001100},
         24,
         {rgb(255, 0, 0), rgb(0, 255, 255)}},
        {"padding after the pixels is skipped",
         params(FrameFormat::Gray, 2, 2, 8, 5),
         {7, 8, 99, 99, 99, 9, 10, 99, 99, 99},
         8,
         {rgb(7, 7, 7), rgb(8, 8, 8)}},
    };
    for (const Case& c : cases) {
        for (const bool bytewise : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (bytewise ? " (byte by byte)" : ""));
            const Owned d = single(c.p, c.data, bytewise);
            ASSERT_TRUE(d);
            const auto h = info(d.get());
            // The width must come from the pixel count and not from the line length: the padded
            // case has five bytes per line but two pixels.
            EXPECT_EQ(h.biWidth, c.p.pixelsPerLine);
            EXPECT_EQ(h.biHeight, c.p.lines);
            EXPECT_EQ(h.biBitCount, c.bits);
            for (std::size_t x = 0; x < c.topRow.size(); ++x) {
                EXPECT_EQ(at(d, static_cast<int>(x), 0), c.topRow[x]) << "x " << x;
            }
        }
    }
}

TEST(ScanFrames, RowsRunFromTheTopLineDown) {
    // Reads through pixel() and not at(), so that the bottom-up row order is tested without the
    // helper that turns it round.
    const Owned d = single(params(FrameFormat::Gray, 1, 3, 8, 1), {10, 20, 30});
    EXPECT_EQ(pixel(d.get(), 0, 2), rgb(10, 10, 10)); // top row of the DIB
    EXPECT_EQ(pixel(d.get(), 0, 0), rgb(30, 30, 30));
}

TEST(ScanFrames, ThreeColourFramesInAnyOrderMakeOnePicture) {
    FrameAssembler a;
    const FrameFormat order[] = {FrameFormat::Green, FrameFormat::Blue, FrameFormat::Red};
    const std::uint8_t value[] = {20, 30, 10};
    for (int i = 0; i < 3; ++i) {
        // Finished frames count as thirds, rounded down: 0, 33, then 66 before the last one
        // begins.
        EXPECT_EQ(a.percent(), i * 100 / 3);
        // Only the third frame carries the last flag, and complete() must stay false until that
        // frame has ended.
        ASSERT_TRUE(a.beginFrame(params(order[i], 2, 1, 8, 2, i == 2)));
        const std::uint8_t line[] = {value[i], static_cast<std::uint8_t>(value[i] + 1)};
        ASSERT_TRUE(a.add(line, 2));
        a.endFrame();
        EXPECT_EQ(a.complete(), i == 2);
    }
    EXPECT_EQ(a.percent(), 100);
    const Owned d(a.finish());
    ASSERT_TRUE(d);
    EXPECT_EQ(info(d.get()).biBitCount, 24);
    // Green was sent first with 20, blue next with 30 and red last with 10, so this colour comes
    // out only if each frame went to its own channel. The second pixel, one higher throughout,
    // shows that positions within the line hold too.
    EXPECT_EQ(pixel(d.get(), 0, 0), rgb(10, 20, 30));
    EXPECT_EQ(pixel(d.get(), 1, 0), rgb(11, 21, 31));
}

TEST(ScanFrames, UnknownLengthTakesTheLinesThatCame) {
    FrameAssembler a;
    ASSERT_TRUE(a.beginFrame(params(FrameFormat::Gray, 2, -1, 8, 2)));
    // Without an announced length there is no share to work out, and -1 stands for that.
    EXPECT_EQ(a.percent(), -1);
    const Bytes data = {1, 2, 3, 4, 5, 6, 7}; // three lines and a partial one
    ASSERT_TRUE(a.add(data.data(), data.size()));
    a.endFrame();
    const Owned d(a.finish());
    ASSERT_TRUE(d);
    EXPECT_EQ(info(d.get()).biHeight, 3);
    // Third line, second pixel: the sixth byte. The seventh begins a fourth line that is never
    // filled, so it adds nothing to the height.
    EXPECT_EQ(at(d, 1, 2), rgb(6, 6, 6));
}

TEST(ScanFrames, BytesBeyondTheAnnouncedLinesAreDroppedAndShortFramesKeepWhatCame) {
    // single expects add to return true, so surplus bytes are accepted and dropped rather than
    // treated as an error.
    const Owned longer = single(params(FrameFormat::Gray, 1, 2, 8, 1), {1, 2, 3, 4});
    EXPECT_EQ(info(longer.get()).biHeight, 2);
    FrameAssembler a;
    ASSERT_TRUE(a.beginFrame(params(FrameFormat::Gray, 1, 10, 8, 1)));
    const Bytes three = {1, 2, 3};
    ASSERT_TRUE(a.add(three.data(), three.size()));
    // Three of ten announced lines. finish then cuts the height to the lines received instead of
    // filling up the other seven.
    EXPECT_EQ(a.percent(), 30);
    a.endFrame();
    const Owned shorter(a.finish());
    EXPECT_EQ(info(shorter.get()).biHeight, 3);
}

TEST(ScanFrames, FramesThatCannotMakeAPictureAreRefused) {
    struct Case {
        const char* what;
        FrameParameters p;
    };
    // The first two cases are written as raw fields because params takes a FrameFormat. The short
    // lines miss by one byte: three colour pixels need 9 bytes and get 8, nine line art pixels
    // need 2 and get 1. Of the negative line counts -1 means unknown length, while -2 is refused.
    const std::vector<Case> refused = {
        {"unknown format", {5, true, 3, 3, 1, 8}},
        {"negative format", {-1, true, 3, 3, 1, 8}},
        {"depth 4", params(FrameFormat::Gray, 3, 1, 4, 3)},
        {"line shorter than its pixels", params(FrameFormat::Rgb, 3, 1, 8, 8)},
        {"line art line too short", params(FrameFormat::Gray, 9, 1, 1, 1)},
        {"no pixels", params(FrameFormat::Gray, 0, 1, 8, 1)},
        {"too wide", params(FrameFormat::Gray, 70000, 1, 8, 70000)},
        {"too high", params(FrameFormat::Gray, 1, 70000, 8, 1)},
        {"lines below -1", params(FrameFormat::Gray, 1, -2, 8, 1)},
        {"line too long", params(FrameFormat::Gray, 1, 1, 8, kMaxBytesPerLine + 1)},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        FrameAssembler a;
        EXPECT_FALSE(a.beginFrame(c.p));
        const std::uint8_t byte = 0;
        // A refused frame leaves none open, so data has nowhere to go and finish has no picture to
        // give.
        EXPECT_FALSE(a.add(&byte, 1));
        EXPECT_EQ(a.finish(), 0u);
    }
}

TEST(ScanFrames, FramesThatDoNotBelongTogetherAreRefused) {
    struct Case {
        const char* what;
        FrameParameters first;
        FrameParameters second;
    };
    const std::vector<Case> cases = {
        {"a colour twice", params(FrameFormat::Red, 2, 1, 8, 2, false),
         params(FrameFormat::Red, 2, 1, 8, 2)},
        {"another width", params(FrameFormat::Red, 2, 1, 8, 2, false),
         params(FrameFormat::Green, 3, 1, 8, 3)},
        {"grey after a colour", params(FrameFormat::Red, 2, 1, 8, 2, false),
         params(FrameFormat::Gray, 2, 1, 8, 2)},
        {"anything after a whole picture", params(FrameFormat::Rgb, 2, 1, 8, 6),
         params(FrameFormat::Blue, 2, 1, 8, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameAssembler a;
        ASSERT_TRUE(a.beginFrame(c.first));
        // The first frame is closed before the second begins, so the refusal comes from the
        // mismatch and not from a frame still open.
        a.endFrame();
        EXPECT_FALSE(a.beginFrame(c.second));
        // finish hands its result over to the caller, who has to free it.
        mem::GlobalFree(a.finish());
    }
}

TEST(ScanFrames, NothingReceivedOrIncompleteGivesNoPicture) {
    FrameAssembler empty;
    ASSERT_TRUE(empty.beginFrame(params(FrameFormat::Gray, 4, -1, 8, 4)));
    empty.endFrame();
    EXPECT_EQ(empty.finish(), 0u);

    FrameAssembler incomplete;
    // Red alone with the last flag off: green and blue are still to come.
    ASSERT_TRUE(incomplete.beginFrame(params(FrameFormat::Red, 1, 1, 8, 1, false)));
    const std::uint8_t byte = 9;
    ASSERT_TRUE(incomplete.add(&byte, 1));
    incomplete.endFrame();
    EXPECT_FALSE(incomplete.complete());
    EXPECT_EQ(incomplete.finish(), 0u);
    // Both assemblers are still in scope here, so a count of zero shows that they hold no handle
    // after finish, without help from their destructors.
    EXPECT_EQ(mem::GlobalLiveCount(), 0u);
}

TEST(ScanFrames, AFrameOfUnknownLengthBeyondTheLargestHeightIsRefusedMidway) {
    FrameAssembler a;
    ASSERT_TRUE(a.beginFrame(params(FrameFormat::Gray, 1, -1, 8, 1)));
    // One byte per line, so this is exactly the largest height and must still be accepted.
    const Bytes lines(dib::kMaxSide, 7);
    ASSERT_TRUE(a.add(lines.data(), lines.size()));
    const std::uint8_t more = 7;
    // With no announced length the surplus cannot simply be dropped, as it is when the line count
    // is known. The frame fails, and finish gives no shortened picture either.
    EXPECT_FALSE(a.add(&more, 1));
    a.endFrame();
    EXPECT_EQ(a.finish(), 0u);
}

} // namespace
} // namespace bildax::scan
