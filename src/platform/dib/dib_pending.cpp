// Operations not built yet: each reports failure.
#include "platform/dib/dib.h"

namespace bildax::dib {

// Gives fixed results without reading an argument or touching a DIB: the six functions returning a
// handle yield 0, whereas TRANSFORMDIB yields 1, so its failure value is nonzero.
Handle ROTATEDIB(Handle, int, std::uint32_t) { return 0; }
Handle DITHERTO4(const std::uint8_t*, std::size_t) { return 0; }
Handle DITHERTO8(const std::uint8_t*, std::size_t, int, int, int, int) { return 0; }
Handle GRAYDIB(Handle) { return 0; }
Handle CREATESHARPENEDDIB(Handle) { return 0; }
Handle CREATEFIRFILTEREDDIB(Handle, const std::int16_t*, int, int, int) { return 0; }
int TRANSFORMDIB(Handle, Handle, int, int, PixelCallback, int, int, int, int) { return 1; }

} // namespace bildax::dib
