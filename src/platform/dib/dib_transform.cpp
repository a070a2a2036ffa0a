// TRANSFORMDIB (pixel by pixel, optionally through a callback) and GRAYDIB.
#include "platform/dib/dib_internal.h"

#include <cstring>
#include <vector>

namespace bildax::dib {
namespace {

using detail::View;

// Grey of a colour: 0.299 red + 0.587 green + 0.114 blue, rounded.
inline std::uint8_t grey(std::uint8_t b, std::uint8_t g, std::uint8_t r) {
    return static_cast<std::uint8_t>((77u * r + 150u * g + 29u * b + 128u) >> 8);
}

// Every row of src into dst (24 bits) without a callback.
bool copyRows(const View& src, const View& dst) {
    if (src.base == dst.base) {
        return true; // a 24-bit picture onto itself: nothing changes
    }
    const detail::Palette palette = detail::fullPalette(src);
    return detail::forRanges(src.height(), std::size_t{3} * static_cast<std::size_t>(src.width()),
                             [&](int begin, int end) {
                                 for (int y = begin; y < end; ++y) {
                                     detail::readRowBgr(src, palette, y, 0, src.width(),
                                                        dst.row(y));
                                 }
                             });
}

// Rows from the top down through the callback, on the calling thread only:
// the callback may let the program's message loop run.
void callbackRows(const View& src, const View& dst, PixelCallback callback) {
    constexpr int kTransform = 4;
    constexpr int kProgress = 3;
    const detail::Palette palette = detail::fullPalette(src);
    const int w = src.width();
    const int h = src.height();
    std::vector<std::uint8_t> row(std::size_t{3} * static_cast<std::size_t>(w));
    for (int top = 0; top < h; ++top) {
        if (top > 0) {
            std::int32_t position[2] = {0, top};
            callback(kProgress, position, 0, 0, 0);
        }
        const int y = h - 1 - top;
        const std::uint8_t* in = src.row(y);
        if (src.bits() != 24 || src.base == dst.base) { // converted, or kept before it changes
            detail::readRowBgr(src, palette, y, 0, w, row.data());
            in = row.data();
        }
        std::uint8_t* out = dst.row(y);
        std::int32_t position[2] = {0, top};
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = in + std::size_t{3} * static_cast<std::size_t>(x);
            position[0] = x;
            position[1] = top;
            const std::uint32_t c =
                callback(kTransform, position, 0, 0, detail::packColour(p[2], p[1], p[0]));
            out[3 * x] = static_cast<std::uint8_t>(c >> 16);
            out[3 * x + 1] = static_cast<std::uint8_t>(c >> 8);
            out[3 * x + 2] = static_cast<std::uint8_t>(c);
        }
    }
}

} // namespace

int TRANSFORMDIB(Handle src, Handle dst, int, int, PixelCallback callback, int, int, int, int) {
    try {
        const detail::LockedDib in(src);
        const detail::LockedDib out(dst);
        if (!in || !out || out.view().bits() != 24 || in.view().width() != out.view().width() ||
            in.view().height() != out.view().height()) {
            return 1;
        }
        if (callback == nullptr) {
            return copyRows(in.view(), out.view()) ? 0 : 1;
        }
        callbackRows(in.view(), out.view(), callback);
        return 0;
    } catch (...) {
        return 1;
    }
}

Handle GRAYDIB(Handle dib) {
    return detail::guarded([&]() -> Handle {
        const detail::LockedDib src(dib);
        if (!src) {
            return 0;
        }
        const View& v = src.view();
        std::vector<RGBQUAD> ramp(256);
        for (int i = 0; i < 256; ++i) {
            const auto g = static_cast<std::uint8_t>(i);
            ramp[static_cast<std::size_t>(i)] = RGBQUAD{g, g, g, 0};
        }
        const Handle result = detail::newDib(v.width(), v.height(), 8, ramp, &v);
        const detail::LockedDib out(result);
        if (!out) {
            mem::GlobalFree(result);
            return 0;
        }
        // Palettised pictures: the grey of each table entry, then per index.
        const detail::Palette palette = detail::fullPalette(v);
        std::uint8_t greyOf[256];
        for (int i = 0; i < 256; ++i) {
            const std::uint8_t* c = &palette.bgr[static_cast<std::size_t>(i) * 3];
            greyOf[i] = grey(c[0], c[1], c[2]);
        }
        const int w = v.width();
        const bool ok = detail::forRanges(
            v.height(), std::size_t{3} * static_cast<std::size_t>(w), [&](int begin, int end) {
                for (int y = begin; y < end; ++y) {
                    const std::uint8_t* in = v.row(y);
                    std::uint8_t* target = out.view().row(y);
                    if (v.bits() == 24) {
                        for (int x = 0; x < w; ++x) {
                            target[x] = grey(in[3 * x], in[3 * x + 1], in[3 * x + 2]);
                        }
                    } else {
                        for (int x = 0; x < w; ++x) {
                            target[x] = greyOf[detail::pixelIndex(in, x, v.bits())];
                        }
                    }
                }
            });
        if (!ok) {
            mem::GlobalFree(result);
            return 0;
        }
        return result;
    });
}

} // namespace bildax::dib
