// Every DIB operation on a 6000 x 4000 24-bit photograph-like picture, and
// the five colour commands' transforms through their callbacks, each with the
// nearest operation of libvips on the same pixels in the same run. Prints
// a table of both times and their ratio, and the colour reduction's PSNR next
// to ImageMagick's, and writes both tables into the README's performance
// section.
#include "editing/core/pixel_callbacks.h"
#include "platform/dib/dib.h"

#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace bildax;
using namespace bildax::dib;

namespace {

namespace fs = std::filesystem;

// A 24-bit row takes 3 x 6000 = 18,000 bytes, a multiple of 4, so DIB rows carry no padding.
// libvips can therefore read the DIB's pixels as one packed block; a width that needs padding
// would break this and the size check in picture().
constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// ---- Pictures --------------------------------------------------------------

// A plasma fractal from ImageMagick, made once and kept beside the binary.
fs::path plasma(int w, int h) {
    const fs::path file = fs::path(BILDAX_BENCH_DIR) /
                          ("plasma-" + std::to_string(w) + "x" + std::to_string(h) + ".bmp");
    // An existing file is reused without a look at its content, so after changing the command
    // below the old file has to be deleted by hand.
    if (!fs::exists(file)) {
        std::fprintf(stderr, "making %s with ImageMagick...\n", file.c_str());
        // The fixed seed makes the picture repeatable. The output goes to a .part file that is
        // renamed only if convert succeeds, so an interrupted run doesn't leave a half-written
        // picture under the final name.
        const std::string command =
            "convert -seed 7 -size " + std::to_string(w) + "x" + std::to_string(h) +
            " plasma:fractal -type TrueColor -compress None BMP3:" + file.string() +
            ".part && mv " + file.string() + ".part " + file.string();
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "ImageMagick's convert failed\n");
            std::exit(1);
        }
    }
    return file;
}

// Returns 0 if the file can't be read or is shorter than the 14-byte BMP file header. That header
// is skipped, because a packed DIB begins with the info header. The caller owns the handle.
Handle readBmp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() < 14) {
        return 0;
    }
    return DibFromPacked(reinterpret_cast<const std::uint8_t*>(bytes.data()) + 14,
                         bytes.size() - 14);
}

// block, bits and image all refer to the memory behind dib, so dib must stay locked and allocated
// for as long as any of them is in use. Only topDown32 holds pixels of its own.
struct Picture {
    Handle dib = 0;
    std::uint8_t* block = nullptr; // locked for the whole run
    std::size_t size = 0;
    std::uint8_t* bits = nullptr;
    VipsImage* image = nullptr;          // the same pixels, for libvips
    std::vector<std::uint8_t> topDown32; // the picture as a 32-bit top-down packed DIB
};

// Built on the first call and kept until the program ends. operations() hands out lambdas that
// hold its handle or a reference to it, which is why it must not move or be freed.
Picture& picture() {
    static Picture p = [] {
        Picture p;
        p.dib = readBmp(plasma(kWidth, kHeight));
        p.block = mem::GlobalLock(p.dib);
        p.size = mem::GlobalSize(p.dib);
        // A 40-byte header, no palette and three bytes per pixel make 72,000,040 bytes. Any other
        // size means a different format, and the fixed offsets below would then be wrong.
        if (p.block == nullptr || p.size != 40 + std::size_t{3} * kWidth * kHeight) {
            std::fprintf(stderr, "the test picture is not a 24-bit %dx%d DIB\n", kWidth, kHeight);
            std::exit(1);
        }
        p.bits = p.block + 40;
        // libvips doesn't copy this memory. It also knows nothing of DIB conventions: its bands
        // are blue, green, red, and its first row is the bottom row of the picture. Several
        // operations below allow for that.
        p.image =
            vips_image_new_from_memory(p.bits, p.size - 40, kWidth, kHeight, 3, VIPS_FORMAT_UCHAR);
        BITMAPINFOHEADER h{};
        std::memcpy(&h, p.block, sizeof h);
        h.biBitCount = 32;
        // In a DIB header a negative height means that the top row is stored first.
        h.biHeight = -kHeight;
        p.topDown32.resize(sizeof h + std::size_t{4} * kWidth * kHeight);
        std::memcpy(p.topDown32.data(), &h, sizeof h);
        for (int y = 0; y < kHeight; ++y) {
            // The source is stored bottom row first, so output row 0 comes from stored row 3999
            // and output row 3999 from stored row 0.
            const std::uint8_t* in = p.bits + std::size_t{3} * kWidth * (kHeight - 1 - y);
            std::uint8_t* out = p.topDown32.data() + sizeof h + std::size_t{4} * kWidth * y;
            for (int x = 0; x < kWidth; ++x) {
                std::memcpy(out + 4 * x, in + 3 * x, 3);
                // The fourth byte carries no colour; the libvips counterpart drops it with
                // extract_band.
                out[4 * x + 3] = 255;
            }
        }
        return p;
    }();
    return p;
}

