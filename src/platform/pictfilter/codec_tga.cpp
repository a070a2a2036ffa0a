// TGA (Truevision Targa): colour-mapped (8-bit indices, 15-, 16-, 24- or
// 32-bit map entries), true colour of 15, 16, 24 or 32 bits and 8-bit grey,
// plain or run-length encoded, any origin. Alpha is ignored.
// Writing: 24-bit DIBs as true colour, palettised DIBs colour-mapped with
// 8-bit indices, uncompressed, top row first (marked so), which also suits
// readers that ignore the origin.
#include "platform/pictfilter/byte_io.h"
#include "platform/pictfilter/codec.h"

#include <algorithm>
#include <cstring>

namespace bildax::pictfilter::detail {
namespace {

// Blue, green, red of a stored pixel or map entry of `bits` bits.
void toBgr(const std::uint8_t* p, int bits, std::uint8_t* bgr) {
    if (bits == 15 || bits == 16) {
        // The low byte comes first; five bits each of blue, green and red follow from the bottom,
        // and the top bit is ignored.
        const unsigned v = static_cast<unsigned>(p[0] | p[1] << 8);
        // Repeats the upper bits below, so that the full range is reached: 31 becomes 248 + 7 =
        // 255, 16 becomes 128 + 4 = 132, and 0 stays 0.
        auto scale = [](unsigned five) { return static_cast<std::uint8_t>(five << 3 | five >> 2); };
        bgr[0] = scale(v & 0x1F);
        bgr[1] = scale(v >> 5 & 0x1F);
        bgr[2] = scale(v >> 10 & 0x1F);
    } else {
        bgr[0] = p[0];
        bgr[1] = p[1];
        bgr[2] = p[2];
    }
}

} // namespace

Decoded decodeTga(const std::uint8_t* data, std::size_t size, const DecodeOptions& options) {
    // The fixed header takes 18 bytes. Its fields must be read in exactly this order, and a short
    // file is noticed only at the ok() test after the last of them.
    ByteReader in(data, size);
    const int idLength = in.u8();
    const int mapType = in.u8();
    const int imageType = in.u8();
    const int mapFirst = in.u16le();
    const int mapLength = in.u16le();
    const int mapBits = in.u8();
    in.skip(4); // origin
    const int width = in.u16le();
    const int height = in.u16le();
    const int pixelBits = in.u8();
    const int descriptor = in.u8();
    if (!in.ok() || mapType > 1) {
        return Decoded::failure(kBadData);
    }
    const bool rle = imageType >= 9;
    // Run-length types are the plain ones plus 8: type 10 is true colour, kind 2.
    const int kind = rle ? imageType - 8 : imageType; // 1 mapped, 2 true colour, 3 grey
    int bits = 0;
    if (kind == 1 && mapType == 1 && pixelBits == 8) {
        bits = 8;
    } else if (kind == 2 &&
               (pixelBits == 15 || pixelBits == 16 || pixelBits == 24 || pixelBits == 32)) {
        bits = 24;
    } else if (kind == 3 && pixelBits == 8) {
        bits = 8;
    } else {
        return Decoded::failure(kBadData);
    }
    // The entry size matters even for true colour pictures, which may carry a map too: it has to
    // be skipped to reach the pixels.
    if (mapType == 1 && mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32) {
        return Decoded::failure(kBadData);
    }
    if (const int check = checkDibSize(width, height, bits, options.maxDibBytes); check != kOk) {
        return Decoded::failure(check);
    }
    // The id text lies between header and map. The map pointer is taken after it, and the ok()
    // test below confirms that the whole map is present before an entry is read.
    in.skip(static_cast<std::size_t>(idLength));
    const std::size_t mapEntryBytes = static_cast<std::size_t>((mapBits + 7) / 8);
    const std::uint8_t* map = in.current();
    if (mapType == 1) {
        in.skip(mapEntryBytes * static_cast<std::size_t>(mapLength));
    }
    if (!in.ok()) {
        return Decoded::failure(kBadData);
    }
    const std::size_t pixelBytes = static_cast<std::size_t>((pixelBits + 7) / 8);
    const std::uint64_t pixels =
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    // Every stored byte gives at most 128 pixels (a run), a plain picture one byte each.
    const std::uint64_t room = in.remaining();
    // Refuses short files before the DIB is allocated. A run-length picture of 1000 by 1000 pixels
    // needs at least 7813 bytes here; that is only a lower bound, so the loop below still checks
    // each read.
    if ((rle ? room * 128 : room / pixelBytes) < pixels) {
        return Decoded::failure(kBadData);
    }

    DibBuilder out;
    if (const int r = out.create(width, height, bits, options.maxDibBytes); r != kOk) {
        return Decoded::failure(r);
    }
    if (kind == 3) {
        out.setGreyRamp(256);
    } else if (kind == 1) {
        for (int i = 0; i < 256; ++i) {
            // The file's map may start at a later index: with mapFirst 16, pixel value 16 uses
            // entry 0. Values outside the map become black.
            const int entry = i - mapFirst;
            std::uint8_t bgr[3] = {0, 0, 0};
            if (entry >= 0 && entry < mapLength) {
                toBgr(map + mapEntryBytes * static_cast<std::size_t>(entry), mapBits, bgr);
            }
            out.setColour(static_cast<std::uint32_t>(i), bgr[2], bgr[1], bgr[0]);
        }
    }

    const bool topDown = (descriptor & 0x20) != 0;
    const bool rightToLeft = (descriptor & 0x10) != 0;
    std::uint8_t value[4] = {0, 0, 0, 0};
    // The packet state lives outside the row loop, because a packet may run on from one row into
    // the next.
    std::size_t run = 0;    // pixels left in the current packet
    bool repeating = false; // the packet repeats `value`
    for (int row = 0; row < height; ++row) {
        // Without the top-down bit the first row in the file is the bottom one, which is also the
        // order in which a DIB stores its rows.
        std::uint8_t* dst = topDown ? out.row(row) : out.storedRow(row);
        for (int i = 0; i < width; ++i) {
            const std::uint8_t* p = nullptr;
            if (rle) {
                if (run == 0) {
                    const std::uint8_t head = in.u8();
                    // The low seven bits hold the count less one: 0x83 repeats one pixel 4 times,
                    // 0x02 announces 3 pixels stored one by one.
                    run = (head & 0x7Fu) + 1u;
                    repeating = (head & 0x80) != 0;
                    if (repeating) {
                        if (in.remaining() < pixelBytes) {
                            return Decoded::failure(kBadData);
                        }
                        // Copied because the input moves on while the run lasts. pixelBytes is at
                        // most 4, the size of value.
                        std::memcpy(value, in.current(), pixelBytes);
                        in.skip(pixelBytes);
                    }
                }
                --run;
                if (repeating) {
                    p = value;
                }
            }
            // Plain pictures and packets of separate pixels share this path; only a repeated pixel
            // has p set already.
            if (p == nullptr) {
                if (in.remaining() < pixelBytes || !in.ok()) {
                    return Decoded::failure(kBadData);
                }
                p = in.current();
                in.skip(pixelBytes);
            }
            const int x = rightToLeft ? width - 1 - i : i;
            if (bits == 8) {
                dst[x] = p[0];
            } else {
                toBgr(p, pixelBits, dst + 3 * x);
            }
        }
        if (options.progress != nullptr) {
            options.progress->fraction(static_cast<std::uint64_t>(row + 1),
                                       static_cast<std::uint64_t>(height));
        }
    }
    return out.release();
}

int encodeTga(const DibView& dib, std::vector<std::uint8_t>& out) {
    // Width and height are 16-bit fields in the header, so larger sides cannot be expressed.
    if (dib.width() > 0xFFFF || dib.height() > 0xFFFF) {
        return kTooLarge;
    }
    const bool mapped = dib.bits() <= 8;
    // Only the colours the DIB really has are written, and the header's entry count must agree
    // with the loop below.
    const std::uint32_t entries = mapped ? dib.colours() : 0;
    put8(out, 0);               // no id
    put8(out, mapped ? 1 : 0);  // colour map
    put8(out, mapped ? 1 : 2);  // type
    put16le(out, 0);            // first entry
    put16le(out, entries);      // entries
    put8(out, mapped ? 24 : 0); // entry bits
    // Origin x and y, both zero.
    put16le(out, 0);
    put16le(out, 0);
    put16le(out, static_cast<unsigned>(dib.width()));
    put16le(out, static_cast<unsigned>(dib.height()));
    put8(out, mapped ? 8 : 24);
    put8(out, 0x20); // top row first, no alpha
    for (std::uint32_t i = 0; i < entries; ++i) {
        const dib::RGBQUAD q = dib.colour(i);
        put8(out, q.rgbBlue);
        put8(out, q.rgbGreen);
        put8(out, q.rgbRed);
    }
    const auto w = static_cast<std::size_t>(dib.width());
    // One byte a pixel for mapped pictures, even from 1- or 4-bit DIBs, which indices() spreads
    // out; three for colour, without padding.
    std::vector<std::uint8_t> line(mapped ? w : 3 * w);
    for (int y = 0; y < dib.height(); ++y) {
        if (mapped) {
            dib.indices(y, line.data());
        } else {
            dib.bgr(y, line.data());
        }
        putBytes(out, line.data(), line.size());
    }
    return kOk;
}

} // namespace bildax::pictfilter::detail
