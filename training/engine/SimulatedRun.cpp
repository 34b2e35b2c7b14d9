/*
 * Runs a whole training without a window. TSimulatedRun builds the session with the output folder
 * as its protocols path and a date clock that follows session time. Run then loads, starts and
 * steps the session at a fixed Dt; before each Update a TSyntheticTrainee decides whether to
 * press. The trainee waits a drawn delay, picks a ball according to its kind, and either presses
 * that ball's key or clicks with the ball reported as picked. The protocol's totals become a
 * TSimulationResult, which SimulationJson prints as one line; ParseSimulationArguments turns
 * command-line words into the run's options.
 */
#include "training/engine/SimulatedRun.h"

#include "shared/FileUtil.h"
#include "shared/NumberUtil.h"
#include "shared/KeyNames.h"
#include "shared/TextCodec.h"
#include "shared/TidyText.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace qx {

TSyntheticTrainee::TSyntheticTrainee(TTraineeKind kind, double correctShare, uint32_t seed, double reaction)
    : kind_(kind), correctShare_(correctShare), reaction_(reaction), rng_(seed) {
    // The first delay is drawn here, so the very first press also waits; waited_ grows from 0
    // toward it over the Act calls.
    delay_ = NextDelay();
}

float TSyntheticTrainee::NextDelay() {
    // A human-like reaction: about the mean asked for, never the same twice.
    const auto mean = static_cast<float>(reaction_);
    // For a mean of 0.55 the delay falls in [0.35, 0.75]. The lower end never drops below 0.05, so
    // a mean of 0.1 gives [0.05, 0.3].
    std::uniform_real_distribution<float> d(std::max(0.05f, mean - 0.2f), mean + 0.2f);
    // A Random trainee waits twice the draw, for example 0.7 to 1.5 s for a mean of 0.55.
    return kind_ == TTraineeKind::Random ? d(rng_) * 2 : d(rng_);
}

// Returns the index of the first main ball in set order, or of a hinted main ball once a hint
// shows. Returns -1 when there is a no-response ball or no main ball at all.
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
        // While hints are off or the hint countdown is still running, the first main ball is taken
        // at once. Once the hint shows, only a main ball in the hint state qualifies here, and the
        // first main ball is the fallback after the loop.
        if (!(p.ShowHint && t.HintCountdown() == 0) || b->State == TBallState::bsHint) return i;
    }
    return first;
}

int TSyntheticTrainee::PickWrong(const TQuorixTraining& t) {
    const TBallsManager& set = t.Balls();
    int others = 0;
    for (int i = 0; i < set.Count(); ++i)
        if (!set.Ball(i)->IsMain) ++others;
    if (others == 0) return -1;
    // k counts down through the non-main balls. With main, other, main, other and k = 1, the
    // second loop returns index 3.
    int k = std::uniform_int_distribution<int>(0, others - 1)(rng_);
    for (int i = 0; i < set.Count(); ++i)
        if (!set.Ball(i)->IsMain && k-- == 0) return i;
    return -1;
}

// Presses the ball's key when it has a usable one. Otherwise it clicks with the left button and
// writes the ball into picked, which Act returns for the following Update to use as the ball under
// the cursor.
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
    // An Idle trainee, a stopped session and the start countdown all mean no press and no picked
    // ball.
    if (kind_ == TTraineeKind::Idle || !t.Output().Running || t.Output().StartCountdown > 0) return picked;
    if (t.Output().WaitingForStartClick) {
        // Answers a wait for the start click with a mouse press of button 2, whatever the delay.
        t.HandleInput(true, 2, false, 0);
        return picked;
    }
    if (t.Phase() == TStagePhase::spEndedWaitClick) {
        t.HandleInput(true, 1, false, 0);
        return picked;
    }
    // Non-random trainees count only while a stage runs with no phrase showing. Resetting waited_
    // here makes the delay start when the balls become answerable. A Random trainee keeps counting
    // through every phase.
    if (kind_ != TTraineeKind::Random && (t.Phase() != TStagePhase::spRunning || t.Output().ShowCountdown > 0)) {
        waited_ = 0;
        return picked;
    }
    waited_ += dt;
    if (waited_ < delay_) return picked;
    waited_ = 0;
    // The delay is redrawn after every press attempt, even when no ball is found to press.
    delay_ = NextDelay();
    switch (kind_) {
    case TTraineeKind::Perfect:
        if (int i = PickCorrect(t); i >= 0) Press(t, i, picked);
        break;
    case TTraineeKind::Probability:
        // With CorrectShare 0.8, about four presses in five aim at a main ball.
        if (std::uniform_real_distribution<double>(0, 1)(rng_) < correctShare_) {
            if (int i = PickCorrect(t); i >= 0) Press(t, i, picked);
        } else {
            Press(t, PickWrong(t), picked);
        }
        break;
    case TTraineeKind::Random: {
        const int n = t.Balls().Count();
        // The range starts at -1, so some presses name no ball.
        Press(t, std::uniform_int_distribution<int>(-1, std::max(0, n - 1))(rng_), picked);
        break;
    }
    case TTraineeKind::Idle:
        break;
    }
    return picked;
}

