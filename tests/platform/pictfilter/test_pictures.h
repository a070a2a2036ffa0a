// Helpers of the picture filter tests: test pictures,
// pixel comparison and ImageMagick.
#pragma once

#include "platform/dib/dib.h"
#include "platform/pictfilter/pictfilter.h"
#include "support/temp_dir.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace bildax::pictfilter::test {

namespace fs = std::filesystem;

using bildax::test::readBytes;
using bildax::test::TempDir;
using bildax::test::writeBytes;

// Owns a DIB handle.
class Dib {
public:
    Dib() = default;
    explicit Dib(mem::Handle h) : handle_(h) {}
    ~Dib() { reset(); }
    Dib(Dib&& other) noexcept : handle_(other.handle_) { other.handle_ = 0; }
    Dib& operator=(Dib&& other) noexcept;
    Dib(const Dib&) = delete;
    Dib& operator=(const Dib&) = delete;

    mem::Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != 0; }
    void reset(mem::Handle h = 0);
    int width() const;
    int height() const;
    int bits() const;

private:
    mem::Handle handle_ = 0;
};

// What a test picture shows.
enum class Pattern {
    Indexed, // every palette index in turn, on a table of distinct colours
    Grey,    // palettised on an exact grey ramp, rising from the top left
    BlackWhite,
    Smooth // gradients (palettised: a table of neighbouring colours), for lossy formats
};

// A DIB of the given depth (1, 4, 8 or 24) filled with the pattern.
Dib makePicture(int width, int height, int bits, Pattern pattern);

// Every pixel as 0x00RRGGBB, rows from the top.
std::vector<std::uint32_t> pixels(const Dib& dib);

// Largest difference of one channel between two pictures of equal size.
int maxChannelDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b);
// Peak signal-to-noise ratio in dB over all channels (1000 when equal).
double psnr(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b);

// IPIMPORT with no window; result and DIB.
struct Imported {
    int result = -1;
    Dib dib;
};
Imported importFile(const std::string& file, int flags = kImportNoProgress | kImportJpegTrueColour,
                    FilterWindow* window = nullptr);
// IPEXPORT of a named file in a given type (the Save road); its result.
int exportFile(const Dib& dib, const std::string& file, int type);

// ImageMagick's convert: true when it ran and succeeded.
bool haveConvert();
bool convert(const std::vector<std::string>& arguments);

} // namespace bildax::pictfilter::test
