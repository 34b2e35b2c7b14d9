// Figures derived from a protocol's events. Every operation is one walk over the parsed
// events; sums are single precision, as the figures have always been computed.

#include "shared/QuorixProtocol.h"

#include "shared/ProtocolEventRecords.h"

#include <algorithm>
#include <climits>

namespace qx {

using protocolevents::TDigestEvent;
using protocolevents::TEventKind;

namespace {

struct TResponseCounts {
    int Clicks = 0;
    int CorrectClicks = 0;
    int Sounds = 0;
    int CorrectSounds = 0;
};

TResponseCounts CountResponses(const std::vector<TDigestEvent>& events) {
    TResponseCounts c;
    for (const TDigestEvent& e : events) {
        if (e.Kind == TEventKind::Click) {
            ++c.Clicks;
            if (e.Is(TDigestEvent::Correct)) ++c.CorrectClicks;
        } else if (e.Kind == TEventKind::UserSound) {
            ++c.Sounds;
            if (e.Is(TDigestEvent::Correct)) ++c.CorrectSounds;
        }
    }
    return c;
}

// Clicks of the chosen kind: correct ones, or wrong ones.
bool IsClickOfKind(const TDigestEvent& e, bool correct) {
    return e.Kind == TEventKind::Click && e.Is(correct ? TDigestEvent::Correct : TDigestEvent::Incorrect);
}

} // namespace

const protocolevents::TEventDigest& TQuorixProtocol::Digest() const {
    if (!digest_ || digest_->Stamp != Results.Stamp() || digest_->EntriesCount != Results.Count())
        digest_ = std::make_shared<const protocolevents::TEventDigest>(
            protocolevents::BuildDigest(Results, GetEventsCount()));
    return *digest_;
}

int TQuorixProtocol::GetClicksCount() const {
    return CountResponses(Digest().Events).Clicks;
}

int TQuorixProtocol::GetCorrectClicksCount() const {
    return CountResponses(Digest().Events).CorrectClicks;
}

int TQuorixProtocol::GetUserSoundsCount() const {
    return CountResponses(Digest().Events).Sounds;
}

int TQuorixProtocol::GetCorrectUserSoundsCount() const {
    return CountResponses(Digest().Events).CorrectSounds;
}

bool TQuorixProtocol::HasErrors() const {
    const TResponseCounts c = CountResponses(Digest().Events);
    return c.Clicks - c.CorrectClicks > 0 || c.Sounds - c.CorrectSounds > 0;
}

float TQuorixProtocol::GetAccuracy(bool applyViewedMinimum) const {
    if (applyViewedMinimum) {
        // A training in which too few balls were seen scores nothing.
        const int minimum = GetMinimumViewedBallsCount();
        if (minimum > 0 && GetViewedBallsCount() < minimum) return 0;
    }
    const TResponseCounts c = CountResponses(Digest().Events);
    return c.Clicks > 0 ? static_cast<float>(c.CorrectClicks) / static_cast<float>(c.Clicks) : 0.0f;
}

int TQuorixProtocol::GetViewedBallsCount() const {
    // Stage n begins after n stages ended; a begun stage counts all its balls, ended or not.
    int64_t total = 0;
    for (const TDigestEvent& e : Digest().Events)
        if (e.Kind == TEventKind::StageBegin) total = std::clamp<int64_t>(total + e.Balls, INT_MIN, INT_MAX);
    return static_cast<int>(total);
}

int TQuorixProtocol::GetMinimumViewedBallsCount() const {
    return static_cast<int>(std::clamp<int64_t>(
        protocolevents::ParseInteger(Parameters.GetValue("iMinimumTrainingViewedBallsCount")), INT_MIN,
        INT_MAX));
}

float TQuorixProtocol::GetAverageStageTime() const {
    const int stages = GetStagesCount();
    if (stages == 0) return 0;
    float sum = 0;
    for (const TDigestEvent& e : Digest().Events)
        if (e.Kind == TEventKind::StageEnd) sum += e.Seconds;
    return sum / static_cast<float>(stages);
}

float TQuorixProtocol::GetMinimumClickTime(bool correct) const {
    // 0 means "none seen yet", so a reaction time of 0 never becomes the minimum.
    float minimum = 0;
    for (const TDigestEvent& e : Digest().Events)
        if (IsClickOfKind(e, correct)) minimum = minimum == 0 ? e.Seconds : std::min(minimum, e.Seconds);
    return minimum;
}

float TQuorixProtocol::GetAverageClickTime(bool correct) const {
    float sum = 0;
    int n = 0;
    for (const TDigestEvent& e : Digest().Events) {
        if (!IsClickOfKind(e, correct)) continue;
        sum += e.Seconds;
        ++n;
    }
    return n > 0 ? sum / static_cast<float>(n) : 0.0f;
}

float TQuorixProtocol::GetMaximumClickTime(bool correct) const {
    float maximum = 0;
    for (const TDigestEvent& e : Digest().Events)
        if (IsClickOfKind(e, correct)) maximum = std::max(maximum, e.Seconds);
    return maximum;
}

float TQuorixProtocol::GetMissedClicksShare() const {
    int wrong = 0, missed = 0;
    for (const TDigestEvent& e : Digest().Events) {
        if (!IsClickOfKind(e, false)) continue;
        ++wrong;
        if (e.Is(TDigestEvent::Missed)) ++missed;
    }
    return wrong > 0 ? static_cast<float>(missed) / static_cast<float>(wrong) : 0.0f;
}

float TQuorixProtocol::GetMeanClickInterval() const {
    // The first interval is measured from training time 0.
    float previous = 0, sum = 0;
    int n = 0;
    for (const TDigestEvent& e : Digest().Events) {
        if (e.Kind != TEventKind::Click) continue;
        sum += e.Time - previous;
        previous = e.Time;
        ++n;
    }
    return n > 0 ? sum / static_cast<float>(n) : 0.0f;
}

float TQuorixProtocol::GetHarmonicClickInterval() const {
    // A click at the time of the one before is skipped and does not move "previous".
    float previous = 0, s = 0;
    int n = 0;
    for (const TDigestEvent& e : Digest().Events) {
        if (e.Kind != TEventKind::Click) continue;
        const float d = e.Time - previous;
        if (d > 0) {
            s += 1.0f / d;
            ++n;
            previous = e.Time;
        }
    }
    return s > 0 ? static_cast<float>(n) / s : 0.0f;
}

int TQuorixProtocol::MainBallsOfStage(int64_t stage) const {
    const int64_t balls = GetStageBallsCount(stage);
    int main = 0;
    for (int64_t m = 0; m < balls; ++m)
        if (stageball::DecodeMain(Results.GetValue(stageball::DataKey(stage, m)))) ++main;
    return main;
}

// The stage compared against is the last stage that began (the one whose begin event comes
// last): the answer is true when that stage also ended and its correct clicks reached its
// main balls. With no stage begun, or the last one still open, the answer is false. Only
// that stage's balls decide, so they are counted once, after the walk.
bool TQuorixProtocol::IsLastStageCompleted() const {
    int64_t lastStage = -1;
    bool open = false, closed = false;
    int correct = 0;
    for (const TDigestEvent& e : Digest().Events) {
        if (e.Kind == TEventKind::StageBegin) {
            open = true;
            closed = false;
            lastStage = e.Stage;
            correct = 0;
        } else if (e.Kind == TEventKind::StageEnd) {
            closed = closed || open;
            open = false;
        } else if (open && IsClickOfKind(e, true)) {
            ++correct;
        }
    }
    return closed && correct >= MainBallsOfStage(lastStage);
}

} // namespace qx
