// Choosing the codec: by signature when reading, by type when writing.
#include "platform/pictfilter/codec.h"

#include <cstring>

namespace bildax::pictfilter::detail {

// Maps leading bytes to a type code and type codes to codecs. decodePicture asks sniffType first
// and falls back on the caller's type when no signature matches; encodePicture has no bytes to
// look at, so the type alone decides. No state is kept here, and the codec's result is returned
// unchanged.
int sniffType(const std::uint8_t* data, std::size_t size) {
    // The length is passed in because some signatures contain '\0'; size is tested first so that
    // memcmp stays within a short buffer.
    auto startsWith = [&](const char* magic, std::size_t length) {
        return size >= length && std::memcmp(data, magic, length) == 0;
    };
    if (startsWith("BM", 2)) {
        return kTypeBmp;
    }
    if (startsWith("\xFF\xD8\xFF", 3)) {
        return kTypeJpeg;
    }
    if (startsWith("\x89PNG\r\n\x1A\n", 8)) {
        return kTypePng;
    }
    if (startsWith("II*\0", 4) || startsWith("MM\0*", 4) || startsWith("II+\0", 4) ||
        startsWith("MM\0+", 4)) {
        return kTypeTiff;
    }
    if (startsWith("GIF87a", 6) || startsWith("GIF89a", 6)) {
        return kTypeGif;
    }
    // "P" and a digit could also begin plain text, so whitespace or '#' must follow: "P5\n"
    // passes, "P5x" does not.
    if (size >= 3 && data[0] == 'P' && data[1] >= '1' && data[1] <= '6' &&
        (data[2] == ' ' || data[2] == '\t' || data[2] == '\n' || data[2] == '\r' ||
         data[2] == '#')) {
        return kTypePnm;
    }
    // PCX and TGA have no test above, so they depend on the type the caller names.
    return kTypeNone;
}

Decoded decodePicture(int type, const std::uint8_t* data, std::size_t size,
                      const DecodeOptions& options) {
    // The content wins over the caller's type: a PNG file named .bmp is decoded as PNG.
    if (const int sniffed = sniffType(data, size); sniffed != kTypeNone) {
        type = sniffed;
    }
    switch (type) {
    case kTypeBmp:
        return decodeBmp(data, size, options);
    case kTypeJpeg:
        return decodeJpeg(data, size, options);
    case kTypePng:
        return decodePng(data, size, options);
    case kTypeTiff:
        return decodeTiff(data, size, options);
    case kTypeGif:
        return decodeGif(data, size, options);
    case kTypePcx:
        return decodePcx(data, size, options);
    case kTypeTga:
        return decodeTga(data, size, options);
    case kTypePbm:
    case kTypePgm:
    case kTypePpm:
    case kTypePnm:
        return decodePnm(data, size, options);
    default:
        return Decoded::failure(kUnknownType);
    }
}

int encodePicture(int type, const DibView& dib, std::vector<std::uint8_t>& out) {
    switch (type) {
    case kTypeBmp:
        return encodeBmp(dib, out);
    case kTypeJpeg:
        return encodeJpeg(dib, out);
    case kTypePng:
        return encodePng(dib, out);
    case kTypeTiff:
        return encodeTiff(dib, out);
    case kTypeGif:
        return encodeGif(dib, out);
    case kTypePcx:
        return encodePcx(dib, out);
    case kTypeTga:
        return encodeTga(dib, out);
    // One encoder serves all four, so it is given the type to tell them apart.
    case kTypePbm:
    case kTypePgm:
    case kTypePpm:
    case kTypePnm:
        return encodePnm(dib, type, out);
    default:
        return kUnknownType;
    }
}

} // namespace bildax::pictfilter::detail
