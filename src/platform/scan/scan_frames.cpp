/*
 * Gathers raw scan lines into one top-down pixel buffer and hands it out as a bottom-up DIB.
 * beginFrame checks the announced layout, add cuts the byte stream into lines, takeLine converts
 * each line to 8-bit samples, and endFrame decides whether the picture is complete. Separate
 * colour frames run over the same rows one after another, each filling its own byte of the pixels.
 * finish copies the rows out and clears the state for the next picture.
 */
#include "platform/scan/scan_frames.h"

#include "platform/dib/dib.h"

#include <algorithm>
#include <cstring>

namespace bildax::scan {

namespace {

bool isSeparateColour(int format) {
    return format == static_cast<int>(FrameFormat::Red) ||
           format == static_cast<int>(FrameFormat::Green) ||
           format == static_cast<int>(FrameFormat::Blue);
}

// Byte of a blue-green-red pixel that a colour frame fills.
int bgrOffset(int format) {
    switch (static_cast<FrameFormat>(format)) {
    case FrameFormat::Red:
        return 2;
    case FrameFormat::Green:
        return 1;
    default:
        return 0;
    }
}

// Rounds up to whole bytes: 10 one-bit pixels are 10 bits, (10 + 7) / 8 = 2 bytes. The product is
// formed in size_t so that it is not limited to the range of int.
std::size_t bytesNeeded(int pixels, int samplesPerPixel, int depth) {
    const std::size_t bits = static_cast<std::size_t>(pixels) *
                             static_cast<std::size_t>(samplesPerPixel) *
                             static_cast<std::size_t>(depth);
    return (bits + 7) / 8;
}

// Sample i of a line as 8 bits; a 1-bit sample gives 0 or 1.
std::uint8_t sample(const std::uint8_t* line, std::size_t i, int depth) {
    switch (depth) {
    case 1:
        // The leftmost sample sits in the highest bit: i = 10 reads byte 1, shifted right by 5.
        return static_cast<std::uint8_t>((line[i / 8] >> (7 - i % 8)) & 1u);
    case 16: {
        std::uint16_t value;
        // Copied because a line may start at an odd address. Only the high byte is kept, so 0xABCD
        // becomes 0xAB.
        std::memcpy(&value, line + 2 * i, sizeof value);
        return static_cast<std::uint8_t>(value >> 8);
    }
    default:
        return line[i];
    }
}

} // namespace

bool FrameAssembler::isColour() const { return colourFamily_; }

// Apart from ending a frame still open, a refused call changes nothing: the checks come before the
// assignments.
bool FrameAssembler::beginFrame(const FrameParameters& p) {
    if (open_) {
        endFrame();
    }
    // The range check on the format also keeps the shift that forms the channel bit valid.
    if (complete_ || p.format < 0 || p.format > static_cast<int>(FrameFormat::Blue)) {
        return false;
    }
    if (p.depth != 1 && p.depth != 8 && p.depth != 16) {
        return false;
    }
    if (p.pixelsPerLine < 1 || p.pixelsPerLine > dib::kMaxSide || p.lines < -1 ||
        p.lines > dib::kMaxSide) {
        return false;
    }
    const bool interleaved = p.format == static_cast<int>(FrameFormat::Rgb);
    const std::size_t needed = bytesNeeded(p.pixelsPerLine, interleaved ? 3 : 1, p.depth);
    if (p.bytesPerLine < 1 || p.bytesPerLine > kMaxBytesPerLine ||
        static_cast<std::size_t>(p.bytesPerLine) < needed) {
        return false;
    }
    const unsigned channel = 1u << p.format;
    // The first frame fixes the width and colour family. Later frames are accepted only as further
    // separate colours of the same width, each colour once.
    if (framesDone_ == 0) {
        colourFamily_ = p.format != static_cast<int>(FrameFormat::Gray);
        width_ = p.pixelsPerLine;
        expectedFrames_ = isSeparateColour(p.format) ? 3 : 1;
    } else if (!isSeparateColour(p.format) || !isSeparateColour(current_.format) ||
               p.pixelsPerLine != width_ || (channelsSeen_ & channel) != 0) {
        return false;
    }
    channelsSeen_ |= channel;
    current_ = p;
    depth_ = p.depth;
    // The full announced length, padding included, so that add() steps over the padding to the
    // start of the next line.
    lineBytesNeeded_ = static_cast<std::size_t>(p.bytesPerLine);
    partial_.clear();
    // Only the line counter restarts. rows_ and pixels_ stay, so the next colour is written into
    // the rows already there.
    lineInFrame_ = 0;
    open_ = true;
    return true;
}

// With 100-byte lines, a piece of 250 bytes gives two lines directly and leaves 50 bytes in
// partial_; the next piece first supplies the missing 50.
bool FrameAssembler::add(const std::uint8_t* data, std::size_t size) {
    if (!open_) {
        return false;
    }
    while (size > 0) {
        if (current_.lines >= 0 && lineInFrame_ >= static_cast<std::size_t>(current_.lines)) {
            return true; // beyond the announced lines
        }
        if (partial_.empty() && size >= lineBytesNeeded_) {
            // Whole lines straight from the piece.
            takeLine(data);
            data += lineBytesNeeded_;
            size -= lineBytesNeeded_;
        } else {
            const std::size_t take = std::min(size, lineBytesNeeded_ - partial_.size());
            partial_.insert(partial_.end(), data, data + take);
            data += take;
            size -= take;
            if (partial_.size() == lineBytesNeeded_) {
                takeLine(partial_.data());
                partial_.clear();
            }
        }
        if (!open_) {
            return false; // the picture outgrew the largest DIB
        }
    }
    return true;
}

void FrameAssembler::takeLine(const std::uint8_t* line) {
    const std::size_t pixelBytes = isColour() ? 3 : 1;
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * pixelBytes;
    const std::size_t row = lineInFrame_;
    if (row >= rows_) {
        // Sized as the finished DIB with its own row stride and room for 256 palette entries, so
        // an oversized picture is stopped here and not after all its lines have arrived.
        const std::size_t dibBytes = sizeof(dib::BITMAPINFOHEADER) + 256 * 4 +
                                     dib::rowStride(width_, isColour() ? 24 : 8) * (row + 1);
        if (row + 1 > static_cast<std::size_t>(dib::kMaxSide) || dibBytes > mem::kMaxBlock) {
            reset(); // add() sees the frame closed and refuses the rest
            return;
        }
        // New rows start as zeros, the value kept by colours that no frame delivers.
        pixels_.resize(rowBytes * (row + 1), 0);
        rows_ = row + 1;
    }
    // Taken after the resize, which may move the buffer.
    std::uint8_t* out = pixels_.data() + row * rowBytes;
    const int depth = depth_;
    const auto width = static_cast<std::size_t>(width_);
    switch (static_cast<FrameFormat>(current_.format)) {
    case FrameFormat::Gray:
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint8_t v = sample(line, x, depth);
            // Line art: a set bit is black.
            out[x] = depth == 1 ? (v != 0 ? 0 : 255) : v;
        }
        break;
    case FrameFormat::Rgb:
        for (std::size_t x = 0; x < width; ++x) {
            for (std::size_t c = 0; c < 3; ++c) {
                const std::uint8_t v = sample(line, 3 * x + c, depth);
                // Turns red-green-blue into blue-green-red: c = 0 (red) lands at offset 2. Unlike
                // in line art, a set 1-bit sample means full intensity.
                out[3 * x + 2 - c] = depth == 1 ? (v != 0 ? 255 : 0) : v;
            }
        }
        break;
    // Only the separate colours get here, since beginFrame refuses other formats. The pixel's
    // other two bytes keep what earlier frames wrote.
    default: {
        const int offset = bgrOffset(current_.format);
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint8_t v = sample(line, x, depth);
            out[3 * x + static_cast<std::size_t>(offset)] = depth == 1 ? (v != 0 ? 255 : 0) : v;
        }
        break;
    }
    }
    ++lineInFrame_;
}

