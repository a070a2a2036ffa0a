// The helpers every codec shares: progress, size limits, building and
// reading DIBs.
#include "platform/pictfilter/codec.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace bildax::pictfilter::detail {

// Gives the codecs their common ground: progress, size checks and access to DIB memory. When
// reading, DibBuilder::create checks the size and allocates a locked block, the palette is set
// through the builder, and release hands the block over; a builder destroyed before that frees it.
// When writing, DibView reads the rows of an existing DIB as palette indices or as BGR triples.
// swapRedBlue exchanges the outer bytes of three-byte pixels in place.
void Progress::percent(int value) {
    // Decoders may revise their estimate (libjpeg learns of further scans
    // as it reads); the display only ever moves on.
    value = std::clamp(value, 0, 100);
    // Reports of 40, 30 and 45 reach the window as 40 and 45; without a window nothing happens.
    if (window_ != nullptr && value > last_) {
        last_ = value;
        window_->importProgress(value);
    }
}

namespace {

void swapRedBlueScalar(std::uint8_t* p, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i, p += 3) {
        std::swap(p[0], p[2]);
    }
}

#if defined(__x86_64__)
// Sixteen pixels (48 bytes, three vectors) per step: each output vector is
// shuffled from its own input vector, with the one or two bytes that cross
// into the neighbouring vectors or-ed in.
__attribute__((target("ssse3"))) void swapRedBlueSsse3(std::uint8_t* p, std::size_t count) {
    // A shuffle index with its high bit set yields 0, so the or below leaves the other vector's
    // byte intact.
    constexpr char z = -128; // a zero byte
    const __m128i m00 = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, z);
    const __m128i m01 = _mm_setr_epi8(z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, 1);
    const __m128i m10 = _mm_setr_epi8(z, 15, z, z, z, z, z, z, z, z, z, z, z, z, z, z);
    const __m128i m11 = _mm_setr_epi8(0, z, 4, 3, 2, 7, 6, 5, 10, 9, 8, 13, 12, 11, z, 15);
    const __m128i m12 = _mm_setr_epi8(z, z, z, z, z, z, z, z, z, z, z, z, z, z, 0, z);
    const __m128i m21 = _mm_setr_epi8(14, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z);
    const __m128i m22 = _mm_setr_epi8(z, 3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10, 15, 14, 13);
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16, p += 48) {
        auto* v = reinterpret_cast<__m128i*>(p);
        // All three vectors are loaded before the first store, because pixel 5 lies in bytes 15 to
        // 17 and pixel 10 in bytes 30 to 32: their swaps need the neighbour's bytes as they were.
        const __m128i a = _mm_loadu_si128(v);
        const __m128i b = _mm_loadu_si128(v + 1);
        const __m128i c = _mm_loadu_si128(v + 2);
        _mm_storeu_si128(v, _mm_or_si128(_mm_shuffle_epi8(a, m00), _mm_shuffle_epi8(b, m01)));
        _mm_storeu_si128(
            v + 1, _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, m10), _mm_shuffle_epi8(b, m11)),
                                _mm_shuffle_epi8(c, m12)));
        _mm_storeu_si128(v + 2, _mm_or_si128(_mm_shuffle_epi8(b, m21), _mm_shuffle_epi8(c, m22)));
    }
    // The rest, fewer than 16 pixels: with a count of 20, one step does 16 and this call 4.
    swapRedBlueScalar(p, count - i);
}
#endif

} // namespace

void swapRedBlue(std::uint8_t* pixels, std::size_t count) {
#if defined(__x86_64__)
    // Asked once at run time; only the function above is built for SSSE3, so processors without it
    // take the scalar path.
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3) {
        swapRedBlueSsse3(pixels, count);
        return;
    }
#endif
    swapRedBlueScalar(pixels, count);
}

int checkDibSize(std::int64_t width, std::int64_t height, int bits, std::size_t maxBytes) {
    if (width <= 0 || height <= 0) {
        return kBadData;
    }
    // Must come before the cast to int below, which could otherwise cut off a large 64-bit width.
    if (width > dib::kMaxSide || height > dib::kMaxSide) {
        return kTooLarge;
    }
    // Up to 8 bits the full palette is counted: 100 x 50 at 8 bits needs 40 + 4 * 256 + 100 * 50 =
    // 6064 bytes.
    const std::size_t colours = bits <= 8 ? std::size_t{1} << bits : 0;
    const std::size_t bytes =
        sizeof(dib::BITMAPINFOHEADER) + 4 * colours +
        dib::rowStride(static_cast<int>(width), bits) * static_cast<std::size_t>(height);
    return bytes <= maxBytes && bytes <= mem::kMaxBlock ? kOk : kTooLarge;
}

DibBuilder::~DibBuilder() {
    if (handle_ != 0) {
        mem::GlobalUnlock(handle_);
        mem::GlobalFree(handle_);
    }
}

