// Global memory blocks under numbered handles.
//
// A handle names one block of bytes; 0 is never a handle. A handle that was
// freed is never handed out again, so locking a stale handle fails instead of
// reaching another block. Blocks never move: the pointer a lock returns stays
// valid until the matching unlock. Freeing a locked block invalidates the
// handle at once, but the bytes stay until the last lock is released, so a
// caller still holding a lock never reads freed memory. The same holds for a
// share of the bytes (GlobalShare), which keeps them for reading as long as
// it lives without being a lock.
//
// All functions are safe to call from several threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace bildax::mem {

using Handle = std::uint32_t;

// New block of `bytes` bytes, zero-filled. 0 when it cannot be had (also for
// a size of 0 or one beyond kMaxBlock).
Handle GlobalAlloc(std::size_t bytes);

// Pointer to the block's first byte, or nullptr when h is 0, unknown or freed.
// Each successful lock must be paired with one GlobalUnlock.
std::uint8_t* GlobalLock(Handle h);

// Releases one lock. False when h holds no lock.
bool GlobalUnlock(Handle h);

// The block's bytes, shared for reading: the pointer (the block's first
// byte, as GlobalLock gives it) and its copies keep them, also after h is
// freed; freeing h still invalidates the handle at once. A share is no lock
// and needs no unlock, so it suits a reader that keeps a block for long (the
// screen showing a picture). Whoever writes the block meanwhile changes what
// the share reads. nullptr when h is 0, unknown or freed.
std::shared_ptr<const std::uint8_t> GlobalShare(Handle h);

// Frees the block. True when h was a live handle. Afterwards every lock of h
// fails; memory still locked is released with its last unlock.
bool GlobalFree(Handle h);

// Size of the block in bytes; 0 for an invalid handle.
std::size_t GlobalSize(Handle h);

// True while h names a live block.
bool GlobalIsValid(Handle h);

// Number of live handles; lets tests find leaks.
std::size_t GlobalLiveCount();

// Asks the system to back the whole large pages inside [bytes, bytes + size)
// with large pages (transparent huge pages on Linux) when they are first
// touched: one fault then brings in 2 MB, which makes filling a fresh
// picture-sized buffer several times cheaper. Nothing changes where large
// pages are not to be had. GlobalAlloc does this for its large blocks; it is
// for other large buffers that are filled once (a bitmap's pixels).
void preferLargePages(void* bytes, std::size_t size);

// Largest block the heap hands out (1 GiB: a 24-bit picture of about
// 18000 x 18000 pixels); larger requests fail like an exhausted heap.
inline constexpr std::size_t kMaxBlock = std::size_t{1} << 30;

// Locks a handle for the lifetime of the object.
class Lock {
public:
    explicit Lock(Handle h) : handle_(h), data_(GlobalLock(h)) {}
    ~Lock() {
        if (data_ != nullptr) {
            GlobalUnlock(handle_);
        }
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    explicit operator bool() const { return data_ != nullptr; }
    std::uint8_t* data() const { return data_; }
    std::size_t size() const { return data_ != nullptr ? GlobalSize(handle_) : 0; }

private:
    Handle handle_;
    std::uint8_t* data_;
};

} // namespace bildax::mem
