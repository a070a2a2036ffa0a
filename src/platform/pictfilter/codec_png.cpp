// PNG through libpng. Palette and grey pictures keep their depth (2-bit ones
// become 8-bit); colour pictures become 24-bit; transparent parts are laid
// on white. Gamma is not applied, as most viewers do.
#include "platform/pictfilter/codec.h"

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <new>
#include <png.h>

namespace bildax::pictfilter::detail {
namespace {

// Bounds of libpng's own memory: one ancillary chunk, and their number.
constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;
constexpr png_uint_32 kMaxChunks = 256;

// libpng requires that an error handler never returns. The jump lands in the setjmp of runDecode
// or runEncode, whichever is running, and the 1 makes that setjmp return non-zero.
[[noreturn]] void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onWarning(png_structp, png_const_charp) {}

struct Source {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos = 0;
};

// pos never passes size, so the subtraction cannot wrap. png_error does not return, so a short
// read leaves pos and the output untouched and ends the decoding.
void readBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* src = static_cast<Source*>(png_get_io_ptr(png));
    if (length > src->size - src->pos) {
        png_error(png, "truncated");
    }
    std::memcpy(out, src->data + src->pos, length);
    src->pos += length;
}

// Blends one channel with white, rounded to the nearest value. Value 100 with alpha 128 gives
// (12800 + 32385 + 127) / 255 = 177; alpha 0 gives 255 and alpha 255 gives the value back.
std::uint8_t onWhite(unsigned value, unsigned alpha) {
    return static_cast<std::uint8_t>((value * alpha + 255u * (255u - alpha) + 127u) / 255u);
}

// Everything the decoder touches after setjmp lives here, outside the frame
// that longjmp leaves.
struct PngDecode {
    png_structp png = nullptr;
    png_infop info = nullptr;
    Source source{nullptr, 0};
    DibBuilder out;
    std::vector<std::uint8_t> buffer; // rows with alpha, before they are laid on white
    // Starts as a failure, so a jump out of libpng at any point reports bad data without further
    // work.
    int result = kBadData;
};

// Reports through s.result and s.out only. longjmp runs no destructors, so an object that owns
// memory must be a member of PngDecode, not a local variable here.
void runDecode(PngDecode& s, const DecodeOptions& options) {
    png_structp png = s.png;
    png_infop info = s.info;
    // A libpng error in any call below comes back to this point with a non-zero value; s.result
    // then still holds kBadData.
    if (setjmp(png_jmpbuf(png)) != 0) {
        return;
    }
    png_set_user_limits(png, dib::kMaxSide, dib::kMaxSide);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_set_chunk_cache_max(png, kMaxChunks);
    // Chunks the picture does not need are not even decompressed.
    static const png_byte unused[] = "tEXt\0zTXt\0iTXt\0iCCP\0sPLT\0eXIf";
    // The list holds five bytes for each name, the closing zero included, and 6 is the number of
    // names. It has to be set before png_read_info, which already meets such chunks.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, unused, 6);
    png_set_read_fn(png, &s.source, readBytes);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
    const bool palette = colourType == PNG_COLOR_TYPE_PALETTE;
    const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // Transparency of a palette picture goes into the colour table further down, so its rows stay
    // plain indices and need no alpha handling.
    const bool alpha = !palette && ((colourType & PNG_COLOR_MASK_ALPHA) != 0 || hasTrns);
    const bool colour = (colourType & PNG_COLOR_MASK_COLOR) != 0;

    int bits = 24;
    // libpng's palette type carries the colour flag too, hence the separate test. Grey of depth 1
    // or 4 keeps its depth, depths 2 and 16 become 8, and grey with alpha is always 8 because the
    // blend yields whole bytes.
    if (!colour || palette) {
        bits = alpha ? 8 : (depth == 1 || depth == 4 ? depth : 8);
    }
    if (const int check = checkDibSize(width, height, bits, options.maxDibBytes); check != kOk) {
        s.result = check;
        return;
    }
    if (depth == 16) {
        png_set_strip_16(png);
    }
    // A DIB row here has no 2-bit form. Packing spreads the pixels to one per byte without scaling
    // them, so palette indices 0 to 3 remain valid.
    if (depth == 2) {
        png_set_packing(png);
    }
    if (alpha) {
        if (hasTrns) {
            png_set_tRNS_to_alpha(png);
        }
        // layOnWhite reads grey as pairs of value and alpha bytes, so shallow grey must first be
        // stretched to the full range of 0 to 255.
        if (!colour) {
            png_set_expand_gray_1_2_4_to_8(png);
        }
    }
    // The DIB's blue-green-red order: libpng's own change for colour with
    // alpha; swapRedBlue, which is quicker, for colour without.
    if (colour && !palette && alpha) {
        png_set_bgr(png);
    }
    const bool swap = colour && !palette && !alpha;
    // Gives 7 passes for an interlaced picture and 1 for a plain one. It must precede
    // png_read_update_info, after which the row size reflects all the changes asked for above.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const std::size_t rowBytes = png_get_rowbytes(png, info);
    // The row sizes the loops below count on: 4 bytes a pixel for colour with alpha, 2 for grey
    // with alpha, otherwise packed bits. Ten pixels of 4 bits take (40 + 7) / 8 = 5 bytes. Any
    // other size from libpng would make it write past a row, so it is refused as bad data.
    const std::size_t expected = alpha ? static_cast<std::size_t>(width) * (colour ? 4 : 2)
                                       : (static_cast<std::size_t>(width) * bits + 7) / 8;
    if (rowBytes != expected) {
        return;
    }
    if (const int r = s.out.create(width, height, bits, options.maxDibBytes); r != kOk) {
        s.result = r;
        return;
    }
    if (palette) {
        png_colorp entries = nullptr;
        int count = 0;
        png_get_PLTE(png, info, &entries, &count);
        png_bytep trans = nullptr;
        int transCount = 0;
        if (hasTrns) {
            png_get_tRNS(png, info, &trans, &transCount, nullptr);
        }
        // Runs over the DIB's table, not the file's: a PNG may bring fewer colours than the depth
        // allows, and the rest become black.
        for (int i = 0; i < static_cast<int>(s.out.colours()); ++i) {
            if (i >= count) {
                s.out.setColour(static_cast<std::uint32_t>(i), 0, 0, 0);
                continue;
            }
            // The transparency list may be shorter than the palette; entries beyond it are opaque.
            const unsigned a = i < transCount ? trans[i] : 255u;
            s.out.setColour(static_cast<std::uint32_t>(i), onWhite(entries[i].red, a),
                            onWhite(entries[i].green, a), onWhite(entries[i].blue, a));
        }
    } else if (!colour) {
        // The ramp follows the stored values: unpacked 2-bit grey holds 0 to 3 and gets 4 entries,
        // 16-bit grey was cut to 8 bits and gets 256.
        s.out.setGreyRamp(alpha ? 256u : 1u << std::min(depth, 8));
    }

    // With alpha, interlaced rows are gathered whole before they are laid on
    // white; otherwise one row at a time goes straight into the DIB.
    const std::size_t bufferRows = alpha ? (passes > 1 ? height : 1) : 0;
    // The product is formed in floating point so that it cannot wrap. An interlaced picture of
    // 1000 by 1000 with colour and alpha needs 4,000,000 bytes here, on top of the DIB.
    if (static_cast<double>(bufferRows) * static_cast<double>(rowBytes) >
        static_cast<double>(options.maxDibBytes)) {
        s.result = kTooLarge;
        return;
    }
    s.buffer.resize(bufferRows * rowBytes);
    const auto h = static_cast<int>(height);
    // Progress counts the rows of all passes: 100 interlaced rows make 700 steps.
    const std::uint64_t steps = static_cast<std::uint64_t>(passes) * height;
    std::uint64_t done = 0;
    // The three colour bytes are already in the DIB's order through png_set_bgr, so they are
    // blended in place order and only the alpha byte is dropped.
    auto layOnWhite = [&](const std::uint8_t* src, int y) {
        std::uint8_t* dst = s.out.row(y);
        if (colour) {
            for (png_uint_32 x = 0; x < width; ++x) {
                const unsigned a = src[4 * x + 3];
                dst[3 * x] = onWhite(src[4 * x], a);
                dst[3 * x + 1] = onWhite(src[4 * x + 1], a);
                dst[3 * x + 2] = onWhite(src[4 * x + 2], a);
            }
        } else {
            for (png_uint_32 x = 0; x < width; ++x) {
                dst[x] = onWhite(src[2 * x], src[2 * x + 1]);
            }
        }
    };
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < h; ++y) {
            // Each pass adds its own pixels to what earlier passes left in the row, so an
            // interlaced row must get the same memory every time.
            std::uint8_t* row = !alpha ? s.out.row(y)
                                : passes > 1
                                    ? s.buffer.data() + rowBytes * static_cast<std::size_t>(y)
                                    : s.buffer.data();
            png_read_row(png, row, nullptr);
            if (alpha && passes == 1) {
                layOnWhite(row, y);
            }
            // Swapping before the last pass would mix orders, since later passes still write red
            // first into the same row.
            if (swap && pass == passes - 1) {
                swapRedBlue(row, width);
            }
            if (options.progress != nullptr) {
                options.progress->fraction(++done, steps);
            }
        }
    }
    if (alpha && passes > 1) {
        for (int y = 0; y < h; ++y) {
            layOnWhite(s.buffer.data() + rowBytes * static_cast<std::size_t>(y), y);
        }
    }
    // Reached only after the last row. Chunks behind the picture data are not read, so damage
    // there does not matter.
    s.result = kOk;
}