// ---- The operations --------------------------------------------------------

std::uint32_t invert(int code, std::int32_t*, std::uint16_t, std::uint16_t, std::uint32_t c) {
    // Only calls with code 4 change the colour; other codes get c back as it came. The mask keeps
    // the top byte zero: 0x00336699 becomes 0x00CC9966.
    return code == 4 ? ~c & 0xFFFFFFu : c;
}

// The first nine values are the 3 x 3 weights, row by row. They add up to 256, the scale that the
// libvips counterpart divides by, so the two lists must be changed together.
const std::int16_t kBlur[10] = {0, 32, 0, 32, 128, 32, 0, 32, 0, 0};

// One row of the table. ours returns a new handle that compare frees; vips returns a reference
// that runVips drops, or nullptr on failure. If vipsEncodes is set, runVips saves a PNG instead
// and doesn't call vips at all.
struct Operation {
    const char* name; // what our library does
    const char* peer; // what libvips does for it
    std::function<Handle()> ours;
    std::function<VipsImage*(VipsImage*)> vips; // the unevaluated result
    bool vipsEncodes = false; // libvips's nearest is an encoder with palette output
};

// Fills the mask row by row: weight 5 lands in column 2 of row 1. There must be nine weights for a
// full mask. Each sum is divided by scale, so a scale equal to the sum of the weights keeps the
// brightness of flat areas.
VipsImage* conv(VipsImage* in, std::initializer_list<double> weights, double scale) {
    VipsImage* mask = vips_image_new_matrix(3, 3);
    int i = 0;
    for (const double w : weights) {
        *VIPS_MATRIX(mask, i % 3, i / 3) = w;
        ++i;
    }
    vips_image_set_double(mask, "scale", scale);
    vips_image_set_double(mask, "offset", 0);
    VipsImage* out = nullptr;
    vips_conv(in, &out, mask, "precision", VIPS_PRECISION_INTEGER, nullptr);
    // The unevaluated result holds its own reference to the mask, so this one can go before any
    // pixel is computed.
    g_object_unref(mask);
    return out;
}

// The pixels of a colour command: its values set, then the transform the
// command runs.
Handle colourCommand(Handle source, PixelCallback callback, const std::function<void()>& set) {
    set();
    // set() must come first, as it writes the shared variables that hold the command's values. The
    // new handle belongs to the caller.
    return editing::farbtransform(source, kWidth, kHeight, callback);
}

