// One at a time for what outside input raises while the program waits: a box
// that a database peer's message asks for lets events run, and the next
// message arrives inside it. Such an entry is refused while an earlier one
// has not returned, never nested or queued, so no amount of input can stack
// entries up.
#pragma once

#include <utility>

namespace bildax {

class OneAtATime {
public:
    // Runs `what`; returns at once, without running it, while an earlier
    // run has not returned. However `what` ends (an exception included), the
    // next run is allowed again.
    template <class F> void run(F&& what) {
        if (running_) {
            return;
        }
        running_ = true;
        const Ends ends{running_};
        std::forward<F>(what)();
    }

    bool running() const { return running_; }

private:
    struct Ends {
        bool& running;
        ~Ends() { running = false; }
    };
    bool running_ = false;
};

} // namespace bildax
