// Pixels of 16 and 32 bits whose colours lie in bit masks (BMP bit fields,
// packed DIBs of other programs), turned into the library's 24-bit rows.
#pragma once

#include <bit>
#include <cstdint>

namespace bildax::dib {

// One colour channel of a 16- or 32-bit pixel, scaled to 0..255.
class ChannelMask {
public:
    explicit ChannelMask(std::uint32_t mask = 0) {
        if (mask != 0) {
            shift_ = std::countr_zero(mask);
            max_ = mask >> shift_;
        }
    }
    std::uint8_t operator()(std::uint32_t pixel) const {
        if (max_ == 0) {
            return 0; // the channel is absent
        }
        const std::uint64_t v = (pixel >> shift_) & max_;
        return static_cast<std::uint8_t>((v * 255 + max_ / 2) / max_);
    }

private:
    int shift_ = 0;
    std::uint32_t max_ = 0; // the mask shifted down
};

struct ChannelMasks {
    ChannelMask red, green, blue;

    // The masks of pictures that give none: 5-5-5 for 16 bits, 8-8-8 for 32.
    static ChannelMasks standard(int bits) {
        return bits == 16
                   ? ChannelMasks{ChannelMask(0x7C00), ChannelMask(0x03E0), ChannelMask(0x001F)}
                   : ChannelMasks{ChannelMask(0x00FF0000), ChannelMask(0x0000FF00),
                                  ChannelMask(0x000000FF)};
    }
};

// One row of `width` little-endian pixels of 16 or 32 bits into blue, green,
// red bytes.
inline void maskedRowToBgr(const std::uint8_t* src, int width, int bits, const ChannelMasks& masks,
                           std::uint8_t* bgr) {
    auto put = [&](int x, std::uint32_t p) {
        bgr[3 * x] = masks.blue(p);
        bgr[3 * x + 1] = masks.green(p);
        bgr[3 * x + 2] = masks.red(p);
    };
    if (bits == 16) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* q = src + 2 * x;
            put(x, static_cast<std::uint32_t>(q[0]) | static_cast<std::uint32_t>(q[1]) << 8);
        }
    } else {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* q = src + 4 * x;
            put(x, static_cast<std::uint32_t>(q[0]) | static_cast<std::uint32_t>(q[1]) << 8 |
                       static_cast<std::uint32_t>(q[2]) << 16 |
                       static_cast<std::uint32_t>(q[3]) << 24);
        }
    }
}

} // namespace bildax::dib
