// 3 x 3 filters: CREATEFIRFILTEREDDIB and CREATESHARPENEDDIB.
#include "platform/dib/dib_internal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <limits>
#include <vector>

namespace bildax::dib {
namespace {

using detail::View;
using Kernel = std::array<int, 9>; // row by row, the top row first

// How the weighted sums become bytes: divided (rounded, halves up) by the
// sum of the weights when that is not 0, then clamped to 0..255.
struct Scale {
    int sum = 0;    // > 0 after normalisation, or 0: no division
    int shift = -1; // sum is 2^shift, or -1
};

// Source rows with one repeated pixel at either end, so that every output
// pixel reads its three neighbours in a row the same way.
class PaddedRows {
public:
    PaddedRows(const View& v) : v_(v), palette_(detail::fullPalette(v)) {
        for (auto& s : slots_) {
            s.bytes.resize(std::size_t{3} * (static_cast<std::size_t>(v.width()) + 2));
        }
    }
    const std::uint8_t* row(int y) {
        y = std::clamp(y, 0, v_.height() - 1);
        Slot& s = slots_[static_cast<std::size_t>(y % 4)];
        if (s.y != y) {
            const std::size_t w = static_cast<std::size_t>(v_.width());
            detail::readRowBgr(v_, palette_, y, 0, v_.width(), s.bytes.data() + 3);
            std::copy_n(s.bytes.data() + 3, 3, s.bytes.data());
            std::copy_n(s.bytes.data() + 3 * w, 3, s.bytes.data() + 3 * (w + 1));
            s.y = y;
        }
        return s.bytes.data();
    }

private:
    struct Slot {
        int y = -1;
        std::vector<std::uint8_t> bytes;
    };
    const View& v_;
    detail::Palette palette_;
    std::array<Slot, 4> slots_;
};

// One output row. Acc is the narrowest type that holds every sum of this
// kernel, so that the compiler can work on many channels at once.
template <typename Acc>
void filterRow(const std::uint8_t* above, const std::uint8_t* row, const std::uint8_t* below,
               const Kernel& k, const Scale& scale, std::size_t bytes, std::uint8_t* out,
               Acc* acc) {
    const Acc k0 = static_cast<Acc>(k[0]), k1 = static_cast<Acc>(k[1]), k2 = static_cast<Acc>(k[2]);
    const Acc k3 = static_cast<Acc>(k[3]), k4 = static_cast<Acc>(k[4]), k5 = static_cast<Acc>(k[5]);
    const Acc k6 = static_cast<Acc>(k[6]), k7 = static_cast<Acc>(k[7]), k8 = static_cast<Acc>(k[8]);
    for (std::size_t i = 0; i < bytes; ++i) {
        acc[i] = static_cast<Acc>(k0 * above[i] + k1 * above[i + 3] + k2 * above[i + 6] +
                                  k3 * row[i] + k4 * row[i + 3] + k5 * row[i + 6] + k6 * below[i] +
                                  k7 * below[i + 3] + k8 * below[i + 6]);
    }
    if (scale.sum == 0) {
        for (std::size_t i = 0; i < bytes; ++i) {
            out[i] = static_cast<std::uint8_t>(std::clamp<int>(acc[i], 0, 255));
        }
    } else if (scale.shift >= 0) {
        const int half = scale.sum >> 1;
        const int shift = scale.shift;
        for (std::size_t i = 0; i < bytes; ++i) {
            out[i] = static_cast<std::uint8_t>(std::clamp<int>((acc[i] + half) >> shift, 0, 255));
        }
    } else {
        const long long sum = scale.sum;
        for (std::size_t i = 0; i < bytes; ++i) {
            const long long a = acc[i];
            // floor((2a + sum) / 2sum): the nearest integer, halves up
            const long long n = 2 * a + sum;
            const long long q = n >= 0 ? n / (2 * sum) : -((-n + 2 * sum - 1) / (2 * sum));
            out[i] = static_cast<std::uint8_t>(std::clamp<long long>(q, 0, 255));
        }
    }
}

Handle filter(Handle dib, Kernel k) {
    const detail::LockedDib src(dib);
    if (!src) {
        return 0;
    }
    const View& v = src.view();
    int sum = 0;
    for (const int w : k) {
        sum += w;
    }
    if (sum < 0) { // the same quotients with a positive divisor
        for (int& w : k) {
            w = -w;
        }
        sum = -sum;
    }
    Scale scale{sum, -1};
    if (sum > 0 && std::has_single_bit(static_cast<unsigned>(sum))) {
        scale.shift = std::countr_zero(static_cast<unsigned>(sum));
    }
    int positive = 0, negative = 0;
    for (const int w : k) {
        (w > 0 ? positive : negative) += std::abs(w);
    }
    // The largest and smallest sums, and what rounding adds to them.
    const int high = positive * 255 + sum / 2;
    const int low = -negative * 255;
    const bool fits16 = high <= std::numeric_limits<std::int16_t>::max() &&
                        low >= std::numeric_limits<std::int16_t>::min();
    const bool fitsU16 = low == 0 && high <= std::numeric_limits<std::uint16_t>::max();

    const Handle result = detail::newDib(v.width(), v.height(), 24, {}, &v);
    const detail::LockedDib out(result);
    if (!out) {
        mem::GlobalFree(result);
        return 0;
    }
    const std::size_t bytes = std::size_t{3} * static_cast<std::size_t>(v.width());
    const bool ok = detail::forRanges(v.height(), bytes * 10, [&](int begin, int end) {
        PaddedRows rows(v);
        std::vector<std::int32_t> acc32(fits16 || fitsU16 ? 0 : bytes);
        std::vector<std::int16_t> acc16(fits16 ? bytes : 0);
        std::vector<std::uint16_t> accU16(!fits16 && fitsU16 ? bytes : 0);
        for (int y = begin; y < end; ++y) {
            // The kernel's top row meets the row above: y + 1, rows counting upwards.
            const std::uint8_t* above = rows.row(y + 1);
            const std::uint8_t* row = rows.row(y);
            const std::uint8_t* below = rows.row(y - 1);
            std::uint8_t* target = out.view().row(y);
            if (fits16) {
                filterRow(above, row, below, k, scale, bytes, target, acc16.data());
            } else if (fitsU16) {
                filterRow(above, row, below, k, scale, bytes, target, accU16.data());
            } else {
                filterRow(above, row, below, k, scale, bytes, target, acc32.data());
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

Handle CREATEFIRFILTEREDDIB(Handle dib, const std::int16_t* kernel, int rows, int columns, int) {
    if (kernel == nullptr || rows != 3 || columns != 3) {
        return 0;
    }
    Kernel k;
    std::copy_n(kernel, 9, k.begin());
    return detail::guarded([&] { return filter(dib, k); });
}

Handle CREATESHARPENEDDIB(Handle dib) {
    // The pixel plus its difference from the mean of its eight neighbours.
    return detail::guarded([&] { return filter(dib, Kernel{-1, -1, -1, -1, 16, -1, -1, -1, -1}); });
}

} // namespace bildax::dib
