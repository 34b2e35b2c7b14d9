/*
 * Holds the difficulty state of one training. Load copies the start values and keeps a pointer to
 * the scenario parameters, which every later step reads, so those parameters must outlive this
 * object. Responses count toward speed and size thresholds and shift the adaptive ranges, while
 * stage ends adjust the extra balls, speed, show time and hide delay. Each step reports through
 * TAdaptStep which events to record and which ball values to redraw.
 */
#include "training/engine/Adaptivity.h"

#include "shared/NumberUtil.h"

#include <algorithm>

namespace qx {

void TAdaptiveRange::Reset(float lower, float upper) {
    lower_ = lower;
    upper_ = upper;
    offset_ = 0;
    UpdateMid();
}

void TAdaptiveRange::UpdateMid() {
    const float lo = lower_ + offset_, hi = upper_ + offset_;
    mid_ = lo + (hi - lo) / 2;
}

// With ends 10..20, offset 0 and bound 25, a step of 10 is cut to 5: the offset becomes 5 and the
// middle moves from 15 to 20. At the bound the step becomes 0 and false is returned.
bool TAdaptiveRange::Shift(float bound, float step) {
    const float before = mid_;
    if (step >= 0) {
        if (upper_ + offset_ + step > bound) step = bound - (upper_ + offset_);
    } else if (lower_ + offset_ + step < bound) {
        step = bound - (lower_ + offset_);
    }
    offset_ += step;
    UpdateMid();
    return mid_ != before;
}

float TAdaptiveRange::RandomValue() const { return RandomFloatBetween(upper_ + offset_, lower_ + offset_); }

double SpeedEventValue(float midSpeed) { return static_cast<double>(midSpeed) / 500.0 * 100.0; }
double SizeEventValue(float midSize) { return static_cast<double>(midSize) / 100.0 * 100.0; }

void TAdaptivity::Load(const TScenarioParameters& p) {
    // This is set first because ClampShowTime below reads the bounds through p_.
    p_ = &p;
    size_.Reset(p.BallsSize, p.BallsSizeMax);
    speed_.Reset(p.BallsSpeed, p.BallsSpeedMax);
    correctSpeed_ = incorrectSpeed_ = correctSize_ = 0;
    extraBalls_ = 0;
    hideDelay_ = p.HideBallsContentDelay;
    // No display at the start stays none: the lower bound is for displays, and a display of
    // the bound's length would open every stage with a phrase of no table.
    showTime_ = p.ShowTime > 0 ? ClampShowTime(p.ShowTime, true) : 0;
    displays_ = showTime_ > 0;
}

float TAdaptivity::ClampShowTime(float t, bool atLoad) const {
    const float lo = p_->ShowTimeMin, hi = p_->ShowTimeMax;
    // An upper bound of 0 means none: phrase displays run with "iShowTimeMax" at 0.
    const bool hasUpper = hi > 0;
    if (atLoad) {
        // At load the lower bound wins when the bounds cross: with min 2, max 1 and a start of 5
        // the result is 2, while a later step gives 1.
        if (hasUpper && t > hi) return hi < lo ? lo : hi;
        if (t < lo) return lo;
        return t;
    }
    if (t < lo) t = lo;
    if (hasUpper && t > hi) t = hi;
    return t;
}

void TAdaptivity::ShiftSpeed(float bound, float step, TAdaptStep& out) {
    if (speed_.Shift(bound, step)) out.SpeedEvent = SpeedEventValue(speed_.Mid());
}

TAdaptStep TAdaptivity::CorrectResponse() {
    TAdaptStep out;
    ++correctSpeed_;
    ++correctSize_;
    incorrectSpeed_ = 0;
    if (correctSpeed_ >= p_->CorrectClickIncreaseBallsSpeedClickCount) {
        correctSpeed_ = 0;
        // The counter resets even when the step is 0. NewSpeeds is set even when the bound held
        // the middle still, but the event is set only when the middle moved.
        if (p_->CorrectClickIncreaseBallsSpeedStep > 0) {
            ShiftSpeed(p_->CorrectClickIncreaseBallsSpeedMax, p_->CorrectClickIncreaseBallsSpeedStep, out);
            out.NewSpeeds = true;
        }
    }
    if (correctSize_ >= p_->DecreaseBallsSizeClickCount) {
        correctSize_ = 0;
        if (p_->DecreaseBallsSizeStep > 0) {
            if (size_.Shift(p_->MinBallsSize, -p_->DecreaseBallsSizeStep)) out.SizeEvent = SizeEventValue(size_.Mid());
            out.NewSizes = true;
        }
    }
    return out;
}

TAdaptStep TAdaptivity::IncorrectResponse() {
    TAdaptStep out;
    ++incorrectSpeed_;
    correctSpeed_ = 0;
    correctSize_ = 0;
    if (incorrectSpeed_ >= p_->CorrectClickIncreaseBallsSpeedClickCount) {
        incorrectSpeed_ = 0;
        if (p_->IncorrectClickDecreaseBallsSpeedStep > 0) {
            ShiftSpeed(p_->IncorrectClickDecreaseBallsSpeedMin, -p_->IncorrectClickDecreaseBallsSpeedStep, out);
            out.NewSpeeds = true;
        }
    }
    return out;
}

void TAdaptivity::HideDelayStep(bool stageHadError) {
    if (p_->HideBallsContentMode <= THideContentMode::Never) return;
    // Both steps may apply in one call: the increase is capped first, then the decrease is
    // floored, so with both set and no bound reached the delay moves by their difference.
    if (p_->HideBallsContentDelayIncreaseStep > 0)
        hideDelay_ = std::min(hideDelay_ + p_->HideBallsContentDelayIncreaseStep, p_->HideBallsContentDelayIncreaseMax);
    if (p_->HideBallsContentDelayDecreaseStep > 0 &&
        (!p_->HideBallsContentDelayDecreaseOnCorrectStage || !stageHadError))
        hideDelay_ = std::max(hideDelay_ - p_->HideBallsContentDelayDecreaseStep, p_->HideBallsContentDelayDecreaseMin);
}

TAdaptStep TAdaptivity::CloseStage(bool failed, int present) {
    TAdaptStep out;
    const int32_t errStep = p_->BallsCountErrorDecreaseStep;
    if (failed && errStep != 0) {
        // With a step of 1, 5 extra balls and 3 present drop to 2 and then to 1, while 5 extra and
        // 8 present drop to 4; the count never goes below 0.
        if (present <= extraBalls_) extraBalls_ = present - errStep;
        extraBalls_ -= errStep;
        if (extraBalls_ < 0) extraBalls_ = 0;
    } else {
        extraBalls_ += p_->BallsCountIncreaseStep;
    }
    if (failed && speed_.Mid() != 0 && p_->IncorrectStageDecreaseBallsSpeedStep > 0) {
        ShiftSpeed(p_->IncorrectStageDecreaseBallsSpeedMin, -p_->IncorrectStageDecreaseBallsSpeedStep, out);
        out.NewSpeeds = true;
    }
    return out;
}

TAdaptStep TAdaptivity::StageSpeedUp(bool stageHadError, bool passed) {
    TAdaptStep out;
    // When failed stages slow nothing, an error in the stage does not block the speed-up.
    if ((p_->IncorrectStageDecreaseBallsSpeedStep == 0 || !stageHadError) && passed &&
        p_->StageIncreaseBallsSpeedStep > 0)
        ShiftSpeed(p_->StageIncreaseBallsSpeedMax, p_->StageIncreaseBallsSpeedStep, out);
    return out;
}

void TAdaptivity::ShowTimeStep(bool stageHadError, const TPhraseStepParameters& steps) {
    // No display at the start means none for the whole training.
    if (!displays_) return;
    float t = showTime_;
    // The OnCorrectStage flags limit a step to stages without an error. With both flags off, both
    // steps apply and the show time moves by their difference before clamping.
    if (!stageHadError || !steps.DecreaseShowTimeOnCorrectStage) t -= steps.ShowTimeDecreaseStep;
    if (!stageHadError || !steps.IncreaseShowTimeOnCorrectStage) t += steps.ShowTimeIncreaseStep;
    showTime_ = ClampShowTime(t, false);
}

} // namespace qx
