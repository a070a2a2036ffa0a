// Views, row readers, result DIBs and the thread split.
#include "platform/dib/dib_internal.h"
#include "platform/threads/helper_thread.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <thread>
#include <vector>

namespace bildax::dib::detail {

// The View borrows data instead of copying it, so it may be used only while the memory behind it
// stays locked or otherwise alive. A block that parseDib rejects gives nullopt.
std::optional<View> makeView(std::uint8_t* data, std::size_t size) {
    const auto layout = parseDib(data, size);
    if (!layout) {
        return std::nullopt;
    }
    return View{*layout, data};
}

// view_ is filled only when the lock succeeded and the block parsed, so a bad handle and a
// malformed DIB look the same to callers, who test the object before calling view().
LockedDib::LockedDib(Handle h) : lock_(h) {
    if (lock_) {
        view_ = makeView(lock_.data(), lock_.size());
    }
}

Palette fullPalette(const View& v) {
    Palette p;
    const RGBQUAD* table = v.colours();
    // The second bound keeps a table longer than 256 entries from running past the palette: of 300
    // colours the first 256 are taken.
    for (std::uint32_t i = 0; i < v.layout.colours && i < 256; ++i) {
        p.bgr[i * 3] = table[i].rgbBlue;
        p.bgr[i * 3 + 1] = table[i].rgbGreen;
        p.bgr[i * 3 + 2] = table[i].rgbRed;
    }
    return p;
}

// Row 0 is the bottom row. Writes 3 * count bytes to out, which must not overlap the row, since
// memcpy does the copying. The palette is read only for depths other than 24.
void readRowBgr(const View& v, const Palette& palette, int y, int x0, int count,
                std::uint8_t* out) {
    const std::uint8_t* row = v.row(y);
    switch (v.bits()) {
    case 24:
        std::memcpy(out, row + std::size_t{3} * static_cast<std::size_t>(x0),
                    std::size_t{3} * static_cast<std::size_t>(count));
        return;
    case 8:
        for (int i = 0; i < count; ++i) {
            std::memcpy(out + 3 * i, &palette.bgr[std::size_t{row[x0 + i]} * 3], 3);
        }
        return;
    default:
        for (int i = 0; i < count; ++i) {
            const unsigned index = pixelIndex(row, x0 + i, v.bits());
            std::memcpy(out + 3 * i, &palette.bgr[index * 3], 3);
        }
    }
}

// The block is laid out as header, colour table, rows. Only the first two are written here; the
// caller fills the rows and owns the handle. Every refusal returns 0.
Handle newDib(int width, int height, int bits, std::span<const RGBQUAD> table, const View* like) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        return 0;
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) {
        return 0;
    }
    // An index of 4 bits reaches 16 colours; a 24-bit DIB may still carry a table of up to 256.
    const std::size_t limit = bits <= 8 ? std::size_t{1} << bits : 256;
    if (table.size() > limit) {
        return 0;
    }
    std::array<RGBQUAD, 256> ramp{};
    if (bits <= 8 && table.empty()) { // a palettised DIB always has its table
        for (std::size_t i = 0; i < limit; ++i) {
            // Spreads the ramp over the full range: 1 bit gives 0 and 255, 4 bits steps of 17
            // (entry 5 is 85), 8 bits the index itself.
            const auto grey = static_cast<std::uint8_t>(i * 255 / (limit - 1));
            ramp[i] = RGBQUAD{grey, grey, grey, 0};
        }
        // From here table points into ramp, which is why ramp is declared outside this block: it
        // must live until the table is copied.
        table = std::span<const RGBQUAD>(ramp.data(), limit);
    }
    const std::size_t stride = rowStride(width, bits);
    const std::size_t image = stride * static_cast<std::size_t>(height);
    if (image > mem::kMaxBlock) {
        return 0;
    }
    const std::size_t total = sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * table.size() + image;
    const Handle h = mem::GlobalAlloc(total);
    mem::Lock lock(h);
    if (!lock) {
        mem::GlobalFree(h);
        return 0;
    }
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<std::uint16_t>(bits);
    header.biSizeImage = static_cast<std::uint32_t>(image);
    header.biXPelsPerMeter = like != nullptr ? like->header().biXPelsPerMeter : 2835; // 72 dpi
    header.biYPelsPerMeter = like != nullptr ? like->header().biYPelsPerMeter : 2835;
    // The count is written out because a zero here means a full table at 8 bits or less, which
    // would misplace the rows after a shorter one.
    header.biClrUsed = static_cast<std::uint32_t>(table.size());
    std::memcpy(lock.data(), &header, sizeof header);
    if (!table.empty()) {
        std::memcpy(lock.data() + sizeof header, table.data(), sizeof(RGBQUAD) * table.size());
    }
    return h;
}

