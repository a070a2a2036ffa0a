// A SANE that stands in for a device that gets stuck, for the scanner
// layer's tests: one device ("stuck:0"), whose device list, sane_start or
// sane_read blocks until sane_cancel is called, or until the test lets it
// go (a device that does not return even when cancelled), and whose
// sane_cancel may itself block until then. Otherwise it
// scans a grey picture of kSide x kSide pixels. It notes which thread read
// the device list and whether a cancel ended a blocked call. Blocked calls
// return after kBackstop at the latest, so that a fault never hangs a test
// program. Header-only and free of Qt and GoogleTest.
#pragma once

#include "platform/scan/sane_api.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace bildax::test {

class StuckSane {
public:
    enum class Where { Nowhere, DeviceList, Start, Read };
    enum class Until {
        Cancel,       // sane_cancel ends the blocked call
        Release,      // only release() does: the device ignores the cancel
        CancelBlocks, // as Release, and sane_cancel itself blocks until release()
    };
    static constexpr int kSide = 10;
    static constexpr std::chrono::seconds kBackstop{60};

    static StuckSane& instance() {
        static StuckSane sane;
        return sane;
    }

    // Starts afresh: the next call made at `where` blocks.
    void reset(Where where, Until until = Until::Cancel) {
        const std::lock_guard lock(m_);
        where_ = where;
        until_ = until;
        blocked_ = false;
        released_ = false;
        cancelled_ = false;
        cancelEndedBlock_ = false;
        inCancel_ = false;
        cancels_ = 0;
        cancelsEnded_ = 0;
        lists_ = 0;
        returned_ = 0;
        listThread_ = {};
    }
    // The table to install with setSaneApi.
    const scan::SaneApi& api() const { return api_; }

    // Waits (up to `bound`) until a call is blocked.
    bool waitBlocked(std::chrono::milliseconds bound = std::chrono::seconds(20)) {
        std::unique_lock lock(m_);
        return changed_.wait_for(lock, bound, [this] { return blocked_; });
    }
    bool blocked() {
        const std::lock_guard lock(m_);
        return blocked_;
    }
    // How many blocked calls have returned.
    int returned() {
        const std::lock_guard lock(m_);
        return returned_;
    }
    // Waits (up to `bound`) until a sane_cancel is blocked (CancelBlocks).
    bool waitInCancel(std::chrono::milliseconds bound = std::chrono::seconds(20)) {
        std::unique_lock lock(m_);
        return changed_.wait_for(lock, bound, [this] { return inCancel_; });
    }
    // How many sane_cancel calls have come.
    int cancels() {
        const std::lock_guard lock(m_);
        return cancels_;
    }
    // How many sane_cancel calls have returned.
    int cancelsEnded() {
        const std::lock_guard lock(m_);
        return cancelsEnded_;
    }
    // Waits (up to `bound`) until `count` sane_cancel calls have come.
    bool waitCancels(int count, std::chrono::milliseconds bound = std::chrono::seconds(20)) {
        std::unique_lock lock(m_);
        return changed_.wait_for(lock, bound, [&] { return cancels_ >= count; });
    }
    // True when a sane_cancel came while a call was blocked, and ended it.
    bool cancelEndedBlock() {
        const std::lock_guard lock(m_);
        return cancelEndedBlock_;
    }
    // How many times the device list was read.
    int lists() {
        const std::lock_guard lock(m_);
        return lists_;
    }
    // The thread that read the device list last.
    std::thread::id listThread() {
        const std::lock_guard lock(m_);
        return listThread_;
    }
    // Lets every blocked call return, and no later one block.
    void release() {
        {
            const std::lock_guard lock(m_);
            released_ = true;
        }
        changed_.notify_all();
    }

private:
    StuckSane() = default;

    // Blocks when the call at `here` is the stuck one; the status it returns.
    SANE_Status maybeBlock(Where here) {
        std::unique_lock lock(m_);
        if (here != where_ || released_) {
            return cancelled_ ? SANE_STATUS_CANCELLED : SANE_STATUS_GOOD;
        }
        blocked_ = true;
        changed_.notify_all();
        changed_.wait_for(lock, kBackstop,
                          [this] { return released_ || (until_ == Until::Cancel && cancelled_); });
        blocked_ = false;
        ++returned_;
        changed_.notify_all();
        return SANE_STATUS_CANCELLED;
    }

    static SANE_Status init(SANE_Int*, SANE_Auth_Callback) { return SANE_STATUS_GOOD; }
    static void exit() {}
    static SANE_Status devices(const SANE_Device*** list, SANE_Bool) {
        static const SANE_Device device{"stuck:0", "Fake", "Scanner", "flatbed scanner"};
        static const SANE_Device* all[] = {&device, nullptr};
        {
            const std::lock_guard lock(instance().m_);
            instance().listThread_ = std::this_thread::get_id();
            ++instance().lists_;
        }
        instance().maybeBlock(Where::DeviceList);
        *list = all;
        return SANE_STATUS_GOOD;
    }
    static SANE_Status open(SANE_String_Const, SANE_Handle* handle) {
        static int device;
        *handle = &device;
        return SANE_STATUS_GOOD;
    }
    static void close(SANE_Handle) {}
    static SANE_Status start(SANE_Handle) {
        StuckSane& s = instance();
        {
            const std::lock_guard lock(s.m_);
            s.cancelled_ = false; // a new frame
            s.sent_ = 0;
        }
        return s.maybeBlock(Where::Start);
    }
    static SANE_Status parameters(SANE_Handle, SANE_Parameters* p) {
        *p = {SANE_FRAME_GRAY, SANE_TRUE, kSide, kSide, kSide, 8};
        return SANE_STATUS_GOOD;
    }
    static SANE_Status read(SANE_Handle, SANE_Byte* data, SANE_Int max, SANE_Int* length) {
        StuckSane& s = instance();
        *length = 0;
        if (const SANE_Status status = s.maybeBlock(Where::Read); status != SANE_STATUS_GOOD) {
            return status;
        }
        const std::lock_guard lock(s.m_);
        const int left = kSide * kSide - s.sent_;
        if (left <= 0) {
            return SANE_STATUS_EOF;
        }
        *length = left < max ? left : max;
        for (int i = 0; i < *length; ++i) {
            data[i] = 0x80;
        }
        s.sent_ += *length;
        return SANE_STATUS_GOOD;
    }
    static void cancel(SANE_Handle) {
        StuckSane& s = instance();
        {
            std::unique_lock lock(s.m_);
            s.cancelled_ = true;
            ++s.cancels_;
            if (s.blocked_ && s.until_ == Until::Cancel) {
                s.cancelEndedBlock_ = true;
            }
            if (s.until_ == Until::CancelBlocks && !s.released_) {
                s.inCancel_ = true;
                s.changed_.notify_all();
                s.changed_.wait_for(lock, kBackstop, [&s] { return s.released_; });
                s.inCancel_ = false;
            }
            ++s.cancelsEnded_;
        }
        s.changed_.notify_all();
    }

    std::mutex m_;
    std::condition_variable changed_;
    Where where_ = Where::Nowhere;
    Until until_ = Until::Cancel;
    bool blocked_ = false;
    bool released_ = false;
    bool cancelled_ = false;
    bool cancelEndedBlock_ = false;
    bool inCancel_ = false;
    int cancels_ = 0;
    int cancelsEnded_ = 0;
    int lists_ = 0;
    int returned_ = 0;
    int sent_ = 0;
    std::thread::id listThread_;
    const scan::SaneApi api_{init, exit, devices, open, close, start, parameters, read, cancel};
};

} // namespace bildax::test
