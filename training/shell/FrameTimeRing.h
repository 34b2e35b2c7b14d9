#pragma once
// Durations of the last 60 frames, for the smoothed frame time the session advances by.

#include <array>
#include <cstdint>

namespace qx {

class TFrameTimeRing {
public:
    static constexpr int Capacity = 60;

    void Reset() {
        index_ = 0;
        count_ = 0;
    }
    void Add(uint32_t milliseconds);
    int Count() const { return count_; }
    // Harmonic mean of the stored durations in milliseconds; 0 when empty.
    double HarmonicMeanMs() const;
    // The session's step in seconds: the harmonic mean when averaging, else the last duration.
    float FrameSeconds(bool average, uint32_t lastMilliseconds) const;

private:
    std::array<uint32_t, Capacity> times_{};
    int index_ = 0;
    int count_ = 0;
};

} // namespace qx
