/*
 * Reads and sets processor affinity through the Linux scheduler calls, where an id of 0 means the
 * calling thread.
 */
#include "platform/threads/helper_thread.h"

namespace bildax::threads {

std::optional<cpu_set_t> processorsBesideThisOne() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int here = ::sched_getcpu();
    if (here < 0 || here >= CPU_SETSIZE || ::sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
        return std::nullopt;
    }
    CPU_CLR(here, &allowed);
    // With only processor 2 allowed and the caller running on it, the set is now empty.
    if (CPU_COUNT(&allowed) == 0) {
        return std::nullopt;
    }
    return allowed;
}

void runOn(const cpu_set_t& processors) { ::sched_setaffinity(0, sizeof processors, &processors); }

} // namespace bildax::threads
