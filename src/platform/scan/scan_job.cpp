/*
 * Runs one scan on the calling thread and lets other threads stop it. scanPicture wraps
 * scanFrames, which opens the device, feeds its bytes frame by frame to a FrameAssembler and takes
 * the finished DIB from it. The ScanStop links both sides: its flag is polled between device
 * calls, and its attached handle lets a stop cancel a call that blocks. OpenDevice keeps that
 * handle attached for just as long as it may be cancelled from outside.
 */
#include "platform/scan/scan_job.h"

#include "platform/scan/sane_api.h"
#include "platform/scan/scan_frames.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace bildax::scan {

namespace {

ScanResult failure(SANE_Status status) {
    if (status == SANE_STATUS_CANCELLED) {
        return {0, ScanError::Cancelled, status};
    }
    return {0, ScanError::Device, status};
}

// Owns the open handle, so that each return from scanFrames after the opening cancels and closes
// the device.
class OpenDevice {
public:
    OpenDevice(const SaneApi& api, SANE_Handle handle, ScanStop& stop)
        : api_(api), handle_(handle), stop_(stop) {
        stop_.attach(api_, handle_);
    }
    ~OpenDevice() {
        // Detached first: once this returns, no other thread can cancel the handle that is about
        // to be closed.
        stop_.detach();
        // Ends the scan (also one that was stopped midway) before closing.
        api_.cancel(handle_);
        api_.close(handle_);
    }
    OpenDevice(const OpenDevice&) = delete;
    OpenDevice& operator=(const OpenDevice&) = delete;

private:
    const SaneApi& api_;
    SANE_Handle handle_;
    ScanStop& stop_;
};

} // namespace

void ScanStop::request() {
    // Set before the lock is taken, so a stop cannot fall between: either the device is attached
    // already and is cancelled here, or the scan finds the flag set when it tests it after
    // attaching.
    requested_ = true;
    const std::lock_guard lock(guard_);
    if (api_ != nullptr) {
        api_->cancel(handle_);
    }
}

void ScanStop::requestUntilClosed(std::chrono::milliseconds limit) {
    requested_ = true;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::unique_lock lock(guard_);
    while (api_ != nullptr) {
        api_->cancel(handle_);
        // Waiting releases guard_, which lets detach in; during the cancel itself detach has to
        // wait. With a limit of 600 ms and quick cancels, they go out at about 0, 250 and 500 ms,
        // and the last wait is cut to end at 600 ms.
        if (detached_.wait_until(
                lock, std::min(deadline, std::chrono::steady_clock::now() + kCancelRepeat),
                [this] { return api_ == nullptr; }) ||
            std::chrono::steady_clock::now() >= deadline) {
            return;
        }
    }
}

void ScanStop::attach(const SaneApi& api, SANE_Handle handle) {
    const std::lock_guard lock(guard_);
    api_ = &api;
    handle_ = handle;
}

void ScanStop::detach() {
    {
        const std::lock_guard lock(guard_);
        api_ = nullptr;
        handle_ = nullptr;
    }
    detached_.notify_all();
}

