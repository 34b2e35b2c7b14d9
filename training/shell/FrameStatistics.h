#pragma once
// Figures of one training's frames for its protocol: how many were drawn, how many took
// too long, and the longest. Kept as a histogram of whole milliseconds, so a frame adds
// nothing to memory.

#include <array>
#include <cstdint>

namespace qx {

class TItemData;

class TFrameStatistics {
public:
    // moving: the frame showed the moving scene (not the start countdown, whose frames
    // are cheap and would set the yardstick too low).
    void Add(uint32_t milliseconds, bool moving = true);
    uint64_t FrameCount() const { return count_; }
    uint32_t LongestMs() const { return longest_; }
    // The median duration in ms (0 with no frames).
    uint32_t MedianMs() const { return Median(histogram_, count_); }
    // The median of the moving-scene frames; of all frames when none moved.
    uint32_t MovingMedianMs() const { return movingCount_ ? Median(moving_, movingCount_) : MedianMs(); }
    // Frames longer than 1.5 × the refresh interval, or 1.5 × the median moving-scene frame
    // when the refresh rate is unknown (refreshHz <= 0).
    uint64_t DroppedCount(double refreshHz) const;
    // "FrameCount", "DroppedFrameCount", "LongestFrameTime" (seconds) into results.
    void WriteResults(TItemData& results, double refreshHz) const;

private:
    static constexpr uint32_t Buckets = 2048; // the last bucket holds everything longer
    using THistogram = std::array<uint32_t, Buckets>;
    uint32_t Median(const THistogram& h, uint64_t count) const;

    THistogram histogram_{}, moving_{};
    uint64_t count_ = 0, movingCount_ = 0;
    uint32_t longest_ = 0;
};

} // namespace qx
