// STRETCHDIB: exact copies of a rectangle (with mirroring), area averaging
// when shrinking and bilinear interpolation when enlarging, separably.
#include "platform/dib/dib_internal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace bildax::dib {
namespace {

using detail::View;

// Source taps of every output index along one axis: output i takes
// index[start[i] .. start[i+1]) weighted by weight[...] (summing to 1).
struct Taps {
    std::vector<int> start;
    std::vector<int> index;
    std::vector<float> weight;
    int lowest = 0;  // smallest index used
    int highest = 0; // largest index used
    int widest = 0;  // most taps of one output
};

// Output i of n covers the source span from edge a to edge b (a > b
// mirrors); source pixel k covers [k, k + 1); positions outside 0..size-1
// repeat the edge pixel.
Taps axisTaps(double a, double b, int n, int size) {
    Taps t;
    t.start.reserve(static_cast<std::size_t>(n) + 1);
    // Lowest starts at the last pixel and highest at 0, so the first tap moves both and later taps
    // can only widen the range.
    t.lowest = size - 1;
    // Adds weight to the output whose start entry was pushed last, so that push has to come before
    // the first add. The search begins at that entry and leaves the taps of earlier outputs alone.
    auto add = [&](long long k, double w) {
        // With size 4, position -1 becomes 0 and position 4 becomes 3.
        const int index = static_cast<int>(std::clamp<long long>(k, 0, size - 1));
        const std::size_t first = static_cast<std::size_t>(t.start.back());
        for (std::size_t j = first; j < t.index.size(); ++j) {
            if (t.index[j] == index) { // clamped positions fall on one pixel
                t.weight[j] += static_cast<float>(w);
                return;
            }
        }
        t.index.push_back(index);
        t.weight.push_back(static_cast<float>(w));
    };
    // The step is negative when a > b, which is all that mirroring needs here.
    const double step = (b - a) / n;
    // A step of exactly 1 or -1 takes the bilinear branch. With whole-number edges f is then 0 and
    // each output gets one tap, so an axis that keeps its size is not blurred while the other is
    // scaled.
    const bool shrinking = std::abs(step) > 1.0;
    for (int i = 0; i < n; ++i) {
        t.start.push_back(static_cast<int>(t.index.size()));
        if (shrinking) {
            // Example: 5 pixels to 2 gives step 2.5. Output 0 covers 0 to 2.5 and takes pixels 0,
            // 1 and 2 with weights 0.4, 0.4 and 0.2; output 1 takes 2, 3 and 4 with 0.2, 0.4 and
            // 0.4.
            const double c0 = a + step * i;
            const double c1 = a + step * (i + 1);
            const double lo = std::min(c0, c1);
            const double hi = std::max(c0, c1);
            const double span = hi - lo;
            // Parts beyond the picture's edges count for the edge pixels.
            if (lo < 0) {
                // A span from -2 to 2 puts 2/4 on pixel 0 here, and the loop below adds 0.25 to
                // pixel 0 and 0.25 to pixel 1. The inner min covers a span wholly below 0, which
                // gives its full weight to pixel 0.
                add(0, (std::min(hi, 0.0) - lo) / span);
            }
            if (hi > size) {
                add(size - 1, (hi - std::max(lo, static_cast<double>(size))) / span);
            }
            // For a span wholly outside the picture, from is not below to, so the loop adds
            // nothing to the edge weight given above.
            const auto from = static_cast<long long>(std::floor(std::max(lo, 0.0)));
            const auto to =
                static_cast<long long>(std::ceil(std::min(hi, static_cast<double>(size))));
            for (long long k = from; k < to; ++k) {
                const double overlap =
                    std::min(hi, static_cast<double>(k + 1)) - std::max(lo, static_cast<double>(k));
                if (overlap > 0) {
                    add(k, overlap / span);
                }
            }
        } else {
            // Pixel centres lie at k + 0.5, hence both halves. Example: 2 pixels to 4 gives step
            // 0.5. Output 1 has p = 0.25 and mixes pixel 0 at 0.75 with pixel 1 at 0.25; output 0
            // has p = -0.25, and both its taps fall on pixel 0.
            const double p = a + step * (i + 0.5) - 0.5;
            const double k = std::floor(p);
            const double f = p - k;
            add(static_cast<long long>(k), 1.0 - f);
            // Leaving out a neighbour of weight 0 keeps the tap count at 1 for exact hits, which
            // resample tests for, and keeps needless columns out of lowest and highest.
            if (f > 0) {
                add(static_cast<long long>(k) + 1, f);
            }
        }
        const std::size_t first = static_cast<std::size_t>(t.start.back());
        // The float weights are rounded one by one, so they are divided by their real sum;
        // otherwise a plain area could drift from its colour. Every output has at least one tap by
        // now.
        float sum = 0;
        for (std::size_t j = first; j < t.index.size(); ++j) {
            sum += t.weight[j];
            t.lowest = std::min(t.lowest, t.index[j]);
            t.highest = std::max(t.highest, t.index[j]);
        }
        for (std::size_t j = first; j < t.index.size(); ++j) {
            t.weight[j] /= sum;
        }
        t.widest = std::max(t.widest, static_cast<int>(t.index.size() - first));
    }
    // The closing entry gives the last output its end, since readers look at start[i + 1].
    t.start.push_back(static_cast<int>(t.index.size()));
    return t;
}

// Source rows as BGR, converted once for palettised pictures and kept for
// the next output rows, which mostly need the same rows again.
class RowSource {
public:
    // Keeps a reference to the view, which must outlive this object. Only the given columns are
    // converted, and 24-bit pictures need neither palette nor slots.
    RowSource(const View& v, int firstColumn, int columns)
        : v_(v), first_(firstColumn), columns_(columns) {
        if (v.bits() != 24) {
            palette_ = detail::fullPalette(v);
            for (auto& slot : slots_) {
                slot.bgr.resize(std::size_t{3} * static_cast<std::size_t>(columns));
            }
        }
    }

