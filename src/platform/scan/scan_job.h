// One scan from a SANE device, from opening it to the finished picture.
// Window-free; it blocks while the device works, so the scanner layer runs
// it on a thread of its own.
#pragma once

#include "platform/globalmem/global_memory.h"

#include <sane/sane.h>

#include <atomic>
#include <functional>
#include <string>

namespace bildax::scan {

enum class ScanError {
    None,      // dib holds the picture
    Cancelled, // stopped by the user (or by the device's own cancel)
    Device,    // the device reported `status`
    Format,    // the device sent no picture, or one in a form we cannot read
    TooLarge,  // the picture is larger than the largest DIB
};

struct ScanResult {
    mem::Handle dib = 0; // new DIB owned by the caller; 0 unless error is None
    ScanError error = ScanError::None;
    SANE_Status status = SANE_STATUS_GOOD; // for ScanError::Device
};

// Bytes asked for with each sane_read.
inline constexpr int kReadChunk = 64 * 1024;

// Opens the device, reads every frame of one picture with its current
// settings and closes the device again. `stop` is looked at before every
// read; once it is true the scan is cancelled. `progress` (may be empty)
// hears the share received, 0 to 100 or -1 while the length is unknown,
// each time it changes. SANE must be running.
ScanResult scanPicture(const std::string& device, const std::atomic<bool>& stop,
                       const std::function<void(int percent)>& progress);

// What the user is told about a scan that failed, in German (UTF-8); empty
// for a picture and for a cancelled scan.
std::string scanErrorText(const ScanResult& result);

} // namespace bildax::scan