// Per-band offsets (libvips sees the DIB's bytes as blue, green, red).
VipsImage* linear(VipsImage* in, const double (&bgr)[3], bool wrap) {
    const double ones[3] = {1, 1, 1};
    VipsImage* out = nullptr;
    if (!wrap) {
        // With "uchar" libvips limits the result to 0 to 255, so 250 + 30 stays at 255.
        vips_linear(in, &out, ones, const_cast<double*>(bgr), 3, "uchar", TRUE, nullptr);
        return out;
    }
    VipsImage* sum = nullptr;
    VipsImage* low = nullptr;
    vips_linear(in, &sum, ones, const_cast<double*>(bgr), 3, nullptr);
    // Keeping the low eight bits makes the sum wrap instead of saturate: 230 + 55 = 285 becomes
    // 29. The addition above must therefore run without "uchar", which would already have cut it
    // to 255.
    vips_andimage_const1(sum, &low, 255, nullptr);
    vips_cast_uchar(low, &out, nullptr);
    g_object_unref(low);
    g_object_unref(sum);
    return out;
}

constexpr int kBorder = 100;
constexpr std::uint32_t kBorderColour = 0x00336699u;

// The lambdas run long after this function has returned. They therefore capture the handle by
// value and use static objects for the rectangles, the background and the picture.
std::vector<Operation> operations() {
    Picture& p = picture();
    const Handle dib = p.dib;
    // The corners are x 1500 to 4500 and y 3000 to 1000, an area of 3000 x 2000 that matches the
    // target size, so no scaling takes place.
    static const SourceRect crop{1500, 3000, 4500, 1000};
    // Here x runs from 6000 down to 0 where the crop's x rises, and that reversal asks for the
    // mirror image. y falls in both rectangles.
    static const SourceRect mirror{kWidth, kHeight, 0, 0};
    static const double background[3] = {0, 0, 0};
    return {
        {"STRETCHDIB exact crop 3000x2000", "extract_area",
         [=] { return STRETCHDIB(dib, 3000, 2000, &crop); },
         [](VipsImage* in) {
             VipsImage* out = nullptr;
             // The area lies 1000 rows from the top and 1000 from the bottom, so the bottom-up row
             // order that libvips sees doesn't shift it.
             vips_extract_area(in, &out, 1500, 1000, 3000, 2000, nullptr);
             return out;
         }},
        {"STRETCHDIB mirror", "flip horizontal",
         [=] { return STRETCHDIB(dib, kWidth, kHeight, &mirror); },
         [](VipsImage* in) {
             VipsImage* out = nullptr;
             vips_flip(in, &out, VIPS_DIRECTION_HORIZONTAL, nullptr);
             return out;
         }},
        {"STRETCHDIB shrink to 2000x1333 (1/3)", "shrink 3 (box)",
         [=] { return STRETCHDIB(dib, 2000, 1333, nullptr); },
         [](VipsImage* in) {
             VipsImage* out = nullptr;
             // 6000 / 3 is 2000 and 4000 / 3 is 1333.3, hence the target height of 1333 on our
             // side.
             vips_shrink(in, &out, 3.0, 3.0, nullptr);
             return out;
         }},
        {"STRETCHDIB shrink to 1536x1024", "reduce 3.9 (linear)",
         [=] { return STRETCHDIB(dib, 1536, 1024, nullptr); },
         [](VipsImage* in) {
             VipsImage* out = nullptr;
             // Both factors come to 3.90625, so the picture keeps its proportions.
             vips_reduce(in, &out, 6000.0 / 1536, 4000.0 / 1024, "kernel", VIPS_KERNEL_LINEAR,
                         nullptr);
             return out;
         }},
        {"STRETCHDIB enlarge to 9000x6000", "resize 1.5 (linear)",
         [=] { return STRETCHDIB(dib, 9000, 6000, nullptr); },
         [](VipsImage* in) {
             VipsImage* out = nullptr;
             vips_resize(in, &out, 1.5, "kernel", VIPS_KERNEL_LINEAR, nullptr);
             return out;
         }},
        {"ROTATEDIB 90 degrees", "rot 90", [=] { return ROTATEDIB(dib, 900, 0); },
         [](VipsImage* in) {
             VipsImage* out = nullptr;
             // ROTATEDIB takes tenths of a degree: 900 here, and 1800 and 300 in the next two
             // rows.
             vips_rot(in, &out, VIPS_ANGLE_D90, nullptr);
             return out;
         }},
        {"ROTATEDIB 180 degrees", "rot 180", [=] { return ROTATEDIB(dib, 1800, 0); },
         [](VipsImage* in) {
             VipsImage* out = nullptr;
             vips_rot(in, &out, VIPS_ANGLE_D180, nullptr);
             return out;
         }},
        {"ROTATEDIB 30 degrees", "rotate 30 (bilinear)", [=] { return ROTATEDIB(dib, 300, 0); },
         [](VipsImage* in) {
             VipsImage* out = nullptr;
             VipsArrayDouble* bg = vips_array_double_new(background, 3);
             // libvips sees the rows upside down, which reverses the visible sense of its
             // rotation; keep that in mind before changing the sign. Corners the picture doesn't
             // cover are filled with black.
             vips_rotate(in, &out, -30.0, "background", bg, nullptr);
             vips_area_unref(VIPS_AREA(bg));
             return out;
         }},
        {"GRAYDIB", "recomb + cast", [=] { return GRAYDIB(dib); },
         [](VipsImage* in) {
             // The weights stand in the order blue, green, red to match the DIB's bytes, and add
             // up to 1. A pure blue of 255 gives 29.07.
             VipsImage* m = vips_image_new_matrixv(3, 1, 0.114, 0.587, 0.299);
             VipsImage* grey = nullptr;
             VipsImage* out = nullptr;
             vips_recomb(in, &grey, m, nullptr);
             // recomb yields floating-point values; the cast brings them back to one byte per
             // pixel.
             vips_cast_uchar(grey, &out, nullptr);
             g_object_unref(grey);
             g_object_unref(m);
             return out;
         }},
        {"CREATESHARPENEDDIB", "conv 3x3 (integer)", [=] { return CREATESHARPENEDDIB(dib); },
         [](VipsImage* in) {
             // The weights add up to 16 - 8 = 8, the same as the scale, so a flat area of 100
             // stays (1600 - 800) / 8 = 100.
             return conv(in, {-1, -1, -1, -1, 16, -1, -1, -1, -1}, 8);
         }},
        {"CREATEFIRFILTEREDDIB blur", "conv 3x3 (integer)",
         [=] { return CREATEFIRFILTEREDDIB(dib, kBlur, 3, 3, 0); },
         [](VipsImage* in) {
             // The same weights as the first nine of kBlur, with their sum as the scale.
             return conv(in, {0, 32, 0, 32, 128, 32, 0, 32, 0}, 256);
         }},
        {"TRANSFORMDIB without callback", "copy",
         [=] {
             // TRANSFORMDIB writes into a picture that already exists. Creating it inside the
             // lambda counts the allocation, as in the operations that return a new handle
             // themselves.
             const Handle out = CREATEDIB(kWidth, kHeight, 24);
             TRANSFORMDIB(dib, out, 0, 0, nullptr, 0, 0, -1, -1);
             return out;
         },
         [](VipsImage* in) {
             VipsImage* out = nullptr;
             // The copy by itself moves no pixels; runVips does that when it writes the result to
             // memory.
             vips_copy(in, &out, nullptr);
             return out;
         }},
        {"TRANSFORMDIB undeclared callback (calling thread)", "invert",
         [=] {
             const Handle out = CREATEDIB(kWidth, kHeight, 24);
             TRANSFORMDIB(dib, out, 0, 0, invert, 0, 0, -1, -1);
             return out;
         },
         [](VipsImage* in) {
             VipsImage* out = nullptr;
             vips_invert(in, &out, nullptr);
             return out;
         }},
        {"Invertieren (cbInvertieren)", "invert",
         [=] { return colourCommand(dib, editing::cbInvertieren, [] {}); },
         [](VipsImage* in) {
             VipsImage* out = nullptr;
             vips_invert(in, &out, nullptr);
             return out;
         }},
        {"RGB 30, -20, 10 (cbRGB)", "linear (uchar)",
         [=] { return colourCommand(dib, editing::cbRGB, [] {
                   // These values stand as red, green, blue. The libvips side below gives the same
                   // numbers reversed, because its first band is blue.
                   rgbDelta = {30, -20, 10};
               }); },
         [](VipsImage* in) {
             return linear(in, {10, -20, 30}, false);
         }},
        {"Helligkeit 40 (cbHelligkeit)", "linear (uchar)",
         [=] { return colourCommand(dib, editing::cbHelligkeit, [] { hellDelta = 40; }); },
         [](VipsImage* in) {
             return linear(in, {40, 40, 40}, false);
         }},
        {"Weissabgleich 55, 35, 0 (cbWeissab)", "linear + andimage 255 + cast",
         [=] {
             return colourCommand(dib, editing::cbWeissab, [] {
                 editing::weissOffset = {55, 35, 0};
             });
         },
         [](VipsImage* in) {
             // The offsets 55, 35, 0 in the band order blue, green, red. With wrap set, a sum
             // above 255 starts again from 0.
             return linear(in, {0, 35, 55}, true);
         }},
        {"Umrandung 100 at each edge (cbUmrandung)", "extract_area + embed",
         [=] {
             return colourCommand(dib, editing::cbUmrandung, [] {
                 editing::randBreiten = {kBorder, kBorder, kBorder, kBorder};
                 editing::randFarbe = kBorderColour;
             });
         },
         [](VipsImage* in) {
             // Our strips: x <= 100 and x >= width - 100, alike for y.
             const int inner = kBorder + 1;
             // The highest of the three colour bytes goes to the first band, which is blue: 0x33
             // blue, 0x66 green and 0x99 red.
             const double colour[3] = {(kBorderColour >> 16) & 0xFF, (kBorderColour >> 8) & 0xFF,
                                       kBorderColour & 0xFF};
             VipsArrayDouble* bg = vips_array_double_new(colour, 3);
             VipsImage* middle = nullptr;
             VipsImage* out = nullptr;
             // inner is 101, because the strip x <= 100 covers 101 columns while the opposite one
             // covers 100. That leaves a middle of 5799 x 3799, which embed puts back at offset
             // 101.
             vips_extract_area(in, &middle, inner, inner, kWidth - inner - kBorder,
                               kHeight - inner - kBorder, nullptr);
             vips_embed(middle, &out, inner, inner, kWidth, kHeight, "extend",
                        VIPS_EXTEND_BACKGROUND, "background", bg, nullptr);
             vips_area_unref(VIPS_AREA(bg));
             g_object_unref(middle);
             return out;
         }},
        {"DibFromPacked 32-bit top-down", "flip + extract_band",
         [&p] { return DibFromPacked(p.topDown32.data(), p.topDown32.size()); },
         [&p](VipsImage*) {
             // This operation ignores the shared image and wraps the 32-bit copy instead, starting
             // behind its 40-byte header.
             VipsImage* in =
                 vips_image_new_from_memory(p.topDown32.data() + 40, p.topDown32.size() - 40,
                                            kWidth, kHeight, 4, VIPS_FORMAT_UCHAR);
             VipsImage* flipped = nullptr;
             VipsImage* out = nullptr;
             // Turns the top-down rows into the bottom-up order of a DIB; the next step keeps the
             // first three of the four bands.
             vips_flip(in, &flipped, VIPS_DIRECTION_VERTICAL, nullptr);
             vips_extract_band(flipped, &out, 0, "n", 3, nullptr);
             g_object_unref(flipped);
             g_object_unref(in);
             return out;
         }},
        {"DITHERTO4", "PNG palette 16 colours, dither", [&p] { return DITHERTO4(p.block, p.size); },
         [](VipsImage* in) { return in; }, true},
        {"DITHERTO8 cube 6 + 20", "PNG palette 256 colours, dither",
         [&p] { return DITHERTO8(p.block, p.size, 6, 20, 0, 0); }, [](VipsImage* in) { return in; },
         true},
        {"DITHERTO8 0 + 236 optimised", "PNG palette 256 colours, dither",
         [&p] { return DITHERTO8(p.block, p.size, 0, 236, 0, 0); },
         [](VipsImage* in) { return in; }, true},
    };
}

