// Building small files byte by byte for the format and hostile-file tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace bildax::pictfilter::test {

// Appends values to a growing byte vector, so that a test can spell out a file field by field. The
// 16- and 32-bit calls split their value down to single bytes, low byte first except in u16be,
// which makes the result independent of the host's byte order. Each appending call returns the
// object, so calls chain in file order. bmpFile strings such calls together into a whole BMP file.
class Bytes {
public:
    Bytes& u8(unsigned v) {
        data_.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    Bytes& u16(unsigned v) { return u8(v & 0xFF).u8(v >> 8 & 0xFF); }
    Bytes& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Bytes& u16be(unsigned v) { return u8(v >> 8 & 0xFF).u8(v & 0xFF); }
    Bytes& text(const std::string& s) {
        for (char c : s) {
            u8(static_cast<unsigned char>(c));
        }
        return *this;
    }
    Bytes& raw(std::initializer_list<unsigned> bytes) {
        for (unsigned b : bytes) {
            u8(b);
        }
        return *this;
    }
    Bytes& raw(const std::vector<std::uint8_t>& bytes) {
        for (std::uint8_t b : bytes) {
            u8(b);
        }
        return *this;
    }
    Bytes& zeros(std::size_t count) {
        data_.resize(data_.size() + count, 0);
        return *this;
    }
    std::size_t size() const { return data_.size(); }
    const std::vector<std::uint8_t>& data() const { return data_; }

private:
    std::vector<std::uint8_t> data_;
};

// A BMP file with a 40-byte (or `headerSize`-byte) header; `palette` holds
// whole entries, `pixels` what follows them. A header size below 40 is only
// written into the header.
inline std::vector<std::uint8_t> bmpFile(std::int32_t width, std::int32_t height, int bits,
                                         std::uint32_t compression, std::uint32_t colours,
                                         const std::vector<std::uint8_t>& palette,
                                         const std::vector<std::uint8_t>& pixels,
                                         std::uint32_t headerSize = 40) {
    Bytes b;
    // The pixels start after 14 bytes of file header, the info header and the palette: with 40
    // header bytes and a palette of 8 bytes, 14 + 40 + 8 = 62.
    const auto offset = static_cast<std::uint32_t>(14 + headerSize + palette.size());
    b.text("BM").u32(offset + static_cast<std::uint32_t>(pixels.size())).u32(0).u32(offset);
    b.u32(headerSize)
        .u32(static_cast<std::uint32_t>(width))
        .u32(static_cast<std::uint32_t>(height));
    b.u16(1).u16(static_cast<unsigned>(bits)).u32(compression).u32(0).u32(2835).u32(2835);
    // The fields written so far fill 40 header bytes; a larger header is padded with zeros, 84 of
    // them for a size of 124.
    b.u32(colours).u32(0).zeros(headerSize > 40 ? headerSize - 40 : 0);
    return b.raw(palette).raw(pixels).data();
}

} // namespace bildax::pictfilter::test
