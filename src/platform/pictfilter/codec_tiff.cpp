// TIFF through libtiff, first page only. Strips of 1-, 4- or 8-bit grey or
// palette pixels and of 8-bit RGB are read as they are stored; everything
// else goes through libtiff's RGBA reader into 24 bits, laid on white.
#include "platform/pictfilter/codec.h"

#include "platform/sharedlib/shared_library.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <tiffio.h>

namespace bildax::pictfilter::detail {
namespace {

// The entries of libtiff that the codec calls. libtiff is bound when a TIFF
// file is first read or written rather than when the program is loaded: it
// and the libraries it brings (WebP, LERC, JBIG, Deflate) cost every start
// about 0.6 ms, and most starts read no TIFF.
struct Libtiff {
    // Each member takes its type from the libtiff header through decltype, so a call through the
    // table is checked like a direct call but needs no link to the library. A new entry must go
    // into the initialiser in boundLibtiff() at the same position.
    decltype(&::TIFFOpenOptionsAlloc) TIFFOpenOptionsAlloc;
    decltype(&::TIFFOpenOptionsSetMaxSingleMemAlloc) TIFFOpenOptionsSetMaxSingleMemAlloc;
    decltype(&::TIFFOpenOptionsSetErrorHandlerExtR) TIFFOpenOptionsSetErrorHandlerExtR;
    decltype(&::TIFFOpenOptionsSetWarningHandlerExtR) TIFFOpenOptionsSetWarningHandlerExtR;
    decltype(&::TIFFOpenOptionsFree) TIFFOpenOptionsFree;
    decltype(&::TIFFClientOpenExt) TIFFClientOpenExt;
    decltype(&::TIFFClose) TIFFClose;
    decltype(&::TIFFGetField) TIFFGetField;
    decltype(&::TIFFGetFieldDefaulted) TIFFGetFieldDefaulted;
    decltype(&::TIFFIsTiled) TIFFIsTiled;
    decltype(&::TIFFScanlineSize64) TIFFScanlineSize64;
    decltype(&::TIFFReadScanline) TIFFReadScanline;
    decltype(&::TIFFRGBAImageOK) TIFFRGBAImageOK;
    decltype(&::TIFFReadRGBAImageOriented) TIFFReadRGBAImageOriented;
    decltype(&::TIFFSetField) TIFFSetField;
    decltype(&::TIFFDefaultStripSize) TIFFDefaultStripSize;
    decltype(&::TIFFWriteScanline) TIFFWriteScanline;
    decltype(&::TIFFFlush) TIFFFlush;
};

// The bound library; nullptr when it cannot be bound or lacks an entry. Bound
// once, by whichever thread comes first, for the whole run.
const Libtiff* boundLibtiff() {
    // Never deleted, so no destructor at exit can pull the library away from the function pointers
    // taken from it.
    static const auto* library = new sharedlib::SharedLibrary(BILDAX_TIFF_LIBRARY);
    static const Libtiff* const bound = []() -> const Libtiff* {
        sharedlib::Entries e(*library);
        // The list fills the struct by position. Several entries share a signature, such as the
        // error and warning setters or TIFFGetField and TIFFGetFieldDefaulted, so swapping two of
        // those would still compile and call the wrong function.
        const Libtiff t{e.get<decltype(&::TIFFOpenOptionsAlloc)>("TIFFOpenOptionsAlloc"),
                        e.get<decltype(&::TIFFOpenOptionsSetMaxSingleMemAlloc)>(
                            "TIFFOpenOptionsSetMaxSingleMemAlloc"),
                        e.get<decltype(&::TIFFOpenOptionsSetErrorHandlerExtR)>(
                            "TIFFOpenOptionsSetErrorHandlerExtR"),
                        e.get<decltype(&::TIFFOpenOptionsSetWarningHandlerExtR)>(
                            "TIFFOpenOptionsSetWarningHandlerExtR"),
                        e.get<decltype(&::TIFFOpenOptionsFree)>("TIFFOpenOptionsFree"),
                        e.get<decltype(&::TIFFClientOpenExt)>("TIFFClientOpenExt"),
                        e.get<decltype(&::TIFFClose)>("TIFFClose"),
                        e.get<decltype(&::TIFFGetField)>("TIFFGetField"),
                        e.get<decltype(&::TIFFGetFieldDefaulted)>("TIFFGetFieldDefaulted"),
                        e.get<decltype(&::TIFFIsTiled)>("TIFFIsTiled"),
                        e.get<decltype(&::TIFFScanlineSize64)>("TIFFScanlineSize64"),
                        e.get<decltype(&::TIFFReadScanline)>("TIFFReadScanline"),
                        e.get<decltype(&::TIFFRGBAImageOK)>("TIFFRGBAImageOK"),
                        e.get<decltype(&::TIFFReadRGBAImageOriented)>("TIFFReadRGBAImageOriented"),
                        e.get<decltype(&::TIFFSetField)>("TIFFSetField"),
                        e.get<decltype(&::TIFFDefaultStripSize)>("TIFFDefaultStripSize"),
                        e.get<decltype(&::TIFFWriteScanline)>("TIFFWriteScanline"),
                        e.get<decltype(&::TIFFFlush)>("TIFFFlush")};
        // One missing entry rejects the whole table, so callers need not test single pointers. The
        // nullptr is kept as well: a failed binding is not tried again.
        return e.complete() ? new Libtiff(t) : nullptr;
    }();
    return bound;
}

// Only after a boundLibtiff() that gave a library.
const Libtiff& tiff() { return *boundLibtiff(); }

// Bytes in memory seen as a file: read from `data`, or written to `out`.
struct Stream {
    // `out` selects the mode: when it is null the stream reads `data` and `size`, otherwise both
    // are ignored and the vector is the file.
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::vector<std::uint8_t>* out = nullptr;
    std::uint64_t pos = 0;

