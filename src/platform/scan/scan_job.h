// One scan from a SANE device, from opening it to the finished picture.
// Window-free; it blocks while the device works, so the scanner layer runs
// it on a thread of its own.
#pragma once

#include "platform/globalmem/global_memory.h"

#include <sane/sane.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

namespace bildax::scan {

struct SaneApi;

// How often requestUntilClosed cancels the device again.
inline constexpr std::chrono::milliseconds kCancelRepeat{250};

// The stop of one scan, shared by the thread that scans and whoever stops
// it. request() may come from any thread: it marks the stop and, while the
// device is open, calls sane_cancel on it at once, which SANE allows from
// another thread so that a sane_start or sane_read that blocks returns.
class ScanStop {
public:
    void request();
    bool requested() const { return requested_; }
    // request(), and sane_cancel again every kCancelRepeat while the device
    // stays open, for at most `limit`: a cancel that reached the device just
    // before its sane_start (which begins a frame afresh) is not lost. Blocks
    // for as long as the device takes, so it is meant for a thread of its
    // own.
    void requestUntilClosed(std::chrono::milliseconds limit);

    // For the scan: the open device that request() cancels, from its
    // opening (attach) to before its closing (detach, which waits for a
    // sane_cancel under way).
    void attach(const SaneApi& api, SANE_Handle handle);
    void detach();

private:
    std::atomic<bool> requested_{false};
    std::mutex guard_;
    std::condition_variable detached_;
    const SaneApi* api_ = nullptr;
    SANE_Handle handle_ = nullptr;
};

// What the user is told when SANE finds no device.
inline constexpr const char* kNoScannerText = "Es wurde kein Scanner gefunden.";

enum class ScanError {
    None,      // dib holds the picture
    NoDevice,  // SANE found no device to scan from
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
// settings and closes the device again. Once `stop` is requested the scan
// ends as cancelled: a call blocked in the device returns through
// sane_cancel, and `stop` is looked at between calls as well. `progress`
// (may be empty) hears the share received, 0 to 100 or -1 while the length
// is unknown, each time it changes. SANE must be running.
ScanResult scanPicture(const std::string& device, ScanStop& stop,
                       const std::function<void(int percent)>& progress);

// What the user is told about a scan that failed, in German (UTF-8); empty
// for a picture and for a cancelled scan.
std::string scanErrorText(const ScanResult& result);

} // namespace bildax::scan
