// ROTATEDIB: quarter turns move pixels exactly; other angles interpolate
// bilinearly into the bounding box.
#include "platform/dib/dib_internal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace bildax::dib {
namespace {

using detail::View;

// Quarter turns counter-clockwise. Rows count upwards, so with x to the right
// and y up a turn by 90 degrees takes (x, y) to (H - 1 - y, x).
Handle quarterTurn(const View& src, int quarters) {
    const int w = src.width();
    const int h = src.height();
    const bool swaps = quarters % 2 != 0;
    const int outW = swaps ? h : w;
    const int outH = swaps ? w : h;
    const Handle result = detail::newDib(
        outW, outH, src.bits(),
        std::span<const RGBQUAD>(src.colours(), src.bits() <= 8 ? src.layout.colours : 0), &src);
    const detail::LockedDib out(result);
    if (!out) {
        mem::GlobalFree(result);
        return 0;
    }
    const int bits = src.bits();
    // Source column and row of output pixel (X, Y).
    auto source = [&](int X, int Y, int& x, int& y) {
        switch (quarters) {
        case 0:
            x = X;
            y = Y;
            break;
        case 1:
            x = Y;
            y = h - 1 - X;
            break;
        case 2:
            x = w - 1 - X;
            y = h - 1 - Y;
            break;
        default:
            x = w - 1 - Y;
            y = X;
        }
    };
    // Tiles keep both the rows read and the rows written in the cache.
    constexpr int kTile = 64;
    const int tilesY = (outH + kTile - 1) / kTile;
    const bool ok = detail::forRanges(
        tilesY, std::size_t{3} * kTile * static_cast<std::size_t>(outW), [&](int begin, int end) {
            for (int ty = begin; ty < end; ++ty) {
                const int y0 = ty * kTile;
                const int y1 = std::min(outH, y0 + kTile);
                for (int x0 = 0; x0 < outW; x0 += kTile) {
                    const int x1 = std::min(outW, x0 + kTile);
                    for (int Y = y0; Y < y1; ++Y) {
                        std::uint8_t* target = out.view().row(Y);
                        for (int X = x0; X < x1; ++X) {
                            int x = 0, y = 0;
                            source(X, Y, x, y);
                            const std::uint8_t* in = src.row(y);
                            if (bits == 24) {
                                std::memcpy(target + 3 * X, in + 3 * static_cast<std::size_t>(x),
                                            3);
                            } else if (bits == 8) {
                                target[X] = in[x];
                            } else {
                                detail::setPixelIndex(target, X, bits,
                                                      detail::pixelIndex(in, x, bits));
                            }
                        }
                    }
                }
            }
        });
    if (!ok) {
        mem::GlobalFree(result);
        return 0;
    }
    return result;
}

// Pixel (x, y) of the source as BGR, or the background outside the picture.
class Sampler {
public:
    Sampler(const View& v, std::uint32_t colour) : v_(v), palette_(detail::fullPalette(v)) {
        background_[0] = static_cast<std::uint8_t>(colour >> 16);
        background_[1] = static_cast<std::uint8_t>(colour >> 8);
        background_[2] = static_cast<std::uint8_t>(colour);
    }
    const std::uint8_t* at(int x, int y) const {
        if (x < 0 || y < 0 || x >= v_.width() || y >= v_.height()) {
            return background_;
        }
        return inside(x, y);
    }
    const std::uint8_t* inside(int x, int y) const {
        const std::uint8_t* row = v_.row(y);
        if (v_.bits() == 24) {
            return row + 3 * static_cast<std::size_t>(x);
        }
        return &palette_.bgr[std::size_t{3} * detail::pixelIndex(row, x, v_.bits())];
    }
    const std::uint8_t* background() const { return background_; }

private:
    const View& v_;
    detail::Palette palette_;
    std::uint8_t background_[3];
};

Handle freeAngle(const View& src, int tenths, std::uint32_t colour) {
    const double angle = tenths * std::numbers::pi / 1800.0;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double w = src.width();
    const double h = src.height();
    // The bounding box of the turned picture (a hair less, so that an exact
    // size is not rounded up by the error of sin and cos).
    const double boxW = std::ceil(w * std::abs(c) + h * std::abs(s) - 1e-6);
    const double boxH = std::ceil(w * std::abs(s) + h * std::abs(c) - 1e-6);
    if (boxW > kMaxSide || boxH > kMaxSide) {
        return 0;
    }
    const int outW = std::max(1, static_cast<int>(boxW));
    const int outH = std::max(1, static_cast<int>(boxH));
    const Handle result = detail::newDib(outW, outH, 24, {}, &src);
    const detail::LockedDib out(result);
    if (!out) {
        mem::GlobalFree(result);
        return 0;
    }
    // Output pixel centre (X + 1/2, Y + 1/2) turned back by the angle around
    // the centres gives the source position; samples sit at pixel centres.
    // Positions are fixed point with 32 fraction bits: across 65535 pixels
    // the steps add up to an error of less than 1/100000 pixel.
    constexpr int kFraction = 32;
    constexpr double kOne = 4294967296.0;
    const auto du = static_cast<long long>(std::llround(c * kOne));  // per X step
    const auto dv = static_cast<long long>(std::llround(-s * kOne)); // per X step
    const auto eu = static_cast<long long>(std::llround(s * kOne));  // per Y step
    const auto ev = static_cast<long long>(std::llround(c * kOne));  // per Y step
    const double cx = outW / 2.0, cy = outH / 2.0;
    const double ox = 0.5 - cx, oy = 0.5 - cy; // centre of output pixel (0, 0)
    const auto u0 = static_cast<long long>(std::llround((c * ox + s * oy + w / 2 - 0.5) * kOne));
    const auto v0 = static_cast<long long>(std::llround((-s * ox + c * oy + h / 2 - 0.5) * kOne));
    const Sampler sampler(src, colour);
    const int sw = src.width();
    const int sh = src.height();
    const bool ok = detail::forRanges(
        outH, std::size_t{12} * static_cast<std::size_t>(outW), [&](int begin, int end) {
            for (int Y = begin; Y < end; ++Y) {
                std::uint8_t* target = out.view().row(Y);
                const long long ur = u0 + eu * Y;
                const long long vr = v0 + ev * Y;
                for (int X = 0; X < outW; ++X) {
                    const long long u = ur + du * X;
                    const long long v = vr + dv * X;
                    const auto x = static_cast<int>(u >> kFraction); // floor
                    const auto y = static_cast<int>(v >> kFraction);
                    std::uint8_t* o = target + 3 * static_cast<std::size_t>(X);
                    if (x < -1 || y < -1 || x >= sw || y >= sh) {
                        std::memcpy(o, sampler.background(), 3);
                        continue;
                    }
                    const auto fx = static_cast<unsigned>((u >> (kFraction - 8)) & 0xFF);
                    const auto fy = static_cast<unsigned>((v >> (kFraction - 8)) & 0xFF);
                    const std::uint8_t *p00, *p10, *p01, *p11;
                    if (x >= 0 && y >= 0 && x + 1 < sw && y + 1 < sh) {
                        p00 = sampler.inside(x, y);
                        p10 = sampler.inside(x + 1, y);
                        p01 = sampler.inside(x, y + 1);
                        p11 = sampler.inside(x + 1, y + 1);
                    } else {
                        p00 = sampler.at(x, y);
                        p10 = sampler.at(x + 1, y);
                        p01 = sampler.at(x, y + 1);
                        p11 = sampler.at(x + 1, y + 1);
                    }
                    const unsigned w00 = (256 - fx) * (256 - fy);
                    const unsigned w10 = fx * (256 - fy);
                    const unsigned w01 = (256 - fx) * fy;
                    const unsigned w11 = fx * fy;
                    for (int ch = 0; ch < 3; ++ch) {
                        o[ch] =
                            static_cast<std::uint8_t>((w00 * p00[ch] + w10 * p10[ch] +
                                                       w01 * p01[ch] + w11 * p11[ch] + 32768u) >>
                                                      16);
                    }
                }
            }
        });
    if (!ok) {
        mem::GlobalFree(result);
        return 0;
    }
    return result;
}

} // namespace

Handle ROTATEDIB(Handle dib, int angleTenths, std::uint32_t colour) {
    return detail::guarded([&]() -> Handle {
        const detail::LockedDib src(dib);
        if (!src) {
            return 0;
        }
        const int turn = ((angleTenths % 3600) + 3600) % 3600;
        if (turn % 900 == 0) {
            return quarterTurn(src.view(), turn / 900);
        }
        return freeAngle(src.view(), turn, colour);
    });
}

} // namespace bildax::dib