// Takes libpng's output into the vector. The error is raised after the catch block has ended,
// because a longjmp out of a handler would skip the clean-up of the exception.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bool full = false;
    try {
        out->insert(out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        full = true;
    }
    if (full) {
        png_error(png, "out of memory");
    }
}
void flushNothing(png_structp) {}

struct PngEncode {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Collected apart from the caller's vector, so a failure halfway leaves no partial file there.
    std::vector<std::uint8_t> bytes;
    std::vector<png_color> palette;
    bool done = false;
};

// Follows the pattern of runDecode: a libpng error returns through setjmp with s.done still false.
// The palette lives in s for the same reason as the buffer there.
void runEncode(PngEncode& s, const DibView& dib) {
    png_structp png = s.png;
    png_infop info = s.info;
    if (setjmp(png_jmpbuf(png)) != 0) {
        return;
    }
    png_set_write_fn(png, &s.bytes, appendBytes, flushNothing);
    // Depths up to 8 are written with the DIB's own depth and packing, so its rows can go to
    // libpng unchanged.
    const bool palettised = dib.bits() <= 8;
    png_set_IHDR(png, info, static_cast<png_uint_32>(dib.width()),
                 static_cast<png_uint_32>(dib.height()), palettised ? dib.bits() : 8,
                 palettised ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palettised) {
        for (std::uint32_t i = 0; i < dib.colours(); ++i) {
            const dib::RGBQUAD q = dib.colour(i);
            s.palette.push_back(png_color{q.rgbRed, q.rgbGreen, q.rgbBlue});
        }
        png_set_PLTE(png, info, s.palette.data(), static_cast<int>(s.palette.size()));
    }
    png_write_info(png, info);
    if (!palettised) {
        png_set_bgr(png);
    }
    for (int y = 0; y < dib.height(); ++y) {
        png_write_row(png, dib.row(y));
    }
    png_write_end(png, nullptr);
    s.done = true;
}

} // namespace

