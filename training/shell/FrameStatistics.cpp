/*
 * Counts frame durations into one-millisecond buckets, once for all frames and once for
 * moving-scene frames. From these it derives the median, the dropped count and the longest frame
 * for the protocol results.
 */
#include "training/shell/FrameStatistics.h"

#include "shared/ItemData.h"

#include <algorithm>

namespace qx {

void TFrameStatistics::Add(uint32_t milliseconds, bool moving) {
    // Durations of 2047 ms or more share the last bucket, while longest_ keeps the exact value.
    const uint32_t bucket = std::min(milliseconds, Buckets - 1);
    ++histogram_[bucket];
    ++count_;
    if (moving) {
        ++moving_[bucket];
        ++movingCount_;
    }
    longest_ = std::max(longest_, milliseconds);
}

uint32_t TFrameStatistics::Median(const THistogram& h, uint64_t count) const {
    if (count == 0) return 0;
    // half rounds up, so with 5 frames the median is the bucket where the third frame is reached,
    // and with 4 frames it is where the second is.
    const uint64_t half = (count + 1) / 2;
    uint64_t seen = 0;
    for (uint32_t ms = 0; ms < Buckets; ++ms) {
        seen += h[ms];
        // A median that falls in the overflow bucket reports the longest frame instead.
        if (seen >= half) return ms == Buckets - 1 ? longest_ : ms;
    }
    return longest_;
}

uint64_t TFrameStatistics::DroppedCount(double refreshHz) const {
    if (count_ == 0) return 0;
    // At 60 Hz the limit is 25 ms, so frames of 26 ms or more count as dropped; with no rate and a
    // moving median of 20 ms, the limit is 30.
    const double limit = refreshHz > 0 ? 1.5 * 1000.0 / refreshHz : 1.5 * MovingMedianMs();
    uint64_t dropped = 0;
    for (uint32_t ms = 0; ms < Buckets; ++ms)
        if (ms > limit) dropped += histogram_[ms];
    return dropped;
}

void TFrameStatistics::WriteResults(TItemData& results, double refreshHz) const {
    results.SetInt64("FrameCount", static_cast<int64_t>(count_));
    results.SetInt64("DroppedFrameCount", static_cast<int64_t>(DroppedCount(refreshHz)));
    results.SetFloat("LongestFrameTime", longest_ / 1000.0);
}

} // namespace qx
