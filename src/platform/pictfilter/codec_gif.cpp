// GIF through giflib: the first picture of the file, on the logical screen
// filled with the background colour; the transparent colour becomes white.
// Writing: palettised DIBs as they are, 24-bit DIBs after the DIB library's
// reduction to 256 colours.
#include "platform/pictfilter/codec.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <new>

namespace bildax::pictfilter::detail {
namespace {

// Read position over bytes that the caller keeps alive; giflib reaches it through UserData. pos
// never passes size, so size - pos in readBytes cannot wrap round.
struct Source {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos = 0;
};

// giflib's read callback. Near the end it hands over what is left and returns the smaller count,
// which giflib takes as a read error: with 10 bytes left and 256 asked for, it copies 10 and
// returns 10.
int readBytes(GifFileType* gif, GifByteType* out, int count) {
    auto* src = static_cast<Source*>(gif->UserData);
    const std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), src->size - src->pos);
    std::memcpy(out, src->data + src->pos, n);
    src->pos += n;
    return static_cast<int>(n);
}

// Closes the giflib handle on every way out of decodeGif, including a bad_alloc thrown while the
// picture is being decoded.
struct GifCloser {
    GifFileType* gif;
    ~GifCloser() {
        if (gif != nullptr) {
            int error = 0;
            DGifCloseFile(gif, &error);
        }
    }
};

// A DIB has no depths between these, so a GIF map of 8 colours (3 bits) is stored in 4 bits and
// one of 32 colours in 8.
int bitsFor(int colours) { return colours <= 2 ? 1 : colours <= 16 ? 4 : 8; }

// Reads the extension blocks up to the first picture; notes the
// transparent colour of a graphic control block.
bool skipExtension(GifFileType* gif, int& transparent) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) != GIF_OK) {
        return false;
    }
    // block is null when the extension has no data at all, hence the test before block[0] is read.
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
        GraphicsControlBlock gcb;
        // block[0] is the length byte of the sub-block, and the control data starts at block + 1.
        if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK) {
            // Without the transparency flag giflib stores NO_TRANSPARENT_COLOR here. A later
            // control block before the picture replaces the value of an earlier one.
            transparent = gcb.TransparentColor;
        }
    }
    // The remaining sub-blocks must be read up to the terminator, which giflib reports as null;
    // otherwise the next DGifGetRecordType would start in the middle of the extension.
    while (block != nullptr) {
        if (DGifGetExtensionNext(gif, &block) != GIF_OK) {
            return false;
        }
    }
    return true;
}

