#pragma once
// The sound exercise: the computer sound at a fixed interval, answered by Shift and Space
// in turn within the interval minus 10 ms. The window keeps its state and plays the
// sounds; the session's output says when answers count. The time is the frame's
// millisecond clock value, passed in.

#include "shared/ProtocolEvent.h"
#include "shared/TimeUtil.h"
#include "training/engine/ScenarioParameters.h"
#include "training/engine/SessionFrame.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace qx {

inline constexpr int ShiftKey = 16;
inline constexpr int SpaceKey = 32;

struct TSoundExercise {
    bool PlayComputerSound = false;
    int32_t ComputerSoundInterval = 0; // ms
    uint32_t LastComputerSoundTick = 0;
    bool PlayUserSound = false;
    uint32_t AnswerTimingTick = 0;
    int32_t ExpectedAnswerKey = 1; // 1 Shift, 2 Space
    bool Answered = false;
    bool Sounded = false; // a computer sound has played: keys answer it from then on

    // As the scenario sets it, before any sound.
    static TSoundExercise Of(const TScenarioParameters& p) {
        TSoundExercise s;
        s.PlayComputerSound = p.PlayComputerSound;
        s.ComputerSoundInterval = p.ComputerSoundInterval;
        s.PlayUserSound = p.PlayUserSound;
        return s;
    }
};

struct TSoundAnswer {
    bool Judged = false;        // the key press answered the computer sound: an event goes into the protocol
    bool PlayUserSound = false; // a correct answer in time
    bool Correct = false;
    uint32_t AnswerMs = 0;      // from the last computer sound to the press
    TSoundEvent Event() const {
        return TSoundEvent{.Verdict = Correct ? TVerdict::Correct : TVerdict::Incorrect, .Seconds = AnswerMs / 1000.0};
    }
};

// Whether the computer sound plays in this frame; when it does, the answer is timed from
// now and the new sound is not answered yet. No sound comes while no answer could count
// (the start countdown, a stage phrase on the screen): the interval starts again when
// they end.
inline bool ComputerSoundDue(TSoundExercise& s, const TFrameOutput& session, uint32_t now) {
    if (!s.PlayComputerSound) return false;
    if (!session.Running || session.StartCountdown > 0 || session.ShowCountdown > 0) {
        s.LastComputerSoundTick = now;
        return false;
    }
    if (static_cast<int64_t>(TickDifference(s.LastComputerSoundTick, now)) < s.ComputerSoundInterval) return false;
    s.LastComputerSoundTick = now;
    s.AnswerTimingTick = now;
    s.Answered = false;
    s.Sounded = true;
    return true;
}

// A key went down. Answers are judged only with the user sound on, after the first
// computer sound, while the session runs and no phrase shows; every judged answer is
// recorded, so each sound the trainee answers is in the protocol.
inline TSoundAnswer JudgeSoundAnswer(TSoundExercise& s, const TFrameOutput& session, int key, uint32_t now) {
    TSoundAnswer a;
    if (!s.PlayUserSound || !s.Sounded || !session.Running || session.ShowCountdown > 0 ||
        (key != ShiftKey && key != SpaceKey))
        return a;
    a.Judged = true;
    a.AnswerMs = TickDifference(s.AnswerTimingTick, now);
    if (!s.Answered) {
        const int64_t window = std::max<int64_t>(static_cast<int64_t>(s.ComputerSoundInterval) - 10, 0);
        const int expected = s.ExpectedAnswerKey == 1 ? ShiftKey : SpaceKey;
        a.Correct = a.AnswerMs <= window && key == expected;
        if (a.Correct) {
            a.PlayUserSound = true;
            s.ExpectedAnswerKey = s.ExpectedAnswerKey == 1 ? 2 : 1;
        }
        s.Answered = true;
    }
    return a;
}

} // namespace qx