// libvips evaluates lazily: writing the result to memory does the work.
void runVips(const Operation& op) {
    Picture& p = picture();
    if (op.vipsEncodes) {
        // The row's name decides the bit depth, so renaming the DITHERTO4 entry in operations()
        // without changing this text would make libvips save 256 colours instead of 16.
        const bool sixteen = std::string(op.name) == "DITHERTO4";
        void* buffer = nullptr;
        std::size_t length = 0;
        // Compression 0 keeps deflate work out of the comparison, leaving the palette, the
        // dithering and the writing of the PNG.
        vips_pngsave_buffer(p.image, &buffer, &length, "palette", TRUE, "dither", 1.0,
                            "compression", 0, "bitdepth", sixteen ? 4 : 8, nullptr);
        g_free(buffer);
        return;
    }
    VipsImage* out = op.vips(p.image);
    // A failure ends the whole program, so a broken operation can't slip into the table with a
    // time that looks very fast.
    if (out == nullptr) {
        std::fprintf(stderr, "libvips failed for %s: %s\n", op.peer, vips_error_buffer());
        std::exit(1);
    }
    std::size_t length = 0;
    // This call computes the pixels. Without it only the set-up of the operation would be timed.
    void* memory = vips_image_write_to_memory(out, &length);
    g_free(memory);
    g_object_unref(out);
}

