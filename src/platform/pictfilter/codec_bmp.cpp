// BMP: Windows headers (40 to 124 bytes), OS/2 1.x (12 bytes) and OS/2 2.x
// (16 to 64 bytes) headers; 1, 4, 8, 16, 24 and 32 bits; RLE4, RLE8 and bit
// fields. Pictures of 16 and 32 bits become 24-bit DIBs.
#include "platform/dib/channel_masks.h"
#include "platform/pictfilter/byte_io.h"
#include "platform/pictfilter/codec.h"

#include <algorithm>
#include <cstring>

namespace bildax::pictfilter::detail {
namespace {

constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;

using dib::ChannelMask;
using dib::ChannelMasks;

// The red, green and blue masks in the order the file stores them.
ChannelMasks readMasks(ByteReader& in) {
    const ChannelMask red(in.u32le());
    const ChannelMask green(in.u32le());
    const ChannelMask blue(in.u32le());
    return {red, green, blue};
}

struct Header {
    std::int64_t width = 0;
    std::int64_t height = 0; // positive; topDown tells the row order
    bool topDown = false;
    int bits = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t colours = 0; // entries in the file's colour table
    int paletteEntryBytes = 4; // 3 for OS/2 1.x
    ChannelMasks masks;
};

// Decodes RLE8 or RLE4 data into the (blank) DIB.
int decodeRle(ByteReader& in, DibBuilder& out, bool four, Progress* progress) {
    const int w = out.width();
    const int h = out.height();
    int x = 0;
    int y = 0; // counted from the bottom, as stored
    auto put = [&](int value) {
        if (x < w) { // pixels beyond the row's end are dropped
            std::uint8_t* row = out.storedRow(y);
            if (four) {
                const int shift = x & 1 ? 0 : 4;
                row[x >> 1] = static_cast<std::uint8_t>((row[x >> 1] & ~(0x0F << shift)) |
                                                        (value & 0x0F) << shift);
            } else {
                row[x] = static_cast<std::uint8_t>(value);
            }
        }
        ++x;
    };
    while (true) {
        if (in.remaining() < 2) {
            // Data ends without an end-of-picture mark: only acceptable once
            // every row has been written.
            return y >= h ? kOk : kBadData;
        }
        const int count = in.u8();
        const int code = in.u8();
        if (count > 0) {
            if (y >= h) {
                return kBadData;
            }
            for (int i = 0; i < count; ++i) {
                put(four ? (i & 1 ? code & 0x0F : code >> 4) : code);
            }
            continue;
        }
        switch (code) {
        case 0: // end of row
            x = 0;
            ++y;
            if (progress != nullptr) {
                progress->fraction(static_cast<std::uint64_t>(std::min(y, h)),
                                   static_cast<std::uint64_t>(h));
            }
            break;
        case 1: // end of picture
            return kOk;
        case 2: { // move right and up
            const int dx = in.u8();
            const int dy = in.u8();
            if (!in.ok() || x + dx > w || y + dy >= h) {
                return kBadData;
            }
            x += dx;
            y += dy;
            break;
        }
        default: { // `code` literal pixels, padded to a 16-bit boundary
            if (y >= h) {
                return kBadData;
            }
            const std::size_t bytes =
                four ? (static_cast<std::size_t>(code) + 1) / 2 : static_cast<std::size_t>(code);
            if (in.remaining() < bytes) {
                return kBadData;
            }
            const std::uint8_t* p = in.current();
            for (int i = 0; i < code; ++i) {
                put(four ? (i & 1 ? p[i / 2] & 0x0F : p[i / 2] >> 4) : p[i]);
            }
            in.skip(bytes + (bytes & 1 ? 1 : 0));
            break;
        }
        }
    }
}

int readHeader(ByteReader& in, Header& h) {
    const std::size_t start = in.position();
    const std::uint32_t size = in.u32le();
    if (!in.ok()) {
        return kBadData;
    }
    if (size == 12) { // OS/2 1.x
        h.width = in.u16le();
        h.height = in.u16le();
        in.u16le(); // planes
        h.bits = in.u16le();
        h.paletteEntryBytes = 3;
    } else if (size >= 16 && size <= 124) {
        h.width = in.i32le();
        const std::int32_t height = in.i32le();
        h.topDown = height < 0;
        h.height = height < 0 ? -static_cast<std::int64_t>(height) : height;
        in.u16le(); // planes
        h.bits = in.u16le();
        if (size >= 20) {
            h.compression = in.u32le();
        }
        if (size >= 36) {
            in.seek(start + 32);
            h.colours = in.u32le();
        }
        if (size == 64 || (size > 16 && size < 40)) {
            // OS/2 2.x: compression 3 and 4 are Huffman and RLE24, not bit fields.
            if (h.compression == 3 || h.compression == 4) {
                return kBadData;
            }
        }
        if ((h.compression == kBitFields || h.compression == kAlphaBitFields) &&
            size >= 52) { // masks inside the header
            in.seek(start + 40);
            h.masks = readMasks(in);
        }
    } else {
        return kBadData;
    }
    if (!in.seek(start + size)) {
        return kBadData;
    }
    if ((h.compression == kBitFields || h.compression == kAlphaBitFields) && size == 40) {
        // masks follow the header (three, or four with alpha)
        h.masks = readMasks(in);
        if (h.compression == kAlphaBitFields) {
            in.u32le();
        }
    }
    if (!in.ok()) {
        return kBadData;
    }
    return kOk;
}

} // namespace

Decoded decodeBmp(const std::uint8_t* data, std::size_t size, const DecodeOptions& options) {
    ByteReader in(data, size);
    if (in.u8() != 'B' || in.u8() != 'M') {
        return Decoded::failure(kBadData);
    }
    in.u32le(); // file size, often wrong
    in.u32le(); // reserved
    const std::uint32_t bitsOffset = in.u32le();
    Header h;
    if (!in.ok() || readHeader(in, h) != kOk) {
        return Decoded::failure(kBadData);
    }

    const int bits = h.bits;
    const std::uint32_t c = h.compression;
    const bool valid = (c == kRgb && (bits == 1 || bits == 4 || bits == 8 || bits == 16 ||
                                      bits == 24 || bits == 32)) ||
                       (c == kRle8 && bits == 8) || (c == kRle4 && bits == 4) ||
                       ((c == kBitFields || c == kAlphaBitFields) && (bits == 16 || bits == 32));
    if (!valid || (h.topDown && (c == kRle4 || c == kRle8))) {
        return Decoded::failure(kBadData);
    }
    if (c == kRgb && (bits == 16 || bits == 32)) {
        h.masks = ChannelMasks::standard(bits);
    }

    // Colour table.
    const bool palettised = bits <= 8;
    std::uint32_t colours = h.colours;
    if (palettised) {
        const std::uint32_t full = 1u << bits;
        if (h.paletteEntryBytes == 3) {
            // OS/2 1.x gives no count; the table fills the space before the pixels.
            const std::size_t room = bitsOffset > 26 ? (bitsOffset - 26) / 3 : full;
            colours = static_cast<std::uint32_t>(std::min<std::size_t>(room, full));
        } else if (colours == 0) {
            colours = full;
        }
        if (colours > full) {
            return Decoded::failure(kBadData);
        }
    } else {
        colours = 0; // an optional table of true-colour pictures is skipped
    }
    const std::size_t paletteBytes = std::size_t{colours} * h.paletteEntryBytes;
    if (in.remaining() < paletteBytes) {
        return Decoded::failure(kBadData);
    }
    const std::uint8_t* palette = in.current();
    // The pixels start at bitsOffset; a zero offset (written by some tools)
    // means right after the colour table.
    const std::size_t pixelsStart = bitsOffset != 0 ? bitsOffset : in.position() + paletteBytes;
    if (pixelsStart < in.position() || pixelsStart > size) {
        return Decoded::failure(kBadData);
    }

    const int outBits = palettised ? bits : 24;
    if (const int check = checkDibSize(h.width, h.height, outBits, options.maxDibBytes);
        check != kOk) {
        return Decoded::failure(check);
    }
    const std::size_t fileStride = dib::rowStride(static_cast<int>(h.width), bits);
    if ((c == kRgb || c == kBitFields || c == kAlphaBitFields) &&
        (size - pixelsStart) / fileStride < static_cast<std::size_t>(h.height)) {
        // Uncompressed rows missing: refused before anything is allocated.
        return Decoded::failure(kBadData);
    }
    DibBuilder out;
    if (const int r = out.create(h.width, h.height, outBits, options.maxDibBytes); r != kOk) {
        return Decoded::failure(r);
    }
    for (std::uint32_t i = 0; i < colours; ++i) {
        const std::uint8_t* e = palette + std::size_t{i} * h.paletteEntryBytes;
        out.setColour(i, e[2], e[1], e[0]);
    }
    for (std::uint32_t i = colours; i < out.colours(); ++i) {
        out.setColour(i, 0, 0, 0);
    }

    Progress* progress = options.progress;
    in.seek(pixelsStart);
    if (c == kRle4 || c == kRle8) {
        if (decodeRle(in, out, c == kRle4, progress) != kOk) {
            return Decoded::failure(kBadData);
        }
        return out.release();
    }

    const int w = out.width();
    const int ht = out.height();
    for (int y = 0; y < ht; ++y) {
        const std::uint8_t* src = data + pixelsStart + fileStride * static_cast<std::size_t>(y);
        std::uint8_t* dst = h.topDown ? out.row(y) : out.storedRow(y);
        if (bits <= 8 || bits == 24) {
            std::memcpy(dst, src, fileStride);
        } else {
            dib::maskedRowToBgr(src, w, bits, h.masks, dst);
        }
        if (progress != nullptr) {
            progress->fraction(static_cast<std::uint64_t>(y + 1), static_cast<std::uint64_t>(ht));
        }
    }
    return out.release();
}

int encodeBmp(const DibView& dib, std::vector<std::uint8_t>& out) {
    const std::size_t dibBytes = dib.totalBytes();
    const std::size_t headerBytes = 14;
    if (dibBytes + headerBytes > 0xFFFFFFFFu) {
        return kTooLarge;
    }
    out.reserve(out.size() + headerBytes + dibBytes);
    put8(out, 'B');
    put8(out, 'M');
    put32le(out, static_cast<std::uint32_t>(headerBytes + dibBytes));
    put32le(out, 0);
    put32le(out, static_cast<std::uint32_t>(headerBytes + sizeof(dib::BITMAPINFOHEADER) +
                                            4 * std::size_t{dib.colours()}));
    // The DIB's own header, with the sizes made exact.
    dib::BITMAPINFOHEADER header;
    std::memcpy(&header, dib.data(), sizeof header);
    header.biSizeImage =
        static_cast<std::uint32_t>(dibBytes - sizeof header - 4 * std::size_t{dib.colours()});
    header.biClrUsed = dib.colours();
    header.biPlanes = 1;
    putBytes(out, &header, sizeof header);
    putBytes(out, dib.data() + sizeof header, dibBytes - sizeof header);
    return kOk;
}

} // namespace bildax::pictfilter::detail