namespace {
// Below about a million units of work a thread costs more than it saves.
constexpr std::size_t kWorkPerThread = std::size_t{1} << 20;
std::atomic<int> threadLimit{0};
std::atomic<std::size_t> workPerThread{kWorkPerThread};
} // namespace

// Zero or less lifts the thread limit, and zero work restores the default, so that threadsFor
// never divides by zero.
void setThreading(int maxThreads, std::size_t work) {
    threadLimit = std::max(maxThreads, 0);
    workPerThread = work != 0 ? work : kWorkPerThread;
}

int threadsFor(int count, std::size_t costPerItem) {
    if (count <= 1) {
        return 1;
    }
    const std::size_t work = static_cast<std::size_t>(count) * costPerItem;
    // With the default share, 3000 rows of 9000 units make 27,000,000 / 1,048,576 = 25 threads
    // wanted, before the processor count cuts that down. Less than one share gives 0, raised to 1
    // below.
    const auto wanted = static_cast<int>(std::min<std::size_t>(work / workPerThread, 64));
    int most = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (threadLimit > 0) {
        most = std::min(most, threadLimit.load());
    }
    return std::clamp(std::min(wanted, count), 1, most);
}

// Calls part on disjoint ranges that together cover 0 to count, possibly at the same time, so part
// may write only what belongs to its own range. False means that a part threw; some ranges may
// then be unfinished or never started.
bool forRanges(int count, std::size_t costPerItem, const std::function<void(int, int)>& part) {
    if (count <= 0) {
        return true;
    }
    const int threads = threadsFor(count, costPerItem);
    std::atomic<bool> failed{false};
    if (threads == 1) {
        try {
            part(0, count);
        } catch (...) {
            return false;
        }
        return true;
    }
    // Several pieces per thread, taken in turn, even out pieces of unequal cost.
    const int pieces = std::min(count, threads * 4);
    std::atomic<int> next{0};
    auto run = [&] {
        for (int p = next++; p < pieces && !failed; p = next++) {
            // Neighbouring pieces share their boundary, so no item is lost or done twice: 10 items
            // in 4 pieces start at 0, 2, 5 and 7. The product is taken in long long because it can
            // exceed an int.
            const int begin = static_cast<int>(static_cast<long long>(count) * p / pieces);
            const int end = static_cast<int>(static_cast<long long>(count) * (p + 1) / pieces);
            try {
                part(begin, end);
            } catch (...) {
                // The exception must stop here: leaving a thread's function it would end the
                // program, and on the calling thread it would skip the joins. The flag keeps
                // further pieces from starting.
                failed = true;
            }
        }
    };
    std::vector<std::thread> workers;
    // Reserved beforehand so that push_back cannot fail on a thread already running; destroying an
    // unjoined std::thread ends the program.
    workers.reserve(static_cast<std::size_t>(threads - 1));
    for (int t = 1; t < threads; ++t) {
        try {
            workers.push_back(threads::startHelper(run));
        } catch (...) {
            break; // no more threads to be had: the others do the work
        }
    }
    run();
    // The workers use this function's locals by reference, so all must have finished before it
    // returns.
    for (auto& w : workers) {
        w.join();
    }
    return !failed;
}

} // namespace bildax::dib::detail
