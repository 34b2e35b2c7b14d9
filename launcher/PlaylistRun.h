#pragma once
// A playlist run: the scenarios one after another in run order, each through the same
// round trip as a single training, optionally stopping at the first that went wrong.
// No widgets here: the caller's round shows each outcome and restores the windows.

#include "launcher/TrainingRound.h"

#include <functional>
#include <string>
#include <vector>

namespace qx {

// Runs one scenario, shows its outcome, restores the application; gives the result.
using TScenarioRound = std::function<TRoundResult(const std::string& scenarioName)>;
// Called before a scenario starts (its description, say); false ends the run there.
using TScenarioGate = std::function<bool(const std::string& scenarioName)>;

struct TPlaylistRunReport {
    int Started = 0;
    // The last scenario run finished, so the list's end is announced.
    bool Completed = false;
};

// From position start of order to its end; empty entries are skipped. With stopOnError,
// a scenario that did not finish, or whose protocol holds errors, ends the run.
TPlaylistRunReport RunPlaylist(const std::vector<std::string>& entries, const std::vector<int>& order, int start,
                               bool stopOnError, const TScenarioRound& round, const TScenarioGate& gate = {});

} // namespace qx