// ---- Collecting and printing -----------------------------------------------

// Best pass of each side per operation, in milliseconds.
struct Times {
    // Zero means that the operation hasn't run; timeTable and main both rely on that.
    double ours = 0, vips = 0;
};
// Filled by compare and read by timeTable and main. The operation's name is the key, so two
// operations with the same name would overwrite each other's times.
std::map<std::string, Times> times;

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Both sides in turn, pass by pass; the best pass of each counts, so that a
// busy machine does not favour one side.
void compare(benchmark::State& state, const Operation& op) {
    Times best{1e300, 1e300};
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const Handle h = op.ours();
        benchmark::DoNotOptimize(h);
        // The handle is freed before the clock is read, so our time covers allocation, work and
        // release. runVips likewise releases its result within its own time.
        mem::GlobalFree(h);
        best.ours = std::min(best.ours, msSince(start));
        start = std::chrono::steady_clock::now();
        runVips(op);
        best.vips = std::min(best.vips, msSince(start));
    }
    times[op.name] = best;
    state.counters["ours_ms"] = best.ours;
    state.counters["vips_ms"] = best.vips;
    // Below 1 our side is faster: 10 ms against 20 ms gives 0.5. This is the reverse of a ratio of
    // speeds.
    state.counters["ratio"] = best.ours / best.vips;
}

