// Outside pixels (packed DIBs of other programs, Qt images) into the
// library's form: bottom-up rows of 1, 4, 8 or 24 bits.
#include "platform/dib/channel_masks.h"
#include "platform/dib/dib_internal.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace bildax::dib {
namespace {

// Turns a packed DIB or a described block of rows into a new DIB. DibFromPacked checks the header,
// works out where masks, colour table and pixels lie, and describes them as PixelRows without
// copying; DibFromRows then allocates the result and converts row by row. Both return 0 on refused
// input. readLe starts at the highest byte, so the bytes 34 12 give 0x1234.
std::uint32_t readLe(const std::uint8_t* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | p[i];
    }
    return v;
}

} // namespace

Handle DibFromRows(const PixelRows& in) {
    return detail::guarded([&]() -> Handle {
        const int bits = in.bitCount;
        if (in.width <= 0 || in.height <= 0 || in.width > kMaxSide || in.height > kMaxSide ||
            in.bottomRow == nullptr) {
            return 0;
        }
        if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
            return 0;
        }
        // Bytes that hold pixels, without padding: 10 pixels of 1 bit give (10 + 7) / 8 = 2.
        const std::size_t used =
            (static_cast<std::size_t>(in.width) * static_cast<std::size_t>(bits) + 7) / 8;
        const std::size_t distance = in.stride < 0 ? static_cast<std::size_t>(-in.stride)
                                                   : static_cast<std::size_t>(in.stride);
        // Rows may not overlap. A single row is never stepped from, so its stride is not checked.
        if (in.height > 1 && distance < used) {
            return 0;
        }
        std::span<const RGBQUAD> table;
        if (bits <= 8) {
            if (in.colourCount > (1u << bits) || (in.colourCount > 0 && in.colours == nullptr)) {
                return 0;
            }
            // With no colours given the span is empty, and newDib fills in a grey ramp.
            table = std::span<const RGBQUAD>(in.colours, in.colourCount);
        }
        const int outBits = bits <= 8 ? bits : 24;
        const Handle result = detail::newDib(in.width, in.height, outBits, table);
        detail::LockedDib out(result);
        if (!out) {
            mem::GlobalFree(result);
            return 0;
        }
        // Here the bytes already lie as blue, green, red, so three of every four can be copied
        // without going through the masks.
        const bool standard32 =
            bits == 32 &&
            ((in.redMask == 0 && in.greenMask == 0 && in.blueMask == 0) ||
             (in.redMask == 0xFF0000 && in.greenMask == 0xFF00 && in.blueMask == 0xFF));
        const bool defaults = in.redMask == 0 && in.greenMask == 0 && in.blueMask == 0;
        const ChannelMasks masks =
            defaults ? ChannelMasks::standard(bits)
                     : ChannelMasks{ChannelMask(in.redMask), ChannelMask(in.greenMask),
                                    ChannelMask(in.blueMask)};
        const int w = in.width;
        const bool ok = detail::forRanges(in.height, used, [&](int begin, int end) {
            for (int y = begin; y < end; ++y) {
                // A negative stride walks down in memory from the bottom row, which is how
                // top-down pictures come out bottom-up.
                const std::uint8_t* src = in.bottomRow + in.stride * y;
                std::uint8_t* dst = out.view().row(y);
                if (bits <= 8 || bits == 24) {
                    std::memcpy(dst, src, used);
                    if (bits < 8 && (w * bits) % 8 != 0) { // clear the bits past the last pixel
                        const int keep = (w * bits) % 8;
                        // For 10 pixels of 1 bit, keep is 2 and 0xFF00 >> 2 ends in the byte 0xC0,
                        // so only the two leftmost bits survive.
                        dst[used - 1] =
                            static_cast<std::uint8_t>(dst[used - 1] & (0xFF00u >> keep));
                    }
                } else if (standard32) {
                    for (int x = 0; x < w; ++x) {
                        std::memcpy(dst + 3 * x, src + 4 * x, 3);
                    }
                } else {
                    maskedRowToBgr(src, w, bits, masks, dst);
                }
            }
        });
        // A part that threw leaves rows unwritten, so the incomplete result is freed.
        if (!ok) {
            mem::GlobalFree(result);
            return 0;
        }
        return result;
    });
}