int DibBuilder::create(std::int64_t width, std::int64_t height, int bits, std::size_t maxBytes) {
    if (const int check = checkDibSize(width, height, bits, maxBytes); check != kOk) {
        return check;
    }
    const mem::Handle h = dib::CREATEDIB(static_cast<int>(width), static_cast<int>(height), bits);
    if (h == 0) {
        return kTooLarge;
    }
    std::uint8_t* data = mem::GlobalLock(h);
    // The layout is read back from the new block, so offsets and stride come from the same parser
    // that reads foreign DIBs.
    const auto layout = data != nullptr ? dib::parseDib(data, mem::GlobalSize(h)) : std::nullopt;
    if (!layout) {
        if (data != nullptr) {
            mem::GlobalUnlock(h);
        }
        mem::GlobalFree(h);
        return kTooLarge;
    }
    // The members are set only after everything has succeeded; until then the block is freed here,
    // not by the destructor.
    handle_ = h;
    data_ = data;
    pixels_ = data + layout->bitsOffset;
    width_ = layout->width;
    height_ = layout->height;
    bits_ = layout->bitCount;
    stride_ = layout->stride;
    colours_ = layout->colours;
    return kOk;
}

void DibBuilder::setColour(std::uint32_t index, std::uint8_t red, std::uint8_t green,
                           std::uint8_t blue) {
    // An index beyond the palette is ignored, which keeps the write out of the pixels that follow.
    if (index < colours_) {
        const dib::RGBQUAD q{blue, green, red, 0};
        std::memcpy(data_ + sizeof(dib::BITMAPINFOHEADER) + 4 * index, &q, sizeof q);
    }
}

void DibBuilder::setGreyRamp(std::uint32_t levels) {
    for (std::uint32_t i = 0; i < colours_; ++i) {
        // Half the divisor is added to round to nearest: 3 levels give 0, 128, 255. Entries from
        // levels on become black, and the test for levels > 1 prevents a division by zero.
        const auto grey = static_cast<std::uint8_t>(
            i < levels && levels > 1 ? (i * 255 + (levels - 1) / 2) / (levels - 1) : 0);
        setColour(i, grey, grey, grey);
    }
}

Decoded DibBuilder::release() {
    if (handle_ == 0) {
        return Decoded::failure(kBadData);
    }
    // The caller receives the handle unlocked and now owns it; clearing handle_ keeps the
    // destructor from freeing it.
    mem::GlobalUnlock(handle_);
    const Decoded result{handle_, kOk};
    handle_ = 0;
    data_ = nullptr;
    pixels_ = nullptr;
    return result;
}

dib::RGBQUAD DibView::colour(std::uint32_t index) const {
    dib::RGBQUAD q{0, 0, 0, 0};
    // A pixel may hold an index the palette does not have; it reads as black.
    if (index < layout_.colours) {
        std::memcpy(&q, data_ + layout_.paletteOffset + 4 * index, sizeof q);
    }
    return q;
}

namespace {

// The leftmost pixel sits in the high bits: at 1 bit, x = 10 is bit 5 of byte 1; at 4 bits, x = 5
// is the low half of byte 2.
std::uint8_t indexAt(const std::uint8_t* row, int x, int bits) {
    switch (bits) {
    case 1:
        return static_cast<std::uint8_t>(row[x >> 3] >> (7 - (x & 7)) & 1);
    case 4:
        return static_cast<std::uint8_t>(x & 1 ? row[x >> 1] & 0x0F : row[x >> 1] >> 4);
    default:
        return row[x];
    }
}

} // namespace

void DibView::indices(int y, std::uint8_t* out) const {
    const std::uint8_t* src = row(y);
    for (int x = 0; x < layout_.width; ++x) {
        out[x] = indexAt(src, x, layout_.bitCount);
    }
}

// Writes 3 * width bytes to out. Rows of 24 bits already have this order and are copied without
// their padding; others go through the palette.
void DibView::bgr(int y, std::uint8_t* out) const {
    const std::uint8_t* src = row(y);
    const int w = layout_.width;
    if (layout_.bitCount == 24) {
        std::memcpy(out, src, 3 * static_cast<std::size_t>(w));
        return;
    }
    for (int x = 0; x < w; ++x) {
        const dib::RGBQUAD q = colour(indexAt(src, x, layout_.bitCount));
        out[3 * x] = q.rgbBlue;
        out[3 * x + 1] = q.rgbGreen;
        out[3 * x + 2] = q.rgbRed;
    }
}

bool DibView::greyPalette() const {
    if (layout_.bitCount > 8) {
        return false;
    }
    // Tests only that each entry is a grey, not that the greys ascend, so an index need not equal
    // its brightness.
    for (std::uint32_t i = 0; i < layout_.colours; ++i) {
        const dib::RGBQUAD q = colour(i);
        if (q.rgbRed != q.rgbGreen || q.rgbGreen != q.rgbBlue) {
            return false;
        }
    }
    return true;
}

} // namespace bildax::pictfilter::detail
