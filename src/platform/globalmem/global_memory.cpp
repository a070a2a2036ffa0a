#include "platform/globalmem/global_memory.h"

#include "platform/threads/helper_thread.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <thread>
#include <unordered_map>
#include <vector>

namespace bildax::mem {
namespace {

// calloc'd memory: large blocks come zeroed from the system without a pass
// over every byte, so a fresh result costs no more than its first writes.
// Shared with the readers that GlobalShare gives them to.
struct FreeBytes {
    void operator()(std::uint8_t* p) const { std::free(p); }
};
using Bytes = std::shared_ptr<std::uint8_t>;

struct Block {
    Bytes bytes;
    std::size_t size = 0;
    unsigned locks = 0;
    bool freed = false;
};

struct Heap {
    std::mutex mutex;
    std::unordered_map<Handle, Block> blocks;
    Handle next = 1;
    std::size_t live = 0;
};

Heap& heap() {
    static Heap* h = new Heap; // never destroyed: handles may be freed during exit
    return *h;
}

// The system hands out a large block's pages on their first touch, one fault
// per page. Where a fault is slow (on virtual machines several microseconds:
// some 70 ms for the 72 MB of a 24-megapixel picture) the serial writes of a
// decoder or copy wait mostly for faults. Large pages (preferLargePages) take
// one fault for 512 small ones, and touching the pages from several threads
// at once first brings the block in several times faster again; the bytes
// stay zero.
constexpr std::size_t kPage = 4096;
constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
constexpr std::size_t kTouchPerThread = std::size_t{8} << 20;
constexpr std::size_t kTouchFrom = 2 * kTouchPerThread;
constexpr unsigned kMostTouchThreads = 8;

void touchPages(std::uint8_t* bytes, std::size_t size) {
    volatile std::uint8_t* const v = bytes;
    for (std::size_t i = 0; i < size; i += kPage) {
        v[i] = 0;
    }
}

} // namespace

void preferLargePages(void* bytes, std::size_t size) {
#if defined(MADV_HUGEPAGE)
    // Only whole large pages inside the range can be had.
    const auto begin = reinterpret_cast<std::uintptr_t>(bytes);
    const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t end = (begin + size) & ~(kLargePage - 1);
    if (end > first) {
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    }
#else
    (void)bytes;
    (void)size;
#endif
}

namespace {

void bringIn(std::uint8_t* bytes, std::size_t size) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const auto threads = static_cast<unsigned>(
        std::min<std::size_t>({size / kTouchPerThread, cores, kMostTouchThreads}));
    if (threads < 2) {
        return;
    }
    const std::size_t pages = (size + kPage - 1) / kPage;
    auto range = [&](unsigned t) {
        const std::size_t first = pages * t / threads * kPage;
        const std::size_t end = std::min(size, pages * (t + 1) / threads * kPage);
        touchPages(bytes + first, end - first);
    };
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t) {
        try {
            helpers.push_back(threads::startHelper(range, t));
        } catch (...) {
            // No thread to be had: this thread touches the rest itself.
            for (unsigned rest = t; rest < threads; ++rest) {
                range(rest);
            }
            break;
        }
    }
    range(0);
    for (std::thread& helper : helpers) {
        helper.join();
    }
}

} // namespace

Handle GlobalAlloc(std::size_t bytes) {
    if (bytes == 0 || bytes > kMaxBlock) {
        return 0;
    }
    Bytes memory;
    try {
        memory = Bytes(static_cast<std::uint8_t*>(std::calloc(bytes, 1)), FreeBytes{});
    } catch (const std::bad_alloc&) { // no room for the count: the bytes are freed
        return 0;
    }
    if (!memory) {
        return 0;
    }
    if (bytes >= kTouchFrom) {
        preferLargePages(memory.get(), bytes);
        bringIn(memory.get(), bytes);
    }
    Heap& h = heap();
    std::lock_guard guard(h.mutex);
    if (h.next == 0) { // 2^32 handles handed out: refuse rather than reuse one
        return 0;
    }
    const Handle handle = h.next++;
    h.blocks.emplace(handle, Block{std::move(memory), bytes, 0, false});
    ++h.live;
    return handle;
}

std::uint8_t* GlobalLock(Handle handle) {
    Heap& h = heap();
    std::lock_guard guard(h.mutex);
    auto it = h.blocks.find(handle);
    if (it == h.blocks.end() || it->second.freed) {
        return nullptr;
    }
    ++it->second.locks;
    return it->second.bytes.get();
}

bool GlobalUnlock(Handle handle) {
    Bytes released; // returned to the system after the heap lock is let go
    Heap& h = heap();
    std::lock_guard guard(h.mutex);
    auto it = h.blocks.find(handle);
    if (it == h.blocks.end() || it->second.locks == 0) {
        return false;
    }
    if (--it->second.locks == 0 && it->second.freed) {
        released = std::move(it->second.bytes);
        h.blocks.erase(it);
    }
    return true;
}

std::shared_ptr<const std::uint8_t> GlobalShare(Handle handle) {
    Heap& h = heap();
    std::lock_guard guard(h.mutex);
    auto it = h.blocks.find(handle);
    if (it == h.blocks.end() || it->second.freed) {
        return nullptr;
    }
    return it->second.bytes;
}

bool GlobalFree(Handle handle) {
    Bytes released; // returned to the system after the heap lock is let go
    Heap& h = heap();
    std::lock_guard guard(h.mutex);
    auto it = h.blocks.find(handle);
    if (it == h.blocks.end() || it->second.freed) {
        return false;
    }
    --h.live;
    if (it->second.locks == 0) {
        released = std::move(it->second.bytes);
        h.blocks.erase(it);
    } else {
        it->second.freed = true;
    }
    return true;
}

std::size_t GlobalSize(Handle handle) {
    Heap& h = heap();
    std::lock_guard guard(h.mutex);
    auto it = h.blocks.find(handle);
    if (it == h.blocks.end() || it->second.freed) {
        return 0;
    }
    return it->second.size;
}

bool GlobalIsValid(Handle handle) { return GlobalSize(handle) != 0; }

std::size_t GlobalLiveCount() {
    Heap& h = heap();
    std::lock_guard guard(h.mutex);
    return h.live;
}

} // namespace bildax::mem
