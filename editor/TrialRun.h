#pragma once
// "Проверить": the scenario as it is being edited, run headless with a synthetic trainee,
// summed up for the trainer. No widgets.

#include "editor/ScenarioDocument.h"
#include "training/engine/SimulatedRun.h"

#include <string>

namespace qx {

struct TTrialSummary {
    // Set when the source does not build; nothing ran then.
    std::string Error;
    TSimulationResult Result;
    // Adaptive values the run ended with: speed in the editor's percent, size in
    // reference pixels, extra dummy balls.
    double SpeedLow = 0, SpeedHigh = 0;
    double SizeLow = 0, SizeHigh = 0;
    int ExtraBalls = 0;
};

TTrialSummary RunTrial(const TScenarioDocument& doc, double seconds, TTraineeKind trainee, double correctShare);
// Russian lines for the summary panel.
std::string TrialSummaryText(const TTrialSummary& s);

} // namespace qx