void FrameAssembler::endFrame() {
    if (!open_) {
        return;
    }
    open_ = false;
    partial_.clear();
    ++framesDone_;
    // The formats 2, 3 and 4 set the bits 4, 8 and 16, together 0b11100. Three colours, or one
    // grey or interleaved frame, complete the picture even without the last-frame mark.
    const bool allColours = (channelsSeen_ & 0b11100u) == 0b11100u;
    if (current_.lastFrame || !isSeparateColour(current_.format) || allColours) {
        complete_ = true;
    }
}

int FrameAssembler::percent() const {
    if (complete_) {
        return 100;
    }
    double frameShare = 0.0;
    if (open_) {
        if (current_.lines < 0) {
            return -1;
        }
        // A frame announced with 0 lines counts as fully received, which avoids dividing by zero.
        frameShare = current_.lines == 0
                         ? 1.0
                         : static_cast<double>(lineInFrame_) / static_cast<double>(current_.lines);
    }
    // With one of three colour frames done and the second half received, (1 + 0.5) / 3 gives 50.
    const double share = (framesDone_ + std::min(frameShare, 1.0)) / expectedFrames_;
    return std::clamp(static_cast<int>(share * 100.0), 0, 100);
}

void FrameAssembler::reset() {
    current_ = {};
    open_ = false;
    complete_ = false;
    colourFamily_ = false;
    width_ = 0;
    depth_ = 0;
    expectedFrames_ = 1;
    framesDone_ = 0;
    channelsSeen_ = 0;
    lineBytesNeeded_ = 0;
    partial_.clear();
    lineInFrame_ = 0;
    rows_ = 0;
    pixels_.clear();
    // clear() alone keeps the capacity; this asks for the memory of a large picture to be
    // released.
    pixels_.shrink_to_fit();
}

bool FrameAssembler::copyRows(mem::Handle target) const {
    mem::Lock lock(target);
    const auto layout = lock ? dib::parseDib(lock.data(), lock.size()) : std::nullopt;
    if (!layout) {
        return false;
    }
    // Only the pixel bytes are copied; the stride steps over any padding at the end of a DIB row.
    // With 3 rows, r = 0 goes to DIB row 2.
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * (isColour() ? 3 : 1);
    for (std::size_t r = 0; r < rows_; ++r) {
        // DIB rows run from the bottom up.
        std::uint8_t* row = lock.data() + layout->bitsOffset + (rows_ - 1 - r) * layout->stride;
        std::memcpy(row, pixels_.data() + r * rowBytes, rowBytes);
    }
    return true;
}

// The reset follows on success and failure alike, so calling this before the picture is complete
// discards what has arrived.
mem::Handle FrameAssembler::finish() {
    mem::Handle result = 0;
    if (complete_ && rows_ > 0) {
        result = dib::CREATEDIB(width_, static_cast<int>(rows_), isColour() ? 24 : 8);
        if (result != 0 && !copyRows(result)) {
            mem::GlobalFree(result);
            result = 0;
        }
    }
    reset();
    return result;
}

} // namespace bildax::scan
