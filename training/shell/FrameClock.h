#pragma once
// The frame loop's millisecond clock: each frame waits until the clock has moved on, so
// no frame lasts 0 ms. The clock is injectable; the program uses the time since system
// start (GetTickCount32), which wraps at 2^32.

#include <cstdint>
#include <functional>

namespace qx {

class TFrameClock {
public:
    using TClock = std::function<uint32_t()>;
    explicit TFrameClock(TClock clock);

    // Previous = current = the clock now.
    void Restart();
    // Busy-waits until the clock moved past the current tick; returns the elapsed ms.
    uint32_t NextFrame();
    uint32_t Current() const { return current_; }
    uint32_t Previous() const { return previous_; }
    uint32_t Now() const { return clock_(); }

private:
    TClock clock_;
    uint32_t previous_ = 0, current_ = 0;
};

} // namespace qx
