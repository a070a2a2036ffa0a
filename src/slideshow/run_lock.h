// The work lock around a show or a script run, released once on every way
// out: the ordinary ends release it themselves at their moment; when an
// exception leaves the run, the bars come back and the window is unlocked.
#pragma once

#include "slideshow/slideshow_host.h"

namespace bildax::slideshow {

class RunLock {
public:
    explicit RunLock(SlideshowHost& host) : host_(host) { host_.sperre_alles(); }
    ~RunLock() {
        if (released_) {
            return;
        }
        try {
            host_.setDocksVisible(true);
            host_.gib_frei();
        } catch (...) { // already on the way out of a failed run
        }
    }
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    void release() {
        if (!released_) {
            released_ = true;
            host_.gib_frei();
        }
    }

private:
    SlideshowHost& host_;
    bool released_ = false;
};

} // namespace bildax::slideshow
