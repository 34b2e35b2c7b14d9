#pragma once
// What the window hands the session each frame, and what it reads back to draw the frame
// and to know what changed. Time enters only as these values: the session keeps no clock
// of its own.

#include <cstdint>
#include <optional>
#include <vector>

namespace qx {

// A mouse button or key press, stamped when it reached the program.
struct TPress {
    bool IsMouse = false;
    int Button = 0; // 0 left, 1 right, 2 middle; 0 for a key
    int Key = 0;    // virtual-key code; 0 for a mouse button
    // Seconds from the previous frame's moment to the press: negative for a press made
    // before it but read since (while that frame was drawn, or delivered late by a busy
    // machine), at most the Dt of the frame that hands it over. A press never counts
    // before the moment reaction times count from.
    float Offset = 0;
    // The ball under the pointer in the picture shown at the press (-1 none): a click is
    // judged by what the trainee saw, not by where the balls have moved since.
    int Ball = -1;
};

// Scene coordinates (origin at the screen centre) of a text as the window drew it.
struct TTextRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct TFrameInput {
    float Dt = 0;       // real seconds since the previous frame: the session's time advances by it
    float MotionDt = 0; // what the balls move by: Dt, or a smoothed step for even motion
    int Picked = -1;    // the ball under the cursor in this frame's picture (-1 none)
    std::vector<TPress> Presses; // in the order they arrived
    // Where the texts were drawn, when they were; moving texts wrap around the screen by it.
    std::optional<TTextRect> PrimingRect, PhraseRect;
    // The phrase placed at random was laid out: it shows from now on.
    bool PhrasePlacedAtRandomSeen = false;
};

// The session's state as the window sees it, current after every call on the session.
// The flags below "Since the previous frame" are set in the output of the one frame
// after which they happened, and clear in the next.
struct TFrameOutput {
    bool Running = false;
    bool Failed = false;      // ended, or about to end, on a session error
    float Elapsed = 0;        // session seconds since the start countdown ended
    float StartCountdown = 0; // seconds left of the start countdown
    float ShowCountdown = 0;  // the phrase shows while it is above 0
    bool WaitingForStartClick = false;
    bool Responded = false;   // the trainee has responded in this training
    int32_t PassedStages = 0;

    // Since the previous frame:
    bool CountdownChanged = false; // the countdown must be drawn afresh
    bool NewStage = false;         // every ball has new content
    bool ContentReplaced = false;  // some balls have new content
    bool PrimingChanged = false;   // the priming text or its colours changed
    bool PhraseChanged = false;    // the phrase text changed
};

} // namespace qx
