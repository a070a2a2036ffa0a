// SANE's "test" backend, enabled for one test program only: SANE_CONFIG_DIR
// points at a folder of the process's own, which holds dll.conf (naming
// "test", or nothing for SANE without a device) and test.conf. SANE reads the
// variable once, at its first start, so the folder stays for the whole
// process and each test rewrites the files before it starts SANE. Header-only
// and free of Qt and GoogleTest.
#pragma once

#include "support/temp_dir.h"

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

    // The test backend with two devices (test:0 and test:1) scanning at
    // 50 dpi (157 x 196 pixels), and these settings: lines of test.conf, e.g.
    // "mode Color\ndepth 8\n"; a later line wins over an earlier one.
    void enable(std::string_view settings) {
        writeFile(dir_ / "dll.conf", "test\n");
        writeFile(dir_ / "test.conf",
                  std::string("number_of_devices 2\n") + "resolution 50\n" + std::string(settings));
    }
    // SANE runs, but no backend is configured: it finds no device.
    void enableWithoutDevices() {
        writeFile(dir_ / "dll.conf", "");
        writeFile(dir_ / "test.conf", "");
    }

private:
    SaneTestBackend() : dir_("bildax-sane") { ::setenv("SANE_CONFIG_DIR", dir_.str().c_str(), 1); }
    TempDir dir_;
};

} // namespace bildax::test
