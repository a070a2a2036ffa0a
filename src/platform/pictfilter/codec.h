// Inside the picture filter library: the codecs and what they share. Each
// decoder reads bytes held in memory and builds a DIB; each encoder turns a
// DIB into the bytes of a file. The fuzz targets call the decoders directly.
#pragma once

#include "platform/dib/dib.h"
#include "platform/pictfilter/pictfilter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bildax::pictfilter::detail {

// Forwards progress to the window, once for each higher percentage.
class Progress {
public:
    explicit Progress(FilterWindow* window = nullptr) : window_(window) {}
    void percent(int value);
    void fraction(std::uint64_t done, std::uint64_t total) {
        percent(total == 0 ? 100 : static_cast<int>(done * 100 / total));
    }

private:
    FilterWindow* window_;
    int last_ = -1;
};

// Colour JPEGs of this many pixels and more decode in two stages at once.
inline constexpr std::uint64_t kJpegTwoStagesFrom = std::uint64_t{1} << 18;

struct DecodeOptions {
    bool jpegTrueColour = false;
    std::uint64_t jpegTwoStagesFrom = kJpegTwoStagesFrom;
    // Largest DIB a decoder builds, and the bound of its own working memory.
    std::size_t maxDibBytes = mem::kMaxBlock;
    Progress* progress = nullptr;
};

// A decoder's outcome: a DIB handle owned by the caller, or a FilterResult.
struct Decoded {
    mem::Handle dib = 0;
    int result = kBadData;

    static Decoded failure(int result) { return Decoded{0, result}; }
};

// kOk when a width x height DIB of `bits` fits the limits, kTooLarge when it
// does not, kBadData for a non-positive size.
int checkDibSize(std::int64_t width, std::int64_t height, int bits, std::size_t maxBytes);

// A DIB being filled by a decoder; frees it unless it was released.
class DibBuilder {
public:
    DibBuilder() = default;
    ~DibBuilder();
    DibBuilder(const DibBuilder&) = delete;
    DibBuilder& operator=(const DibBuilder&) = delete;

    // A blank DIB (black, grey colour table). kOk or a FilterResult.
    int create(std::int64_t width, std::int64_t height, int bits, std::size_t maxBytes);

    int width() const { return width_; }
    int height() const { return height_; }
    int bits() const { return bits_; }
    std::size_t stride() const { return stride_; }
    std::uint32_t colours() const { return colours_; }

    // Row y counted from the top of the picture.
    std::uint8_t* row(int y) const {
        return pixels_ + stride_ * static_cast<std::size_t>(height_ - 1 - y);
    }
    // Row y counted from the bottom, as stored.
    std::uint8_t* storedRow(int y) const { return pixels_ + stride_ * static_cast<std::size_t>(y); }
    void setColour(std::uint32_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    void setGreyRamp(std::uint32_t levels); // entry i of `levels` greys; the rest black

    // Hands the finished DIB over to the caller.
    Decoded release();

private:
    void reset();

    mem::Handle handle_ = 0;
    std::uint8_t* data_ = nullptr;
    std::uint8_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int bits_ = 0;
    std::size_t stride_ = 0;
    std::uint32_t colours_ = 0;
};

// A valid DIB being read by an encoder.
class DibView {
public:
    DibView(const std::uint8_t* data, const dib::DibLayout& layout)
        : data_(data), layout_(layout) {}

    int width() const { return layout_.width; }
    int height() const { return layout_.height; }
    int bits() const { return layout_.bitCount; }
    std::uint32_t colours() const { return layout_.colours; }
    const std::uint8_t* data() const { return data_; }
    std::size_t totalBytes() const { return layout_.totalBytes; }

    // Row y counted from the top.
    const std::uint8_t* row(int y) const {
        return data_ + layout_.bitsOffset +
               layout_.stride * static_cast<std::size_t>(layout_.height - 1 - y);
    }
    // Colour table entry; black beyond the table.
    dib::RGBQUAD colour(std::uint32_t index) const;
    // Palette indices of row y, one byte per pixel (palettised DIBs).
    void indices(int y, std::uint8_t* out) const;
    // Row y as blue, green, red triples (any depth).
    void bgr(int y, std::uint8_t* out) const;
    // True when the picture is palettised and every table entry is grey.
    bool greyPalette() const;

private:
    const std::uint8_t* data_;
    dib::DibLayout layout_;
};

// Turns `count` red, green, blue triples into blue, green, red in place
// (and back).
void swapRedBlue(std::uint8_t* pixels, std::size_t count);

// Rounded luminance of a colour, 0..255.
inline std::uint8_t luminance(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<std::uint8_t>((299u * red + 587u * green + 114u * blue + 500u) / 1000u);
}

// The format whose signature starts `data`; kTypeNone for none. PCX and TGA
// have no reliable signature and are never found here.
int sniffType(const std::uint8_t* data, std::size_t size);

// Decoders, one per format. kTypePbm..kTypePnm all decode any PNM.
Decoded decodeBmp(const std::uint8_t* data, std::size_t size, const DecodeOptions& options);
Decoded decodeJpeg(const std::uint8_t* data, std::size_t size, const DecodeOptions& options);
// The same for a file of which the first `size` bytes have been read: up to
// `rest` more are read from fd, a piece at a time, as decoding goes, so the
// file is never held whole.
Decoded decodeJpegFile(const std::uint8_t* first, std::size_t size, int fd, std::size_t rest,
                       const DecodeOptions& options);
Decoded decodePng(const std::uint8_t* data, std::size_t size, const DecodeOptions& options);
Decoded decodeTiff(const std::uint8_t* data, std::size_t size, const DecodeOptions& options);
Decoded decodeGif(const std::uint8_t* data, std::size_t size, const DecodeOptions& options);
Decoded decodePcx(const std::uint8_t* data, std::size_t size, const DecodeOptions& options);
Decoded decodeTga(const std::uint8_t* data, std::size_t size, const DecodeOptions& options);
Decoded decodePnm(const std::uint8_t* data, std::size_t size, const DecodeOptions& options);

// Decodes by signature, else by type.
Decoded decodePicture(int type, const std::uint8_t* data, std::size_t size,
                      const DecodeOptions& options);

// Encoders: append the file's bytes to out; kOk or a FilterResult.
int encodeBmp(const DibView& dib, std::vector<std::uint8_t>& out);
int encodeJpeg(const DibView& dib, std::vector<std::uint8_t>& out);
int encodePng(const DibView& dib, std::vector<std::uint8_t>& out);
int encodeTiff(const DibView& dib, std::vector<std::uint8_t>& out);
int encodeGif(const DibView& dib, std::vector<std::uint8_t>& out);
int encodePcx(const DibView& dib, std::vector<std::uint8_t>& out);
int encodeTga(const DibView& dib, std::vector<std::uint8_t>& out);
int encodePnm(const DibView& dib, int type, std::vector<std::uint8_t>& out);

int encodePicture(int type, const DibView& dib, std::vector<std::uint8_t>& out);

// JPEG quality of every export.
inline constexpr int kJpegQuality = 90;
// Colour reduction of 24-bit pictures written as GIF: no fixed cube, 236
// colours chosen for the picture.
inline constexpr int kGifCube = 0;
inline constexpr int kGifOptimised = 236;

} // namespace bildax::pictfilter::detail
