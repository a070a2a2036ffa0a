// Small DIBs for tests: built from a colour function, read back pixel by
// pixel. Coordinates are DIB coordinates: x from the left, y = row from the
// bottom. Colours are 0x00BBGGRR.
#pragma once

#include "platform/dib/dib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace bildax::dib::fixtures {

// Frees its handle when it goes out of scope.
class Owned {
public:
    explicit Owned(Handle h = 0) : h_(h) {}
    ~Owned() { mem::GlobalFree(h_); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    Owned(Owned&& o) noexcept : h_(o.h_) { o.h_ = 0; }
    Owned& operator=(Owned&& o) noexcept {
        std::swap(h_, o.h_);
        return *this;
    }
    Handle get() const { return h_; }
    explicit operator bool() const { return h_ != 0; }

private:
    Handle h_;
};

inline std::uint32_t rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
           (static_cast<std::uint32_t>(b) << 16);
}
inline int red(std::uint32_t c) { return static_cast<int>(c & 0xFF); }
inline int green(std::uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
inline int blue(std::uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }

inline std::size_t bitsOffset(const std::uint8_t* block) {
    BITMAPINFOHEADER h;
    std::memcpy(&h, block, sizeof h);
    const std::uint32_t colours =
        h.biBitCount <= 8 && h.biClrUsed == 0 ? 1u << h.biBitCount : h.biClrUsed;
    return sizeof h + 4 * std::size_t{colours};
}

// Index or colour stored at (x, y): palettised DIBs give the index.
inline std::uint32_t rawPixel(Handle dib, int x, int y) {
    mem::Lock lock(dib);
    const auto layout = parseDib(lock.data(), lock.size());
    if (!layout) {
        ADD_FAILURE() << "not a DIB";
        return 0;
    }
    const std::uint8_t* row = lock.data() + layout->bitsOffset + layout->stride * std::size_t(y);
    switch (layout->bitCount) {
    case 1:
        return (row[x / 8] >> (7 - x % 8)) & 1u;
    case 4:
        return x % 2 != 0 ? row[x / 2] & 0x0Fu : row[x / 2] >> 4;
    case 8:
        return row[x];
    default:
        return rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    }
}

// The colour table of a DIB as colours.
inline std::vector<std::uint32_t> colourTable(Handle dib) {
    mem::Lock lock(dib);
    const auto layout = parseDib(lock.data(), lock.size());
    std::vector<std::uint32_t> table;
    if (layout) {
        for (std::uint32_t i = 0; i < layout->colours; ++i) {
            const std::uint8_t* q = lock.data() + layout->paletteOffset + 4 * i;
            table.push_back(rgb(q[2], q[1], q[0]));
        }
    }
    return table;
}

// Colour at (x, y), through the colour table for palettised DIBs.
inline std::uint32_t pixel(Handle dib, int x, int y) {
    BITMAPINFOHEADER h{};
    if (!DIBINFO(dib, &h)) {
        ADD_FAILURE() << "not a DIB";
        return 0;
    }
    const std::uint32_t raw = rawPixel(dib, x, y);
    if (h.biBitCount == 24) {
        return raw;
    }
    const auto table = colourTable(dib);
    return raw < table.size() ? table[raw] : 0;
}

inline BITMAPINFOHEADER info(Handle dib) {
    BITMAPINFOHEADER h{};
    EXPECT_TRUE(DIBINFO(dib, &h));
    return h;
}

// 24-bit DIB with colour(x, y) at every pixel.
inline Handle make24(int w, int h, const std::function<std::uint32_t(int, int)>& colour) {
    const Handle dib = CREATEDIB(w, h, 24);
    mem::Lock lock(dib);
    const auto layout = parseDib(lock.data(), lock.size());
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = lock.data() + layout->bitsOffset + layout->stride * std::size_t(y);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = colour(x, y);
            row[3 * x] = static_cast<std::uint8_t>(blue(c));
            row[3 * x + 1] = static_cast<std::uint8_t>(green(c));
            row[3 * x + 2] = static_cast<std::uint8_t>(red(c));
        }
    }
    return dib;
}

// Palettised DIB (1, 4 or 8 bits) with the given table and index(x, y).
inline Handle makeIndexed(int w, int h, int bits, const std::vector<std::uint32_t>& table,
                          const std::function<unsigned(int, int)>& index) {
    const Handle dib = CREATEDIB(w, h, bits);
    mem::Lock lock(dib);
    auto layout = parseDib(lock.data(), lock.size());
    for (std::size_t i = 0; i < table.size() && i < layout->colours; ++i) {
        std::uint8_t* q = lock.data() + layout->paletteOffset + 4 * i;
        q[0] = static_cast<std::uint8_t>(blue(table[i]));
        q[1] = static_cast<std::uint8_t>(green(table[i]));
        q[2] = static_cast<std::uint8_t>(red(table[i]));
    }
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = lock.data() + layout->bitsOffset + layout->stride * std::size_t(y);
        for (int x = 0; x < w; ++x) {
            const unsigned v = index(x, y);
            switch (bits) {
            case 1:
                row[x / 8] = static_cast<std::uint8_t>(row[x / 8] | (v & 1u) << (7 - x % 8));
                break;
            case 4:
                row[x / 2] = static_cast<std::uint8_t>(row[x / 2] | (v & 15u) << (x % 2 ? 0 : 4));
                break;
            default:
                row[x] = static_cast<std::uint8_t>(v);
            }
        }
    }
    return dib;
}

// A colourful test picture: every pixel differs from its neighbours.
inline std::uint32_t pattern(int x, int y) {
    return rgb((x * 37 + y * 11) & 0xFF, (x * 5 + y * 53) & 0xFF, (x * 19 ^ y * 29) & 0xFF);
}

// A test picture of any depth (1, 4, 8 or 24): 24 bits from pattern,
// palettised with a full colour table from pattern and indices that change
// from pixel to pixel, so that a pixel put in the wrong place shows.
inline Owned sample(int bits, int w, int h) {
    if (bits == 24) {
        return Owned(make24(w, h, pattern));
    }
    std::vector<std::uint32_t> table;
    for (int i = 0; i < (1 << bits); ++i) {
        table.push_back(pattern(i, 3 * i));
    }
    const unsigned mask = (1u << bits) - 1;
    return Owned(makeIndexed(w, h, bits, table, [mask](int x, int y) {
        return static_cast<unsigned>(7 * x + 3 * y + x * y) & mask;
    }));
}

} // namespace bildax::dib::fixtures
