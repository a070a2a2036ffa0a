// Helper threads that run beside the thread that starts them.
//
// Linux puts a new thread on the processor of the thread that makes it and
// moves it to a free processor only some milliseconds later (on the machine
// the benchmarks run on, a helper started during the program's start slowed
// Qt's start on the main thread from 7 to 12 ms): until then the two share
// one processor, and the starter waits for work it meant to hand off. A
// helper started here keeps off the processor its starter ran on when it was
// started, from before its work begins, when there is another processor it
// may use.
#pragma once

#include <sched.h>

#include <functional>
#include <optional>
#include <thread>
#include <utility>

namespace bildax::threads {

// The processors the calling thread may use, less the one it runs on now;
// nothing when that would leave none (or they cannot be read).
std::optional<cpu_set_t> processorsBesideThisOne();

// Restricts the calling thread to `processors`; a failure leaves it where
// the system put it (only slower).
void runOn(const cpu_set_t& processors);

// std::thread(f, args...), kept off the calling thread's processor.
template <class F, class... Args> std::thread startHelper(F&& f, Args&&... args) {
    return std::thread(
        [processors = processorsBesideThisOne()](auto work, auto... values) {
            if (processors) {
                runOn(*processors);
            }
            std::invoke(std::move(work), std::move(values)...);
        },
        std::forward<F>(f), std::forward<Args>(args)...);
}

} // namespace bildax::threads
