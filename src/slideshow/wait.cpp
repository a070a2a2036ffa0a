/*
 * Rechecks clock and stop request after each wake-up; the end time passed on is absolute, so early
 * wake-ups do not lengthen the wait.
 */
#include "slideshow/wait.h"

namespace bildax::slideshow {

void wait4me(SlideshowHost& host, std::int32_t seconds) {
    const std::int64_t start = host.nowMs();
    const std::int64_t length = std::int64_t{seconds} * 1000;
    for (;;) {
        if (host.nowMs() - start >= length) {
            return;
        }
        if (host.stopRequested()) {
            return;
        }
        host.waitForEvents(start + length);
    }
}

} // namespace bildax::slideshow
