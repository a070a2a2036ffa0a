// Arbitrary frames and bytes through the frame assembler, cut into pieces
// of every size: a picture that comes out has the first frame's width, 8 or
// 24 bits and no more rows than the bytes could fill.
//
// Input: frames one after another, each a 12-byte head (format, last-frame
// flag, depth selector, piece size, pixels per line, lines as a signed word,
// bytes per line, data length, all little-endian words after the four bytes)
// followed by its data.
#include "platform/dib/dib.h"
#include "platform/scan/scan_frames.h"

#include <cstdlib>
#include <cstring>

using namespace bildax;

namespace {
std::uint16_t word(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    scan::FrameAssembler frames;
    int firstWidth = 0;
    std::size_t bytes = 0;
    while (size >= 12) {
        const int depths[] = {1, 8, 16, 4};
        scan::FrameParameters p;
        p.format = data[0] % 7 - 1;
        p.lastFrame = (data[1] & 1) != 0;
        p.depth = depths[data[2] % 4];
        const std::size_t piece = 1 + data[3];
        p.pixelsPerLine = word(data + 4);
        p.lines = static_cast<std::int16_t>(word(data + 6));
        p.bytesPerLine = word(data + 8);
        std::size_t length = word(data + 10);
        data += 12;
        size -= 12;
        length = length < size ? length : size;
        if (frames.beginFrame(p) && firstWidth == 0) {
            firstWidth = p.pixelsPerLine;
        }
        for (std::size_t at = 0; at < length; at += piece) {
            const std::size_t n = piece < length - at ? piece : length - at;
            frames.add(data + at, n);
        }
        const int percent = frames.percent();
        if (percent < -1 || percent > 100) {
            std::abort();
        }
        frames.endFrame();
        bytes += length;
        data += length;
        size -= length;
    }
    const mem::Handle picture = frames.finish();
    if (picture != 0) {
        dib::BITMAPINFOHEADER h{};
        if (!dib::DIBINFO(picture, &h) || h.biWidth != firstWidth ||
            (h.biBitCount != 8 && h.biBitCount != 24) ||
            static_cast<std::size_t>(h.biHeight) > bytes) {
            std::abort();
        }
        mem::GlobalFree(picture);
    }
    if (mem::GlobalLiveCount() != 0) {
        std::abort();
    }
    return 0;
}
