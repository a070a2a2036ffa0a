// The DIB library: operations on packed device-independent bitmaps held in
// global memory handles (platform/globalmem).
//
// A packed DIB is one block: a 40-byte BITMAPINFOHEADER (little-endian, as in
// BMP files), the colour table (RGBQUAD entries), then the pixel rows from the
// bottom row up, each padded to a multiple of 4 bytes. DIBs in handles have
// 1, 4, 8 or 24 bits per pixel, no compression and a positive width and
// height. Every operation that finds anything else in a block returns 0.
//
// Colours passed to and from the library are 0x00BBGGRR (red in the low byte).
// Every DIB an operation returns is a new handle owned by the caller; no
// operation changes or frees the DIBs it is given (TRANSFORMDIB writes only
// its destination). Results keep the source's resolution. Big pictures are
// worked on by several threads inside one call, with the same result as on
// one; a per-pixel callback is called on the calling thread only, unless it
// was declared thread-safe (DeclareThreadSafeCallback).
#pragma once

#include "platform/globalmem/global_memory.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace bildax::dib {

using mem::Handle;

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "packed DIBs are little-endian");

#pragma pack(push, 1)
struct BITMAPINFOHEADER {
    std::uint32_t biSize;
    std::int32_t biWidth;
    std::int32_t biHeight;
    std::uint16_t biPlanes;
    std::uint16_t biBitCount;
    std::uint32_t biCompression;
    std::uint32_t biSizeImage;
    std::int32_t biXPelsPerMeter;
    std::int32_t biYPelsPerMeter;
    std::uint32_t biClrUsed;
    std::uint32_t biClrImportant;
};
struct RGBQUAD {
    std::uint8_t rgbBlue;
    std::uint8_t rgbGreen;
    std::uint8_t rgbRed;
    std::uint8_t rgbReserved;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPINFOHEADER) == 40);
static_assert(sizeof(RGBQUAD) == 4);

// Where the parts of a well-formed packed DIB lie.
struct DibLayout {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    std::uint32_t colours = 0;     // entries in the colour table
    std::size_t paletteOffset = 0; // = 40
    std::size_t bitsOffset = 0;    // 40 + 4 * colours
    std::size_t stride = 0;        // bytes per row, a multiple of 4
    std::size_t totalBytes = 0;    // bitsOffset + stride * height
};

// Bytes per row of `width` pixels at `bitCount` bits, padded to 4 bytes.
std::size_t rowStride(int width, int bitCount);

// Validates a packed DIB of `size` bytes; nullopt when it is malformed
// (wrong header size, non-positive or huge sizes, bit count not 1/4/8/24,
// compression, a colour table or rows that do not fit the block).
std::optional<DibLayout> parseDib(const std::uint8_t* data, std::size_t size);

// Largest width or height the library accepts.
inline constexpr int kMaxSide = 65535;

// Source rectangle of STRETCHDIB: x from the left, y counted up from the
// bottom row; left > right mirrors horizontally, bottom > top vertically.
struct SourceRect {
    int left;
    int top;
    int right;
    int bottom;
};

// Per-pixel callback of TRANSFORMDIB. code 4: transform this pixel, answer its
// new colour; code 3: progress between rows (colour 0, the answer is not
// used), always on the calling thread, so it may let the program's message
// loop run. position points to x then y: x counts from 0 at the left column,
// y from 0 at the TOP row (so a border's top width lands on the top rows);
// with code 3 it names the first pixel of the row that comes next. The two
// words are passed as 0 and are not meant to be read.
using PixelCallback = std::uint32_t (*)(int code, std::int32_t* position, std::uint16_t,
                                        std::uint16_t, std::uint32_t colour);

// Declares that callback may answer code 4 on several threads at once: it
// computes the colour from its arguments and from values that stay unchanged
// while a transform runs, and writes nothing that another call reads. Such a
// callback's pixels are shared out among threads in bands of rows (code 3
// then comes between bands, see TRANSFORMDIB). Declaring a callback twice, or
// nullptr, does nothing.
void DeclareThreadSafeCallback(PixelCallback callback);
bool IsThreadSafeCallback(PixelCallback callback);

// Fills *header from the DIB. False (header untouched) when dib is invalid.
bool DIBINFO(Handle dib, BITMAPINFOHEADER* header);

// New blank (black) DIB; bits is 1, 4, 8 or 24. Palettised DIBs get a grey
// ramp colour table. 0 on failure.
Handle CREATEDIB(int width, int height, int bits);

// Independent copy of any global memory block (not only DIBs). 0 on failure.
Handle COPYHANDLE(Handle h);

// New DIB of width x height made from rect (nullptr: the whole picture).
// The rectangle's values are pixel edges: columns left..right-1 and rows
// bottom..top-1 (reversed when mirrored). Same size as the rectangle: an
// exact pixel copy at the source's depth. Otherwise 24 bits: along each axis
// shrinking averages the covered areas, enlarging interpolates bilinearly.
// Parts of the rectangle beyond the picture repeat its edge pixels. 0 for a
// width or height below 1, an empty rectangle or one that misses the
// picture.
Handle STRETCHDIB(Handle dib, int width, int height, const SourceRect* rect);

