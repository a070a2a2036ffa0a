// Feeds arbitrary bytes to the DIB library as a packed DIB: once as the
// block of a handle, as callers hand it over, and once as an outside DIB
// brought into the library's form; every operation runs on both.
#include "platform/dib/dib.h"

#include <cstdint>
#include <cstring>

using namespace bildax;
using namespace bildax::dib;

namespace {

std::uint32_t invert(int code, std::int32_t*, std::uint16_t, std::uint16_t, std::uint32_t c) {
    return code == 4 ? ~c & 0xFFFFFFu : c;
}

void release(Handle h) { mem::GlobalFree(h); }

// The last bytes choose the arguments, so that the fuzzer can vary them too.
void everyOperation(Handle dib, std::uint8_t a, std::uint8_t b) {
    BITMAPINFOHEADER info{};
    const bool valid = DIBINFO(dib, &info);
    const SourceRect rect{a % 19 - 3, b % 23 - 4, b % 17 - 2, a % 13 - 5};
    release(STRETCHDIB(dib, 1 + a % 48, 1 + b % 40, nullptr));
    release(STRETCHDIB(dib, 1 + b % 32, 1 + a % 32, &rect));
    if (valid) {
        release(STRETCHDIB(dib, info.biWidth, info.biHeight, nullptr));
    }
    release(ROTATEDIB(dib, (a % 4) * 900 - 1800, 0x123456));
    // Free angles make the bounding box; keep it small enough to be quick.
    if (!valid || static_cast<long>(info.biWidth) + info.biHeight <= 1024) {
        release(ROTATEDIB(dib, a * 37 - b, 0xFFFFFF));
    }
    release(GRAYDIB(dib));
    release(CREATESHARPENEDDIB(dib));
    const std::int16_t kernel[10] = {static_cast<std::int16_t>(a - 128),
                                     2,
                                     1,
                                     2,
                                     static_cast<std::int16_t>(b * 129),
                                     2,
                                     1,
                                     2,
                                     -1,
                                     0};
    release(CREATEFIRFILTEREDDIB(dib, kernel, 3, 3, 0));
    if (valid) {
        const Handle target = CREATEDIB(info.biWidth, info.biHeight, 24);
        TRANSFORMDIB(dib, target, 0, 0, (a & 1) != 0 ? invert : nullptr, 0, 0, -1, -1);
        release(target);
    }
    mem::Lock lock(dib);
    if (lock) {
        release(DITHERTO4(lock.data(), lock.size()));
        release(DITHERTO8(lock.data(), lock.size(), a % 8, b % 240, 0, 0));
    }
    release(COPYHANDLE(dib));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > (std::size_t{1} << 22)) {
        return 0;
    }
    const std::uint8_t a = data[size - 1];
    const std::uint8_t b = size > 1 ? data[size - 2] : 0;
    const Handle block = mem::GlobalAlloc(size);
    {
        mem::Lock lock(block);
        std::memcpy(lock.data(), data, size);
    }
    everyOperation(block, a, b);
    release(block);
    const Handle outside = DibFromPacked(data, size);
    if (outside != 0) {
        everyOperation(outside, b, a);
        release(outside);
    }
    return 0;
}
