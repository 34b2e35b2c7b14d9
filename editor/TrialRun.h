#pragma once
// "Проверить": the scenario as it is being edited, run headless with a synthetic trainee,
// summed up for the trainer. No widgets.

#include "editor/ScenarioDocument.h"
#include "training/engine/SimulatedRun.h"

#include <atomic>
#include <string>

namespace qx {

struct TTrialSummary {
    // Set when the source does not build; nothing ran then.
    std::string Error;
    // The trainer stopped it before its time.
    bool Cancelled = false;
    TSimulationResult Result;
    // Adaptive values the run ended with: speed in the editor's percent, size in
    // reference pixels, extra dummy balls.
    double SpeedLow = 0, SpeedHigh = 0;
    double SizeLow = 0, SizeHigh = 0;
    int ExtraBalls = 0;
};

// Shared with the thread that runs a check: how far it is and the trainer's wish to stop.
struct TTrialControl {
    std::atomic<int> PerMille{0};
    std::atomic<bool> Cancel{false};
};

TTrialSummary RunTrial(const TScenarioDocument& doc, double seconds, TTraineeKind trainee, double correctShare);
// The same over a copy of the document's source, so it may run off the window's thread.
TTrialSummary RunTrialOf(qx::authoring::TJson source, double seconds, TTraineeKind trainee, double correctShare,
                         TTrialControl* control);
// Russian lines for the summary panel.
std::string TrialSummaryText(const TTrialSummary& s);

} // namespace qx
