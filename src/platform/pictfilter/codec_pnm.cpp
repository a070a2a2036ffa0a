// Netpbm: PBM (P1, P4) into 1-bit DIBs, PGM (P2, P5) into 8-bit grey DIBs,
// PPM (P3, P6) into 24-bit DIBs; samples up to 16 bits, values above the
// maximum taken as the maximum.
// Writing: PBM black and white (dark colours black), PGM grey, PPM colour,
// PNM whichever of the three holds the picture without loss.
#include "platform/pictfilter/byte_io.h"
#include "platform/pictfilter/codec.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace bildax::pictfilter::detail {
namespace {

bool isSpace(std::uint8_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Reads the header's and the text pictures' numbers.
class TextReader {
public:
    TextReader(const std::uint8_t* data, std::size_t size, std::size_t pos)
        : data_(data), size_(size), pos_(pos) {}

    std::size_t position() const { return pos_; }

    // Skips blanks and comments.
    void skipSpace() {
        while (pos_ < size_) {
            if (data_[pos_] == '#') {
                // Stops at the line end without consuming it; the outer loop then skips it as a
                // blank.
                while (pos_ < size_ && data_[pos_] != '\n' && data_[pos_] != '\r') {
                    ++pos_;
                }
            } else if (isSpace(data_[pos_])) {
                ++pos_;
            } else {
                break;
            }
        }
    }
    // A decimal number; false when there is none or it exceeds `max`.
    bool number(std::uint32_t max, std::uint32_t& value) {
        skipSpace();
        if (pos_ >= size_ || data_[pos_] < '0' || data_[pos_] > '9') {
            return false;
        }
        std::uint64_t v = 0;
        while (pos_ < size_ && data_[pos_] >= '0' && data_[pos_] <= '9') {
            v = v * 10 + (data_[pos_++] - '0');
            if (v > max) {
                return false;
            }
        }
        value = static_cast<std::uint32_t>(v);
        return true;
    }
    // One digit 0 or 1 of a P1 picture, blanks allowed or not.
    bool bit(std::uint8_t& value) {
        skipSpace();
        if (pos_ >= size_ || (data_[pos_] != '0' && data_[pos_] != '1')) {
            return false;
        }
        value = static_cast<std::uint8_t>(data_[pos_++] - '0');
        return true;
    }
    // The single blank that ends the header of a binary picture.
    bool endOfHeader() {
        if (pos_ >= size_ || !isSpace(data_[pos_])) {
            return false;
        }
        ++pos_;
        return true;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_;
};

void appendText(std::vector<std::uint8_t>& out, const std::string& text) {
    putBytes(out, text.data(), text.size());
}

} // namespace

Decoded decodePnm(const std::uint8_t* data, std::size_t size, const DecodeOptions& options) {
    if (size < 3 || data[0] != 'P' || data[1] < '1' || data[1] > '6') {
        return Decoded::failure(kBadData);
    }
    const int kind = data[1] - '0';
    const bool binary = kind >= 4;
    // Folds the text and binary kinds together: P2 and P5 both give 2.
    const int base = binary ? kind - 3 : kind; // 1 bitmap, 2 grey, 3 colour
    TextReader text(data, size, 2);
    std::uint32_t width = 0, height = 0, maxValue = 1;
    // Bitmaps have no maximum in their header, so maxValue stays 1 for them. A maximum of 0 is
    // refused because scale divides by it.
    if (!text.number(0xFFFFFFFFu, width) || !text.number(0xFFFFFFFFu, height) ||
        (base != 1 && !text.number(65535, maxValue)) || maxValue == 0) {
        return Decoded::failure(kBadData);
    }
    const int bits = base == 1 ? 1 : base == 2 ? 8 : 24;
    if (const int check = checkDibSize(width, height, bits, options.maxDibBytes); check != kOk) {
        return Decoded::failure(check);
    }
    const int samples = base == 3 ? 3 : 1;
    // A maximum above 255 means two bytes for each binary sample; text pictures do not use this.
    const std::size_t sampleBytes = maxValue > 255 ? 2 : 1;
    const std::uint64_t count = std::uint64_t{width} * height * static_cast<std::uint64_t>(samples);
    std::size_t pos = 0;
    // The data is measured before the DIB is allocated, so a tiny file cannot claim a huge
    // picture. Binary rows of a bitmap are padded to whole bytes: 10 by 4 pixels need 8 bytes. Ten
    // text samples of a PGM need at least 19: ten digits and nine blanks between them.
    if (binary) {
        if (!text.endOfHeader()) {
            return Decoded::failure(kBadData);
        }
        pos = text.position();
        const std::uint64_t need =
            base == 1 ? std::uint64_t{(width + 7) / 8} * height : count * sampleBytes;
        if (size - pos < need) {
            return Decoded::failure(kBadData);
        }
    } else if (size - text.position() < (base == 1 ? count : 2 * count - 1)) {
        // A text picture needs at least a digit (and for PGM/PPM a blank) per sample.
        return Decoded::failure(kBadData);
    }

    DibBuilder out;
    if (const int r = out.create(width, height, bits, options.maxDibBytes); r != kOk) {
        return Decoded::failure(r);
    }
    if (base == 1) {
        out.setColour(0, 255, 255, 255); // 0 is white, 1 black
        out.setColour(1, 0, 0, 0);
    } else if (base == 2) {
        out.setGreyRamp(256);
    }
    // Maps 0..maxValue to 0..255, rounded. With a maximum of 15, sample 7 gives (1785 + 7) / 15 =
    // 119, and 20 is first cut to 15 and gives 255. The largest product, 65535 * 255, fits in 32
    // bits.
    auto scale = [maxValue](std::uint32_t v) {
        return static_cast<std::uint8_t>((std::min(v, maxValue) * 255 + maxValue / 2) / maxValue);
    };
    const auto w = static_cast<std::size_t>(width);
    for (std::uint32_t y = 0; y < height; ++y) {
        std::uint8_t* row = out.row(static_cast<int>(y));
        if (base == 1) {
            if (binary) {
                // P4 and a 1-bit DIB pack pixels alike, leftmost in the highest bit, so whole rows
                // are copied. The size check above covers these reads.
                std::memcpy(row, data + pos, (w + 7) / 8);
                pos += (w + 7) / 8;
            } else {
                for (std::size_t x = 0; x < w; ++x) {
                    std::uint8_t b = 0;
                    if (!text.bit(b)) {
                        return Decoded::failure(kBadData);
                    }
                    // Pixel 10 goes to byte 1, bit 5. Bits are only ever added, so this relies on
                    // the row starting out as zeros.
                    row[x >> 3] = static_cast<std::uint8_t>(row[x >> 3] | b << (7 - (x & 7)));
                }
            }
        } else {
            for (std::size_t i = 0; i < w * static_cast<std::size_t>(samples); ++i) {
                std::uint32_t v = 0;
                if (binary) {
                    // Two-byte samples come high byte first: 1 followed by 2 is 258.
                    v = sampleBytes == 2
                            ? static_cast<std::uint32_t>(data[pos] << 8 | data[pos + 1])
                            : data[pos];
                    pos += sampleBytes;
                } else if (!text.number(0xFFFFFFFFu, v)) {
                    return Decoded::failure(kBadData);
                }
                // PPM stores red, green, blue; the DIB blue, green, red.
                const std::size_t at = samples == 3 ? i / 3 * 3 + (2 - i % 3) : i;
                // Mirrors the samples within each pixel: sample 3, the red of the second pixel,
                // lands at 5, sample 4 stays, and sample 5 lands at 3. A text sample may be any
                // 32-bit number, since scale cuts it to the maximum.
                row[at] = scale(v);
            }
        }
        if (options.progress != nullptr) {
            options.progress->fraction(y + 1, height);
        }
    }
    return out.release();
}

// Appends the binary form, P4, P5 or P6, to out. Pixels are fetched as blue, green, red whatever
// the DIB's depth, so one loop for each output type serves palettised and colour pictures alike.
int encodePnm(const DibView& dib, int type, std::vector<std::uint8_t>& out) {
    const bool palettised = dib.bits() <= 8;
    if (type == kTypePnm) {
        // The smallest of the three that keeps every colour.
        bool blackWhite = dib.bits() == 1;
        // Having 1-bit pixels is not enough: a two-colour picture in red and white would lose its
        // red as PBM, so a single other colour rules it out.
        for (std::uint32_t i = 0; blackWhite && i < dib.colours(); ++i) {
            const dib::RGBQUAD q = dib.colour(i);
            const bool black = q.rgbRed == 0 && q.rgbGreen == 0 && q.rgbBlue == 0;
            const bool white = q.rgbRed == 255 && q.rgbGreen == 255 && q.rgbBlue == 255;
            blackWhite = black || white;
        }
        // Grey is recognised by the palette alone. A 24-bit picture is written as PPM even when
        // its pixels all happen to be grey.
        type = blackWhite ? kTypePbm : palettised && dib.greyPalette() ? kTypePgm : kTypePpm;
    }
    const auto w = static_cast<std::size_t>(dib.width());
    // Anything that is neither PBM nor PGM by now is written as PPM.
    const char* magic = type == kTypePbm ? "P4" : type == kTypePgm ? "P5" : "P6";
    appendText(out, std::string(magic) + "\n" + std::to_string(dib.width()) + " " +
                        std::to_string(dib.height()) + "\n" + (type == kTypePbm ? "" : "255\n"));
    std::vector<std::uint8_t> bgr(3 * w);
    std::vector<std::uint8_t> line(type == kTypePbm ? (w + 7) / 8 : type == kTypePgm ? w : 3 * w);
    for (int y = 0; y < dib.height(); ++y) {
        dib.bgr(y, bgr.data());
        if (type == kTypePbm) {
            // The same line buffer serves all rows, and the loop only sets bits, so the previous
            // row has to be cleared first.
            std::fill(line.begin(), line.end(), 0);
            for (std::size_t x = 0; x < w; ++x) {
                // In PBM a set bit is black. Luminance 127 therefore sets the bit and 128 leaves
                // the pixel white.
                if (luminance(bgr[3 * x + 2], bgr[3 * x + 1], bgr[3 * x]) < 128) {
                    line[x >> 3] = static_cast<std::uint8_t>(line[x >> 3] | 0x80 >> (x & 7));
                }
            }
        } else if (type == kTypePgm) {
            for (std::size_t x = 0; x < w; ++x) {
                // For a colour picture asked for as PGM this is where the colour is given up.
                line[x] = luminance(bgr[3 * x + 2], bgr[3 * x + 1], bgr[3 * x]);
            }
        } else {
            for (std::size_t x = 0; x < w; ++x) {
                line[3 * x] = bgr[3 * x + 2];
                line[3 * x + 1] = bgr[3 * x + 1];
                line[3 * x + 2] = bgr[3 * x];
            }
        }
        // The line holds no more than the pixels need, so the padding of DIB rows does not get
        // into the file.
        putBytes(out, line.data(), line.size());
    }
    return kOk;
}

} // namespace bildax::pictfilter::detail
