// The clock the waits of slide shows and scripts run on. The program uses
// the steady clock; a test's clock moves on at once when a wait has nothing
// left to do, so a long wait is tested without waiting.
#pragma once

#include <QElapsedTimer>

#include <cstdint>

namespace bildax::slideshow {

class WaitClock {
public:
    virtual ~WaitClock() = default;
    // Milliseconds from any fixed start, never going back.
    virtual std::int64_t nowMs() const = 0;
    // A wait has processed every pending event and would sleep until the
    // clock reads untilMs: the real milliseconds it may sleep (a typed key
    // wakes it earlier).
    virtual std::int64_t sleepMs(std::int64_t untilMs) = 0;
};

class SteadyClock : public WaitClock {
public:
    SteadyClock() { timer_.start(); }
    std::int64_t nowMs() const override { return timer_.elapsed(); }
    std::int64_t sleepMs(std::int64_t untilMs) override { return untilMs - nowMs(); }

private:
    QElapsedTimer timer_;
};

} // namespace bildax::slideshow