    // The returned pointer stands at firstColumn, not at column 0. For palettised pictures it
    // points into a slot that later calls may overwrite, so use the row before asking for more.
    // Calls change the slots, so an object belongs to one thread.
    const std::uint8_t* row(int y) {
        if (v_.bits() == 24) {
            // 24-bit rows are BGR already and are read in place.
            return v_.row(y) + std::size_t{3} * static_cast<std::size_t>(first_);
        }
        for (auto& slot : slots_) {
            if (slot.y == y) {
                slot.used = ++clock_;
                return slot.bgr.data();
            }
        }
        // The slot used longest ago is replaced. Unfilled slots have used = 0 while the clock
        // hands out 1 and up, so they are taken first.
        Slot* oldest = &slots_[0];
        for (auto& slot : slots_) {
            if (slot.used < oldest->used) {
                oldest = &slot;
            }
        }
        detail::readRowBgr(v_, palette_, y, first_, columns_, oldest->bgr.data());
        oldest->y = y;
        oldest->used = ++clock_;
        return oldest->bgr.data();
    }

private:
    struct Slot {
        // No row has number -1, so an unfilled slot never matches.
        int y = -1;
        unsigned long long used = 0;
        std::vector<std::uint8_t> bgr;
    };
    const View& v_;
    int first_;
    int columns_;
    detail::Palette palette_;
    // Enlarging needs at most two source rows per output row, so three slots keep them at hand
    // while the output moves on.
    Slot slots_[3];
    unsigned long long clock_ = 0;
};

inline std::uint8_t toByte(float v) {
    // Adding 0.5 before the cut to an integer rounds to nearest: 127.5 gives 128. The clamp
    // catches 255.0 + 0.5 and small rounding errors below 0.
    return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
}

// One output row from an input row of BGR values (bytes or floats) that
// starts at column `first`.
template <typename T>
void resampleRow(const T* in, int first, const Taps& h, int width, std::uint8_t* out) {
    for (int x = 0; x < width; ++x) {
        float b = 0, g = 0, r = 0;
        for (int j = h.start[static_cast<std::size_t>(x)];
             j < h.start[static_cast<std::size_t>(x) + 1]; ++j) {
            // Taps count columns from the picture's left edge, while the input begins at column
            // first.
            const T* p = in + std::size_t{3} * static_cast<std::size_t>(
                                                   h.index[static_cast<std::size_t>(j)] - first);
            const float w = h.weight[static_cast<std::size_t>(j)];
            b += w * static_cast<float>(p[0]);
            g += w * static_cast<float>(p[1]);
            r += w * static_cast<float>(p[2]);
        }
        out[3 * x] = toByte(b);
        out[3 * x + 1] = toByte(g);
        out[3 * x + 2] = toByte(r);
    }
}

// Blends the source rows of an output row into one row of floats first, then resamples that row
// across, so rounding to bytes happens once. The result has 24 bits at every source depth, because
// a blend of palette colours need not be in the palette.
Handle resample(const View& src, int width, int height, double x0, double x1, double y0,
                double y1) {
    const Taps h = axisTaps(x0, x1, width, src.width());
    const Taps v = axisTaps(y0, y1, height, src.height());
    const Handle result = detail::newDib(width, height, 24, {}, &src);
    detail::LockedDib out(result);
    if (!out) {
        mem::GlobalFree(result);
        return 0;
    }
    // Only the columns some output uses are read and blended, so a small rectangle of a wide
    // picture does not pay for the full width.
    const int first = h.lowest;
    const int columns = h.highest - h.lowest + 1;
    // Work per output row: blending up to widest source rows, then one step per horizontal tap,
    // for three channels each.
    const std::size_t cost =
        std::size_t{3} * static_cast<std::size_t>(columns) * static_cast<std::size_t>(v.widest) +
        std::size_t{3} * h.index.size();
    // The ranges may run at the same time, so each has its own row cache and sums and writes only
    // its own output rows. A failed allocation in there comes back as false.
    const bool ok = detail::forRanges(height, cost, [&](int begin, int end) {
        RowSource rows(src, first, columns);
        std::vector<float> acc(std::size_t{3} * static_cast<std::size_t>(columns));
        for (int y = begin; y < end; ++y) {
            const auto ty = static_cast<std::size_t>(y);
            std::uint8_t* target = out.view().row(y);
            // A single tap has weight 1 after scaling, so the source bytes can go straight to the
            // horizontal pass.
            if (v.start[ty + 1] - v.start[ty] == 1) {
                resampleRow(rows.row(v.index[static_cast<std::size_t>(v.start[ty])]), first, h,
                            width, target);
                continue;
            }
            std::fill(acc.begin(), acc.end(), 0.0f);
            for (int j = v.start[ty]; j < v.start[ty + 1]; ++j) {
                const std::uint8_t* in = rows.row(v.index[static_cast<std::size_t>(j)]);
                const float w = v.weight[static_cast<std::size_t>(j)];
                float* a = acc.data();
                for (std::size_t i = 0; i < acc.size(); ++i) {
                    a[i] += w * static_cast<float>(in[i]);
                }
            }
            resampleRow(acc.data(), first, h, width, target);
        }
    });
    if (!ok) {
        mem::GlobalFree(result);
        return 0;
    }
    return result;
}

// Same size as the rectangle: every pixel is copied, at the source's depth.
Handle copyRect(const View& src, int width, int height, long long x0, long long x1, long long y0,
                long long y1) {
    // Pixel values are copied as indices, so the new DIB needs the same colour table; for 24 bits
    // the span is empty.
    const Handle result = detail::newDib(
        width, height, src.bits(),
        std::span<const RGBQUAD>(src.colours(), src.bits() <= 8 ? src.layout.colours : 0), &src);
    detail::LockedDib out(result);
    if (!out) {
        mem::GlobalFree(result);
        return 0;
    }
    const bool mirrorX = x1 < x0;
    const bool mirrorY = y1 < y0;
    auto clampTo = [](long long v, int size) {
        return static_cast<int>(std::clamp<long long>(v, 0, size - 1));
    };
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int i = 0; i < width; ++i) {
        // When mirrored, x0 is the right edge and the first pixel lies just left of it: x0 = 4, x1
        // = 0 gives columns 3, 2, 1, 0. Positions outside the picture repeat the edge pixel.
        columns[static_cast<std::size_t>(i)] = clampTo(mirrorX ? x0 - 1 - i : x0 + i, src.width());
    }
    const bool straight = !mirrorX && x0 >= 0 && x0 + width <= src.width();
    const int bits = src.bits();
    const int perByte = bits < 8 ? 8 / bits : 1;
    // Whole bytes can be copied only if the first pixel starts a byte. At 4 bits x0 = 6 starts
    // byte 3, but x0 = 5 lies in the middle of byte 2 and goes pixel by pixel.
    const bool byteAligned = straight && x0 % perByte == 0;
    const std::size_t bytes = rowStride(width, bits);
    const std::size_t cost = std::size_t{3} * static_cast<std::size_t>(width);
    const bool ok = detail::forRanges(height, cost, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            const std::uint8_t* in = src.row(clampTo(mirrorY ? y0 - 1 - y : y0 + y, src.height()));
            std::uint8_t* target = out.view().row(y);
            if (byteAligned) {
                const std::size_t offset =
                    static_cast<std::size_t>(x0) * static_cast<std::size_t>(bits) / 8;
                // The padded target row can be longer than what is left of the source row. Example
                // at 8 bits: width 5 from x0 = 3 of an 8-pixel row has a target stride of 8, but
                // only 5 bytes remain.
                std::memcpy(target, in + offset, std::min(bytes, src.layout.stride - offset));
                continue;
            }
            if (bits == 24) {
                for (int x = 0; x < width; ++x) {
                    std::memcpy(target + 3 * x,
                                in + std::size_t{3} * static_cast<std::size_t>(
                                                          columns[static_cast<std::size_t>(x)]),
                                3);
                }
            } else if (bits == 8) {
                for (int x = 0; x < width; ++x) {
                    target[x] = in[columns[static_cast<std::size_t>(x)]];
                }
            } else {
                for (int x = 0; x < width; ++x) {
                    detail::setPixelIndex(
                        target, x, bits,
                        detail::pixelIndex(in, columns[static_cast<std::size_t>(x)], bits));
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

// Scales the rectangle, or the whole picture when rect is null, to width by height and returns a
// new DIB, or 0 on failure. Swapped edges in rect mirror the picture; width and height themselves
// must be positive.
Handle STRETCHDIB(Handle dib, int width, int height, const SourceRect* rect) {
    return detail::guarded([&]() -> Handle {
        if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
            return 0;
        }
        const detail::LockedDib src(dib);
        if (!src) {
            return 0;
        }
        const View& v = src.view();
        const long long x0 = rect != nullptr ? rect->left : 0;
        const long long x1 = rect != nullptr ? rect->right : v.width();
        // Rows count from the bottom as they are stored, so bottom is the first edge and top the
        // second.
        const long long y0 = rect != nullptr ? rect->bottom : 0;
        const long long y1 = rect != nullptr ? rect->top : v.height();
        // An empty rectangle, or one that misses the picture, shows nothing.
        if (x0 == x1 || y0 == y1 || std::min(x0, x1) >= v.width() || std::max(x0, x1) <= 0 ||
            std::min(y0, y1) >= v.height() || std::max(y0, y1) <= 0) {
            return 0;
        }
        // Both sides must match for an exact copy, which keeps the depth: an 8-bit 100 by 50
        // picture stays 8-bit at that size, but becomes 24-bit at 100 by 51. The absolute values
        // let mirrored rectangles in as well.
        if (std::llabs(x1 - x0) == width && std::llabs(y1 - y0) == height) {
            return copyRect(v, width, height, x0, x1, y0, y1);
        }
        return resample(v, width, height, static_cast<double>(x0), static_cast<double>(x1),
                        static_cast<double>(y0), static_cast<double>(y1));
    });
}

} // namespace bildax::dib
