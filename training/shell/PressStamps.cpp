/*
 * Times presses on the wrapping millisecond clock and keeps the last two presented pictures, so a
 * press is matched to the picture on screen at its moment.
 */
#include "training/shell/PressStamps.h"

namespace qx {

namespace {

// Signed difference b - a on the wrapping 32-bit clock.
int32_t Signed(uint32_t a, uint32_t b) { return static_cast<int32_t>(b - a); }

constexpr int32_t LatestServerLag = 2000;
// Both clocks are read in whole milliseconds at different moments.
constexpr int32_t ServerLead = 5;

} // namespace

uint32_t TPressStamps::Moment(std::optional<uint32_t> serverTime, uint32_t readTick, uint32_t now) {
    if (serverTime) {
        const int32_t age = Signed(*serverTime, now);
        // A stamp is accepted from 5 ms ahead of now to 2000 ms behind: stamp 1000 passes at now
        // 2500, but not at 3100.
        if (age >= -ServerLead && age <= LatestServerLag) return *serverTime;
    }
    return readTick;
}

float TPressStamps::Offset(uint32_t frameTick, uint32_t pressTick) {
    const int32_t ms = Signed(frameTick, pressTick);
    return ms > 0 ? static_cast<float>(ms / 1000.0) : 0.0f;
}

void TPressStamps::Shown(uint32_t tick, const std::vector<TPickDisc>& discs, int width, int height) {
    latest_ ^= 1;
    TPicture& p = pictures_[static_cast<size_t>(latest_)];
    p.Valid = true;
    p.Tick = tick;
    p.Width = width;
    p.Height = height;
    p.Discs.assign(discs.begin(), discs.end());
}

int TPressStamps::BallAt(uint32_t tick, int px, int py) const {
    const TPicture& latest = pictures_[static_cast<size_t>(latest_)];
    const TPicture& before = pictures_[static_cast<size_t>(latest_ ^ 1)];
    // A press before the latest picture's tick uses the one before: with pictures shown at 1000
    // and 1016, a press at 1010 hits the 1000 picture.
    const TPicture& p = (latest.Valid && Signed(latest.Tick, tick) < 0 && before.Valid) ? before : latest;
    return p.Valid ? PickFromDiscs(p.Discs, p.Width, p.Height, px, py) : -1;
}

} // namespace qx