// Returns kOk with the picture in out, or an error code. The order matters: extensions come before
// the picture they describe, the palette needs the depth taken from the map, and the background
// must be laid down before the lines.
int decodeFirstPicture(GifFileType* gif, const DecodeOptions& options, DibBuilder& out) {
    int transparent = NO_TRANSPARENT_COLOR;
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    do {
        if (DGifGetRecordType(gif, &record) != GIF_OK) {
            return kBadData;
        }
        if (record == EXTENSION_RECORD_TYPE && !skipExtension(gif, transparent)) {
            return kBadData;
        }
        if (record == TERMINATE_RECORD_TYPE) {
            return kBadData; // no picture at all
        }
    } while (record != IMAGE_DESC_RECORD_TYPE);
    if (DGifGetImageDesc(gif) != GIF_OK) {
        return kBadData;
    }
    const GifImageDesc& desc = gif->Image;
    // The picture's own colour map wins over the map of the whole file.
    const ColorMapObject* map = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
    // With neither map the indices are kept in 8 bits and the palette stays as create left it.
    const int colours = map != nullptr ? std::min(map->ColorCount, 256) : 256;
    const int bits = bitsFor(colours);
    // The screen holds the picture; a screen of size 0 takes the picture's size.
    const std::int64_t width =
        std::max<std::int64_t>(gif->SWidth, std::int64_t{desc.Left} + desc.Width);
    // A picture may reach past the screen. With a screen 100 high, Top 90 and Height 20, the DIB
    // becomes 110 high, so out.row(desc.Top + y) stays inside it.
    const std::int64_t height =
        std::max<std::int64_t>(gif->SHeight, std::int64_t{desc.Top} + desc.Height);
    if (desc.Width <= 0 || desc.Height <= 0) {
        return kBadData;
    }
    if (const int r = out.create(width, height, bits, options.maxDibBytes); r != kOk) {
        return r;
    }
    // The DIB palette can be larger than the map: 8 map colours give 4 bits, and the entries from
    // 8 upwards are set to black.
    for (int i = 0; i < static_cast<int>(out.colours()); ++i) {
        if (map != nullptr && i < colours) {
            const GifColorType& c = map->Colors[i];
            out.setColour(static_cast<std::uint32_t>(i), c.Red, c.Green, c.Blue);
        } else if (map != nullptr) {
            out.setColour(static_cast<std::uint32_t>(i), 0, 0, 0);
        }
    }
    // Must follow the loop above, which would otherwise put the map's colour back. Background
    // pixels with the same index turn white as well.
    if (transparent >= 0 && transparent < static_cast<int>(out.colours())) {
        out.setColour(static_cast<std::uint32_t>(transparent), 255, 255, 255);
    }
    auto putIndex = [&](std::uint8_t* row, int x, int value) {
        if (value >= static_cast<int>(out.colours())) {
            value = 0; // no colour for this index
        }
        if (bits == 8) {
            row[x] = static_cast<std::uint8_t>(value);
        } else if (bits == 4) {
            // Even x goes into the high half of the byte, odd x into the low half: x = 5 is the
            // low half of byte 2.
            const int shift = x & 1 ? 0 : 4;
            // The old bits are cleared first because the background fill may have set them; the
            // neighbouring pixel is kept.
            row[x >> 1] =
                static_cast<std::uint8_t>((row[x >> 1] & ~(0x0F << shift)) | value << shift);
        } else {
            // The leftmost pixel is the highest bit: x = 10 lands in byte 1 with shift 5.
            const int shift = 7 - (x & 7);
            row[x >> 3] = static_cast<std::uint8_t>((row[x >> 3] & ~(1 << shift)) | value << shift);
        }
    };
    // The screen's background colour everywhere the picture does not cover.
    const int background =
        gif->SBackGroundColor < static_cast<int>(out.colours()) ? gif->SBackGroundColor : 0;
    if (background != 0) {
        // Repeats the index over a whole byte: index 3 in 4 bits becomes 0x33. In 1 bit a
        // background other than 0 can only be 1, so all bits are set.
        const int pattern = bits == 8 ? background : bits == 4 ? background * 0x11 : 0xFF;
        for (int y = 0; y < out.height(); ++y) {
            std::memset(out.row(y), pattern, out.stride());
        }
    }
    std::vector<GifPixelType> line(static_cast<std::size_t>(desc.Width));
    // First row and row distance of the four interlace passes. For 10 rows the file holds 0, 8,
    // then 4, then 2, 6, then 1, 3, 5, 7, 9.
    static constexpr int kStart[] = {0, 4, 2, 1};
    static constexpr int kStep[] = {8, 8, 4, 2};
    const int passes = desc.Interlace ? 4 : 1;
    int done = 0;
    for (int pass = 0; pass < passes; ++pass) {
        const int start = desc.Interlace ? kStart[pass] : 0;
        const int step = desc.Interlace ? kStep[pass] : 1;
        for (int y = start; y < desc.Height; y += step) {
            // giflib delivers the lines in file order, so the two loops must visit the rows in
            // just that order. One unreadable line fails the whole picture.
            if (DGifGetLine(gif, line.data(), desc.Width) != GIF_OK) {
                return kBadData;
            }
            std::uint8_t* row = out.row(desc.Top + y);
            for (int x = 0; x < desc.Width; ++x) {
                putIndex(row, desc.Left + x, line[static_cast<std::size_t>(x)]);
            }
            if (options.progress != nullptr) {
                // Counts finished lines instead of passing y, which jumps back at the start of
                // each interlace pass.
                options.progress->fraction(static_cast<std::uint64_t>(++done),
                                           static_cast<std::uint64_t>(desc.Height));
            }
        }
    }
    return kOk;
}

