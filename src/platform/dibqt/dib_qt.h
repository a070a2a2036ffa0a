// Adapter between packed DIBs and what the screen and the clipboard use.
//
// In place of device bitmaps and logical palettes, the adapter keeps QImage
// objects and colour lists under numbered object handles (0 = none), freed
// with DeleteObject. Needs Qt Gui only.
#pragma once

#include "platform/dib/dib.h"
#include "platform/fximage/picture.h"

#include <QImage>
#include <QList>
#include <QRgb>

namespace bildax::dib {

using HPALETTE = std::uint32_t;
using HBITMAP = std::uint32_t;

// Palette of a DIB: its colour table, or for a 24-bit DIB a fixed 256-colour
// palette (a 6 x 6 x 6 colour cube and 40 further greys). 0 for an invalid DIB.
HPALETTE CREATEDIBPALETTE(Handle dib);

// Bitmap made from a DIB, as dibToCompactImage makes it: a copy of the
// picture at the DIB's own size per pixel (the picture control shows DIBs
// through dibPicture instead, without a copy). The palette is not needed:
// pixels keep their own colours. 0 on failure.
HBITMAP BITMAPFROMDIB(Handle dib, HPALETTE palette);

// New DIB from a bitmap; the three words are not used. 0 on failure.
Handle DIBFROMBITMAP(HBITMAP bitmap, int, int, int, HPALETTE palette);

// Frees a bitmap or palette. False for an unknown handle.
bool DeleteObject(std::uint32_t object);

// The image behind a bitmap handle (null image when unknown). Shares the data.
QImage bitmapImage(HBITMAP bitmap);

// The colours behind a palette handle (empty when unknown).
QList<QRgb> paletteColours(HPALETTE palette);

// New bitmap handle holding the image (for pictures that arrive from Qt).
HBITMAP bitmapFromImage(const QImage& image);

// Direct conversions. dibToImage gives a null image for an invalid DIB;
// 24-bit DIBs become Format_RGB32 (what Qt paints fastest), 1-bit ones
// Format_Mono and 4- and 8-bit ones Format_Indexed8 with their colour table.
// dibFromImage gives 0 for a null image; Mono and Indexed8 images with 1 to
// 256 colours keep their depth and colour table, everything else becomes 24
// bits (alpha is dropped).
QImage dibToImage(Handle dib);
Handle dibFromImage(const QImage& image);

// As dibToImage, but 24-bit DIBs become Format_BGR888: three bytes a pixel in
// the DIB's own order, a quarter less than Format_RGB32. For pictures that
// are kept and shown in parts (the picture control converts only what it
// paints) when their rows cannot be shared (dibPicture).
QImage dibToCompactImage(Handle dib);

// The DIB as the picture control keeps it, without a copy of its pixels
// where Qt has a format for them: 24-, 8- and 1-bit rows are read where they
// lie in the block, bottom row first (Format_BGR888, Format_Indexed8 and
// Format_Mono, the colour table as dibToImage gives it), through a share of
// the block's bytes (mem::GlobalShare) that the picture and its copies hold.
// The handle stays the caller's and unlocked; freeing it meanwhile
// invalidates it at once, and the bytes go with the last copy. The block
// must not be written meanwhile (the pictures a program shows are replaced,
// never changed). 4-bit DIBs, which Qt has no format for, are converted as
// dibToCompactImage does, top row first. A null picture for an invalid DIB.
fx::Picture dibPicture(Handle dib);

} // namespace bildax::dib
