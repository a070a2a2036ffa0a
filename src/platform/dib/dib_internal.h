// Helpers shared by the DIB operations: views on locked DIBs, row readers,
// result DIBs and the split of big pictures over several threads.
#pragma once

#include "platform/dib/dib.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace bildax::dib::detail {

// A validated DIB in locked memory. Row y counts from the bottom row up, as
// rows lie in the block.
struct View {
    DibLayout layout;
    std::uint8_t* base = nullptr;

    int width() const { return layout.width; }
    int height() const { return layout.height; }
    int bits() const { return layout.bitCount; }
    std::uint8_t* row(int y) const {
        return base + layout.bitsOffset + layout.stride * static_cast<std::size_t>(y);
    }
    const BITMAPINFOHEADER& header() const {
        return *reinterpret_cast<const BITMAPINFOHEADER*>(base);
    }
    const RGBQUAD* colours() const {
        return reinterpret_cast<const RGBQUAD*>(base + layout.paletteOffset);
    }
};

std::optional<View> makeView(std::uint8_t* data, std::size_t size);

// A locked handle holding a valid DIB; false when the handle or DIB is not.
class LockedDib {
public:
    explicit LockedDib(Handle h);
    explicit operator bool() const { return view_.has_value(); }
    const View& view() const { return *view_; }

private:
    mem::Lock lock_;
    std::optional<View> view_;
};

// The full 256-entry colour table of a palettised DIB as BGR triples; entries
// beyond the DIB's table are black, so any index a row holds can be looked up.
struct Palette {
    std::array<std::uint8_t, 256 * 3> bgr{};
};
Palette fullPalette(const View& v);

// Pixel index of column x in a row of 1, 4 or 8 bits.
inline unsigned pixelIndex(const std::uint8_t* row, int x, int bits) {
    switch (bits) {
    case 1:
        return (row[x >> 3] >> (7 - (x & 7))) & 1u;
    case 4:
        return (x & 1) != 0 ? row[x >> 1] & 0x0Fu : row[x >> 1] >> 4;
    default:
        return row[x];
    }
}

// Stores index into column x of a row of 1, 4 or 8 bits.
inline void setPixelIndex(std::uint8_t* row, int x, int bits, unsigned index) {
    switch (bits) {
    case 1: {
        const auto bit = static_cast<std::uint8_t>(0x80u >> (x & 7));
        row[x >> 3] =
            static_cast<std::uint8_t>(index != 0 ? row[x >> 3] | bit : row[x >> 3] & ~bit);
        break;
    }
    case 4:
        if ((x & 1) != 0) {
            row[x >> 1] = static_cast<std::uint8_t>((row[x >> 1] & 0xF0u) | (index & 0x0Fu));
        } else {
            row[x >> 1] = static_cast<std::uint8_t>((row[x >> 1] & 0x0Fu) | ((index & 0x0Fu) << 4));
        }
        break;
    default:
        row[x] = static_cast<std::uint8_t>(index);
    }
}

// Writes `count` pixels of row y, starting at column x0, as BGR triples.
void readRowBgr(const View& v, const Palette& palette, int y, int x0, int count, std::uint8_t* out);

// New blank DIB for a result, with `table` as its colour table (palettised
// DIBs without one get a grey ramp of 2^bits entries) and the resolution of
// `like` when given. 0 for sizes or depths the library does not hold.
Handle newDib(int width, int height, int bits, std::span<const RGBQUAD> table = {},
              const View* like = nullptr);

// Runs part(begin, end) over [0, count) cut into contiguous ranges, on several
// threads when count * costPerItem is large enough (the calling thread takes
// part too). Callers make each item's result independent of the cut, so the
// outcome is the same on one thread or many. False when a part threw.
bool forRanges(int count, std::size_t costPerItem, const std::function<void(int, int)>& part);

// How many threads forRanges would use for this much work.
int threadsFor(int count, std::size_t costPerItem);

// Most threads one operation may use (0: as many as the machine has) and the
// least work worth a thread (0: the default). Lets tests compare the work of
// one thread with that of several on small pictures.
void setThreading(int maxThreads, std::size_t workPerThread);

// Runs f and turns a failed allocation (or any other exception) into 0, so
// that no exception leaves the library.
template <typename F> Handle guarded(F&& f) noexcept {
    try {
        return f();
    } catch (...) {
        return 0;
    }
}

// Channel helpers for colours 0x00BBGGRR.
inline std::uint32_t packColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return std::uint32_t{r} | (std::uint32_t{g} << 8) | (std::uint32_t{b} << 16);
}

} // namespace bildax::dib::detail
