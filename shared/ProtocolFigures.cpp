/*
 * Builds the TProtocolFigures of one protocol: most figures come from the protocol's own getters,
 * and one pass over its events adds what they leave out. That pass collects wrong-pick reaction
 * times, time-outs, misses by mouse, and the last speed, size, phrase show time and stage begun.
 * The scenario parameters then decide which of those difficulty values count as moved. SizeDegrees
 * and SpeedDegrees turn a final size and speed into degrees of visual angle for a known screen.
 */
#include "shared/ProtocolFigures.h"

#include "shared/ParameterCatalogue.h"
#include "shared/KeyNames.h"
#include "shared/ProtocolEvent.h"
#include "shared/ProtocolEventRecords.h"
#include "shared/QuorixProtocol.h"
#include "shared/TextUtil.h"
#include "shared/StageBallRecord.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>

namespace qx {

namespace {

// Width in pixels that sizes are given for; SizeDegrees scales a size by the real width in
// centimetres over this.
constexpr double ReferenceWidth = 1366;
// Pixels per second that a scenario speed of 100 stands for.
constexpr double PixelsPerSecondAt100 = 500;

// Percent of whole, 0 for a zero or negative whole instead of a division by zero; e.g. Share(3, 4)
// is 75.
double Share(int part, int whole) {
    return whole > 0 ? static_cast<double>(part) / whole * 100.0 : 0.0;
}

// True when any named parameter reads as a non-zero integer; a value that is not a number reads as
// 0.
bool AnyNonZero(const TItemData& parameters, std::initializer_list<std::string_view> names) {
    return std::any_of(names.begin(), names.end(),
                       [&](std::string_view n) { return protocolevents::ParseInteger(parameters.GetValue(n)) != 0; });
}

double Degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

} // namespace

TProtocolFigures ProtocolFiguresOf(const TQuorixProtocol& p) {
    TProtocolFigures f;
    f.Cancelled = p.IsCancelled();
    f.Duration = static_cast<float>(TextToFloatDef(p.Results.GetValue("TrainingTime"), 0.0));
    f.Stages = p.GetStagesCount();
    f.ShortestStage = p.GetMinimumStageTime();
    f.MeanStage = p.GetAverageStageTime();
    f.LongestStage = p.GetMaximumStageTime();
    f.Responses = p.GetClicksCount();
    f.CorrectResponses = p.GetCorrectClicksCount();
    // Time-outs are among the responses, so the wrong count includes them; e.g. 20 responses with
    // 15 correct gives 5 wrong, 75 and 25 percent.
    f.WrongResponses = f.Responses - f.CorrectResponses;
    f.CorrectPercent = Share(f.CorrectResponses, f.Responses);
    f.WrongPercent = Share(f.WrongResponses, f.Responses);
    f.Accuracy = p.GetAccuracy(true);
    f.MissedShare = p.GetMissedClicksShare();
    f.CorrectReaction = {f.CorrectResponses, p.GetMinimumClickTime(true), p.GetAverageClickTime(true),
                         p.GetMaximumClickTime(true)};
    f.MeanInterval = p.GetMeanClickInterval();
    f.HarmonicInterval = p.GetHarmonicClickInterval();
    f.KeyAnswers = p.GetUserSoundsCount();
    f.CorrectKeyAnswers = p.GetCorrectUserSoundsCount();

    // What the protocol's own figures leave out: wrong picks apart from time-outs, and
    // the difficulty at the end. Sums are single precision like the figures above.
    TReactionFigures& wrong = f.WrongReaction;
    float wrongSum = 0;
    std::optional<double> speed, size, showTime;
    int64_t lastStageBegun = -1;
    p.VisitEvents([&](int, float, std::string_view name) {
        const TEvent event = DecodeEvent(name);
        if (const auto* c = std::get_if<TClickEvent>(&event)) {
            if (!c->IsIncorrect()) return;
            // Time-outs only raise NoResponses and return before the reaction sums.
            if (c->IsNoResponse()) {
                ++f.NoResponses;
                return;
            }
            if (c->Missed() && c->ByMouse()) ++f.Missed;
            const float r = static_cast<float>(c->Reaction);
            ++wrong.Count;
            wrongSum += r;
            // A Min of 0 means none seen yet, so a zero reaction never becomes the minimum. E.g.
            // 0.8, 0, 0.5 leaves Min 0.5 and Max 0.8, while the mean, 1.3 / 3, still counts the
            // zero.
            if (r != 0) wrong.Min = wrong.Min == 0 ? r : std::min(wrong.Min, r);
            wrong.Max = std::max(wrong.Max, r);
        } else if (const auto* sp = std::get_if<TBallSpeedEvent>(&event)) {
            // Each later event overwrites the earlier one, so after the pass these hold the values
            // of the last event of their kind.
            speed = sp->Speed;
        } else if (const auto* sz = std::get_if<TBallSizeEvent>(&event)) {
            size = sz->Size;
        } else if (const auto* ph = std::get_if<TPhraseEvent>(&event)) {
            showTime = ph->ShowTime;
        } else if (const auto* sb = std::get_if<TStageBeginEvent>(&event)) {
            lastStageBegun = sb->Stage;
        }
    });
    // Mean stays 0 with no wrong picks instead of dividing by zero.
    if (wrong.Count > 0) wrong.Mean = wrongSum / static_cast<float>(wrong.Count);

    const TItemData& params = p.Parameters;
    // Speed and size are recorded only when they move; ball count and show time are
    // recorded in every training and are difficulty only where the scenario moves them.
    f.FinalSpeed = speed;
    f.FinalSize = size;
    // The ball count is read from the results entry of the last stage begun, and only when the
    // scenario has a non-zero step for raising or lowering it.
    if (lastStageBegun >= 0 && AnyNonZero(params, {prm::iBallsCountIncreaseStep.Name, prm::iBallsCountErrorDecreaseStep.Name}))
        f.FinalBallCount = static_cast<int>(protocolevents::ParseInteger(
            p.Results.GetValue(stageball::CountKey(lastStageBegun))));
    // Show time is kept only when a phrase event was seen and the scenario has a non-zero
    // show-time step.
    if (showTime && AnyNonZero(params, {prm::iShowTimeDecreaseStep.Name, prm::iShowTimeIncreaseStep.Name}))
        f.PhraseShowTime = showTime;
    return f;
}

double TProtocolFigures::KeyCorrectPercent() const {
    return Share(CorrectKeyAnswers, KeyAnswers);
}

double TProtocolFigures::KeyWrongPercent() const {
    // Every key answer that is not correct counts as wrong; both percents are 0 without key
    // answers.
    return Share(KeyAnswers - CorrectKeyAnswers, KeyAnswers);
}

std::optional<double> SizeDegrees(std::optional<double> size, const TScreenGeometry& screen) {
    // No figure without a size or when any screen value is unknown.
    if (!size || !screen.Known()) return std::nullopt;
    // Sizes scale with the screen's width, so the pixels cancel out.
    const double cm = *size / ReferenceWidth * screen.WidthCm;
    // Full angle of a disc of diameter cm at distance d is 2·atan(cm / 2d). E.g. size 40 on a
    // 34.15 cm screen is 1 cm, which at 50 cm is about 1.15 degrees.
    return Degrees(2 * std::atan(cm / (2 * screen.DistanceCm)));
}

std::optional<double> SpeedDegrees(std::optional<double> speed, const TScreenGeometry& screen) {
    if (!speed || !screen.Known()) return std::nullopt;
    // Speeds are screen pixels whatever the screen's size; at the centre, one centimetre
    // across is 1 / distance radians.
    const double cmPerSecond = *speed / 100 * PixelsPerSecondAt100 * screen.WidthCm / screen.WidthPixels;
    return Degrees(cmPerSecond / screen.DistanceCm);
}

} // namespace qx
