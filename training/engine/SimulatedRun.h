#pragma once
// A whole training without a window: a synthetic trainee presses buttons and keys on
// simulated frames, through the session's Start, Update and HandleInput only, and the
// protocol is saved as a real training saves it. Scenario authors check a scenario with
// it; tests and benchmarks drive the session with it.

#include "shared/QuorixScenario.h"
#include "training/engine/QuorixTraining.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace qx {

enum class TTraineeKind { Perfect, Random, Idle, Probability };

// Acts on the session between frames. Its own generator, so it draws nothing from the
// session's.
class TSyntheticTrainee {
public:
    // reaction: the mean delay of a press in seconds; each press draws within ±0.2 s of it.
    TSyntheticTrainee(TTraineeKind kind, double correctShare, uint32_t seed, double reaction = 0.55);
    // Presses for this frame; returns the ball under the mouse for the coming Update.
    int Act(TQuorixTraining& t, float dt);

private:
    float NextDelay();
    int PickCorrect(const TQuorixTraining& t) const;
    int PickWrong(const TQuorixTraining& t);
    void Press(TQuorixTraining& t, int index, int& picked);

    TTraineeKind kind_;
    double correctShare_;
    double reaction_;
    std::mt19937 rng_;
    float waited_ = 0;
    float delay_ = 0;
};

struct TSimulationOptions {
    double Seconds = 120;
    double Fps = 60;
    uint32_t Seed = 1;
    TTraineeKind Trainee = TTraineeKind::Perfect;
    double CorrectShare = 1; // for Probability
    int Width = 1366, Height = 768;
    std::string OutDir;       // protocols folder, ending with "/"; empty saves nothing
    double StartDate = 46000; // protocol start date; the finish follows by the training time
    bool StartGiven = false;  // StartDate came from the arguments, not the clock
    double ReactionSeconds = 0.55; // the trainee's mean delay before a press
    std::string UserName = "simulated"; // Windows-1251, as protocols store it
    std::string GroupName;
    // Told every few frames how far the run is; false stops it (outcome "cancelled").
    std::function<bool(int64_t frame, int64_t frames)> Progress;
};

struct TSimulationResult {
    std::string Outcome; // "finished", "interrupted", "failed", "cancelled"
    std::string Error;   // why it failed; empty otherwise
    int Stages = 0;
    int PassedStages = 0;
    int Responses = 0;
    double Accuracy = 0; // correct share of the responses, 0 without responses
    int Events = 0;
    std::string ProtocolFile; // the saved protocol's path; empty when nothing was saved
    int64_t Frames = 0;
};

class TSimulatedRun {
public:
    TSimulatedRun(const TQuorixScenario& scenario, TSimulationOptions options);
    TSimulationResult Run();
    TQuorixTraining& Session() { return *session_; }

private:
    TSimulationOptions opt_;
    TItemData settings_;
    std::unique_ptr<TQuorixTraining> session_;
};

// The arguments of the authoring tool's simulate command after its name:
// SCENARIO [--seconds N] [--fps F] [--seed S] [--trainee perfect|random|idle|P]
// [--reaction S] [--screen WxH] [--out DIR] [--user NAME] [--group NAME]
// [--start YYYY-MM-DDTHH:MM[:SS]]. False with a message for anything it cannot take.
// Texts are UTF-8 as the command line gives them; the paths are returned converted
// to the system's 8-bit form, the folder ending with "/".
struct TSimulationArguments {
    std::string ScenarioPath;
    TSimulationOptions Options;
};
bool ParseSimulationArguments(const std::vector<std::string>& args, TSimulationArguments& out, std::string& error);

// {"outcome": ..., "stages": ..., ..., "error": null or why it failed}: one line of JSON.
std::string SimulationJson(const TSimulationResult& r);

} // namespace qx
