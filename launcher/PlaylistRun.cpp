/*
 * Walks order from position start to its end and maps each position to an entry index. Each valid
 * entry runs through round; Started counts the runs, and Completed records whether the last one
 * finished.
 */
#include "launcher/PlaylistRun.h"

namespace qx {

TPlaylistRunReport RunPlaylist(const std::vector<std::string>& entries, const std::vector<int>& order, int start,
                               bool stopOnError, const TScenarioRound& round, const TScenarioGate& gate) {
    TPlaylistRunReport report;
    // A negative start is clamped to 0. A start past the end runs nothing, leaving Started at 0
    // and Completed false.
    for (size_t position = static_cast<size_t>(std::max(0, start)); position < order.size(); ++position) {
        const int entry = order[position];
        if (entry < 0 || entry >= static_cast<int>(entries.size()) || entries[entry].empty()) continue;
        if (gate && !gate(entries[entry])) {
            // A refused gate ends the run as not completed, even when earlier scenarios finished.
            report.Completed = false;
            break;
        }
        const TRoundResult result = round(entries[entry]);
        ++report.Started;
        const bool finished = result.HandBack.Outcome == TRunOutcome::Finished;
        report.Completed = finished;
        // A finished training without a protocol counts as one without errors.
        if (stopOnError && (!finished || (result.Protocol && result.Protocol->HasErrors()))) break;
    }
    return report;
}

} // namespace qx
