// Layout, validation, information, blank DIBs and handle copies.
#include "platform/dib/dib.h"
#include "platform/dib/dib_internal.h"

#include <cstring>

namespace bildax::dib {

// Works out where the parts of a packed DIB lie and refuses blocks whose header and size do not
// agree. DIBINFO answers only after parseDib has accepted the locked block, and parseDib takes its
// row length from rowStride, which rounds the bits up to whole 32-bit words: 5 pixels of 24 bits
// are 120 bits, so 16 bytes. COPYHANDLE skips that check and copies the bytes of whatever block it
// can lock.
std::size_t rowStride(int width, int bitCount) {
    const std::size_t bits = static_cast<std::size_t>(width) * static_cast<std::size_t>(bitCount);
    return ((bits + 31) / 32) * 4;
}

std::optional<DibLayout> parseDib(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size < sizeof(BITMAPINFOHEADER)) {
        return std::nullopt;
    }
    BITMAPINFOHEADER h;
    std::memcpy(&h, data, sizeof h);
    if (h.biSize != sizeof(BITMAPINFOHEADER) || h.biCompression != 0) {
        return std::nullopt;
    }
    if (h.biWidth <= 0 || h.biHeight <= 0 || h.biWidth > kMaxSide || h.biHeight > kMaxSide) {
        return std::nullopt;
    }
    const int bits = h.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) {
        return std::nullopt;
    }
    // A count of 0 stands for the full table, so 8 bits give 256 entries, while a smaller count
    // moves the pixel rows closer to the header. A 24-bit picture needs no table, but up to 256
    // entries are accepted and counted in bitsOffset.
    std::uint32_t colours = h.biClrUsed;
    if (bits <= 8) {
        const std::uint32_t full = 1u << bits;
        if (colours == 0) {
            colours = full;
        }
        if (colours > full) {
            return std::nullopt;
        }
    } else if (colours > 256) {
        return std::nullopt;
    }
    DibLayout l;
    l.width = h.biWidth;
    l.height = h.biHeight;
    l.bitCount = bits;
    l.colours = colours;
    l.paletteOffset = sizeof(BITMAPINFOHEADER);
    l.bitsOffset = l.paletteOffset + std::size_t{4} * colours;
    l.stride = rowStride(l.width, bits);
    l.totalBytes = l.bitsOffset + l.stride * static_cast<std::size_t>(l.height);
    // Spare bytes after the last row are accepted; only a block too short for its rows is refused.
    if (l.totalBytes > size) {
        return std::nullopt;
    }
    return l;
}

bool DIBINFO(Handle dib, BITMAPINFOHEADER* header) {
    if (header == nullptr) {
        return false;
    }
    mem::Lock lock(dib);
    if (!lock || !parseDib(lock.data(), lock.size())) {
        return false;
    }
    std::memcpy(header, lock.data(), sizeof *header);
    return true;
}

Handle CREATEDIB(int width, int height, int bits) {
    return detail::guarded([&] { return detail::newDib(width, height, bits); });
}

Handle COPYHANDLE(Handle h) {
    mem::Lock source(h);
    if (!source) {
        return 0;
    }
    const Handle copy = mem::GlobalAlloc(source.size());
    mem::Lock target(copy);
    if (!target) {
        return 0;
    }
    std::memcpy(target.data(), source.data(), source.size());
    return copy;
}

} // namespace bildax::dib