// Both pictures must be valid DIBs of the same size and row order, as the loops take their limits
// from a alone and compare stored rows directly. Depths other than 24 and 8 are read as 4 bits.
double psnr(Handle a, Handle b) {
    mem::Lock la(a), lb(b);
    const auto pa = parseDib(la.data(), la.size());
    const auto pb = parseDib(lb.data(), lb.size());
    auto colour = [](const std::uint8_t* block, const DibLayout& l, int x, int y, int c) {
        const std::uint8_t* row = block + l.bitsOffset + l.stride * std::size_t(y);
        if (l.bitCount == 24) {
            return int(row[3 * x + c]);
        }
        // At 4 bits a byte holds two pixels, the left one in the high half: x = 4 reads the high
        // half of byte 2, x = 5 its low half. Palette entries are four bytes long and begin with
        // blue, so c means the same colour as in a 24-bit row.
        const unsigned index =
            l.bitCount == 8 ? row[x] : (x % 2 ? row[x / 2] & 15 : row[x / 2] >> 4);
        return int(block[l.paletteOffset + 4 * index + std::size_t(c)]);
    };
    double sum = 0;
    for (int y = 0; y < pa->height; ++y) {
        for (int x = 0; x < pa->width; ++x) {
            for (int c = 0; c < 3; ++c) {
                const int d = colour(la.data(), *pa, x, y, c) - colour(lb.data(), *pb, x, y, c);
                sum += d * d;
            }
        }
    }
    // The mean runs over three samples per pixel. A mean squared error of 65.025 gives 65025 /
    // 65.025 = 1000, or 30 dB. Identical pictures give infinity.
    return 10 * std::log10(255.0 * 255.0 / (sum / (3.0 * pa->width * pa->height)));
}