Handle DibFromPacked(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint32_t kRgb = 0;
    constexpr std::uint32_t kBitfields = 3;
    if (data == nullptr || size < sizeof(BITMAPINFOHEADER)) {
        return 0;
    }
    BITMAPINFOHEADER h;
    // Copied out because data need not be aligned for the header struct.
    std::memcpy(&h, data, sizeof h);
    // BITMAPINFOHEADER and its V2, V3, V4 and V5 versions.
    if (h.biSize != 40 && h.biSize != 52 && h.biSize != 56 && h.biSize != 108 && h.biSize != 124) {
        return 0;
    }
    // Bounding the height here also keeps the negation below from overflowing.
    if (size < h.biSize || h.biWidth <= 0 || h.biWidth > kMaxSide || h.biHeight == 0 ||
        h.biHeight < -kMaxSide || h.biHeight > kMaxSide) {
        return 0;
    }
    const int bits = h.biBitCount;
    const bool masked = bits == 16 || bits == 32;
    if (h.biCompression != kRgb && !(h.biCompression == kBitfields && masked)) {
        return 0;
    }
    if (bits != 1 && bits != 4 && bits != 8 && !masked && bits != 24) {
        return 0;
    }
    std::size_t offset = h.biSize;
    PixelRows rows;
    rows.width = h.biWidth;
    rows.height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    rows.bitCount = bits;
    if (h.biCompression == kBitfields) {
        // The masks lie right after the 40 bytes of a plain header (and
        // before its colour table); longer headers hold them there.
        const std::size_t at = 40;
        // Only the plain header has its masks outside biSize, so the colour table starts 12 bytes
        // later, at 52.
        if (h.biSize == 40) {
            offset += 12;
        }
        if (size < at + 12) {
            return 0;
        }
        rows.redMask = readLe(data + at, 4);
        rows.greenMask = readLe(data + at + 4, 4);
        rows.blueMask = readLe(data + at + 8, 4);
        // DibFromRows takes three zero masks to mean the standard layout, so explicit zeros must
        // be refused here.
        if (rows.redMask == 0 && rows.greenMask == 0 && rows.blueMask == 0) {
            return 0;
        }
    }
    std::uint32_t colours = h.biClrUsed;
    if (bits <= 8) {
        // Zero means a full table, such as 16 entries for 4 bits.
        if (colours == 0) {
            colours = 1u << bits;
        }
        if (colours > (1u << bits)) {
            return 0;
        }
    } else if (colours > 256) { // an optional table for palette-less pictures
        return 0;
    }
    const std::size_t tableOffset = offset;
    // The table is stepped over at every depth, though only palettised pictures use it.
    offset += std::size_t{4} * colours;
    const std::size_t stride = rowStride(rows.width, bits);
    // Testing offset first keeps size - offset from wrapping around.
    if (offset > size || stride * static_cast<std::size_t>(rows.height) > size - offset) {
        return 0;
    }
    if (bits <= 8) {
        rows.colours = reinterpret_cast<const RGBQUAD*>(data + tableOffset);
        rows.colourCount = colours;
    }
    const auto signedStride = static_cast<std::ptrdiff_t>(stride);
    if (h.biHeight > 0) {
        rows.bottomRow = data + offset;
        rows.stride = signedStride;
    } else {
        // The top row comes first in memory, so the bottom row is the last: with 3 rows of 8 bytes
        // it starts at offset + 16 and the stride is -8.
        rows.bottomRow = data + offset + stride * static_cast<std::size_t>(rows.height - 1);
        rows.stride = -signedStride;
    }
    return DibFromRows(rows);
}

} // namespace bildax::dib
