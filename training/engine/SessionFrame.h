#pragma once
// What the window hands the session each frame. Time enters only as these values: the
// session keeps no clock of its own.

#include <vector>

namespace qx {

// A mouse button or key press, stamped when it reached the program.
struct TPress {
    bool IsMouse = false;
    int Button = 0; // 0 left, 1 right, 2 middle; 0 for a key
    int Key = 0;    // virtual-key code; 0 for a mouse button
    // Seconds from the previous frame's moment to the press (within [0, Dt] of the frame
    // that hands it over).
    float Offset = 0;
    // The ball under the pointer in the picture shown at the press (-1 none): a click is
    // judged by what the trainee saw, not by where the balls have moved since.
    int Ball = -1;
};

struct TFrameInput {
    float Dt = 0;       // real seconds since the previous frame: the session's time advances by it
    float MotionDt = 0; // what the balls move by: Dt, or a smoothed step for even motion
    int Picked = -1;    // the ball under the cursor in this frame's picture (-1 none)
    std::vector<TPress> Presses; // in the order they arrived
};

} // namespace qx
