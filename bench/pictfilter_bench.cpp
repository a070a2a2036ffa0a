// IPIMPORT of a 6000 x 4000 JPEG and PNG against the bare decoders reading
// the same files into a buffer of the same size. Goal: within 10 %.
#include "bare_jpeg.h"
#include "photo_dib.h"
#include "platform/dib/dib.h"
#include "platform/pictfilter/pictfilter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <jpeglib.h>
#include <png.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace bildax;
using namespace bildax::pictfilter;

namespace {

// Measures how much time IPIMPORT needs beyond plain libjpeg and libpng decoding of the same
// pictures. files() writes a JPEG and a PNG on first use and removes them when the program ends.
// One set of benchmarks times each decoder alone; the other hands a library call and a bare call
// to byTurns, which alternates them and publishes the ratio of their best times. Every decoder
// call reports success as a bool, and a failure ends that benchmark with an error.
constexpr int kWidth = 6000;
// At 3 bytes per pixel a decoded picture takes 6000 x 4000 x 3 = 72,000,000 bytes, so allocating
// and filling the buffer is a visible part of each pass.
constexpr int kHeight = 4000;

// The two files, written once: a photo-like picture of gradients and grain.
struct Files {
    std::filesystem::path folder;
    std::string jpeg;
    std::string png;

