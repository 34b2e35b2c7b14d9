#pragma once
// When a press happened and what the trainee saw then. The X server stamps each input
// event with its millisecond clock, which is the monotonic clock the frame loop reads; SDL
// stamps it only when it pumps its queue, once a frame. A press is timed by the server's
// stamp when it has one that fits our clock, else by the moment SDL read it; the ball it
// hit is looked up in the picture that was on the screen at that moment.

#include "training/shell/SceneQuads.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace qx {

class TPressStamps {
public:
    // The moment of a press on the millisecond clock: the server's stamp when it lies
    // within the two seconds before now (a few ms after it for rounding; a server on
    // another machine runs another clock), else the moment it was read.
    static uint32_t Moment(std::optional<uint32_t> serverTime, uint32_t readTick, uint32_t now);
    // Seconds from the frame's tick to the press; 0 for a press stamped before it.
    static float Offset(uint32_t frameTick, uint32_t pressTick);

    // A picture was presented at tick; its discs in draw order, width × height pixels.
    void Shown(uint32_t tick, const std::vector<TPickDisc>& discs, int width, int height);
    // The ball at pixel (px, py) of the picture on the screen at tick: the last one shown
    // at or before it (-1 none, or nothing shown yet).
    int BallAt(uint32_t tick, int px, int py) const;

private:
    struct TPicture {
        bool Valid = false;
        uint32_t Tick = 0;
        int Width = 0, Height = 0;
        std::vector<TPickDisc> Discs;
    };
    std::array<TPicture, 2> pictures_; // [latest] and the one before
    int latest_ = 0;
};

} // namespace qx
