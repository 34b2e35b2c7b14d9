#include "training/engine/SimulatedRun.h"

#include "shared/Common.h"
#include "shared/TextCodec.h"

#include <cmath>
#include <sstream>

namespace qx {

TSyntheticTrainee::TSyntheticTrainee(TTraineeKind kind, double correctShare, uint32_t seed)
    : kind_(kind), correctShare_(correctShare), rng_(seed) {
    delay_ = NextDelay();
}

float TSyntheticTrainee::NextDelay() {
    // A human-like reaction: about half a second, never the same twice.
    std::uniform_real_distribution<float> d(0.35f, 0.75f);
    return kind_ == TTraineeKind::Random ? d(rng_) * 2 : d(rng_);
}

int TSyntheticTrainee::PickCorrect(const TQuorixTraining& t) const {
    const TBallsManager& set = t.Balls();
    const auto& p = t.Params();
    if (set.HasNoResponseBall()) return -1;
    int first = -1;
    for (int i = 0; i < set.Count(); ++i) {
        const TBall* b = set.Ball(i);
        if (!b->IsMain) continue;
        if (first < 0) first = i;
        if (p.SelectBallsByOrder) return i;
        if (!(p.ShowHint && t.HintCountdown == 0) || b->State == TBallState::bsHint) return i;
    }
    return first;
}

int TSyntheticTrainee::PickWrong(const TQuorixTraining& t) {
    const TBallsManager& set = t.Balls();
    int others = 0;
    for (int i = 0; i < set.Count(); ++i)
        if (!set.Ball(i)->IsMain) ++others;
    if (others == 0) return -1;
    int k = std::uniform_int_distribution<int>(0, others - 1)(rng_);
    for (int i = 0; i < set.Count(); ++i)
        if (!set.Ball(i)->IsMain && k-- == 0) return i;
    return -1;
}

void TSyntheticTrainee::Press(TQuorixTraining& t, int index, int& picked) {
    const TBall* b = t.Balls().Ball(index);
    // Keys the session takes as responses; for others (Space, modifiers) the mouse serves.
    const int k = b != nullptr ? b->Key : 0;
    const bool usableKey = k > 0 && k != NoResponseKey && k != 32 && k != 160 && k != 17 && k != 162 && k != 163 && k != 18;
    if (usableKey) {
        t.HandleInput(false, 0, true, b->Key);
    } else {
        picked = index;
        t.HandleInput(true, 0, false, 0);
    }
}

int TSyntheticTrainee::Act(TQuorixTraining& t, float dt) {
    int picked = -1;
    if (kind_ == TTraineeKind::Idle || !t.Running || t.StartCountdown > 0) return picked;
    if (t.WaitingForStartClick) {
        t.HandleInput(true, 2, false, 0);
        return picked;
    }
    if (t.Phase() == TStagePhase::spEndedWaitClick) {
        t.HandleInput(true, 1, false, 0);
        return picked;
    }
    if (kind_ != TTraineeKind::Random && (t.Phase() != TStagePhase::spRunning || t.ShowCountdown > 0)) {
        waited_ = 0;
        return picked;
    }
    waited_ += dt;
    if (waited_ < delay_) return picked;
    waited_ = 0;
    delay_ = NextDelay();
    switch (kind_) {
    case TTraineeKind::Perfect:
        if (int i = PickCorrect(t); i >= 0) Press(t, i, picked);
        break;
    case TTraineeKind::Probability:
        if (std::uniform_real_distribution<double>(0, 1)(rng_) < correctShare_) {
            if (int i = PickCorrect(t); i >= 0) Press(t, i, picked);
        } else {
            Press(t, PickWrong(t), picked);
        }
        break;
    case TTraineeKind::Random: {
        const int n = t.Balls().Count();
        Press(t, std::uniform_int_distribution<int>(-1, std::max(0, n - 1))(rng_), picked);
        break;
    }
    case TTraineeKind::Idle:
        break;
    }
    return picked;
}

TSimulatedRun::TSimulatedRun(const TQuorixScenario& scenario, TSimulationOptions options) : opt_(std::move(options)) {
    settings_.SetValue("ProtocolsPath", opt_.OutDir);
    session_ = std::make_unique<TQuorixTraining>(opt_.Width, opt_.Height, true, scenario, settings_, opt_.UserName);
    const double start = opt_.StartDate;
    TQuorixTraining* s = session_.get();
    session_->DateNow = [s, start] { return start + static_cast<double>(s->Elapsed) / 86400.0; };
}

TSimulationResult TSimulatedRun::Run() {
    SeedRandom(opt_.Seed);
    TQuorixTraining& t = *session_;
    TSyntheticTrainee trainee(opt_.Trainee, opt_.CorrectShare, opt_.Seed ^ 0x9E3779B9u);
    t.LoadScenario();
    t.Start();
    const float dt = static_cast<float>(1.0 / opt_.Fps);
    const auto frames = static_cast<int64_t>(std::llround(opt_.Seconds * opt_.Fps));
    TSimulationResult r;
    for (; r.Frames < frames && t.Running; ++r.Frames) {
        const int picked = trainee.Act(t, dt);
        t.Update(picked, dt);
    }
    const bool failed = t.TimeLimit < 0;
    if (t.Running) {
        t.Finish(true);
        r.Outcome = failed ? "failed" : "interrupted";
    } else {
        r.Outcome = failed ? "failed" : "finished";
    }
    const TQuorixProtocol& pr = t.Protocol();
    r.Stages = pr.GetStagesCount();
    r.PassedStages = t.PassedStages;
    r.Responses = pr.GetClicksCount();
    r.Accuracy = r.Responses > 0 ? static_cast<double>(pr.GetCorrectClicksCount()) / r.Responses : 0;
    r.Events = pr.GetEventsCount();
    r.ProtocolFile = pr.GetFileName();
    return r;
}

namespace {

std::string JsonString(const std::string& utf8) {
    std::string out = "\"";
    for (unsigned char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

} // namespace

std::string SimulationJson(const TSimulationResult& r) {
    std::ostringstream o;
    char acc[32];
    std::snprintf(acc, sizeof acc, "%.4f", r.Accuracy);
    o << "{\"outcome\": " << JsonString(r.Outcome) << ", \"stages\": " << r.Stages
      << ", \"passed_stages\": " << r.PassedStages << ", \"responses\": " << r.Responses << ", \"accuracy\": " << acc
      << ", \"events\": " << r.Events << ", \"protocol\": "
      << (r.ProtocolFile.empty() ? std::string("null") : JsonString(Cp1251ToUtf8(r.ProtocolFile))) << "}";
    return o.str();
}

} // namespace qx