    std::uint64_t length() const { return out != nullptr ? out->size() : size; }
};

tmsize_t streamRead(thandle_t h, void* buffer, tmsize_t count) {
    auto* s = static_cast<Stream*>(h);
    // The comparison comes first because the subtraction is unsigned: with length 10 and pos 12 it
    // would wrap to a huge count. At pos 8 a request for 4 bytes gives 2, and at or past the end
    // it gives 0.
    const std::uint64_t available = s->pos < s->length() ? s->length() - s->pos : 0;
    const auto n = std::min<std::uint64_t>(available, static_cast<std::uint64_t>(count));
    const std::uint8_t* from = s->out != nullptr ? s->out->data() : s->data;
    if (n > 0) {
        std::memcpy(buffer, from + s->pos, n);
    }
    s->pos += n;
    return static_cast<tmsize_t>(n);
}

tmsize_t streamWrite(thandle_t h, void* buffer, tmsize_t count) {
    auto* s = static_cast<Stream*>(h);
    if (s->out == nullptr || count < 0) {
        return -1;
    }
    const std::uint64_t end = s->pos + static_cast<std::uint64_t>(count);
    // A C++ exception must not travel through libtiff's C frames, so a failed allocation becomes
    // the -1 that libtiff takes as a write error.
    try {
        // Grows only when the write ends beyond the present size. libtiff goes back to patch
        // offsets it wrote earlier, and those writes must leave the bytes after them in place.
        // After a seek past the end, resize fills the gap with zeros.
        if (end > s->out->size()) {
            s->out->resize(end);
        }
    } catch (const std::bad_alloc&) {
        return -1;
    }
    std::memcpy(s->out->data() + s->pos, buffer, static_cast<std::size_t>(count));
    s->pos = end;
    return count;
}

toff_t streamSeek(thandle_t h, toff_t offset, int whence) {
    auto* s = static_cast<Stream*>(h);
    std::uint64_t base = 0;
    if (whence == SEEK_CUR) {
        base = s->pos;
    } else if (whence == SEEK_END) {
        base = s->length();
    }
    // Any other `whence` counts from the start. toff_t is unsigned, so a sum that overflows shows
    // as a target below its base. A refused seek leaves `pos` as it was.
    const std::uint64_t target = base + offset;
    // Reading cannot seek past the end; writing may (the gap is filled later).
    if (target < base || (s->out == nullptr && target > s->size) || target > mem::kMaxBlock * 4) {
        return static_cast<toff_t>(-1);
    }
    s->pos = target;
    return target;
}

// The stream and its bytes belong to the caller, so closing the TIFF releases nothing here.
int streamClose(thandle_t) { return 0; }
toff_t streamSize(thandle_t h) { return static_cast<Stream*>(h)->length(); }

// When reading, lends libtiff the caller's buffer so it can take data without streamRead; the
// buffer must therefore outlive the TIFF handle. When writing, 0 declines the mapping, since the
// vector may move as it grows.
int streamMap(thandle_t h, void** base, toff_t* size) {
    auto* s = static_cast<Stream*>(h);
    if (s->out != nullptr) {
        return 0;
    }
    *base = const_cast<std::uint8_t*>(s->data);
    *size = s->size;
    return 1;
}
void streamUnmap(thandle_t, void*, toff_t) {}

// Returning 1 marks the message as handled, which keeps libtiff from passing it on to its global
// handlers. The codec learns of failures from return values alone.
int quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// Opens `stream` as a TIFF, or gives nullptr. The handle keeps the stream's address, so the stream
// must stay in place until TIFFClose.
TIFF* openStream(Stream& stream, const char* mode, std::size_t maxAlloc) {
    TIFFOpenOptions* options = tiff().TIFFOpenOptionsAlloc();
    if (options == nullptr) {
        return nullptr;
    }
    // Limits each single allocation by libtiff, not their sum, so a damaged file that claims an
    // enormous strip or tag fails instead of using up memory.
    tiff().TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(maxAlloc));
    tiff().TIFFOpenOptionsSetErrorHandlerExtR(options, quiet, nullptr);
    tiff().TIFFOpenOptionsSetWarningHandlerExtR(options, quiet, nullptr);
    TIFF* tif =
        tiff().TIFFClientOpenExt("picture", mode, &stream, streamRead, streamWrite, streamSeek,
                                 streamClose, streamSize, streamMap, streamUnmap, options);
    // libtiff has taken over the settings by now, so the options are freed whether or not the open
    // succeeded.
    tiff().TIFFOpenOptionsFree(options);
    return tif;
}

// Closes the handle on each way out, exceptions included. Declare it after the Stream it uses:
// destruction runs in reverse, and TIFFClose may still call the stream functions.
struct TiffCloser {
    TIFF* tif;
    ~TiffCloser() {
        if (tif != nullptr) {
            tiff().TIFFClose(tif);
        }
    }
};

// Stored strips read row by row into the DIB. kOk, or kUnknownType when the
// layout needs the RGBA reader, or another FilterResult.
int readStrips(TIFF* tif, std::uint32_t width, std::uint32_t height, const DecodeOptions& options,
               DibBuilder& out) {
    // The tag calls are variadic and write through these pointers, so the variables must have
    // exactly the 16-bit type libtiff expects for the tags.
    std::uint16_t bps = 1, spp = 1, planar = PLANARCONFIG_CONTIG, orientation = ORIENTATION_TOPLEFT;
    std::uint16_t photometric = 0;
    tiff().TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bps);
    tiff().TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
    tiff().TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    tiff().TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
    // Photometric has no default in libtiff, so it is asked for plainly and its absence sends the
    // picture to the RGBA reader. Tiles cannot be read by scanline, and separate planes or another
    // orientation would need rearranging.
    if (tiff().TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric) != 1 ||
        tiff().TIFFIsTiled(tif) || planar != PLANARCONFIG_CONTIG ||
        orientation != ORIENTATION_TOPLEFT) {
        return kUnknownType;
    }
    const bool grey =
        photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
    const bool palette = photometric == PHOTOMETRIC_PALETTE;
    const bool rgb = photometric == PHOTOMETRIC_RGB && bps == 8 && spp == 3;
    if (!rgb && !((grey || palette) && spp == 1 && (bps == 1 || bps == 4 || bps == 8))) {
        return kUnknownType;
    }
    const int bits = rgb ? 24 : bps;
    // Rounded up to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes, 10 RGB pixels
    // take 30.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * bps * spp + 7) / 8;
    // TIFFReadScanline writes as many bytes as libtiff's own scanline size, straight into the DIB
    // row. Equality here is what keeps it within the row.
    if (static_cast<std::size_t>(tiff().TIFFScanlineSize64(tif)) != rowBytes) {
        return kUnknownType;
    }
    std::uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    // The three arrays belong to libtiff and stay valid while `tif` is open; each holds one value
    // per possible pixel value.
    if (palette && tiff().TIFFGetField(tif, TIFFTAG_COLORMAP, &red, &green, &blue) != 1) {
        return kBadData;
    }
    // The explicit kUnknownType returns all lie above this call, so readRgba() then starts with a
    // builder that has not been used.
    if (const int r = out.create(width, height, bits, options.maxDibBytes); r != kOk) {
        return r;
    }
    const std::uint32_t entries = bits <= 8 ? 1u << bits : 0;
    if (grey) {
        out.setGreyRamp(entries);
        // The pixels stay as stored and the palette is reversed instead. With 4 bits, entry 0 is
        // 255, entry 3 is 255 - 3 * 255 / 15 = 204 and entry 15 is 0.
        if (photometric == PHOTOMETRIC_MINISWHITE) {
            for (std::uint32_t i = 0; i < entries; ++i) {
                const auto v = static_cast<std::uint8_t>(255 - (i * 255 / (entries - 1)));
                out.setColour(i, v, v, v);
            }
        }
    } else if (palette) {
        // Some writers store 8-bit values in the 16-bit colour map.
        bool eightBit = true;
        // A single value of 256 or more in any channel makes the whole map count as 16-bit.
        for (std::uint32_t i = 0; i < entries; ++i) {
            eightBit = eightBit && red[i] < 256 && green[i] < 256 && blue[i] < 256;
        }
        // Scales with rounding: 65535 gives 255 and 32768 gives 128. The largest product, 65535 *
        // 255, fits easily in 32 bits.
        auto scale = [eightBit](std::uint16_t v) {
            return static_cast<std::uint8_t>(eightBit ? v : (v * 255u + 32767u) / 65535u);
        };
        for (std::uint32_t i = 0; i < entries; ++i) {
            out.setColour(i, scale(red[i]), scale(green[i]), scale(blue[i]));
        }
    }
    // Rows must be asked for in rising order, because compressed strips can only be decoded
    // forwards. One unreadable row fails the whole picture.
    for (std::uint32_t y = 0; y < height; ++y) {
        std::uint8_t* dst = out.row(static_cast<int>(y));
        if (tiff().TIFFReadScanline(tif, dst, y, 0) != 1) {
            return kBadData;
        }
        if (rgb) {
            swapRedBlue(dst, width);
        }
        if (options.progress != nullptr) {
            options.progress->fraction(y + 1, height);
        }
    }
    return kOk;
}