namespace {

ScanResult scanFrames(const std::string& device, ScanStop& stop,
                      const std::function<void(int)>& progress) {
    // openDevice looks the table up again, so the handle belongs to `api` only as long as no
    // setSaneApi comes between.
    const SaneApi& api = saneApi();
    SANE_Handle handle = nullptr;
    if (stop.requested()) {
        return {0, ScanError::Cancelled, SANE_STATUS_CANCELLED};
    }
    const SANE_Status opened = openDevice(device, &handle);
    if (opened != SANE_STATUS_GOOD) {
        return failure(opened);
    }
    // From here a stop cancels the device itself; one that came before
    // attaching is seen by the test below.
    const OpenDevice closer(api, handle, stop);
    FrameAssembler frames;
    std::vector<SANE_Byte> buffer(kReadChunk);
    int shown = 0;
    // Tells progress about changes only. As `shown` starts at 0, the shares 0, 0, 12, 12, 40 give
    // two calls, 12 and 40.
    const auto report = [&] {
        const int now = frames.percent();
        if (now != shown && progress) {
            progress(now);
        }
        shown = now;
    };
    // One round per frame: a device that sends each colour on its own goes through sane_start
    // three times, and the frame marked as last ends the loop.
    while (!frames.complete()) {
        if (stop.requested()) {
            return {0, ScanError::Cancelled, SANE_STATUS_CANCELLED};
        }
        if (const SANE_Status started = api.start(handle); started != SANE_STATUS_GOOD) {
            return failure(started);
        }
        // Asked after sane_start, since before it SANE gives the parameters as an estimate.
        SANE_Parameters p{};
        if (const SANE_Status got = api.getParameters(handle, &p); got != SANE_STATUS_GOOD) {
            return failure(got);
        }
        // Newer backends send frame formats beyond the enumeration: read the
        // number as it is.
        int format = 0;
        static_assert(sizeof format == sizeof p.format);
        std::memcpy(&format, &p.format, sizeof format);
        if (!frames.beginFrame({format, p.last_frame != SANE_FALSE, p.bytes_per_line,
                                p.pixels_per_line, p.lines, p.depth})) {
            return {0, ScanError::Format, SANE_STATUS_GOOD};
        }
        report();
        for (;;) {
            if (stop.requested()) {
                return {0, ScanError::Cancelled, SANE_STATUS_CANCELLED};
            }
            SANE_Int length = 0;
            const SANE_Status read = api.read(handle, buffer.data(), kReadChunk, &length);
            // The end of this frame, not of the picture; whether another one follows is for
            // frames.complete() to say.
            if (read == SANE_STATUS_EOF) {
                break;
            }
            if (read != SANE_STATUS_GOOD) {
                return failure(read);
            }
            // Checked before the cast: a length of -1 would become a huge size_t, and one above
            // kReadChunk would have add read past the buffer.
            if (length < 0 || length > kReadChunk) {
                return {0, ScanError::Device, SANE_STATUS_IO_ERROR};
            }
            if (!frames.add(buffer.data(), static_cast<std::size_t>(length))) {
                return {0, ScanError::TooLarge, SANE_STATUS_GOOD};
            }
            report();
        }
        frames.endFrame();
    }
    report();
    const mem::Handle dib = frames.finish();
    if (dib == 0) {
        return {0, ScanError::Format, SANE_STATUS_GOOD};
    }
    return {dib, ScanError::None, SANE_STATUS_GOOD};
}

} // namespace

ScanResult scanPicture(const std::string& device, ScanStop& stop,
                       const std::function<void(int)>& progress) {
    ScanResult result = scanFrames(device, stop, progress);
    // After a stop, whatever the device answered (an error, the last frame)
    // ends as cancelled.
    if (stop.requested() && result.error != ScanError::Cancelled) {
        if (result.dib != 0) {
            mem::GlobalFree(result.dib);
        }
        result = {0, ScanError::Cancelled, SANE_STATUS_CANCELLED};
    }
    return result;
}

// The first switch settles the errors that have a text of their own; Device goes on to the second,
// which goes by the SANE status. A Device result with SANE_STATUS_JAMMED thus names the paper jam,
// and a status not listed gets the general input/output text.
std::string scanErrorText(const ScanResult& result) {
    switch (result.error) {
    case ScanError::None:
    case ScanError::Cancelled:
        return {};
    case ScanError::NoDevice:
        return kNoScannerText;
    case ScanError::Format:
        return "Der Scanner hat kein Bild in einer lesbaren Form geliefert.";
    case ScanError::TooLarge:
        return "Das gescannte Bild ist zu groß.";
    case ScanError::Device:
        break;
    }
    switch (result.status) {
    case SANE_STATUS_UNSUPPORTED:
        return "Der Scanner unterstützt diesen Vorgang nicht.";
    case SANE_STATUS_DEVICE_BUSY:
        return "Der Scanner ist belegt.";
    case SANE_STATUS_INVAL:
        return "Der Scanner ist nicht verfügbar oder lehnt seine Einstellungen ab.";
    case SANE_STATUS_JAMMED:
        return "Im Scanner hat sich das Papier gestaut.";
    case SANE_STATUS_NO_DOCS:
        return "Im Einzug des Scanners liegt kein Papier.";
    case SANE_STATUS_COVER_OPEN:
        return "Der Deckel des Scanners ist offen.";
    case SANE_STATUS_NO_MEM:
        return "Für den Scan ist nicht genügend Speicher frei.";
    case SANE_STATUS_ACCESS_DENIED:
        return "Der Zugriff auf den Scanner wurde verweigert.";
    default:
        return "Der Scanner meldet einen Ein- oder Ausgabefehler.";
    }
}

} // namespace bildax::scan
