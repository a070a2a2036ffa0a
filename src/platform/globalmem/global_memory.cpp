#include "platform/globalmem/global_memory.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <sys/mman.h>
#include <unordered_map>

namespace bildax::mem {
namespace {

// calloc'd memory: large blocks come zeroed from the system without a pass
// over every byte, so a fresh result costs no more than its first writes.
struct FreeBytes {
    void operator()(std::uint8_t* p) const { std::free(p); }
};
using Bytes = std::unique_ptr<std::uint8_t, FreeBytes>;

// Big blocks (whole pictures) ask for transparent huge pages before their
// first write: a fresh result then faults in once per 2 MB instead of once
// per 4 KB, which is otherwise most of what a whole-picture operation costs.
// Only the 2 MB pieces that lie wholly inside the block are asked for.
void preferHugePages(std::uint8_t* p, std::size_t bytes) {
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    if (bytes < 2 * kHugePage) {
        return;
    }
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t begin = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (start + bytes) & ~(kHugePage - 1);
    if (end > begin) {
        (void)::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE); // a hint
    }
}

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

} // namespace

Handle GlobalAlloc(std::size_t bytes) {
    if (bytes == 0 || bytes > kMaxBlock) {
        return 0;
    }
    Bytes memory(static_cast<std::uint8_t*>(std::calloc(bytes, 1)));
    if (!memory) {
        return 0;
    }
    preferHugePages(memory.get(), bytes);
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
