// Figures derived from a protocol's events. Every operation is one walk over the events
// (plus one look-up per stage where stage balls matter); sums are single precision.

#include "shared/QuorixProtocol.h"

#include "shared/Common.h"
#include "shared/ProtocolEvents.h"

#include <algorithm>
#include <climits>

namespace qx {

using protocolevents::ForEachEvent;
using protocolevents::ParseSeconds;
using protocolevents::TTextFields;

namespace {

bool IsClick(const TTextFields& f) { return f[0] == "Click"; }
bool IsUserSound(const TTextFields& f) { return f[0] == "Sound" && f[1] == "User"; }
bool IsStageBegin(const TTextFields& f) { return f[0] == "Stage" && f[2] == "Begin"; }
bool IsStageEnd(const TTextFields& f) { return f[0] == "Stage" && f[2] == "End"; }
// Clicks of the chosen kind: correct ones, or wrong ones.
bool IsClickOfKind(const TTextFields& f, bool correct) {
    return IsClick(f) && f[2] == (correct ? "Correct" : "Incorrect");
}

struct TResponseCounts {
    int Clicks = 0;
    int CorrectClicks = 0;
    int Sounds = 0;
    int CorrectSounds = 0;
};

TResponseCounts CountResponses(const TItemData& results, int count) {
    TResponseCounts c;
    ForEachEvent(results, count, [&](int, std::string_view, std::string_view name) {
        const TTextFields f(name, '_');
        if (IsClick(f)) {
            ++c.Clicks;
            if (f[2] == "Correct") ++c.CorrectClicks;
        } else if (IsUserSound(f)) {
            ++c.Sounds;
            if (f[2] == "Correct") ++c.CorrectSounds;
        }
    });
    return c;
}

} // namespace

int TQuorixProtocol::GetClicksCount() const { return CountResponses(Results, GetEventsCount()).Clicks; }

int TQuorixProtocol::GetCorrectClicksCount() const {
    return CountResponses(Results, GetEventsCount()).CorrectClicks;
}

int TQuorixProtocol::GetUserSoundsCount() const { return CountResponses(Results, GetEventsCount()).Sounds; }

int TQuorixProtocol::GetCorrectUserSoundsCount() const {
    return CountResponses(Results, GetEventsCount()).CorrectSounds;
}

bool TQuorixProtocol::HasErrors() const {
    const TResponseCounts c = CountResponses(Results, GetEventsCount());
    return c.Clicks - c.CorrectClicks > 0 || c.Sounds - c.CorrectSounds > 0;
}

float TQuorixProtocol::GetAccuracy(bool applyViewedMinimum) const {
    if (applyViewedMinimum) {
        // A training in which too few balls were seen scores nothing.
        const int minimum = GetMinimumViewedBallsCount();
        if (minimum > 0 && GetViewedBallsCount() < minimum) return 0;
    }
    const TResponseCounts c = CountResponses(Results, GetEventsCount());
    return c.Clicks > 0 ? static_cast<float>(c.CorrectClicks) / static_cast<float>(c.Clicks) : 0.0f;
}

int TQuorixProtocol::GetViewedBallsCount() const {
    // Stage n begins after n stages ended; a begun stage counts all its balls, ended or not.
    int64_t ended = 0, total = 0;
    ForEachEvent(Results, GetEventsCount(), [&](int, std::string_view, std::string_view name) {
        const TTextFields f(name, '_');
        if (IsStageEnd(f)) {
            ++ended;
        } else if (IsStageBegin(f)) {
            total = std::clamp<int64_t>(total + ResultInt("Stage_" + std::to_string(ended) + "_BallsCount"),
                                        INT_MIN, INT_MAX);
        }
    });
    return static_cast<int>(total);
}

int TQuorixProtocol::GetMinimumViewedBallsCount() const {
    return static_cast<int>(std::clamp<int64_t>(
        protocolevents::ParseInteger(Parameters.GetValue("iMinimumTrainingViewedBallsCount")), INT_MIN, INT_MAX));
}

float TQuorixProtocol::GetAverageStageTime() const {
    const int stages = GetStagesCount();
    if (stages == 0) return 0;
    float sum = 0;
    ForEachEvent(Results, GetEventsCount(), [&](int, std::string_view, std::string_view name) {
        const TTextFields f(name, '_');
        if (IsStageEnd(f)) sum += ParseSeconds(f[3]);
    });
    return sum / static_cast<float>(stages);
}

float TQuorixProtocol::GetMinimumClickTime(bool correct) const {
    // 0 means "none seen yet", so a reaction time of 0 never becomes the minimum.
    float minimum = 0;
    ForEachEvent(Results, GetEventsCount(), [&](int, std::string_view, std::string_view name) {
        const TTextFields f(name, '_');
        if (!IsClickOfKind(f, correct)) return;
        const float r = ParseSeconds(f[1]);
        minimum = minimum == 0 ? r : std::min(minimum, r);
    });
    return minimum;
}

float TQuorixProtocol::GetAverageClickTime(bool correct) const {
    float sum = 0;
    int n = 0;
    ForEachEvent(Results, GetEventsCount(), [&](int, std::string_view, std::string_view name) {
        const TTextFields f(name, '_');
        if (!IsClickOfKind(f, correct)) return;
        sum += ParseSeconds(f[1]);
        ++n;
    });
    return n > 0 ? sum / static_cast<float>(n) : 0.0f;
}

float TQuorixProtocol::GetMaximumClickTime(bool correct) const {
    float maximum = 0;
    ForEachEvent(Results, GetEventsCount(), [&](int, std::string_view, std::string_view name) {
        const TTextFields f(name, '_');
        if (IsClickOfKind(f, correct)) maximum = std::max(maximum, ParseSeconds(f[1]));
    });
    return maximum;
}

float TQuorixProtocol::GetMissedClicksShare() const {
    int wrong = 0, missed = 0;
    ForEachEvent(Results, GetEventsCount(), [&](int, std::string_view, std::string_view name) {
        const TTextFields f(name, '_');
        if (!IsClickOfKind(f, false)) return;
        ++wrong;
        if (f[3] == "-1" || f[3].empty()) ++missed;
    });
    return wrong > 0 ? static_cast<float>(missed) / static_cast<float>(wrong) : 0.0f;
}

float TQuorixProtocol::GetMeanClickInterval() const {
    // The first interval is measured from training time 0.
    float previous = 0, sum = 0;
    int n = 0;
    ForEachEvent(Results, GetEventsCount(), [&](int, std::string_view timeText, std::string_view name) {
        if (!IsClick(TTextFields(name, '_'))) return;
        const float t = ParseSeconds(timeText);
        sum += t - previous;
        previous = t;
        ++n;
    });
    return n > 0 ? sum / static_cast<float>(n) : 0.0f;
}

float TQuorixProtocol::GetHarmonicClickInterval() const {
    // A click at the time of the one before is skipped and does not move "previous".
    float previous = 0, s = 0;
    int n = 0;
    ForEachEvent(Results, GetEventsCount(), [&](int, std::string_view timeText, std::string_view name) {
        if (!IsClick(TTextFields(name, '_'))) return;
        const float t = ParseSeconds(timeText);
        const float d = t - previous;
        if (d > 0) {
            s += 1.0f / d;
            ++n;
            previous = t;
        }
    });
    return s > 0 ? static_cast<float>(n) / s : 0.0f;
}

int TQuorixProtocol::MainBallsOfStage(int64_t stage) const {
    // A damaged count cannot send the walk past the records that exist.
    const int64_t balls = std::min<int64_t>(ResultInt("Stage_" + std::to_string(stage) + "_BallsCount"),
                                            static_cast<int64_t>(Results.Count()));
    int main = 0;
    for (int64_t m = 0; m < balls; ++m) {
        const std::string record =
            Results.GetValue("Stage_" + std::to_string(stage) + "_Ball_" + std::to_string(m) + "_Data");
        if (TTextFields(record, '_')[1] == "true") ++main;
    }
    return main;
}

// The stage compared against is the last stage that began (the one whose begin event comes
// last): the answer is true when that stage also ended and its correct clicks reached its
// main balls. With no stage begun, or the last one still open, the answer is false. Only
// that stage's balls decide, so they are counted once, after the walk.
bool TQuorixProtocol::IsLastStageCompleted() const {
    int64_t ended = 0, lastStage = -1;
    bool open = false, closed = false;
    int correct = 0;
    ForEachEvent(Results, GetEventsCount(), [&](int, std::string_view, std::string_view name) {
        const TTextFields f(name, '_');
        if (IsStageBegin(f)) {
            open = true;
            closed = false;
            lastStage = ended;
            correct = 0;
        } else if (IsStageEnd(f)) {
            closed = closed || open;
            open = false;
            ++ended;
        } else if (open && IsClickOfKind(f, true)) {
            ++correct;
        }
    });
    return closed && correct >= MainBallsOfStage(lastStage);
}

} // namespace qx