int readRgba(TIFF* tif, std::uint32_t width, std::uint32_t height, const DecodeOptions& options,
             DibBuilder& out) {
    // libtiff writes its reason for a refusal here and expects room for 1024 characters.
    char message[1024];
    if (tiff().TIFFRGBAImageOK(tif, message) != 1) {
        return kBadData;
    }
    const std::uint64_t pixels = std::uint64_t{width} * height;
    // The raster takes 4 bytes a pixel on top of the DIB's 3, so it gets its own check: 10000 by
    // 10000 pixels need 400,000,000 bytes here. The product is formed in 64 bits, where two 32-bit
    // sizes cannot overflow.
    if (pixels * 4 > options.maxDibBytes) {
        return kTooLarge;
    }
    if (const int r = out.create(width, height, 24, options.maxDibBytes); r != kOk) {
        return r;
    }
    std::vector<std::uint32_t> raster(pixels);
    // Bottom-left orientation puts the lowest row first, matching the storedRow() order used
    // below. The final 0 tells libtiff to carry on after a decoding error, unlike readStrips(),
    // which gives up at the first bad row.
    if (tiff().TIFFReadRGBAImageOriented(tif, width, height, raster.data(), ORIENTATION_BOTLEFT,
                                         0) != 1) {
        return kBadData;
    }
    // The raster's colours are premultiplied by alpha: adding the missing
    // part of white lays them on white.
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint32_t* src = raster.data() + std::size_t{width} * y;
        std::uint8_t* dst = out.storedRow(static_cast<int>(y));
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint32_t p = src[x];
            // Half-transparent red with alpha 128 arrives as (128, 0, 0); white is 127, giving
            // (255, 127, 127). The min() catches files whose colour exceeds their alpha, where the
            // sum would wrap in a byte.
            const unsigned white = 255u - TIFFGetA(p);
            dst[3 * x] = static_cast<std::uint8_t>(std::min(255u, TIFFGetB(p) + white));
            dst[3 * x + 1] = static_cast<std::uint8_t>(std::min(255u, TIFFGetG(p) + white));
            dst[3 * x + 2] = static_cast<std::uint8_t>(std::min(255u, TIFFGetR(p) + white));
        }
    }
    if (options.progress != nullptr) {
        options.progress->percent(100);
    }
    return kOk;
}

