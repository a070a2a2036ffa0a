// PCX (ZSoft Paintbrush): 1 bit in 1 to 4 planes, 2 bits (four colours),
// 4 bits, 8 bits with the 256-colour table at the end, and 8 bits in 3 or 4
// planes (true colour, a fourth plane is ignored). Run-length encoded or
// plain.
#include "platform/pictfilter/byte_io.h"
#include "platform/pictfilter/codec.h"

#include <algorithm>
#include <cstring>

namespace bildax::pictfilter::detail {
namespace {

// The pixel data starts at this offset, though the fields in use end at byte 68.
constexpr std::size_t kHeaderBytes = 128;
constexpr std::size_t kTableBytes = 769; // 0x0C and 256 RGB triples

// The 16 colours of the CGA.
constexpr std::uint8_t kCgaColours[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// egaPalette points into the caller's data and is not a copy, so a Header is valid only as long as
// that data.
struct Header {
    int version = 0;
    bool rle = false;
    int bitsPerPixel = 0;
    // Signed and wide, so that reversed corners give a negative number instead of wrapping: xMin
    // 10 and xMax 0 make -9.
    std::int64_t width = 0;
    std::int64_t height = 0;
    int horizontalResolution = 0;
    int verticalResolution = 0;
    const std::uint8_t* egaPalette = nullptr; // 16 RGB triples
    int planes = 0;
    std::size_t bytesPerLine = 0;
};

// The next `count` decoded bytes of the picture.
class Unpacker {
public:
    // Keeps a reference to the reader, which must outlive it and must stand at the first pixel
    // byte before the first read.
    Unpacker(ByteReader& in, bool rle) : in_(in), rle_(rle) {}

    // Fills out completely or returns false when the data ends early. A run may go past the end of
    // the request: with count 4 and a run of 6, two bytes stay in repeat_ for the next call, so
    // runs may cross planes and lines.
    bool read(std::uint8_t* out, std::size_t count) {
        std::size_t done = 0;
        while (done < count) {
            if (repeat_ > 0) {
                const std::size_t n = std::min(repeat_, count - done);
                std::memset(out + done, value_, n);
                repeat_ -= n;
                done += n;
                continue;
            }
            const std::uint8_t b = in_.u8();
            if (!in_.ok()) {
                return false;
            }
            // Two set top bits mark a run, with the length in the lower six: 0xC5 0x41 gives five
            // times 0x41. In a plain file such a byte is an ordinary pixel byte.
            if (rle_ && (b & 0xC0) == 0xC0) {
                // A length of 0 is accepted: the value byte is consumed, nothing is written, and
                // the loop goes on.
                repeat_ = b & 0x3F;
                value_ = in_.u8();
                if (!in_.ok()) {
                    return false;
                }
            } else {
                out[done++] = b;
            }
        }
        return true;
    }

private:
    ByteReader& in_;
    bool rle_;
    std::size_t repeat_ = 0;
    std::uint8_t value_ = 0;
};

// The four colours of a picture of 2 bits in one plane. Paintbrush's CGA
// screens (resolution fields 320 x 200) keep the CGA's registers in the
// header's palette: the background in the high nibble of byte 0, and in
// byte 3 colour burst off (bit 7), palette 1 (bit 6) and high intensity
// (bit 5) for the three fixed colours. Other writers store the four colours
// as the palette's first four triples.
void setFourColours(DibBuilder& out, const Header& h) {
    const std::uint8_t* p = h.egaPalette;
    if (h.horizontalResolution != 320 || h.verticalResolution != 200) {
        for (std::uint32_t i = 0; i < 4; ++i) {
            out.setColour(i, p[3 * i], p[3 * i + 1], p[3 * i + 2]);
        }
        return;
    }
    // The burst bit is tested before the palette bit and wins when both are set.
    const bool monochromeBurst = (p[3] & 0x80) != 0;
    const bool paletteOne = (p[3] & 0x40) != 0;
    // Entry n + 8 of the table is the bright form of entry n. With p[3] = 0x60 the fixed colours
    // 3, 5 and 7 become 11, 13 and 15.
    const int bright = (p[3] & 0x20) != 0 ? 8 : 0;
    int fixed[3] = {2, 4, 6}; // green, red, brown
    if (monochromeBurst) {
        fixed[0] = 3; // cyan, red, light grey
        fixed[1] = 4;
        fixed[2] = 7;
    } else if (paletteOne) {
        fixed[0] = 3; // cyan, magenta, light grey
        fixed[1] = 5;
        fixed[2] = 7;
    }
    // Only the high half of the byte counts: 0x1F picks entry 1, blue.
    const std::uint8_t* background = kCgaColours[p[0] >> 4];
    out.setColour(0, background[0], background[1], background[2]);
    for (std::uint32_t i = 1; i < 4; ++i) {
        const std::uint8_t* c = kCgaColours[fixed[i - 1] + bright];
        out.setColour(i, c[0], c[1], c[2]);
    }
}

// Writes count copies of value in as few run codes as the format allows.
void appendRun(std::vector<std::uint8_t>& out, std::uint8_t value, std::size_t count) {
    while (count > 0) {
        // The length has six bits, so 100 copies are split into 63 and 37: 0xFF value 0xE5 value.
        const std::size_t n = std::min<std::size_t>(count, 63);
        // A single byte goes out bare unless its top two bits are set; then it needs a run of 1,
        // or the reader would take it for a length.
        if (n > 1 || (value & 0xC0) == 0xC0) {
            put8(out, 0xC0 | static_cast<unsigned>(n));
        }
        put8(out, value);
        count -= n;
    }
}

// One plane's line, run-length encoded; runs stay inside the line.
void appendLine(std::vector<std::uint8_t>& out, const std::uint8_t* line, std::size_t size) {
    std::size_t i = 0;
    while (i < size) {
        // j stops at the first different byte, or at the end of the line. The bytes 7 7 7 9 become
        // 0xC3 0x07 0x09.
        std::size_t j = i + 1;
        while (j < size && line[j] == line[i]) {
            ++j;
        }
        appendRun(out, line[i], j - i);
        i = j;
    }
}

} // namespace

// Reads the header, checks its sizes against each other and against the file, and only then
// allocates the DIB, sets its palette and unpacks line by line.
Decoded decodePcx(const std::uint8_t* data, std::size_t size, const DecodeOptions& options) {
    ByteReader in(data, size);
    Header h;
    if (in.u8() != 0x0A) {
        return Decoded::failure(kBadData);
    }
    h.version = in.u8();
    const int encoding = in.u8();
    h.bitsPerPixel = in.u8();
    const int xMin = in.u16le(), yMin = in.u16le(), xMax = in.u16le(), yMax = in.u16le();
    h.horizontalResolution = in.u16le();
    h.verticalResolution = in.u16le();
    // Remembered before the skip over the same 48 bytes. It is read only after the size test
    // below, which guarantees that they exist.
    h.egaPalette = in.current();
    in.skip(48);
    // One reserved byte lies between the palette and the number of planes.
    in.skip(1);
    h.planes = in.u8();
    h.bytesPerLine = in.u16le();
    // One test after all the reads is enough, because nothing read so far is used as an offset or
    // a size before it.
    if (!in.ok() || encoding > 1 || size < kHeaderBytes) {
        return Decoded::failure(kBadData);
    }
    h.rle = encoding == 1;
    // The corners are inclusive: 0 to 639 is 640 pixels.
    h.width = std::int64_t{xMax} - xMin + 1;
    h.height = std::int64_t{yMax} - yMin + 1;

    const int bpp = h.bitsPerPixel;
    const int planes = h.planes;
    // Depth of the DIB. Pictures of 2 bits, or of 2 to 4 one-bit planes, are widened to 4 bits a
    // pixel.
    int bits = 0;
    if (bpp == 1 && planes == 1) {
        bits = 1;
    } else if ((bpp == 1 && planes >= 2 && planes <= 4) ||
               ((bpp == 2 || bpp == 4) && planes == 1)) {
        bits = 4;
    } else if (bpp == 8 && planes == 1) {
        bits = 8;
    } else if (bpp == 8 && (planes == 3 || planes == 4)) {
        bits = 24;
    } else {
        return Decoded::failure(kBadData);
    }
    if (const int check = checkDibSize(h.width, h.height, bits, options.maxDibBytes);
        check != kOk) {
        return Decoded::failure(check);
    }
    const std::size_t lineBits = static_cast<std::size_t>(h.width) * static_cast<std::size_t>(bpp);
    // Each plane's line must hold all pixels, as the loops below index it by x. A width of 10 at 1
    // bit is refused with 1 byte a line and accepted with 2. This also keeps scanBytes above 0 for
    // the division below.
    if (h.bytesPerLine * 8 < lineBits) {
        return Decoded::failure(kBadData);
    }
    const std::size_t scanBytes = h.bytesPerLine * static_cast<std::size_t>(planes);
    // Each stored byte gives at most 63 bytes of the picture.
    const std::size_t pixelBytes = size - kHeaderBytes;
    // Refuses a height the file cannot fill, before the DIB is allocated. 1000 run-length bytes
    // give at most 63000, enough for 196 lines of 320 bytes, so a height of 200 fails. It is only
    // an upper bound, since the colour table is counted too.
    if ((h.rle ? pixelBytes * 63 : pixelBytes) / scanBytes < static_cast<std::size_t>(h.height)) {
        return Decoded::failure(kBadData);
    }

    DibBuilder out;
    if (const int r = out.create(h.width, h.height, bits, options.maxDibBytes); r != kOk) {
        return Decoded::failure(r);
    }
    if (bits == 8) {
        // The 256-colour table closes the file; without one the picture is grey.
        if (size >= kHeaderBytes + kTableBytes && data[size - kTableBytes] == 0x0C) {
            const std::uint8_t* t = data + size - kTableBytes + 1;
            for (std::uint32_t i = 0; i < 256; ++i) {
                out.setColour(i, t[3 * i], t[3 * i + 1], t[3 * i + 2]);
            }
        } else {
            out.setGreyRamp(256);
        }
    } else if (bits == 1) {
        // One bit in one plane is black and white; the header's table is
        // not meant for it (and often holds the 16 EGA colours).
        out.setColour(0, 0, 0, 0);
        out.setColour(1, 255, 255, 255);
    } else if (bpp == 2) {
        setFourColours(out, h);
    } else if (bits == 4) {
        for (std::uint32_t i = 0; i < 16; ++i) {
            out.setColour(i, h.egaPalette[3 * i], h.egaPalette[3 * i + 1], h.egaPalette[3 * i + 2]);
        }
    }

    // The header fields ended at byte 68, so the reader still has to jump over the unused rest.
    in.seek(kHeaderBytes);
    Unpacker unpack(in, h.rle);
    // One line of all planes, one after the other; plane p starts at p * bpl.
    std::vector<std::uint8_t> scan(scanBytes);
    const int w = out.width();
    const std::size_t bpl = h.bytesPerLine;
    for (int y = 0; y < out.height(); ++y) {
        // A picture that breaks off is refused as a whole, with no partial result.
        if (!unpack.read(scan.data(), scanBytes)) {
            return Decoded::failure(kBadData);
        }
        std::uint8_t* row = out.row(y);
        if (bits == 24) {
            for (int x = 0; x < w; ++x) {
                // The file's planes are red, green, blue, while the DIB wants blue first. A fourth
                // plane is unpacked with the line but not used.
                row[3 * x] = scan[2 * bpl + static_cast<std::size_t>(x)];
                row[3 * x + 1] = scan[bpl + static_cast<std::size_t>(x)];
                row[3 * x + 2] = scan[static_cast<std::size_t>(x)];
            }
        } else if (bpp == 2) {
            // Four pixels a byte, the first in the high bits.
            for (int x = 0; x < w; ++x) {
                // The shift binds tighter than the mask: x = 5 takes byte 1, moves it right by 4
                // and keeps two bits.
                const int value = scan[static_cast<std::size_t>(x >> 2)] >> (6 - 2 * (x & 3)) & 3;
                const int shift = x & 1 ? 0 : 4;
                // Only sets bits, so it depends on the row being zero beforehand.
                row[x >> 1] = static_cast<std::uint8_t>(row[x >> 1] | value << shift);
            }
        } else if (bpp == 1 && planes > 1) {
            // Plane p holds bit p of each pixel's colour index.
            for (int x = 0; x < w; ++x) {
                // Collects the index over the planes: bits 1, 0, 1, 1 in planes 0 to 3 give 1 + 4
                // + 8 = 13.
                int value = 0;
                for (int p = 0; p < planes; ++p) {
                    value |= (scan[static_cast<std::size_t>(p) * bpl +
                                   static_cast<std::size_t>(x >> 3)] >>
                                  (7 - (x & 7)) &
                              1)
                             << p;
                }
                const int shift = x & 1 ? 0 : 4;
                row[x >> 1] = static_cast<std::uint8_t>(row[x >> 1] | value << shift);
            }
        } else {
            // 1, 4 and 8 bits in one plane are packed as in the DIB, but the line lengths differ.
            // At 10 pixels of 1 bit the file may use 2 bytes where the DIB row has 4, so the
            // shorter length limits the copy.
            std::memcpy(row, scan.data(), std::min(out.stride(), bpl));
        }
        if (options.progress != nullptr) {
            options.progress->fraction(static_cast<std::uint64_t>(y + 1),
                                       static_cast<std::uint64_t>(out.height()));
        }
    }
    return out.release();
}

// Appends a complete run-length encoded file to out: header, then the lines plane by plane, then
// the 256-colour table for 8-bit pictures.
int encodePcx(const DibView& dib, std::vector<std::uint8_t>& out) {
    if (dib.width() > 0xFFFF || dib.height() > 0xFFFF) {
        return kTooLarge;
    }
    // Two colours other than black and white need the 16-colour form.
    const dib::RGBQUAD first = dib.colour(0), second = dib.colour(1);
    // decodePcx shows one-bit pictures as 0 black and 1 white whatever the header says. A DIB with
    // white at index 0 therefore has to go into the 16-colour form to keep its look.
    const bool blackWhite = first.rgbRed == 0 && first.rgbGreen == 0 && first.rgbBlue == 0 &&
                            second.rgbRed == 255 && second.rgbGreen == 255 && second.rgbBlue == 255;
    // bits is the depth being written, which can differ from dib.bits(). The 4-bit form is stored
    // as four planes of one bit, the 24-bit form as three planes of eight.
    const int bits = dib.bits() == 1 && !blackWhite ? 4 : dib.bits();
    const int bpp = bits == 4 ? 1 : bits == 24 ? 8 : bits;
    const int planes = bits == 4 ? 4 : bits == 24 ? 3 : 1;
    const auto w = static_cast<std::size_t>(dib.width());
    // Rounds up to whole 16-bit units: 10 pixels of 1 bit give 25 / 16 = 1 unit, 2 bytes; 17
    // pixels give 2 units, 4 bytes.
    const std::size_t bpl = (w * static_cast<std::size_t>(bpp) + 15) / 16 * 2; // even
    put8(out, 0x0A);
    put8(out, 5);
    // Marks the data as run-length encoded, which appendLine relies on.
    put8(out, 1);
    put8(out, static_cast<unsigned>(bpp));
    put16le(out, 0);
    put16le(out, 0);
    // Stores the last column and row, not the size: a width of 640 is written as 639.
    put16le(out, static_cast<unsigned>(dib.width() - 1));
    put16le(out, static_cast<unsigned>(dib.height() - 1));
    put16le(out, 72);
    put16le(out, 72);
    for (std::uint32_t i = 0; i < 16; ++i) {
        // Deeper pictures leave this table black; the palette of an 8-bit picture follows the
        // pixels instead.
        const dib::RGBQUAD q = bits <= 4 ? dib.colour(i) : dib::RGBQUAD{0, 0, 0, 0};
        put8(out, q.rgbRed);
        put8(out, q.rgbGreen);
        put8(out, q.rgbBlue);
    }
    put8(out, 0);
    put8(out, static_cast<unsigned>(planes));
    put16le(out, static_cast<unsigned>(bpl));
    put16le(out, 1); // colour
    put16le(out, 0);
    put16le(out, 0);
    // 74 bytes are written so far, and 54 zeros fill the header up to 128. The size is counted
    // from the current end, as out may already hold other bytes.
    out.resize(out.size() + 54, 0);

    // index takes one byte a pixel from the DIB; plane is the packed line of one plane, with any
    // padding.
    std::vector<std::uint8_t> index(w), plane(bpl);
    std::vector<std::uint8_t> pixels(3 * w);
    for (int y = 0; y < dib.height(); ++y) {
        if (bits == 24) {
            dib.bgr(y, pixels.data());
            for (int p = 0; p < 3; ++p) {
                // Padding bytes after the last pixel are encoded too, so they are set to 0.
                std::fill(plane.begin(), plane.end(), 0);
                for (std::size_t x = 0; x < w; ++x) {
                    // The DIB holds blue, green, red; 2 - p picks red for plane 0 and blue for
                    // plane 2.
                    plane[x] = pixels[3 * x + static_cast<std::size_t>(2 - p)];
                }
                appendLine(out, plane.data(), bpl);
            }
        } else if (bits == 4) {
            dib.indices(y, index.data());
            for (int p = 0; p < 4; ++p) {
                // Needed for each plane, because the loop only sets bits and those of the plane
                // before would remain.
                std::fill(plane.begin(), plane.end(), 0);
                for (std::size_t x = 0; x < w; ++x) {
                    // Bit p of the index goes to the pixel's place, highest bit first: index 13 at
                    // x = 10 sets bit 5 of byte 1 in planes 0, 2 and 3.
                    plane[x >> 3] = static_cast<std::uint8_t>(plane[x >> 3] | (index[x] >> p & 1)
                                                                                  << (7 - (x & 7)));
                }
                appendLine(out, plane.data(), bpl);
            }
        } else {
            std::fill(plane.begin(), plane.end(), 0);
            // The DIB row is padded to 4 bytes and the file's line to 2, so the copy takes the
            // shorter: 10 pixels of 8 bits copy 10 of the row's 12 bytes.
            std::memcpy(plane.data(), dib.row(y), std::min(bpl, dib::rowStride(dib.width(), bits)));
            appendLine(out, plane.data(), bpl);
        }
    }
    // Must be the last thing written, because decodePcx looks for the marker exactly 769 bytes
    // before the end.
    if (bits == 8) {
        put8(out, 0x0C);
        for (std::uint32_t i = 0; i < 256; ++i) {
            const dib::RGBQUAD q = dib.colour(i);
            put8(out, q.rgbRed);
            put8(out, q.rgbGreen);
            put8(out, q.rgbBlue);
        }
    }
    return kOk;
}

} // namespace bildax::pictfilter::detail
