#pragma once
// The answers a trainer wants before the parameters: how many balls and targets a stage
// shows, how long a stage and the training last, how fast and large the balls are and what
// adapts. Everything is read by loading the scenario into a training session and asking its
// composer and adaptivity, so the answers are what a training does, not a second reading of
// the parameters. Each answer names the field that decides it, by its source path.

#include "shared/QuorixScenario.h"

#include <string>
#include <vector>

namespace qx::authoring {

struct TOverviewItem {
    std::string Question; // "Шаров на экране"
    std::string Answer;
    std::string Decider;  // what decides it, as the trainer knows it: «Число шаров», таблица «Цели»
    std::string Path;     // that field's path, as the checks name fields
};

struct TScenarioOverview {
    std::vector<TOverviewItem> Items;
    // Empty when the session loads; else why a training of this scenario ends at once.
    std::string Error;
    // Over the stages of one cycle of tables (one stage when the groups are text tables),
    // before any balls are added after stages.
    int MinTargets = 0, MaxTargets = 0;
    int MinBalls = 0, MaxBalls = 0;
    int StagesInCycle = 0;
    int BallsAsked = 0;        // the ball-count parameter
    float StageSeconds = 0;    // 0: no stage time limit
    float TrainingSeconds = 0; // 0: no time limit
    int MaxResponses = 0;      // 0: no limit
    // Speed in percent (100 = 500 px/s) and size in pixels of a 1366-wide screen: the
    // range a new ball's value is drawn from at the start.
    float SpeedLow = 0, SpeedHigh = 0;
    float SizeLow = 0, SizeHigh = 0;
};

TScenarioOverview OverviewOf(const qx::TQuorixScenario& scenario);

} // namespace qx::authoring
