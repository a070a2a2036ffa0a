// The shown picture and the system clipboard. A picture goes to the
// clipboard as a BMP file made from the packed DIB (image/bmp, exact in
// pixels and depth) and as an image that Qt offers in the formats other
// programs read (PNG among them). A picture comes from the clipboard as its
// BMP when there is one, else as any picture the clipboard offers.
#pragma once

#include "platform/globalmem/global_memory.h"

#include <QByteArray>

namespace bildax::shell {

// The MIME type of the packed DIB on the clipboard.
inline constexpr const char* kBmpMime = "image/bmp";

// Puts a copy of the DIB on the clipboard (the DIB stays the caller's).
// The clipboard is emptied first; true exactly when the BMP entry was put.
bool DibToClipboard(mem::Handle dib);

// A new DIB made from the clipboard, owned by the caller; 0 when the
// clipboard offers no usable picture. The clipboard keeps its data.
mem::Handle DibFromClipboard();

// A BMP file of the DIB: a file header followed by the packed DIB as it is
// (empty for an invalid DIB).
QByteArray bmpDatei(mem::Handle dib);
// The DIB of a BMP file as other programs write it (the pixels may lie
// apart from the colour table); 0 when it is none the DIB library takes.
mem::Handle dibAusBmp(const QByteArray& datei);

} // namespace bildax::shell
