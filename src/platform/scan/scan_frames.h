// A scanned picture gathered from the frames a SANE device sends, into a
// DIB of the library's form: colour (one interleaved frame, or one frame per
// colour in any order) becomes 24 bits, grey and line art 8-bit grey.
// Window-free; the bytes come from outside and are checked as they arrive.
#pragma once

#include "platform/globalmem/global_memory.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bildax::scan {

// The frame formats SANE defines (the numbers of SANE_Frame).
enum class FrameFormat : int { Gray = 0, Rgb = 1, Red = 2, Green = 3, Blue = 4 };

// What sane_get_parameters says about the coming frame.
struct FrameParameters {
    int format = 0;        // a SANE_Frame number; others are refused
    bool lastFrame = true; // the picture is complete after this frame
    int bytesPerLine = 0;  // may exceed what the pixels need (padding)
    int pixelsPerLine = 0;
    int lines = -1; // -1: not known until the frame ends (hand scanners)
    int depth = 8;  // bits per sample: 1, 8 or 16 (16-bit samples in host order)
};

// Largest number of bytes one line may announce.
inline constexpr int kMaxBytesPerLine = 1 << 20;

class FrameAssembler {
public:
    FrameAssembler() = default;
    FrameAssembler(const FrameAssembler&) = delete;
    FrameAssembler& operator=(const FrameAssembler&) = delete;

    // Starts the next frame. False (and nothing more is taken) for a format,
    // depth or size the picture cannot have: unknown formats, depths other
    // than 1, 8 and 16, lines shorter than their pixels need, a width or
    // height beyond the DIB library's limits, a frame after a complete
    // picture, a colour that came already, or a frame that differs from the
    // frames before it in format family, width or depth.
    bool beginFrame(const FrameParameters& parameters);
    // Bytes of the current frame as they arrive, in any pieces. Bytes beyond
    // the announced lines are dropped. False when no frame is open or the
    // picture would grow beyond the largest DIB.
    bool add(const std::uint8_t* data, std::size_t size);
    // Ends the current frame; a last line that is incomplete is dropped.
    void endFrame();

    // True once the frame marked as the last one has ended.
    bool complete() const { return complete_; }
    // Share of the picture received so far, 0 to 100; -1 while a frame of
    // unknown length is coming.
    int percent() const;

    // The picture as a new DIB owned by the caller, after the last frame:
    // as many rows as the longest frame gave (at most the announced lines),
    // colours that no frame gave stay 0. 0 when nothing was received, the
    // picture is not complete or the DIB cannot be had. Resets the assembler.
    mem::Handle finish();

private:
    void takeLine(const std::uint8_t* line);
    bool copyRows(mem::Handle target) const;
    void reset();
    bool isColour() const;

    FrameParameters current_{};
    bool open_ = false;
    bool complete_ = false;
    bool colourFamily_ = false;
    int width_ = 0;
    int depth_ = 0;
    int expectedFrames_ = 1;
    int framesDone_ = 0;
    unsigned channelsSeen_ = 0; // bit per FrameFormat
    std::size_t lineBytesNeeded_ = 0;
    std::vector<std::uint8_t> partial_; // bytes of a line not yet complete
    std::size_t lineInFrame_ = 0;       // lines of the current frame so far
    std::size_t rows_ = 0;              // rows held in pixels_
    std::vector<std::uint8_t> pixels_;  // top-down rows, 3 (BGR) or 1 byte per pixel
};

} // namespace bildax::scan
