#pragma once
// The difficulty that moves while a training runs: ball size and speed ranges with their
// offsets, the response counters that step them, the extra dummy balls, the phrase show
// time and the hide delay. Pure rules: the session records the events and applies the
// new sizes and speeds to its balls.

#include "training/engine/ScenarioParameters.h"

#include <cstdint>
#include <optional>

namespace qx {

// A range whose two ends stay fixed while an offset moves it.
class TAdaptiveRange {
public:
    void Reset(float lower, float upper);
    // Moves the range by a signed step without letting the end it moves toward pass the
    // bound (an end already past the bound is pulled onto it). True when the middle moved.
    bool Shift(float bound, float step);
    // A value drawn within the effective range.
    float RandomValue() const;
    float Lower() const { return lower_ + offset_; }
    float Upper() const { return upper_ + offset_; }
    float Offset() const { return offset_; }
    float Mid() const { return mid_; }

private:
    void UpdateMid();
    float lower_ = 0, upper_ = 0, offset_ = 0, mid_ = 0;
};

// What a response changed: new event values for "BallSpeed_" / "BallSize_", and whether
// every ball must draw a new speed or size.
struct TAdaptStep {
    bool NewSpeeds = false;
    std::optional<double> SpeedEvent; // in the scenario's percent units
    bool NewSizes = false;
    std::optional<double> SizeEvent;  // in reference pixels
};

class TAdaptivity {
public:
    void Load(const TScenarioParameters& p);

    TAdaptStep CorrectResponse();
    TAdaptStep IncorrectResponse();
    // A correct pick (also one counted as an error by the hint rule); stageHadError is the
    // stage's state before this pick.
    void HideDelayStep(bool stageHadError);
    // CloseStage: extra balls, then the failed-stage slow-down (present = balls in the set
    // that are not main). 
    TAdaptStep CloseStage(bool failed, int present);
    // NextStage before the balls are built: the stage speed-up. stageHadError is whether the
    // ended stage failed; passed whether it counts as passed.
    TAdaptStep StageSpeedUp(bool stageHadError, bool passed);
    // NextStage for a passed stage: the show time steps with the steps read at that change.
    void ShowTimeStep(bool stageHadError, const TPhraseStepParameters& steps);

    // The show time kept within the bounds; an upper bound of 0 is no upper bound.
    float ClampShowTime(float t, bool atLoad) const;

    float RandomBallSize() const { return size_.RandomValue(); }
    float RandomBallSpeed() const { return speed_.RandomValue(); }
    const TAdaptiveRange& Size() const { return size_; }
    const TAdaptiveRange& Speed() const { return speed_; }
    float MidSpeed() const { return speed_.Mid(); }
    float MidSize() const { return size_.Mid(); }
    int32_t ExtraBalls() const { return extraBalls_; }
    float ShowTime() const { return showTime_; }
    float HideDelay() const { return hideDelay_; }
    int32_t CorrectForSpeed() const { return correctSpeed_; }
    int32_t IncorrectForSpeed() const { return incorrectSpeed_; }
    int32_t CorrectForSize() const { return correctSize_; }

private:
    void ShiftSpeed(float bound, float step, TAdaptStep& out);

    const TScenarioParameters* p_ = nullptr;
    TAdaptiveRange size_, speed_;
    int32_t correctSpeed_ = 0, incorrectSpeed_ = 0, correctSize_ = 0;
    int32_t extraBalls_ = 0;
    float showTime_ = 0;
    float hideDelay_ = 0;
    bool displays_ = false;
};

// Event texts: the middle values through double, so 600 px/s is "120" and not a float's
// long tail.
double SpeedEventValue(float midSpeed);
double SizeEventValue(float midSize);

} // namespace qx
