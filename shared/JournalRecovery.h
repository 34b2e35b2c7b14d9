#pragma once
// Turns the journals of trainings that ended without their own save (the training program
// crashed or was killed) into ordinary protocols beside them. Only journals of this
// station whose process is gone are taken: a journal of another station is left for that
// station, since nothing here can prove its training ended.

#include <string>
#include <string_view>
#include <vector>

namespace qx {

struct TRecoveredTraining {
    std::string ScenarioName; // 8-bit system text
    // The saved protocol's name (no folder); empty when the training held nothing a
    // protocol is kept for (under a second, or no response).
    std::string FileName;
};

// The trainings recovered from the journals of the protocols folder; each journal taken
// is removed. A journal whose protocol was already saved (the program died after its save,
// or an earlier recovery died before removing it) is only removed.
std::vector<TRecoveredTraining> RecoverJournals(std::string_view protocolsFolder);

// Journals without a whole header go after this many seconds: nothing can come of them.
inline constexpr int EmptyJournalSeconds = 600;

} // namespace qx
