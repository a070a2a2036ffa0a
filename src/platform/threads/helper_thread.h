// Helper threads that run beside the thread that starts them.
//
// Linux puts a new thread on the processor of the thread that makes it and
// moves it to a free processor only some milliseconds later (on the machine
// the benchmarks run on, a helper started during the program's start slowed
// Qt's start on the main thread from 7 to 12 ms): until then the two share
// one processor, and the starter waits for work it meant to hand off. A
// helper started here is kept off the processor its starter runs on from its
// first instruction on, when there is another processor it may use.
#pragma once

#include <thread>
#include <utility>

namespace bildax::threads {

// Restricts `helper` to the processors the calling thread may use, less the
// one it runs on now; nothing when that would leave none.
void keepOffThisProcessor(std::thread& helper);

// std::thread(f, args...), kept off the calling thread's processor.
template <class F, class... Args> std::thread startHelper(F&& f, Args&&... args) {
    std::thread helper(std::forward<F>(f), std::forward<Args>(args)...);
    keepOffThisProcessor(helper);
    return helper;
}

} // namespace bildax::threads
