// A picture decoder on arbitrary bytes; BILDAX_FUZZ_FORMAT names which one.
// Whatever it accepts must be a well-formed DIB that the encoder of the same
// format can write.
#include "platform/pictfilter/codec.h"

#include <cstdlib>
#include <cstring>

using namespace bildax;
using namespace bildax::pictfilter;
using namespace bildax::pictfilter::detail;

namespace {

struct Format {
    const char* name;
    Decoded (*decode)(const std::uint8_t*, std::size_t, const DecodeOptions&);
    int type;
};

constexpr Format kFormats[] = {
    {"bmp", decodeBmp, kTypeBmp},    {"jpeg", decodeJpeg, kTypeJpeg}, {"png", decodePng, kTypePng},
    {"tiff", decodeTiff, kTypeTiff}, {"gif", decodeGif, kTypeGif},    {"pcx", decodePcx, kTypePcx},
    {"tga", decodeTga, kTypeTga},    {"pnm", decodePnm, kTypePnm},
};

const Format& format() {
    for (const Format& f : kFormats) {
        if (std::strcmp(f.name, BILDAX_FUZZ_FORMAT) == 0) {
            return f;
        }
    }
    std::abort();
}

void check(const Decoded& decoded, int type) {
    if (decoded.result != kOk) {
        if (decoded.dib != 0) {
            std::abort(); // a failure hands out no handle
        }
        return;
    }
    {
        mem::Lock lock(decoded.dib);
        const auto layout = lock ? dib::parseDib(lock.data(), lock.size()) : std::nullopt;
        if (!layout) {
            std::abort();
        }
        std::vector<std::uint8_t> bytes;
        encodePicture(type, DibView(lock.data(), *layout), bytes);
    }
    mem::GlobalFree(decoded.dib);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Format& f = format();
    DecodeOptions options;
    // Smaller than the real limit, so that claimed sizes are tried quickly.
    options.maxDibBytes = 16u << 20;
    options.jpegTrueColour = true;
    check(f.decode(data, size, options), f.type);
    if (f.type == kTypeJpeg) {
        options.jpegTrueColour = false;
        check(f.decode(data, size, options), f.type);
    }
    return 0;
}
