// The wait of slide shows and scripts.
#pragma once

#include "slideshow/slideshow_host.h"

#include <cstdint>

namespace bildax::slideshow {

// Waits `seconds` on the host's clock while the window stays responsive, and
// ends early on a stop request. The time test comes before the stop test and
// both before any event is processed, so 0 or a negative number returns at
// once without processing events. Between the tests the host sleeps on its
// event loop until something happens; the wait never spins.
void wait4me(SlideshowHost& host, std::int32_t seconds);

} // namespace bildax::slideshow
