/*
 * Gathers the figures of each loaded protocol as it is added, in running sums, a total, minima and
 * maxima, and turns them into twelve labelled text rows when Rows is called. Add takes its
 * per-protocol figures from ProtocolFiguresOf. Stage and click times are held as whole
 * milliseconds, durations as fractional days. Any value that is not a finite number counts as 0.
 * Averages are formed only in Rows, by dividing the sums by the protocol count.
 */
#include "viewer/ProtocolSummary.h"

#include "shared/TextUtil.h"
#include "shared/TimeUtil.h"
#include "shared/NumberUtil.h"
#include "shared/FormatSettings.h"
#include "shared/ProtocolFigures.h"
#include "shared/QuorixProtocol.h"
#include "shared/TextCodec.h"
#include "shared/Translate.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace qx {

namespace {

// 24 × 60 × 60 × 1000, for turning fractional days into whole milliseconds and back.
constexpr int64_t MillisecondsPerDay = 86400000;

double Finite(double x) {
    return std::isfinite(x) ? x : 0;
}

std::string Ms(int64_t v) {
    return FormatText(Win1251(Translate("ProtocolSummary", "%1 мс")), {std::to_string(v)});
}

// The long time format, but never a 12-hour clock's: a duration of 24 s is no "12:00:24 AM".
std::string DurationFormat() {
    const std::string& format = FormatSettings().LongTimeFormat;
    // Any 12-hour conversion in the locale's format switches to the default settings' long time
    // format, so a duration is never shown with an AM/PM hour.
    for (const char* twelveHours : {"%I", "%l", "%r", "%p", "%P"})
        if (format.find(twelveHours) != std::string::npos) return TFormatSettings{}.LongTimeFormat;
    return format;
}

} // namespace

int64_t SecondsToMilliseconds(double seconds) {
    // Clamping before rounding keeps the result inside the 32-bit range: 3,000,000 s gives 3e9 ms,
    // which is cut to 2147483647.
    const double ms = Finite(seconds) * 1000.0;
    return RoundHalfEven(std::clamp(ms, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}

std::string DurationAsTimeOfDay(double days) {
    // The ±9e15 clamp keeps the rounded value inside the int64 range before the modulo.
    const double ms = std::clamp(Finite(days) * MillisecondsPerDay, -9.0e15, 9.0e15);
    // The modulo drops whole days: 1.5 days is 129600000 ms, which leaves 43200000 ms, shown as
    // 12:00:00. For −0.25 days the remainder is −21600000, shown as 6:00:00.
    int64_t ofDay = RoundHalfEven(ms) % MillisecondsPerDay;
    if (ofDay < 0) ofDay = -ofDay; // the time part of a negative date counts from midnight too
    return FormatDateTime(static_cast<double>(ofDay) / MillisecondsPerDay, DurationFormat());
}

std::string PercentText(double x) {
    // Rounds to whole hundredths and divides back: 0.125 scales to 12.5, rounds to 12 (half to
    // even), and shows as 0.12.
    const double scaled = std::clamp(Finite(x) * 100.0, -9.0e15, 9.0e15);
    return FloatToText(static_cast<double>(RoundHalfEven(scaled)) / 100.0);
}

void TProtocolSummary::Add(const TQuorixProtocol& p) {
    const TProtocolFigures f = ProtocolFiguresOf(p);
    ++n_;
    // The total is kept in days. Because Rows shows it as a time of day, a total beyond 24 hours
    // shows only what is left over after the whole days.
    totalDays_ += Finite(p.FinishTime - p.StartTime);
    stages_ += f.Stages;
    shortestStage_ = SmallestNonZero64(shortestStage_, SecondsToMilliseconds(f.ShortestStage));
    // Each protocol's mean is rounded to milliseconds before it is summed, so the average in Rows
    // is a mean of per-protocol means, not weighted by how many stages each protocol had.
    stageAverageSum_ += SecondsToMilliseconds(f.MeanStage);
    longestStage_ = std::max(longestStage_, SecondsToMilliseconds(f.LongestStage));
    accuracySum_ += Finite(f.Accuracy);
    missedShareSum_ += Finite(f.MissedShare);
    shortestClick_ = SmallestNonZero64(shortestClick_, SecondsToMilliseconds(f.CorrectReaction.Min));
    clickAverageSum_ += SecondsToMilliseconds(f.CorrectReaction.Mean);
    longestClick_ = std::max(longestClick_, SecondsToMilliseconds(f.CorrectReaction.Max));
}

std::vector<std::pair<std::string, std::string>> TProtocolSummary::Rows() const {
    int64_t stageAverage = 0, clickAverage = 0;
    double accuracy = 0, missedShare = 0;
    // With no protocols added, the averages stay 0 instead of dividing by zero.
    if (n_ > 0) {
        stageAverage = RoundHalfEven(static_cast<double>(stageAverageSum_) / n_);
        accuracy = accuracySum_ / n_;
        missedShare = missedShareSum_ / n_;
        clickAverage = RoundHalfEven(static_cast<double>(clickAverageSum_) / n_);
    }
    const std::string percent = " %";
    // The wrong-choice percentage is taken as 1 − accuracy, so it and the correct-choice
    // percentage add up to 100 apart from rounding. Accuracy and missed share are fractions here
    // and are multiplied by 100 for display.
    return {
        {Win1251(Translate("ProtocolSummary", "Количество тренировок:")), std::to_string(n_)},
        {Win1251(Translate("ProtocolSummary", "Общее время тренировок:")), DurationAsTimeOfDay(totalDays_)},
        {Win1251(Translate("ProtocolSummary", "Общее количество полных этапов:")), std::to_string(stages_)},
        {Win1251(Translate("ProtocolSummary", "Наименьшее время этапа:")), Ms(shortestStage_)},
        {Win1251(Translate("ProtocolSummary", "Среднее время этапа:")), Ms(stageAverage)},
        {Win1251(Translate("ProtocolSummary", "Наибольшее время этапа:")), Ms(longestStage_)},
        {Win1251(Translate("ProtocolSummary", "Процент корректного выбора:")),
         PercentText(accuracy * 100) + percent},
        {Win1251(Translate("ProtocolSummary", "Процент ошибочного выбора:")),
         PercentText((1 - accuracy) * 100) + percent},
        {Win1251(Translate("ProtocolSummary", "из них процент кликов мимо:")),
         PercentText(missedShare * 100) + percent},
        {Win1251(Translate("ProtocolSummary", "Наименьшее время клика:")), Ms(shortestClick_)},
        {Win1251(Translate("ProtocolSummary", "Среднее время клика:")), Ms(clickAverage)},
        {Win1251(Translate("ProtocolSummary", "Наибольшее время клика:")), Ms(longestClick_)},
    };
}

} // namespace qx
