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
// Every DIB an operation returns is a new handle owned by the caller.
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
// new colour; code 3: progress between rows, answer the colour unchanged.
// position points to x then y of the pixel (see TRANSFORMDIB for the origin).
// The two words are passed as 0 and are not meant to be read.
using PixelCallback = std::uint32_t (*)(int code, std::int32_t* position, std::uint16_t,
                                        std::uint16_t, std::uint32_t colour);

// Fills *header from the DIB. False (header untouched) when dib is invalid.
bool DIBINFO(Handle dib, BITMAPINFOHEADER* header);

// New blank (black) DIB; bits is 1, 4, 8 or 24. Palettised DIBs get a grey
// ramp colour table. 0 on failure.
Handle CREATEDIB(int width, int height, int bits);

// Independent copy of any global memory block (not only DIBs). 0 on failure.
Handle COPYHANDLE(Handle h);

// New DIB of width x height made from rect (nullptr: the whole picture).
// Same size as the rectangle: an exact pixel copy. Shrinking averages areas,
// enlarging interpolates. Keeps the bit depth of palettised sources only when
// no interpolation is needed; otherwise the result has 24 bits.
Handle STRETCHDIB(Handle dib, int width, int height, const SourceRect* rect);

// Rotation by angle tenths of a degree, positive counter-clockwise. Multiples
// of 900 move pixels exactly; other angles interpolate, the result being the
// bounding box with uncovered pixels in colour (0x00BBGGRR).
Handle ROTATEDIB(Handle dib, int angleTenths, std::uint32_t colour);

// 16 standard colours, error-diffusion dithered. dib/size: the locked block.
Handle DITHERTO4(const std::uint8_t* dib, std::size_t size);

// 256 colours at most: a cube x cube x cube fixed palette plus `optimised`
// colours chosen for the picture, error-diffusion dithered.
Handle DITHERTO8(const std::uint8_t* dib, std::size_t size, int cube, int optimised, int, int);

// Grey picture (8 bits, grey colour table).
Handle GRAYDIB(Handle dib);

// Sharpened 24-bit picture.
Handle CREATESHARPENEDDIB(Handle dib);

// 3x3 filter: kernel holds the nine weights row by row (top row first) and a
// tenth word. Each result is the weighted sum divided by the sum of the
// weights when that is not 0, clamped to 0..255.
Handle CREATEFIRFILTEREDDIB(Handle dib, const std::int16_t* kernel, int rows, int columns,
                            int flags);

// Fills dst (a DIB of the same size) from src: each pixel becomes the
// callback's code-4 answer for the source colour (nullptr: the colour itself).
// The origin of x and y is documented with the implementation. Returns 0 on
// success, non-zero when the DIBs are unusable.
int TRANSFORMDIB(Handle src, Handle dst, int, int, PixelCallback callback, int, int, int, int);

// Pixels as they come from outside (the clipboard, a Qt image): rows of 1, 4,
// 8, 16, 24 or 32 bits. bottomRow points to the bottom row of the picture and
// stride is the distance in bytes to the row above it (negative when the
// rows lie top-down). 16 and 32 bits take their channels from the masks
// (all 0: the defaults 5-5-5 and 8-8-8); other bits than those of the
// masks (alpha) are dropped. 1 to 8 bits index `colours`.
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