    Files() {
        folder = std::filesystem::temp_directory_path() / "bildax-bench-pictfilter";
        std::filesystem::create_directories(folder);
        jpeg = (folder / "bench.jpg").string();
        png = (folder / "bench.png").string();
        const mem::Handle dib = bench::photoLikeDib(kWidth, kHeight);
        const FilterSize size;
        // Both exports read the same DIB, so it may be freed only after the second one.
        if (IPEXPORT(jpeg.c_str(), 0x1B, 0, 0, kTypeJpeg, nullptr, &size, dib, 0) != kOk ||
            IPEXPORT(png.c_str(), 0x1B, 0, 0, kTypePng, nullptr, &size, dib, 0) != kOk) {
            throw std::runtime_error("cannot write the benchmark pictures");
        }
        mem::GlobalFree(dib);
    }
    // Runs at program exit, since the only object is the static in files(). The error code
    // overload keeps the destructor from throwing.
    ~Files() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// The first call writes both pictures, which takes long; callers therefore fetch the path before
// their timing loop.
const Files& files() {
    static const Files f;
    return f;
}

// The picture is freed within the call, so the timed part includes giving the memory back, just as
// the bare side destroys its buffer in every pass.
bool ipImport(const std::string& file, int flags) {
    const FilterSize size;
    mem::Handle h = 0;
    const int result = IPIMPORT(&h, 0, 0, file.c_str(), flags, 0, 0,
                                IPTYPFROMNAME(file.c_str(), 0, 0), nullptr, &size);
    // Makes the compiler treat the handle as used, so the import counts as needed work.
    benchmark::DoNotOptimize(h);
    mem::GlobalFree(h);
    return result == kOk;
}

void importThroughLibrary(benchmark::State& state, const std::string& file, int flags) {
    for (auto _ : state) {
        if (!ipImport(file, flags)) {
            // SkipWithError only marks the run as failed; the loop has to be left by hand.
            state.SkipWithError("IPIMPORT failed");
            break;
        }
    }
}

void BM_IpImportJpegTrueColour(benchmark::State& state) {
    // The argument is evaluated before the call, so the files exist before the loop starts.
    // kImportJpegTrueColour is the only difference from the dithered benchmark.
    importThroughLibrary(state, files().jpeg, 0x408 | kImportNoProgress | kImportJpegTrueColour);
}
void BM_IpImportJpegDithered(benchmark::State& state) {
    importThroughLibrary(state, files().jpeg, 0x408 | kImportNoProgress);
}
void BM_IpImportPng(benchmark::State& state) {
    importThroughLibrary(state, files().png, 0x408 | kImportNoProgress);
}

void BM_BareLibjpegTrueColour(benchmark::State& state) {
    const std::string& file = files().jpeg; // written before the clock runs
    for (auto _ : state) {
        // A new vector per pass, so that allocation and release count for the bare decoder as they
        // do for the library.
        std::vector<std::uint8_t> buffer;
        if (!bench::bareJpeg(file, false, buffer)) {
            state.SkipWithError("libjpeg failed");
            break;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
}
void BM_BareLibjpegDithered(benchmark::State& state) {
    const std::string& file = files().jpeg;
    for (auto _ : state) {
        std::vector<std::uint8_t> buffer;
        // `true` here and `false` in the true colour benchmark is the only difference between the
        // two bare JPEG runs.
        if (!bench::bareJpeg(file, true, buffer)) {
            state.SkipWithError("libjpeg failed");
            break;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
}

// Plain libpng: the file into an RGB buffer, row by row.
bool barePng(const std::string& file, std::vector<std::uint8_t>& buffer) {
    FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) {
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 at first; a later libpng error jumps back here with another value, and the
    // branch cleans up. The jump runs no destructors, so no local object that owns memory may be
    // created below; the buffer belongs to the caller for that reason.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(in);
        return false;
    }
    png_init_io(png, in);
    png_read_info(png, info);
    // No conversions are requested, so rows keep the file's own pixel format; the row size is
    // asked for after this call so that it fits what png_read_row delivers.
    png_read_update_info(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // Zero-fills the whole buffer before decoding, which is part of the measured time.
    buffer.assign(rowBytes * height, 0);
    // A single pass over the rows suits a PNG that is not interlaced.
    for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(png, buffer.data() + rowBytes * y, nullptr);
    }
    // Reading stops after the last row; chunks behind the image data are not read.
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(in);
    return true;
}

void BM_BareLibpng(benchmark::State& state) {
    const std::string& file = files().png;
    for (auto _ : state) {
        std::vector<std::uint8_t> buffer;
        if (!barePng(file, buffer)) {
            state.SkipWithError("libpng failed");
            break;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
}

// The library and the bare decoder by turns, each pass timed; the best pass
// of each side counts, so that other work on the machine favours neither.
template <typename Library, typename Bare>
void byTurns(benchmark::State& state, Library library, Bare bare) {
    using Clock = std::chrono::steady_clock;
    // Larger than any real time, so the first good pass sets both.
    double bestLibrary = 1e30, bestBare = 1e30;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const bool a = library();
        // Ends the library's time and starts the bare decoder's, so nothing falls between the two.
        const auto t1 = Clock::now();
        const bool b = bare();
        const auto t2 = Clock::now();
        // Checked after both timings and before the minimum, so a quick failure cannot pass for a
        // best time.
        if (!a || !b) {
            state.SkipWithError("decoding failed");
            break;
        }
        bestLibrary =
            std::min(bestLibrary, std::chrono::duration<double, std::milli>(t1 - t0).count());
        bestBare = std::min(bestBare, std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    state.counters["library_ms"] = bestLibrary;
    state.counters["bare_ms"] = bestBare;
    // 110 ms against 100 ms gives 1.1, the limit of the 10 % goal.
    state.counters["ratio"] = bestLibrary / bestBare;
}

void BM_JpegTrueColourVsLibjpeg(benchmark::State& state) {
    const std::string& file = files().jpeg;
    byTurns(
        state, [&] { return ipImport(file, 0x408 | kImportNoProgress | kImportJpegTrueColour); },
        [&] {
            // Local to the lambda, so it is freed before byTurns reads the clock again.
            std::vector<std::uint8_t> buffer;
            return bench::bareJpeg(file, false, buffer);
        });
}

void BM_JpegDitheredVsLibjpeg(benchmark::State& state) {
    const std::string& file = files().jpeg;
    byTurns(
        state, [&] { return ipImport(file, 0x408 | kImportNoProgress); },
        [&] {
            std::vector<std::uint8_t> buffer;
            return bench::bareJpeg(file, true, buffer);
        });
}

void BM_PngVsLibpng(benchmark::State& state) {
    const std::string& file = files().png;
    byTurns(
        state, [&] { return ipImport(file, 0x408 | kImportNoProgress); },
        [&] {
            std::vector<std::uint8_t> buffer;
            return barePng(file, buffer);
        });
}

} // namespace

// Each side alone, medians of five runs.
#define BILDAX_PICTURE_BENCHMARK(name)                                                             \
    BENCHMARK(name)                                                                                \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->MinTime(1.0)                                                                             \
        ->Repetitions(5)                                                                           \
        ->ReportAggregatesOnly(true)
// Each bare decoder is registered right before its library counterpart, so the two lines to
// compare stand together in the report.
BILDAX_PICTURE_BENCHMARK(BM_BareLibjpegTrueColour);
BILDAX_PICTURE_BENCHMARK(BM_IpImportJpegTrueColour);
BILDAX_PICTURE_BENCHMARK(BM_BareLibjpegDithered);
BILDAX_PICTURE_BENCHMARK(BM_IpImportJpegDithered);
BILDAX_PICTURE_BENCHMARK(BM_BareLibpng);
BILDAX_PICTURE_BENCHMARK(BM_IpImportPng);
// Both sides by turns: the ratio to read.
BENCHMARK(BM_JpegTrueColourVsLibjpeg)->Unit(benchmark::kMillisecond)->Iterations(20);
// The count is fixed, so byTurns makes eight passes, each with one library and one bare decoding.
BENCHMARK(BM_JpegDitheredVsLibjpeg)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_PngVsLibpng)->Unit(benchmark::kMillisecond)->Iterations(10);

// The supplied main prepares nothing; the pictures are written by the first benchmark that runs,
// and not at all if a filter selects none.
BENCHMARK_MAIN();
