// TRANSFORMDIB (pixel by pixel, optionally through a callback, on several
// threads for callbacks declared thread-safe) and GRAYDIB.
#include "platform/dib/dib_internal.h"
#include "platform/threads/helper_thread.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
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

constexpr int kTransform = 4;
constexpr int kProgress = 3;

// Row `top` (counted from the top row) of src through the callback into dst.
// row is room for one row of BGR triples.
void callbackRow(const View& src, const View& dst, const detail::Palette& palette,
                 PixelCallback callback, int top, std::uint8_t* row) {
    const int w = src.width();
    const int y = src.height() - 1 - top;
    const std::uint8_t* in = src.row(y);
    if (src.bits() != 24 || src.base == dst.base) { // converted, or kept before it changes
        detail::readRowBgr(src, palette, y, 0, w, row);
        in = row;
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

void progress(PixelCallback callback, int top) {
    std::int32_t position[2] = {0, top};
    callback(kProgress, position, 0, 0, 0);
}

// Rows from the top down through the callback, on the calling thread only:
// the callback may let the program's message loop run.
void callbackRows(const View& src, const View& dst, PixelCallback callback) {
    const detail::Palette palette = detail::fullPalette(src);
    std::vector<std::uint8_t> row(std::size_t{3} * static_cast<std::size_t>(src.width()));
    for (int top = 0; top < src.height(); ++top) {
        if (top > 0) {
            progress(callback, top);
        }
        callbackRow(src, dst, palette, callback, top, row.data());
    }
}

// Bands of rows through a thread-safe callback on several threads. Each
// thread takes the next band not yet taken; the calling thread works too and,
// between its bands and after the last, gives code 3 for the start of every
// band whose rows above are all done, in order. Which rows a band holds
// depends on the width alone, so the code-3 positions and the result are the
// same for every number of threads.
bool bandedRows(const View& src, const View& dst, PixelCallback callback) {
    const detail::Palette palette = detail::fullPalette(src);
    const int w = src.width();
    const int h = src.height();
    const int bandRows = transformBandRows(w);
    const int bands = (h + bandRows - 1) / bandRows;
    const int threads =
        std::min(bands, detail::threadsFor(h, std::size_t{8} * static_cast<std::size_t>(w)));

    const std::unique_ptr<std::atomic<bool>[]> done(new std::atomic<bool>[bands]);
    for (int b = 0; b < bands; ++b) {
        done[b] = false;
    }
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::mutex mutex;
    std::condition_variable bandDone;

    // Takes bands until none is left (or one band, when once); false when
    // there was none to take. row is room for one row, empty when it could
    // not be had: the bands taken are then only marked done, so that nobody
    // waits for them.
    const std::size_t rowBytes = std::size_t{3} * static_cast<std::size_t>(w);
    auto work = [&](std::vector<std::uint8_t>& row, bool once) {
        bool took = false;
        for (int b = next++; b < bands; b = next++) {
            took = true;
            if (row.size() != rowBytes) {
                failed = true;
            } else if (!failed) {
                const int end = std::min(h, (b + 1) * bandRows);
                for (int top = b * bandRows; top < end; ++top) {
                    callbackRow(src, dst, palette, callback, top, row.data());
                }
            }
            done[b].store(true, std::memory_order_release);
            { const std::lock_guard<std::mutex> lock(mutex); }
            bandDone.notify_one();
            if (once) {
                break;
            }
        }
        return took;
    };
    auto rowBuffer = [rowBytes] {
        std::vector<std::uint8_t> row;
        try {
            row.resize(rowBytes);
        } catch (...) {
        }
        return row;
    };

    // Worker threads run until the bands are used up; the calling thread
    // takes one band at a time and reports progress in between.
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(std::max(threads - 1, 0)));
    for (int t = 1; t < threads; ++t) {
        try {
            workers.push_back(threads::startHelper([&] {
                std::vector<std::uint8_t> row = rowBuffer();
                work(row, false);
            }));
        } catch (...) {
            break; // no more threads to be had: the others do the work
        }
    }
    std::vector<std::uint8_t> row = rowBuffer();
    int reported = 1; // the next band whose start code 3 announces
    auto report = [&] {
        while (reported < bands && done[reported - 1].load(std::memory_order_acquire)) {
            progress(callback, reported * bandRows);
            ++reported;
        }
    };
    try {
        while (work(row, true)) {
            report();
        }
        while (reported < bands) {
            {
                std::unique_lock<std::mutex> lock(mutex);
                bandDone.wait(lock,
                              [&] { return done[reported - 1].load(std::memory_order_acquire); });
            }
            report();
        }
    } catch (...) {
        failed = true; // thrown by the callback at code 3: the workers stop soon
    }
    for (auto& t : workers) {
        t.join();
    }
    return !failed;
}

// The callbacks declared thread-safe. Few ever are; a transform looks once.
std::mutex safeMutex;
std::vector<PixelCallback>& safeCallbacks() {
    static std::vector<PixelCallback> callbacks;
    return callbacks;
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
        if (IsThreadSafeCallback(callback)) {
            return bandedRows(in.view(), out.view(), callback) ? 0 : 1;
        }
        callbackRows(in.view(), out.view(), callback);
        return 0;
    } catch (...) {
        return 1;
    }
}

int transformBandRows(int width) {
    constexpr int kBandPixels = 1 << 16;
    return std::max(1, kBandPixels / std::max(width, 1));
}

void DeclareThreadSafeCallback(PixelCallback callback) {
    const std::lock_guard<std::mutex> lock(safeMutex);
    auto& callbacks = safeCallbacks();
    if (callback != nullptr &&
        std::find(callbacks.begin(), callbacks.end(), callback) == callbacks.end()) {
        callbacks.push_back(callback);
    }
}

bool IsThreadSafeCallback(PixelCallback callback) {
    const std::lock_guard<std::mutex> lock(safeMutex);
    const auto& callbacks = safeCallbacks();
    return std::find(callbacks.begin(), callbacks.end(), callback) != callbacks.end();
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
