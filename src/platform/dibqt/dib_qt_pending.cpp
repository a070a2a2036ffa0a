// Adapter operations not built yet: each reports failure.
#include "platform/dibqt/dib_qt.h"

namespace bildax::dib {

HPALETTE CREATEDIBPALETTE(Handle) { return 0; }
HBITMAP BITMAPFROMDIB(Handle, HPALETTE) { return 0; }
Handle DIBFROMBITMAP(HBITMAP, int, int, int, HPALETTE) { return 0; }
// No handle is ever given out here, so every one counts as unknown.
bool DeleteObject(std::uint32_t) { return false; }
QImage bitmapImage(HBITMAP) { return {}; }
QList<QRgb> paletteColours(HPALETTE) { return {}; }
HBITMAP bitmapFromImage(const QImage&) { return 0; }
// A null image is also the answer for an invalid DIB, so callers can't tell the two cases apart.
QImage dibToImage(Handle) { return {}; }
Handle dibFromImage(const QImage&) { return 0; }

} // namespace bildax::dib