// Tells whether the palette is the plain black-to-white ramp, so that the encoder can leave out
// the colour map. Needs 1 to 8 bits. A 4-bit ramp steps by 17; a palette with fewer colours than
// the depth allows does not count.
bool exactGreyRamp(const DibView& dib) {
    const std::uint32_t entries = 1u << dib.bits();
    if (dib.colours() != entries) {
        return false;
    }
    for (std::uint32_t i = 0; i < entries; ++i) {
        const dib::RGBQUAD q = dib.colour(i);
        const auto v = static_cast<std::uint8_t>(i * 255 / (entries - 1));
        if (q.rgbRed != v || q.rgbGreen != v || q.rgbBlue != v) {
            return false;
        }
    }
    return true;
}

} // namespace

Decoded decodeTiff(const std::uint8_t* data, std::size_t size, const DecodeOptions& options) {
    // Must come before anything that calls tiff(), which dereferences the table unchecked.
    if (boundLibtiff() == nullptr) {
        return Decoded::failure(kUnknownType);
    }
    Stream stream;
    stream.data = data;
    stream.size = size;
    try {
        TiffCloser tif{openStream(stream, "r", options.maxDibBytes)};
        if (tif.tif == nullptr) {
            return Decoded::failure(kBadData);
        }
        std::uint32_t width = 0, height = 0;
        if (tiff().TIFFGetField(tif.tif, TIFFTAG_IMAGEWIDTH, &width) != 1 ||
            tiff().TIFFGetField(tif.tif, TIFFTAG_IMAGELENGTH, &height) != 1) {
            return Decoded::failure(kBadData);
        }
        // Done before either reader allocates for pixels, and at 24 bits, the deepest DIB that
        // they create.
        if (const int check = checkDibSize(width, height, 24, options.maxDibBytes); check != kOk) {
            // A palettised picture of this size might still fit, but one
            // that big is refused alike.
            return Decoded::failure(check);
        }
        DibBuilder out;
        int r = readStrips(tif.tif, width, height, options, out);
        // Only an unsuitable layout gets the second attempt; damaged data or an excessive size is
        // final.
        if (r == kUnknownType) {
            r = readRgba(tif.tif, width, height, options, out);
        }
        return r == kOk ? out.release() : Decoded::failure(r);
    } catch (const std::bad_alloc&) {
        return Decoded::failure(kTooLarge);
    }
}