Decoded decodePng(const std::uint8_t* data, std::size_t size, const DecodeOptions& options) {
    PngDecode s;
    s.source = Source{data, size};
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (s.png == nullptr) {
        return Decoded::failure(kTooLarge);
    }
    s.info = png_create_info_struct(s.png);
    if (s.info != nullptr) {
        // Running out of memory in our own containers arrives as an exception, not as a jump;
        // catching it here lets the structures below be freed.
        try {
            runDecode(s, options);
        } catch (const std::bad_alloc&) {
            s.result = kTooLarge;
        }
    }
    // Runs after success, libpng errors and exceptions alike, and also when the info structure
    // could not be made.
    png_destroy_read_struct(&s.png, &s.info, nullptr);
    return s.result == kOk ? s.out.release() : Decoded::failure(s.result);
}

int encodePng(const DibView& dib, std::vector<std::uint8_t>& out) {
    PngEncode s;
    s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (s.png == nullptr) {
        return kConvertFailed;
    }
    s.info = png_create_info_struct(s.png);
    if (s.info != nullptr) {
        try {
            runEncode(s, dib);
        } catch (const std::bad_alloc&) {
            s.done = false;
        }
    }
    png_destroy_write_struct(&s.png, &s.info);
    if (!s.done) {
        return kConvertFailed;
    }
    // Appends, so whatever the caller already had in the vector stays in front.
    out.insert(out.end(), s.bytes.begin(), s.bytes.end());
    return kOk;
}

} // namespace bildax::pictfilter::detail