// giflib's write callback. The exception is caught here because it must not travel through
// giflib's C code; returning 0 instead of count makes giflib report a write error.
int writeBytes(GifFileType* gif, const GifByteType* data, int count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    try {
        out->insert(out->end(), data, data + count);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return count;
}

// Writes into a local buffer and appends to out only after the file is closed without error, so a
// failed conversion leaves out as it was.
int encodePalettised(const DibView& dib, std::vector<std::uint8_t>& out) {
    // Always a power of two, since GifMakeMapObject returns null for other counts.
    const int entries = 1 << dib.bits();
    ColorMapObject* map = GifMakeMapObject(entries, nullptr);
    if (map == nullptr) {
        return kConvertFailed;
    }
    for (int i = 0; i < entries; ++i) {
        const dib::RGBQUAD q = dib.colour(static_cast<std::uint32_t>(i));
        map->Colors[i] = GifColorType{q.rgbRed, q.rgbGreen, q.rgbBlue};
    }
    std::vector<std::uint8_t> bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, writeBytes, &error);
    bool ok = gif != nullptr;
    if (ok) {
        EGifSetGifVersion(gif, false);
        // The map becomes the global one, of which giflib makes its own copy; the picture itself
        // gets no map. That is why the map is freed here once, whatever the result.
        ok = EGifPutScreenDesc(gif, dib.width(), dib.height(), dib.bits(), 0, map) == GIF_OK &&
             EGifPutImageDesc(gif, 0, 0, dib.width(), dib.height(), false, nullptr) == GIF_OK;
        std::vector<GifPixelType> line(static_cast<std::size_t>(dib.width()));
        for (int y = 0; ok && y < dib.height(); ++y) {
            dib.indices(y, line.data());
            ok = EGifPutLine(gif, line.data(), dib.width()) == GIF_OK;
        }
        // Closing writes the trailer and frees the handle, so it has to run even after a failed
        // line. With ok on the left of &&, a failure would skip the call.
        ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    }
    GifFreeMapObject(map);
    if (!ok) {
        return kConvertFailed;
    }
    out.insert(out.end(), bytes.begin(), bytes.end());
    return kOk;
}

} // namespace

// source is declared before the closer and so outlives the giflib handle that points to it.
// Running out of memory is reported as kTooLarge.
Decoded decodeGif(const std::uint8_t* data, std::size_t size, const DecodeOptions& options) {
    Source source{data, size};
    int error = 0;
    try {
        GifCloser gif{DGifOpen(&source, readBytes, &error)};
        if (gif.gif == nullptr) {
            return Decoded::failure(kBadData);
        }
        DibBuilder out;
        const int r = decodeFirstPicture(gif.gif, options, out);
        return r == kOk ? out.release() : Decoded::failure(r);
    } catch (const std::bad_alloc&) {
        return Decoded::failure(kTooLarge);
    }
}

int encodeGif(const DibView& dib, std::vector<std::uint8_t>& out) {
    // GIF stores width and height in 16 bits.
    if (dib.width() > 0xFFFF || dib.height() > 0xFFFF) {
        return kTooLarge;
    }
    if (dib.bits() <= 8) {
        return encodePalettised(dib, out);
    }
    // From here on the reduced DIB is a global memory block that this function must free, so the
    // code below sets result instead of returning early.
    const mem::Handle reduced =
        dib::DITHERTO8(dib.data(), dib.totalBytes(), kGifCube, kGifOptimised, 0, 0);
    if (reduced == 0) {
        return kConvertFailed;
    }
    int result = kConvertFailed;
    {
        // The inner block ends the lock before GlobalFree is called.
        mem::Lock lock(reduced);
        // A failed lock gives an empty layout, and result stays kConvertFailed.
        const auto layout = lock ? dib::parseDib(lock.data(), lock.size()) : std::nullopt;
        if (layout && layout->bitCount <= 8) {
            result = encodePalettised(DibView(lock.data(), *layout), out);
        }
    }
    mem::GlobalFree(reduced);
    return result;
}

} // namespace bildax::pictfilter::detail