// PSNR of the colour reductions on a smaller plasma (ImageMagick's 256-colour
// reduction of the full picture takes minutes).
std::string qualityTable() {
    const fs::path original = plasma(1500, 1000);
    const fs::path reduced = fs::path(BILDAX_BENCH_DIR) / "plasma-1500x1000-magick256.bmp";
    if (!fs::exists(reduced)) {
        // TrueColor has the reduced picture stored with 24 bits, so readBmp and psnr handle it
        // like the original.
        const std::string command = "convert " + original.string() +
                                    " -dither FloydSteinberg -colors 256 -type TrueColor "
                                    "-compress None BMP3:" +
                                    reduced.string();
        if (std::system(command.c_str()) != 0) {
            // Unlike plasma(), this doesn't end the program: the line takes the place of the
            // quality table, and the measured times still get printed.
            return "(ImageMagick failed)\n";
        }
    }
    const Handle src = readBmp(original);
    const Handle magick = readBmp(reduced);
    std::ostringstream table;
    char line[200];
    table << "| Colour reduction (1500 x 1000 plasma) | PSNR |\n|---|---:|\n";
    std::snprintf(line, sizeof line, "| `convert -dither FloydSteinberg -colors 256` | %.2f dB |\n",
                  psnr(src, magick));
    table << line;
    // cube and optimised go to DITHERTO8 unchanged as its third and fourth arguments.
    struct Level {
        const char* name;
        int cube, optimised;
    };
    mem::Lock lock(src);
    for (const Level l :
         {Level{"DITHERTO8 0 + 236 (\"Nur optimierte Farben\")", 0, 236},
          Level{"DITHERTO8 6 + 20 (\"Schnell\")", 6, 20}, Level{"DITHERTO8 5 + 20", 5, 20},
          Level{"DITHERTO8 3 + 20", 3, 20}, Level{"DITHERTO8 6 + 0", 6, 0}}) {
        const Handle out = DITHERTO8(lock.data(), lock.size(), l.cube, l.optimised, 0, 0);
        std::snprintf(line, sizeof line, "| %s | %.2f dB |\n", l.name, psnr(src, out));
        table << line;
        // Each result is freed before the next is made, so only one reduced picture from the loop
        // is held at a time.
        mem::GlobalFree(out);
    }
    const Handle four = DITHERTO4(lock.data(), lock.size());
    std::snprintf(line, sizeof line, "| DITHERTO4 (16 standard colours) | %.2f dB |\n",
                  psnr(src, four));
    table << line;
    mem::GlobalFree(four);
    mem::GlobalFree(magick);
    mem::GlobalFree(src);
    return table.str();
}

std::string timeTable(const std::vector<Operation>& ops) {
    std::ostringstream table;
    char line[300];
    table << "| Operation (6000 x 4000, 24 bits) | ms | libvips | libvips ms | ratio |\n"
             "|---|---:|---|---:|---:|\n";
    for (const Operation& op : ops) {
        // Looking up an operation that hasn't run adds an entry of zeros. Its row then shows 0.0,
        // and the test in the ratio below avoids dividing by zero.
        const Times& t = times[op.name];
        std::snprintf(line, sizeof line, "| %s | %.1f | %s | %.1f | %.2f |\n", op.name, t.ours,
                      op.peer, t.vips, t.vips > 0 ? t.ours / t.vips : 0.0);
        table << line;
    }
    return table.str();
}

