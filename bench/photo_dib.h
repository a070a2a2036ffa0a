// The photo-like picture the picture filter and slide show benchmarks encode:
// gradients, a checker pattern and grain, as a 24-bit DIB (0 when it cannot
// be had).
#pragma once

#include "platform/dib/dib.h"
#include "platform/globalmem/global_memory.h"

#include <cstddef>
#include <cstdint>

namespace bildax::bench {

inline mem::Handle photoLikeDib(int width, int height) {
    const mem::Handle dib = dib::CREATEDIB(width, height, 24);
    const mem::Lock lock(dib);
    if (!lock) {
        return dib;
    }
    const std::size_t stride = dib::rowStride(width, 24);
    std::uint32_t noise = 12345;
    auto clamp = [](int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = lock.data() + 40 + stride * static_cast<std::size_t>(y);
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            const int grain = static_cast<int>(noise >> 28) - 8;
            row[3 * x] = clamp(x * 255 / width + grain);
            row[3 * x + 1] = clamp(y * 255 / height + grain);
            row[3 * x + 2] = clamp(((x / 40 + y / 40) % 2) * 120 + 60 + grain);
        }
    }
    return dib;
}

} // namespace bildax::bench