TSimulatedRun::TSimulatedRun(const TQuorixScenario& scenario, TSimulationOptions options) : opt_(std::move(options)) {
    // The session saves its protocol into the folder given by the --out option.
    settings_.SetValue("ProtocolsPath", opt_.OutDir);
    session_ = std::make_unique<TQuorixTraining>(opt_.Width, opt_.Height, true, scenario, settings_, opt_.UserName);
    const double start = opt_.StartDate;
    TQuorixTraining* s = session_.get();
    // Protocol dates follow session time rather than the clock: the elapsed seconds are converted
    // to days. A start of 46000 plus 3600 s elapsed gives 46000 + 1/24.
    session_->DateNow = [s, start] { return start + static_cast<double>(s->Output().Elapsed) / 86400.0; };
}

namespace {

// How often a run tells its progress: often enough for a smooth bar, rarely enough to cost nothing.
constexpr int64_t ProgressFrames = 16;

} // namespace

TSimulationResult TSimulatedRun::Run() {
    // Seeding here and deriving the trainee's seed by a fixed XOR makes a single --seed reproduce
    // the whole run. The two generators still differ.
    SeedRandom(opt_.Seed);
    TQuorixTraining& t = *session_;
    TSyntheticTrainee trainee(opt_.Trainee, opt_.CorrectShare, opt_.Seed ^ 0x9E3779B9u, opt_.ReactionSeconds);
    t.LoadScenario();
    t.Protocol().GroupName = opt_.GroupName;
    t.Start();
    const float dt = static_cast<float>(1.0 / opt_.Fps);
    // At 60 fps for 120 s this gives dt = 1/60 and 7200 frames.
    const auto frames = static_cast<int64_t>(std::llround(opt_.Seconds * opt_.Fps));
    TSimulationResult r;
    bool cancelled = false;
    for (; r.Frames < frames && t.Output().Running; ++r.Frames) {
        // Progress is asked at frames 0, 16, 32 and so on. A false answer stops the run before
        // that frame runs.
        if (opt_.Progress && r.Frames % ProgressFrames == 0 && !opt_.Progress(r.Frames, frames)) {
            cancelled = true;
            break;
        }
        // The trainee acts before Update, so its presses and picked ball belong to this frame.
        const int picked = trainee.Act(t, dt);
        t.Update(picked, dt);
    }
    const bool failed = t.Output().Failed;
    // A session still running was cut short by the frame budget, by cancellation, or by a failure
    // not yet ended. Finish(true) closes it before its protocol is read.
    if (t.Output().Running) {
        t.Finish(true);
        r.Outcome = cancelled ? "cancelled" : failed ? "failed" : "interrupted";
    } else {
        r.Outcome = failed ? "failed" : "finished";
    }
    r.Error = SessionErrorText(t.Error());
    const TQuorixProtocol& pr = t.Protocol();
    r.Stages = pr.GetStagesCount();
    r.PassedStages = t.Output().PassedStages;
    r.Responses = pr.GetClicksCount();
    // Three correct out of four responses give 0.75. With no responses the accuracy is 0 rather
    // than a division by zero.
    r.Accuracy = r.Responses > 0 ? static_cast<double>(pr.GetCorrectClicksCount()) / r.Responses : 0;
    r.Events = pr.GetEventsCount();
    r.ProtocolFile = pr.GetFileName().empty() ? std::string() : opt_.OutDir + pr.GetFileName();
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

namespace {

bool ParseNumber(const std::string& text, double lo, double hi, double& out) {
    try {
        size_t used = 0;
        const double v = std::stod(text, &used);
        // The whole text must be consumed and the value must lie within [lo, hi]. "12abc" fails
        // because only 2 of 5 characters are used. NaN fails the range test.
        if (used != text.size() || !(v >= lo && v <= hi)) return false;
        out = v;
        return true;
    } catch (const std::exception&) {
        // Text with no number, or a value beyond double's range, makes stod throw, and that is
        // reported as false.
        return false;
    }
}

} // namespace

bool ParseSimulationArguments(const std::vector<std::string>& args, TSimulationArguments& out, std::string& error) {
    out = {};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A word not starting with "--" is the scenario path, and only one such word is taken.
        // Every option consumes the next word as its value.
        if (a.rfind("--", 0) != 0) {
            if (!out.ScenarioPath.empty()) {
                error = "more than one scenario: " + a;
                return false;
            }
            out.ScenarioPath = FromFsPath(a);
            continue;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return false;
        }
        const std::string& v = args[++i];
        double x = 0;
        TSimulationOptions& o = out.Options;
        if (a == "--seconds" && ParseNumber(v, 0.001, 7 * 86400.0, x)) {
            o.Seconds = x;
        } else if (a == "--fps" && ParseNumber(v, 1, 1000, x)) {
            o.Fps = x;
        } else if (a == "--seed" && ParseNumber(v, 0, 4294967295.0, x) && x == std::floor(x)) {
            o.Seed = static_cast<uint32_t>(x);
        } else if (a == "--trainee" && (v == "perfect" || v == "random" || v == "idle")) {
            o.Trainee = v == "perfect" ? TTraineeKind::Perfect
                        : v == "random" ? TTraineeKind::Random
                                        : TTraineeKind::Idle;
        } else if (a == "--trainee" && ParseNumber(v, 0, 1, x)) {
            o.Trainee = TTraineeKind::Probability;
            o.CorrectShare = x;
        } else if (a == "--screen" && v.find('x') != std::string::npos) {
            double w = 0, h = 0;
            const size_t at = v.find('x');
            if (!ParseNumber(v.substr(0, at), 16, 16384, w) || !ParseNumber(v.substr(at + 1), 16, 16384, h) ||
                w != std::floor(w) || h != std::floor(h)) {
                error = "--screen takes WIDTHxHEIGHT in whole pixels: " + v;
                return false;
            }
            o.Width = static_cast<int>(w);
            o.Height = static_cast<int>(h);
        } else if (a == "--out" && !v.empty()) {
            o.OutDir = WithTrailingSlash(FromFsPath(v));
        } else if (a == "--reaction" && ParseNumber(v, 0.1, 10, x)) {
            o.ReactionSeconds = x;
        } else if (a == "--user" || a == "--group") {
            bool ok = true;
            std::string name = Utf8ToCp1251(v, &ok);
            // A letter outside Windows-1251 fails the conversion. An empty group name is accepted,
            // but an empty user name is not.
            if (!ok || (a == "--user" && name.empty())) {
                error = a + " needs a name in Windows-1251 letters: " + v;
                return false;
            }
            (a == "--user" ? o.UserName : o.GroupName) = std::move(name);
        } else if (a == "--start") {
            if (!ParseIsoDateTime(v, o.StartDate)) {
                error = "--start takes a local date and time like 2026-11-02T18:01: " + v;
                return false;
            }
            o.StartGiven = true;
        } else {
            error = "bad option or value: " + a + " " + v;
            return false;
        }
    }
    if (out.ScenarioPath.empty()) {
        error = "no scenario file given";
        return false;
    }
    return true;
}

std::string SimulationJson(const TSimulationResult& r) {
    std::ostringstream o;
    char acc[32];
    // Accuracy is printed with four decimals, so 0.75 becomes 0.7500.
    std::snprintf(acc, sizeof acc, "%.4f", r.Accuracy);
    o << "{\"outcome\": " << JsonString(r.Outcome) << ", \"stages\": " << r.Stages
      << ", \"passed_stages\": " << r.PassedStages << ", \"responses\": " << r.Responses << ", \"accuracy\": " << acc
      << ", \"events\": " << r.Events << ", \"protocol\": "
      << (r.ProtocolFile.empty() ? std::string("null") : JsonString(Cp1251ToUtf8(r.ProtocolFile)))
      << ", \"error\": " << (r.Error.empty() ? std::string("null") : JsonString(r.Error)) << "}";
    return o.str();
}

} // namespace qx
