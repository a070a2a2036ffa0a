// Bounds-checked reading and appending of little- and big-endian values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace bildax::pictfilter::detail {

// Reads values from a byte range. Reading past the end yields 0 and marks
// the reader failed, so a parser can read a whole header and test once.
class ByteReader {
public:
    // Keeps only the pointer, so the bytes must outlive the reader.
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // Once false it stays false, even if later reads succeed.
    bool ok() const { return ok_; }
    std::size_t position() const { return pos_; }
    std::size_t size() const { return size_; }
    std::size_t remaining() const { return pos_ <= size_ ? size_ - pos_ : 0; }
    const std::uint8_t* current() const { return data_ + pos_; }

    // The end itself (pos == size_) is a valid position. A failed seek leaves the position where
    // it was.
    bool seek(std::size_t pos) {
        if (pos > size_) {
            ok_ = false;
            return false;
        }
        pos_ = pos;
        return true;
    }
    // Comparing with remaining() first keeps pos_ + count from overflowing on a huge count.
    bool skip(std::size_t count) { return count <= remaining() ? seek(pos_ + count) : fail(); }

    // A failed read consumes nothing: with one byte left, u16le() gives 0, yet u8() still returns
    // that byte.
    std::uint8_t u8() { return remaining() >= 1 ? data_[pos_++] : failZero(); }
    std::uint16_t u16le() {
        if (remaining() < 2) {
            return failZero();
        }
        const std::uint16_t v = static_cast<std::uint16_t>(data_[pos_] | data_[pos_ + 1] << 8);
        pos_ += 2;
        return v;
    }
    std::uint32_t u32le() {
        if (remaining() < 4) {
            return failZero();
        }
        std::uint32_t v = 0;
        // Starts with the highest byte: 78 56 34 12 becomes 0x12345678.
        for (int i = 3; i >= 0; --i) {
            v = v << 8 | data_[pos_ + static_cast<std::size_t>(i)];
        }
        pos_ += 4;
        return v;
    }
    // Reinterprets the same 32 bits as two's complement: FF FF FF FF reads as -1.
    std::int32_t i32le() { return static_cast<std::int32_t>(u32le()); }

private:
    bool fail() {
        ok_ = false;
        return false;
    }
    std::uint8_t failZero() {
        ok_ = false;
        return 0;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// Keeps the low 8 bits of v and drops the rest.
inline void put8(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v));
}
inline void put16le(std::vector<std::uint8_t>& out, unsigned v) {
    put8(out, v & 0xFF);
    put8(out, v >> 8 & 0xFF);
}
// Low half first: 0x12345678 is appended as 78 56 34 12.
inline void put32le(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16le(out, v & 0xFFFF);
    put16le(out, v >> 16);
}
// Copies the bytes as they lie in memory, without reordering. data must not point into out,
// because insert may reallocate it.
inline void putBytes(std::vector<std::uint8_t>& out, const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), p, p + size);
}

} // namespace bildax::pictfilter::detail
