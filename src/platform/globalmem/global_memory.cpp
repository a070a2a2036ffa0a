#include "platform/globalmem/global_memory.h"

#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>

namespace bildax::mem {
namespace {

struct Block {
    std::unique_ptr<std::uint8_t[]> bytes;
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
    std::unique_ptr<std::uint8_t[]> memory(new (std::nothrow) std::uint8_t[bytes]());
    if (!memory) {
        return 0;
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
    Heap& h = heap();
    std::lock_guard guard(h.mutex);
    auto it = h.blocks.find(handle);
    if (it == h.blocks.end() || it->second.locks == 0) {
        return false;
    }
    if (--it->second.locks == 0 && it->second.freed) {
        h.blocks.erase(it);
    }
    return true;
}

bool GlobalFree(Handle handle) {
    Heap& h = heap();
    std::lock_guard guard(h.mutex);
    auto it = h.blocks.find(handle);
    if (it == h.blocks.end() || it->second.freed) {
        return false;
    }
    --h.live;
    if (it->second.locks == 0) {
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
