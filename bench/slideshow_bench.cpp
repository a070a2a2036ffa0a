// A folder slide show of 20 JPEG pictures of 6000 x 4000 through the main
// window (open roads, display, recording; no effect, no wait) against plain
// libjpeg-turbo decoding the same 20 files into an RGB buffer. Goal: the show
// takes at most 1.15 times the bare decoding per picture.
#include "bare_jpeg.h"
#include "common/ini_file.h"
#include "photo_dib.h"
#include "platform/dib/dib.h"
#include "platform/dock/folder_edit.h"
#include "platform/pictfilter/pictfilter.h"
#include "shell/access/zugang.h"
#include "shell/lists/dateilisten.h"
#include "shell/main_window.h"
#include "shell/open/open_roads.h"
#include "slideshow/window/slideshow_window.h"

#include <QApplication>
#include <QLabel>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <jpeglib.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace bildax;

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr int kPictures = 20;

namespace fs = std::filesystem;

// The program folder with its settings, and the folder of the 20 pictures:
// photo-like gradients with grain, written once and copied.
struct Folders {
    fs::path program;
    fs::path pictures;
    std::vector<std::string> files;

    Folders() {
        const fs::path root = fs::temp_directory_path() / "bildax-bench-slideshow";
        fs::remove_all(root);
        program = root / "programm";
        pictures = root / "bilder";
        fs::create_directories(program);
        fs::create_directories(pictures);
        const mem::Handle dib = bench::photoLikeDib(kWidth, kHeight);
        const std::string first = (pictures / "bild00.jpg").string();
        const pictfilter::FilterSize size;
        if (pictfilter::IPEXPORT(first.c_str(), 0x1B, 0, 0, pictfilter::kTypeJpeg, nullptr, &size,
                                 dib, 0) != pictfilter::kOk) {
            throw std::runtime_error("cannot write the benchmark pictures");
        }
        mem::GlobalFree(dib);
        files.push_back(first);
        for (int i = 1; i < kPictures; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "bild%02d.jpg", i);
            fs::copy_file(first, pictures / name, fs::copy_options::overwrite_existing);
            files.push_back((pictures / name).string());
        }
        // No effect, no wait between pictures.
        IniFile ini(program / "pikt12.ini");
        ini.WriteInteger("Misc", "Effekte", 1);
        ini.WriteInteger("Slideshow", "Warten", 0);
    }
    ~Folders() {
        std::error_code ignored;
        fs::remove_all(program.parent_path(), ignored);
    }
};

const Folders& folders() {
    static const Folders f;
    return f;
}

// The main window as the program puts it together for shows.
struct Window {
    IniFile ini{folders().program / "pikt12.ini"};
    shell::TSDIAppForm form{ini, shell::StartValues{folders().program.string(), {}}};
    slideshow::SlideshowWindow* slides = nullptr;

    Window() {
        auto& zugang = form.attach<shell::Zugang>();
        auto& open = form.attach<shell::OpenRoads>(zugang);
        form.attach<shell::Dateilisten>(open);
        slides = &form.attach<slideshow::SlideshowWindow>(open);
        form.show();
        form.slideverz->setText(QString::fromStdString(folders().pictures.string()));
    }
    ~Window() { form.close(); }

    bool show() {
        slides->startslideClick();
        return form.bild.aktDib == 0 && form.Statusbar->text() == "Warte auf Ende...";
    }
};

bool bareAll() {
    for (const std::string& file : folders().files) {
        std::vector<std::uint8_t> buffer;
        if (!bench::bareJpeg(file, false, buffer)) {
            return false;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    return true;
}

// The picture filter library's import alone, as the quiet road calls it.
bool importAll() {
    const pictfilter::FilterSize size;
    for (const std::string& file : folders().files) {
        mem::Handle h = 0;
        const int result = pictfilter::IPIMPORT(
            &h, 0, 0, file.c_str(),
            0x408 | pictfilter::kImportNoProgress | pictfilter::kImportJpegTrueColour, 0, 0,
            pictfilter::IPTYPFROMNAME(file.c_str(), 0, 0), nullptr, &size);
        benchmark::DoNotOptimize(h);
        mem::GlobalFree(h);
        if (result != pictfilter::kOk) {
            return false;
        }
    }
    return true;
}

// The show, the import alone and the bare decoding by turns, each pass
// timed; the best pass of each counts, so that other work on the machine
// favours none.
void BM_FolderShowVsLibjpeg(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    using Ms = std::chrono::duration<double, std::milli>;
    folders();
    Window window;
    double bestShow = 1e30, bestImport = 1e30, bestBare = 1e30;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const bool a = window.show();
        const auto t1 = Clock::now();
        const bool b = importAll();
        const auto t2 = Clock::now();
        const bool c = bareAll();
        const auto t3 = Clock::now();
        if (!a || !b || !c) {
            state.SkipWithError("show or decoding failed");
            break;
        }
        bestShow = std::min(bestShow, Ms(t1 - t0).count());
        bestImport = std::min(bestImport, Ms(t2 - t1).count());
        bestBare = std::min(bestBare, Ms(t3 - t2).count());
    }
    state.counters["show_ms_per_picture"] = bestShow / kPictures;
    state.counters["import_ms_per_picture"] = bestImport / kPictures;
    state.counters["libjpeg_ms_per_picture"] = bestBare / kPictures;
    state.counters["ratio"] = bestShow / bestBare;
}

} // namespace

BENCHMARK(BM_FolderShowVsLibjpeg)->Unit(benchmark::kMillisecond)->Iterations(6);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
