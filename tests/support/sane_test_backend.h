// SANE's "test" backend, enabled for one test program only: SANE_CONFIG_DIR
// points at a folder of the process's own, which holds dll.conf (naming
// "test", or nothing for SANE without a device) and test.conf. SANE reads the
// variable once, at its first start, so the folder stays for the whole
// process and each test rewrites the files before it starts SANE. Header-only
// and free of Qt and GoogleTest.
//
// The backend stays loaded for the whole process: it loses a buffer of its
// own when a scan is cancelled, and the leak check can name it (and pass it
// over, tests/lsan.supp) only while it is loaded.
#pragma once

#include "platform/scan/sane_api.h"
#include "support/temp_dir.h"

#include <dlfcn.h>
#include <sane/sane.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace bildax::test {

class SaneTestBackend {
public:
    // The process's folder, set in SANE_CONFIG_DIR at the first call, which
    // must come before SANE is first started.
    static SaneTestBackend& instance() {
        static SaneTestBackend backend;
        return backend;
    }

    // The test backend with two devices (test:0 and test:1) in its plain
    // settings (grey, 8 bits, a black 80 x 100 mm page at 50 dpi: 157 x 196
    // pixels) changed by these: lines of test.conf, e.g. "mode Color\n"; a
    // later line wins over an earlier one. Every setting is written each
    // time, as the loaded backend keeps what an earlier test set.
    void enable(std::string_view settings) {
        writeFile(dir_ / "dll.conf", "test\n");
        writeFile(dir_ / "test.conf", std::string(kPlainSettings) + std::string(settings));
    }
    // SANE runs, but no backend is configured: it finds no device.
    void enableWithoutDevices() {
        writeFile(dir_ / "dll.conf", "");
        writeFile(dir_ / "test.conf", "");
    }

private:
    static constexpr std::string_view kPlainSettings = "number_of_devices 2\n"
                                                       "mode Gray\n"
                                                       "depth 8\n"
                                                       "hand-scanner false\n"
                                                       "three-pass false\n"
                                                       "three-pass-order RGB\n"
                                                       "resolution_min 1.0\n"
                                                       "resolution_max 1200.0\n"
                                                       "resolution_quant 1.0\n"
                                                       "resolution 50.0\n"
                                                       "test-picture \"Solid black\"\n"
                                                       "invert-endianess false\n"
                                                       "read-limit false\n"
                                                       "read-limit-size 1\n"
                                                       "read-delay false\n"
                                                       "read-delay-duration 1000\n"
                                                       "read-status-code \"Default\"\n"
                                                       "fuzzy-parameters false\n"
                                                       "ppl-loss 0\n"
                                                       "non-blocking false\n"
                                                       "select-fd false\n"
                                                       "enable-test-options false\n"
                                                       "geometry_min 0.0\n"
                                                       "geometry_max 200.0\n"
                                                       "geometry_quant 1.0\n"
                                                       "tl_x 0.0\n"
                                                       "tl_y 0.0\n"
                                                       "br_x 80.0\n"
                                                       "br_y 100.0\n";

    SaneTestBackend() : dir_("bildax-sane") {
        ::setenv("SANE_CONFIG_DIR", dir_.str().c_str(), 1);
        // The backends lie in "sane" beside the SANE library (which the
        // program binds while it runs).
        Dl_info library{};
        if (::dladdr(reinterpret_cast<void*>(scan::realSaneApi().init), &library) != 0 &&
            library.dli_fname != nullptr) {
            const auto backend = std::filesystem::path(library.dli_fname).parent_path() / "sane" /
                                 "libsane-test.so.1";
            backend_ = ::dlopen(backend.c_str(), RTLD_NOW | RTLD_LOCAL);
        }
    }
    TempDir dir_;
    void* backend_ = nullptr; // never closed
};

} // namespace bildax::test