// Encodes into a local buffer and appends it to `out` only after success, so a failed conversion
// leaves the caller's bytes alone.
int encodeTiff(const DibView& dib, std::vector<std::uint8_t>& out) {
    if (boundLibtiff() == nullptr) {
        return kUnknownType;
    }
    std::vector<std::uint8_t> bytes;
    Stream stream;
    stream.out = &bytes;
    try {
        TiffCloser tif{openStream(stream, "w", mem::kMaxBlock)};
        if (tif.tif == nullptr) {
            return kConvertFailed;
        }
        const bool palettised = dib.bits() <= 8;
        const bool grey = palettised && exactGreyRamp(dib);
        const auto width = static_cast<std::uint32_t>(dib.width());
        // All tags must be set before the first scanline is written. TIFFSetField is variadic, so
        // the casts to 32 bits matter: nothing converts the arguments to the type the tag needs.
        tiff().TIFFSetField(tif.tif, TIFFTAG_IMAGEWIDTH, width);
        tiff().TIFFSetField(tif.tif, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(dib.height()));
        tiff().TIFFSetField(tif.tif, TIFFTAG_BITSPERSAMPLE, palettised ? dib.bits() : 8);
        tiff().TIFFSetField(tif.tif, TIFFTAG_SAMPLESPERPIXEL, palettised ? 1 : 3);
        tiff().TIFFSetField(tif.tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        tiff().TIFFSetField(tif.tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
        tiff().TIFFSetField(tif.tif, TIFFTAG_PHOTOMETRIC,
                            grey         ? PHOTOMETRIC_MINISBLACK
                            : palettised ? PHOTOMETRIC_PALETTE
                                         : PHOTOMETRIC_RGB);
        // Must precede the predictor, a tag that libtiff knows only once a codec supporting it has
        // been chosen.
        tiff().TIFFSetField(tif.tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        // The predictor stores differences between neighbouring samples, which helps where values
        // vary smoothly. Palette indexes have no such order, and libtiff's horizontal predictor
        // does not take 1- or 4-bit samples.
        if (!palettised || (grey && dib.bits() == 8)) {
            tiff().TIFFSetField(tif.tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
        }
        // libtiff works out the default from the row size, so width, depth and samples per pixel
        // have to be set by now.
        tiff().TIFFSetField(tif.tif, TIFFTAG_ROWSPERSTRIP, tiff().TIFFDefaultStripSize(tif.tif, 0));
        std::vector<std::uint16_t> map;
        if (palettised && !grey) {
            const std::uint32_t entries = 1u << dib.bits();
            // One block per channel: with 4 bits there are 48 values, red from 0, green from 16
            // and blue from 32.
            map.resize(3 * std::size_t{entries});
            for (std::uint32_t i = 0; i < entries; ++i) {
                const dib::RGBQUAD q = dib.colour(i);
                // 257 spreads 0..255 over the full 16 bits: 255 becomes 65535. The smallest value
                // above zero is 257, so readStrips() cannot mistake a map with any colour in it
                // for an 8-bit one, and its scaling gives back the same bytes.
                map[i] = static_cast<std::uint16_t>(q.rgbRed * 257);
                map[entries + i] = static_cast<std::uint16_t>(q.rgbGreen * 257);
                map[2 * entries + i] = static_cast<std::uint16_t>(q.rgbBlue * 257);
            }
            tiff().TIFFSetField(tif.tif, TIFFTAG_COLORMAP, map.data(), map.data() + entries,
                                map.data() + 2 * entries);
        }
        // Counts the pixel bytes alone, without the padding a DIB row may carry: 10 pixels of 4
        // bits give 5 bytes.
        const std::size_t rowBytes = palettised
                                         ? (static_cast<std::size_t>(width) * dib.bits() + 7) / 8
                                         : 3 * static_cast<std::size_t>(width);
        std::vector<std::uint8_t> line(std::max<std::size_t>(rowBytes, 3 * std::size_t{width}));
        for (int y = 0; y < dib.height(); ++y) {
            // libtiff may change the row it is given (predictor), so it gets a copy.
            if (palettised) {
                std::memcpy(line.data(), dib.row(y), rowBytes);
            } else {
                dib.bgr(y, line.data());
                swapRedBlue(line.data(), width);
            }
            if (tiff().TIFFWriteScanline(tif.tif, line.data(), static_cast<std::uint32_t>(y), 0) !=
                1) {
                return kConvertFailed;
            }
        }
        // Writes out the last strip and the directory while failure can still be reported;
        // TIFFClose returns nothing.
        if (tiff().TIFFFlush(tif.tif) != 1) {
            return kConvertFailed;
        }
    } catch (const std::bad_alloc&) {
        return kConvertFailed;
    }
    // The handle was closed at the end of the try block, so `bytes` is complete here.
    out.insert(out.end(), bytes.begin(), bytes.end());
    return kOk;
}

} // namespace bildax::pictfilter::detail