// Replaces the text between the markers of the README's DIB subsection.
void updateReadme(const std::string& text) {
    const fs::path readme = fs::path(BILDAX_SOURCE_DIR) / "README.md";
    std::ifstream in(readme);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    const std::string begin = "<!-- dib-bench:begin -->\n";
    const std::string end = "<!-- dib-bench:end -->";
    const auto from = all.find(begin);
    const auto to = all.find(end);
    // Without both markers in the right order the file is left as it is.
    if (from == std::string::npos || to == std::string::npos || to < from) {
        std::fprintf(stderr, "README.md has no DIB benchmark markers; not updated\n");
        return;
    }
    // Only the text between the markers changes. The markers stay, so the next run finds them
    // again; text has to end with a line break to keep the end marker on its own line.
    all.replace(from + begin.size(), to - from - begin.size(), text);
    std::ofstream(readme) << all;
    std::printf("README.md updated\n");
}

} // namespace

int main(int argc, char** argv) {
    // Must come before operations(), which loads the picture and creates the first libvips image.
    if (VIPS_INIT(argv[0]) != 0) {
        std::fprintf(stderr, "libvips does not start\n");
        return 1;
    }
    vips_cache_set_max(0); // every run computes anew
    benchmark::Initialize(&argc, argv);
    // The registered lambdas keep references to the elements, so this vector must stay alive and
    // unchanged until the benchmarks have run.
    const std::vector<Operation> ops = operations();
    for (const Operation& op : ops) {
        benchmark::RegisterBenchmark(op.name,
                                     [&op](benchmark::State& state) { compare(state, op); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(op.vipsEncodes ? 2 : 7);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Stays 0 if the system can't supply a load average.
    double load[1] = {0};
    getloadavg(load, 1);
    char machine[200];
    std::snprintf(machine, sizeof machine,
                  "%u hardware threads (load average %.1f at the end), libvips %s\n\n",
                  std::thread::hardware_concurrency(), load[0], vips_version_string());
    // What a full-size result handle costs by itself.
    const std::string notes =
        "\nTimes are the best of several passes, both sides in turn, of whole calls: our "
        "time includes allocating the result handle, libvips's includes writing its result "
        "to memory. libvips has no palette dithering of its own; the DITHER rows use its "
        "palette PNG save (libimagequant, chosen colours, no compression), which also "
        "encodes the PNG. A callback not declared thread-safe is called for every pixel on "
        "the calling thread, as it may run the message loop; the callbacks of the five "
        "colour commands (the rows named after them: a new 24-bit picture and the "
        "transform, as the command runs it) are declared thread-safe and called in bands "
        "of rows on all threads, with progress between bands on the calling thread. Our "
        "handles of 4 MB and more ask the kernel for transparent huge pages, which saves "
        "most page faults of a fresh result; libvips's results come from plain malloc.\n\n";
    // timeTable reads what the benchmarks left in times, so this must follow the run. qualityTable
    // does its own work here, outside any timing, and may first have to create its pictures.
    const std::string text = std::string("Measured by `scripts/bench.sh dib` on ") + machine +
                             timeTable(ops) + notes + qualityTable();
    std::printf("\n%s", text.c_str());
    // A filter on the command line leaves some operations without times. The tables are still
    // printed, but the README is rewritten only when every operation has been measured on both
    // sides.
    bool complete = true;
    for (const Operation& op : ops) {
        complete = complete && times[op.name].ours > 0 && times[op.name].vips > 0;
    }
    if (complete) {
        updateReadme(text);
    }
    vips_shutdown();
    return 0;
}
