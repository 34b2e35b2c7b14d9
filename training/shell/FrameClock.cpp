/*
 * NextFrame moves the current tick into previous, then polls the clock until the wrap-aware
 * difference is nonzero, and returns that difference in ms.
 */
#include "training/shell/FrameClock.h"

#include "shared/TimeUtil.h"

namespace qx {

TFrameClock::TFrameClock(TClock clock) : clock_(clock ? std::move(clock) : TClock(GetTickCount32)) {}

void TFrameClock::Restart() { previous_ = current_ = clock_(); }

uint32_t TFrameClock::NextFrame() {
    previous_ = current_;
    uint32_t elapsed = 0;
    do {
        current_ = clock_();
        elapsed = TickDifference(previous_, current_);
    } while (elapsed == 0);
    return elapsed;
}

} // namespace qx
