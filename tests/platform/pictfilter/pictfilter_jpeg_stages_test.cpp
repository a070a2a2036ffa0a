// Colour JPEGs decoded in two stages (libjpeg's raw samples, then our
// upsampling and colour conversion on a helper thread) give exactly the
// pixels of libjpeg decoding them in one go, for every sampling, size and
// strip border, and so do JPEG files read on as they decode; damaged files
// still fail cleanly.
#include "platform/pictfilter/codec.h"
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <jpeglib.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace bildax;
using namespace bildax::pictfilter;

namespace {

// Detail in every row and column, so a sample taken from a wrong row or
// column shows.
std::vector<std::uint8_t> rgbPicture(int w, int h) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            p[0] = static_cast<std::uint8_t>((x * 5 + y * 3) ^ (x * y >> 4));
            p[1] = static_cast<std::uint8_t>(128 + 100 * ((x / 3 + y / 5) % 2) - y % 60);
            p[2] = static_cast<std::uint8_t>((x * x + 7 * y) >> 3);
        }
    }
    return rgb;
}

// A baseline JPEG with luma sampled `across` x `down` times the chroma.
std::vector<std::uint8_t> encode(int w, int h, int across, int down) {
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 85, TRUE);
    c.comp_info[0].h_samp_factor = across;
    c.comp_info[0].v_samp_factor = down;
    jpeg_start_compress(&c, TRUE);
    std::vector<std::uint8_t> rgb = rgbPicture(w, h);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = &rgb[static_cast<std::size_t>(c.next_scanline) * w * 3];
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

// libjpeg's own decoding in one go: blue-green-red rows from the top.
std::vector<std::uint8_t> reference(const std::vector<std::uint8_t>& bytes) {
    jpeg_decompress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_decompress(&c);
    jpeg_mem_src(&c, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&c, TRUE);
    c.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&c);
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(c.output_width);
    std::vector<std::uint8_t> out(rowBytes * c.output_height);
    while (c.output_scanline < c.output_height) {
        JSAMPROW row = &out[rowBytes * c.output_scanline];
        jpeg_read_scanlines(&c, &row, 1);
    }
    jpeg_finish_decompress(&c);
    jpeg_destroy_decompress(&c);
    return out;
}

// The DIB's rows from the top, without their padding.
std::vector<std::uint8_t> topDown(mem::Handle dib) {
    const mem::Lock lock(dib);
    const auto layout = dib::parseDib(lock.data(), lock.size());
    EXPECT_TRUE(layout && layout->bitCount == 24);
    if (!layout || layout->bitCount != 24) {
        return {};
    }
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(layout->width);
    std::vector<std::uint8_t> out;
    for (int y = layout->height - 1; y >= 0; --y) {
        const std::uint8_t* row =
            lock.data() + layout->bitsOffset + layout->stride * static_cast<std::size_t>(y);
        out.insert(out.end(), row, row + rowBytes);
    }
    return out;
}

detail::DecodeOptions trueColour(std::uint64_t twoStagesFrom) {
    detail::DecodeOptions o;
    o.jpegTrueColour = true;
    o.jpegTwoStagesFrom = twoStagesFrom;
    return o;
}

TEST(PictFilterJpegStages, GiveLibjpegsOwnPixels) {
    struct Case {
        int across, down, w, h;
    };
    const Case cases[] = {
        // 4:2:0: odd sizes, one iMCU row, chroma three samples wide, a strip
        // count that does not divide, large enough for the default.
        {2, 2, 300, 257},
        {2, 2, 16, 16},
        {2, 2, 5, 5},
        {2, 2, 1000, 17},
        {2, 2, 301, 1000},
        {2, 2, 641, 479},
        // 4:2:2 and 4:4:4.
        {2, 1, 333, 77},
        {2, 1, 7, 300},
        {1, 1, 50, 31},
        {1, 1, 640, 480},
        // Decoded in one go: 4:4:0, and chroma too narrow for the filter.
        {1, 2, 64, 64},
        {2, 2, 3, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.across) + "x" + std::to_string(c.down) + " " +
                     std::to_string(c.w) + "x" + std::to_string(c.h));
        const std::vector<std::uint8_t> bytes = encode(c.w, c.h, c.across, c.down);
        const std::vector<std::uint8_t> expected = reference(bytes);
        for (const std::uint64_t from : {std::uint64_t{0}, detail::kJpegTwoStagesFrom}) {
            const detail::Decoded decoded =
                detail::decodeJpeg(bytes.data(), bytes.size(), trueColour(from));
            ASSERT_EQ(decoded.result, kOk) << from;
            EXPECT_TRUE(topDown(decoded.dib) == expected) << from;
            mem::GlobalFree(decoded.dib);
        }
    }
}

TEST(PictFilterJpegStages, DamagedFilesFailWithoutAHandle) {
    const std::vector<std::uint8_t> whole = encode(400, 700, 2, 2);
    const std::size_t live = mem::GlobalLiveCount();
    // Cut in the first strip, in the middle and in the last strip.
    for (const std::size_t percent : {10, 50, 95}) {
        const std::vector<std::uint8_t> cut(whole.begin(),
                                            whole.begin() + whole.size() * percent / 100);
        const detail::Decoded decoded = detail::decodeJpeg(cut.data(), cut.size(), trueColour(0));
        EXPECT_EQ(decoded.result, kBadData) << percent;
        EXPECT_EQ(decoded.dib, 0u) << percent;
    }
    EXPECT_EQ(mem::GlobalLiveCount(), live);
}

// A file larger than its first piece is read on as it decodes, and gives the
// pixels of its bytes decoded from memory; a file cut short fails.
TEST(PictFilterJpegFile, ReadsOnAsItDecodes) {
    pictfilter::test::TempDir dir;
    const std::vector<std::uint8_t> bytes = encode(700, 900, 2, 2);
    ASSERT_GT(bytes.size(), std::size_t{4} << 16);
    const std::string whole = dir.file("ganz.jpg");
    pictfilter::test::writeBytes(whole, bytes);
    const detail::Decoded fromMemory =
        detail::decodeJpeg(bytes.data(), bytes.size(), trueColour(detail::kJpegTwoStagesFrom));
    ASSERT_EQ(fromMemory.result, kOk);
    const pictfilter::test::Imported imported = pictfilter::test::importFile(whole);
    ASSERT_EQ(imported.result, kOk);
    EXPECT_TRUE(topDown(imported.dib.get()) == topDown(fromMemory.dib));
    mem::GlobalFree(fromMemory.dib);

    const std::string cut = dir.file("kurz.jpg");
    pictfilter::test::writeBytes(cut, std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1000));
    const pictfilter::test::Imported failed = pictfilter::test::importFile(cut);
    EXPECT_EQ(failed.result, kBadData);
    EXPECT_FALSE(failed.dib);

    // A file that cannot be read on (here a folder's descriptor) is no
    // damaged picture.
    const int folder = ::open(dir.str().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    const detail::Decoded unread = detail::decodeJpegFile(
        bytes.data(), std::size_t{1} << 16, folder, bytes.size() - (std::size_t{1} << 16),
        trueColour(detail::kJpegTwoStagesFrom));
    ::close(folder);
    EXPECT_EQ(unread.result, pictfilter::kCannotRead);
    EXPECT_EQ(unread.dib, 0u);
}

} // namespace
