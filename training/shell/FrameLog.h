#pragma once
// A line of JSON per presented frame: what the picture shows (the countdown, every ball's
// disc, colours and text, the session's stage count) for a scripted trainee that plays a
// training by what is on the screen. Written only when KINETRA_FRAME_LOG names a file.

#include "training/shell/Pictures.h"
#include "training/shell/SceneQuads.h"

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace qx {

// How far a ball text's ink reaches in its square picture: from the picture's centre to
// the farthest inked pixel, and the ink's height, in picture pixels.
struct TInkReach {
    float Reach = 0;
    int Height = 0;
};
TInkReach InkReachOf(const TBitmap32& text);

struct TFrameLogState {
    const TSceneView* View = nullptr;
    const TBallsManager* Balls = nullptr;
    const std::vector<TPickDisc>* Discs = nullptr;
    uint32_t Background = 0; // ARGB
    float Elapsed = 0;
    int PassedStages = 0;
    bool WaitingForStartClick = false;
    bool ComputerSound = false; // the signal sounded with this frame
};

class TFrameLog {
public:
    using TInkOf = std::function<TInkReach(const std::u16string&)>;
    // Opens the file named by KINETRA_FRAME_LOG, if any.
    TFrameLog();
    ~TFrameLog();
    TFrameLog(const TFrameLog&) = delete;
    TFrameLog& operator=(const TFrameLog&) = delete;

    bool On() const { return file_ != nullptr; }
    void Write(const TFrameLogState& s, const TInkOf& inkOf);
    // The same line as text, for tests.
    std::string Line(const TFrameLogState& s, const TInkOf& inkOf);

private:
    std::FILE* file_ = nullptr;
    std::map<std::u16string, TInkReach> inks_;
};

} // namespace qx