// Rotation by angle tenths of a degree, positive counter-clockwise; any value
// (-900, 2700 and 6300 are the same turn). Multiples of 900 move pixels
// exactly and keep the depth. Other angles give a 24-bit picture the size of
// the turned picture's bounding box (rounded up), interpolated bilinearly
// around the centre, with uncovered pixels in colour (0x00BBGGRR) and the
// edges blended into it.
Handle ROTATEDIB(Handle dib, int angleTenths, std::uint32_t colour);

// 4-bit picture in the 16 standard colours (black, maroon, green, olive,
// navy, purple, teal, silver, grey, red, lime, yellow, blue, fuchsia, aqua,
// white), Floyd-Steinberg dithered. dib/size: the locked block.
Handle DITHERTO4(const std::uint8_t* dib, std::size_t size);

// 8-bit picture, Floyd-Steinberg dithered, whose colour table holds a
// cube x cube x cube colour cube (cube 0 to 6; levels evenly from 0 to 255)
// followed by up to `optimised` colours chosen for the picture (variance cuts
// of its colours, then refined around the cube); at most 256 colours in all.
// 0 for a cube outside 0..6, a negative count, or no colours at all.
Handle DITHERTO8(const std::uint8_t* dib, std::size_t size, int cube, int optimised, int, int);

// New grey picture: 8 bits with a 256-step grey table, grey = 0.299 red +
// 0.587 green + 0.114 blue. The DIB given is left as it is (callers that
// made a copy for the call free it themselves).
Handle GRAYDIB(Handle dib);

// Sharpened 24-bit picture: each pixel plus its difference from the mean of
// its eight neighbours (the 3x3 filter -1 -1 -1 / -1 16 -1 / -1 -1 -1).
Handle CREATESHARPENEDDIB(Handle dib);

// New 24-bit picture through a 3x3 filter: kernel holds the nine weights row
// by row, the top row first (the one that meets the row above a pixel), and
// a tenth word that is not read; rows and columns must be 3, flags is not
// read. Each result is the weighted sum divided by the sum of the weights
// (rounded, halves up) when that is not 0, clamped to 0..255. The edge pixels
// stand in for their missing neighbours.
Handle CREATEFIRFILTEREDDIB(Handle dib, const std::int16_t* kernel, int rows, int columns,
                            int flags);

// Fills dst (a 24-bit DIB of the same size; it may be src itself) from src:
// each pixel becomes the callback's code-4 answer for the source colour
// (nullptr: the colour itself); position as described at PixelCallback.
// A callback not declared thread-safe sees every pixel once on the calling
// thread, row by row from the top row down, each row from the left, with
// code 3 once between two rows. A declared one sees every pixel once, in
// bands of transformBandRows(width) rows handled on several threads; code 3
// comes on the calling thread once at the start of each band but the first,
// after every row above it is done, so its positions are the same for any
// number of threads. Returns 0 on success, non-zero when the DIBs are
// unusable (dst then stays as it was).
int TRANSFORMDIB(Handle src, Handle dst, int, int, PixelCallback callback, int, int, int, int);

// Rows per band of a transform through a thread-safe callback: about 64 Ki
// pixels, at least one row. Depends on the width alone.
int transformBandRows(int width);

// Pixels as they come from outside (the clipboard, a Qt image): rows of 1, 4,
// 8, 16, 24 or 32 bits. bottomRow points to the bottom row of the picture and
// stride is the distance in bytes to the row above it (negative when the
// rows lie top-down). 16 and 32 bits take their channels from the masks
// (all 0: the defaults 5-5-5 and 8-8-8); other bits than those of the
// masks (alpha) are dropped. 1 to 8 bits index `colours` (none given: a grey
// ramp); indices beyond the table stand for black.
struct PixelRows {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    const std::uint8_t* bottomRow = nullptr;
    std::ptrdiff_t stride = 0;
    std::uint32_t redMask = 0;
    std::uint32_t greenMask = 0;
    std::uint32_t blueMask = 0;
    const RGBQUAD* colours = nullptr;
    std::uint32_t colourCount = 0; // at most 2^bitCount
};

// New DIB in the library's form from outside rows: 1, 4 and 8 bits keep their
// depth and colour table, 16, 24 and 32 bits become 24 bits. 0 when the rows
// are not usable.
Handle DibFromRows(const PixelRows& rows);

// New DIB in the library's form from a packed DIB of `size` bytes as other
// programs write it: a BITMAPINFOHEADER or one of its longer versions (V2 to
// V5), 1 to 32 bits, BI_RGB or (16 and 32 bits) BI_BITFIELDS, rows bottom-up
// or, with a negative height, top-down. 0 for anything else or a block too
// short for what its header says.
Handle DibFromPacked(const std::uint8_t* data, std::size_t size);

} // namespace bildax::dib
