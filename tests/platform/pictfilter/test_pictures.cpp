/*
 * Builds DIBs with known content, turns DIBs back into plain colours and measures how far two
 * pixel lists differ. makePicture and pixels are mirror images: both count rows from the top
 * although the DIB stores them from the bottom, and both pack several pixels into a byte from the
 * high bits down, so a change to one needs the same change in the other. importFile and exportFile
 * pass fixed settings to the filter calls, and convert runs ImageMagick through the shell. Dib
 * carries handle ownership between these steps and frees the picture at the end.
 */
#include "test_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace bildax::pictfilter::test {

Dib& Dib::operator=(Dib&& other) noexcept {
    // Without this test a self-move would free the picture through reset and end up empty.
    if (this != &other) {
        // The old picture is freed first; then the source is emptied, so that just one of the two
        // destructors frees the handle.
        reset(other.handle_);
        other.handle_ = 0;
    }
    return *this;
}

// Takes ownership of h, where 0 leaves the object empty. h must not be the handle already held, as
// that one is freed before h is stored.
void Dib::reset(mem::Handle h) {
    if (handle_ != 0) {
        mem::GlobalFree(handle_);
    }
    handle_ = h;
}

namespace {

dib::BITMAPINFOHEADER info(const Dib& d) {
    dib::BITMAPINFOHEADER h{};
    dib::DIBINFO(d.get(), &h);
    return h;
}

// A colour for palette entry i, all distinct for i < 256.
dib::RGBQUAD tableColour(std::uint32_t i) {
    // The fields run blue, green, red, reserved. Green alone makes the entries distinct; the other
    // two wrap modulo 256. Entry 7 gives blue 270 - 256 = 14, green 248 and red 796 - 768 = 28.
    return dib::RGBQUAD{static_cast<std::uint8_t>(i * 37 + 11), static_cast<std::uint8_t>(255 - i),
                        static_cast<std::uint8_t>(i * 113 + 5), 0};
}

} // namespace

int Dib::width() const { return info(*this).biWidth; }
int Dib::height() const { return info(*this).biHeight; }
int Dib::bits() const { return info(*this).biBitCount; }

Dib makePicture(int width, int height, int bits, Pattern pattern) {
    Dib d(dib::CREATEDIB(width, height, bits));
    mem::Lock lock(d.get());
    const auto layout = dib::parseDib(lock.data(), lock.size());
    auto* table = reinterpret_cast<dib::RGBQUAD*>(lock.data() + layout->paletteOffset);
    const std::uint32_t colours = layout->colours;
    for (std::uint32_t i = 0; i < colours; ++i) {
        switch (pattern) {
        case Pattern::Grey: {
            // Spreads the entries over 0 to 255 with both ends exact: 16 colours give steps of 17,
            // so entry 5 is 85; 256 colours give v = i.
            const auto v = static_cast<std::uint8_t>(i * 255 / (colours - 1));
            table[i] = dib::RGBQUAD{v, v, v, 0};
            break;
        }
        case Pattern::BlackWhite: {
            const std::uint8_t v = i == 0 ? 0 : 255;
            table[i] = dib::RGBQUAD{v, v, v, 0};
            break;
        }
        case Pattern::Smooth: {
            const auto v = static_cast<std::uint8_t>(i * 255 / (colours - 1));
            // Blue rises at half speed, green falls and red rises, so neighbouring indices have
            // similar colours and a small index error stays a small colour error.
            table[i] = dib::RGBQUAD{static_cast<std::uint8_t>(v / 2),
                                    static_cast<std::uint8_t>(255 - v), v, 0};
            break;
        }
        default:
            table[i] = tableColour(i);
        }
    }
    for (int y = 0; y < height; ++y) {
        // y counts from the top, the DIB from the bottom: at height 3 the row for y = 0 starts two
        // strides into the bits.
        std::uint8_t* row = lock.data() + layout->bitsOffset +
                            layout->stride * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            if (bits == 24) {
                std::uint8_t* p = row + 3 * x;
                if (pattern == Pattern::Smooth) {
                    p[0] = static_cast<std::uint8_t>((x + y) * 255 / (width + height));
                    // max keeps a picture of one line or one column from dividing by zero;
                    // otherwise the last line reaches exactly 255.
                    p[1] = static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1));
                    p[2] = static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1));
                } else {
                    p[0] = static_cast<std::uint8_t>(x * 7 + y);
                    p[1] = static_cast<std::uint8_t>(y * 11 + x * 3);
                    p[2] = static_cast<std::uint8_t>(x * y + 40);
                }
                continue;
            }
            // 7 shares no factor with 2, 16 or 256, so a wide enough row meets every index: with
            // 16 colours it starts 0, 7, 14, 5. With two colours the result is a chessboard.
            std::uint32_t index = static_cast<std::uint32_t>(x * 7 + y * 3) % colours;
            if (pattern == Pattern::Smooth) {
                // Vertical bands of equal index. x stays below width, so the index stays below
                // colours: x = 31 of 32 with 16 colours gives 15.
                index = static_cast<std::uint32_t>(x) * colours / static_cast<std::uint32_t>(width);
            } else if (pattern == Pattern::Grey) {
                index = static_cast<std::uint32_t>(x + y) * colours /
                        static_cast<std::uint32_t>(width + height);
            }
            if (bits == 8) {
                row[x] = static_cast<std::uint8_t>(index);
            } else if (bits == 4) {
                // The left pixel of a pair goes into the high half: indices 5 and 10 make 0x5A.
                // The OR keeps the neighbour already written and relies on the bits starting as
                // zero.
                row[x / 2] = static_cast<std::uint8_t>(row[x / 2] | index << (x % 2 ? 0 : 4));
            } else {
                row[x / 8] = static_cast<std::uint8_t>(row[x / 8] | index << (7 - x % 8));
            }
        }
    }
    return d;
}

