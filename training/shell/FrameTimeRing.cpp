#include "training/shell/FrameTimeRing.h"

#include <algorithm>

namespace qx {

void TFrameTimeRing::Add(uint32_t milliseconds) {
    times_[static_cast<size_t>(index_)] = milliseconds;
    ++index_;
    count_ = std::max(count_, index_);
    if (index_ == Capacity) index_ = 0;
}

double TFrameTimeRing::HarmonicMeanMs() const {
    double inverseSum = 0;
    for (int i = 0; i < count_; ++i) {
        // A frame never lasts 0 ms (the loop waits for the clock to move); guard anyway.
        inverseSum += 1.0 / std::max<uint32_t>(times_[static_cast<size_t>(i)], 1);
    }
    return inverseSum > 0 ? count_ / inverseSum : 0.0;
}

float TFrameTimeRing::FrameSeconds(bool average, uint32_t lastMilliseconds) const {
    if (average && count_ > 0) return static_cast<float>(HarmonicMeanMs() / 1000.0);
    return static_cast<float>(lastMilliseconds / 1000.0);
}

} // namespace qx
