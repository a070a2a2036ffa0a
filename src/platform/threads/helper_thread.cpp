#include "platform/threads/helper_thread.h"

#include <pthread.h>
#include <sched.h>

namespace bildax::threads {

void keepOffThisProcessor(std::thread& helper) {
    if (!helper.joinable()) {
        return;
    }
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int here = ::sched_getcpu();
    if (here < 0 || here >= CPU_SETSIZE || ::sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
        return;
    }
    CPU_CLR(here, &allowed);
    if (CPU_COUNT(&allowed) > 0) {
        // A failure leaves the helper where the system put it: only slower.
        ::pthread_setaffinity_np(helper.native_handle(), sizeof allowed, &allowed);
    }
}

} // namespace bildax::threads