std::vector<std::uint32_t> pixels(const Dib& d) {
    mem::Lock lock(d.get());
    const auto layout = dib::parseDib(lock.data(), lock.size());
    if (!layout) {
        return {};
    }
    const auto* table = reinterpret_cast<const dib::RGBQUAD*>(lock.data() + layout->paletteOffset);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < layout->height; ++y) {
        const std::uint8_t* row = lock.data() + layout->bitsOffset +
                                  layout->stride * static_cast<std::size_t>(layout->height - 1 - y);
        for (int x = 0; x < layout->width; ++x) {
            std::uint8_t b = 0, g = 0, r = 0;
            if (layout->bitCount == 24) {
                b = row[3 * x];
                g = row[3 * x + 1];
                r = row[3 * x + 2];
            } else {
                std::uint32_t index = 0;
                if (layout->bitCount == 8) {
                    index = row[x];
                } else if (layout->bitCount == 4) {
                    index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
                } else {
                    index = (row[x / 8] >> (7 - x % 8)) & 1;
                }
                // An index beyond the palette comes out black instead of reading past the table.
                if (index < layout->colours) {
                    b = table[index].rgbBlue;
                    g = table[index].rgbGreen;
                    r = table[index].rgbRed;
                }
            }
            out.push_back(static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 |
                          b);
        }
    }
    return out;
}

int maxChannelDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size()) {
        // One more than two channels can differ, so unequal sizes exceed every tolerance a test
        // may set.
        return 256;
    }
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int d = std::abs(static_cast<int>(a[i] >> shift & 255) -
                                   static_cast<int>(b[i] >> shift & 255));
            worst = std::max(worst, d);
        }
    }
    return worst;
}

double psnr(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size() || a.empty()) {
        // 0 dB is also what all black against all white gives, the lowest value possible here.
        return 0;
    }
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (int shift = 0; shift < 24; shift += 8) {
            const double d =
                static_cast<double>(a[i] >> shift & 255) - static_cast<double>(b[i] >> shift & 255);
            sum += d * d;
        }
    }
    // Equal pictures would divide by a zero error below.
    if (sum == 0) {
        return 1000;
    }
    // The mean runs over three channels per pixel. If every channel is off by 1, the mean is 1 and
    // the result about 48.1 dB.
    const double mse = sum / (3.0 * static_cast<double>(a.size()));
    return 10 * std::log10(255.0 * 255.0 / mse);
}

Imported importFile(const std::string& file, int flags, FilterWindow* window) {
    Imported imported;
    const FilterSize size;
    // Starts at 0 so that an import that stores no handle leaves imported.dib empty.
    mem::Handle h = 0;
    imported.result = IPIMPORT(&h, 0, 0, file.c_str(), 0x408 | flags, 0, 0,
                               IPTYPFROMNAME(file.c_str(), 0, 0), window, &size);
    imported.dib.reset(h);
    return imported;
}

int exportFile(const Dib& d, const std::string& file, int type) {
    const FilterSize size;
    // d keeps its handle. The type is passed as given and not taken from the file name, unlike in
    // importFile.
    return IPEXPORT(file.c_str(), 0x1B, 0, 0, type, nullptr, &size, d.get(), 0);
}

bool haveConvert() {
    // Being static, the shell is asked once per process and the answer kept.
    static const bool present = std::system("convert -version >/dev/null 2>&1") == 0;
    return present;
}

bool convert(const std::vector<std::string>& arguments) {
    std::string command = "convert";
    for (const std::string& a : arguments) {
        // The quotes keep the shell from splitting an argument or expanding wildcards in it; the
        // argument itself must not hold a single quote.
        command += " '" + a + "'";
    }
    command += " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

} // namespace bildax::pictfilter::test
