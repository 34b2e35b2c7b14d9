/*
 * Holds the playlist entries, the selection, three options and a run order of entry indices, and
 * moves them to and from the settings store and playlist files. Every change to the entries ends
 * in RebuildRunOrder, so the run order holds one index per entry. The selection is either -1 or a
 * valid index.
 */
#include "launcher/ScenarioPlaylist.h"

#include "shared/FileUtil.h"
#include "shared/NumberUtil.h"

#include <algorithm>
#include <numeric>

namespace qx {
namespace {

// Settings names are this prefix plus the entry index, so the first entry is stored as
// PlayerPlaylistScenario_0.
const char* const kEntryName = "PlayerPlaylistScenario_";

} // namespace

void TScenarioPlaylist::Select(int index) {
    selected_ = index >= 0 && index < static_cast<int>(entries_.size()) ? index : -1;
}

void TScenarioPlaylist::SetRandomOrder(bool on) {
    randomOrder_ = on;
    RebuildRunOrder();
}

void TScenarioPlaylist::SetStopOnError(bool on) {
    stopOnError_ = on;
    // Stop-on-error does not shape the order, but the rebuild still reshuffles a random order.
    RebuildRunOrder();
}

void TScenarioPlaylist::Add(std::string_view name) {
    entries_.emplace_back(name);
    // find returns the first match, so adding a name that is already listed selects the earlier
    // copy: [A, B] plus A gives [A, B, A] with 0 selected.
    Select(static_cast<int>(std::find(entries_.begin(), entries_.end(), name) - entries_.begin()));
    RebuildRunOrder();
}

void TScenarioPlaylist::RemoveSelected() {
    if (selected_ < 0) return;
    entries_.erase(entries_.begin() + selected_);
    // Example: [A, B, C] with 2 selected becomes [A, B] with 1 selected; removing the only entry
    // gives min(0, -1) = -1, which is none.
    Select(std::min(selected_, static_cast<int>(entries_.size()) - 1));
    RebuildRunOrder();
}

void TScenarioPlaylist::RebuildRunOrder() {
    runOrder_.resize(entries_.size());
    std::iota(runOrder_.begin(), runOrder_.end(), 0);
    // Each rebuild draws a new shuffle, so a random order changes whenever an entry is added or
    // removed.
    if (randomOrder_) ShuffleList(runOrder_, 1);
}

int TScenarioPlaylist::StartPosition(int entry) const {
    if (entry < 0) return 0;
    const auto at = std::find(runOrder_.begin(), runOrder_.end(), entry);
    return at == runOrder_.end() ? 0 : static_cast<int>(at - runOrder_.begin());
}

void TScenarioPlaylist::LoadEntriesFromSettings(const TItemData& store, std::string_view scenariosFolder) {
    entries_.clear();
    selected_ = -1;
    // The stored count is only a claim: never look for more entries than the store holds.
    const int64_t count = std::min<int64_t>(store.GetInt("PlayerPlaylistScenariosCount", 0),
                                            static_cast<int64_t>(store.Entries().size()));
    for (int64_t i = 0; i < count; ++i) {
        const std::string key = kEntryName + std::to_string(i);
        if (!store.HasName(key)) continue;
        std::string name = store.GetValue(key);
        // Entries whose file is gone are dropped, so later entries move down and the stored
        // indices are not kept.
        if (FileExists(std::string(scenariosFolder) + name + ".qxs")) entries_.push_back(std::move(name));
    }
    // The rebuild uses the random option already set, and LoadOptionsFromSettings rebuilds
    // nothing, so the options must be loaded first.
    RebuildRunOrder();
}

void TScenarioPlaylist::LoadOptionsFromSettings(const TItemData& store) {
    showDescription_ = store.GetBool("PlayerPlaylistShowScenarioDescription", false);
    randomOrder_ = store.GetBool("PlayerPlaylistRandomOrder", false);
    stopOnError_ = store.GetBool("PlayerPlaylistStopOnError", false);
}

void TScenarioPlaylist::StoreInSettings(TItemData& store) const {
    store.DeleteNamesContaining(kEntryName);
    store.SetInt("PlayerPlaylistScenariosCount", static_cast<int32_t>(entries_.size()));
    for (size_t i = 0; i < entries_.size(); ++i) store.SetValue(kEntryName + std::to_string(i), entries_[i]);
    store.SetBool("PlayerPlaylistShowScenarioDescription", showDescription_);
    store.SetBool("PlayerPlaylistRandomOrder", randomOrder_);
    store.SetBool("PlayerPlaylistStopOnError", stopOnError_);
}

bool TScenarioPlaylist::LoadFromFile(std::string_view path) {
    std::vector<std::string> lines;
    if (!ReadPlaylistLines(path, lines)) return false;
    entries_ = std::move(lines);
    selected_ = -1;
    if (!entries_.empty()) {
        const std::string stateLine = std::move(entries_.back());
        entries_.pop_back();
        // The state line is parsed with the entry count, and Select still turns any out-of-range
        // selection into none.
        const TPlaylistState state = ParsePlaylistStateLine(stateLine, static_cast<int>(entries_.size()));
        showDescription_ = state.ShowScenarioDescription;
        randomOrder_ = state.RandomOrder;
        stopOnError_ = state.StopOnError;
        Select(state.Selected);
    }
    RebuildRunOrder();
    return true;
}

TPlaylistState TScenarioPlaylist::State() const {
    return {showDescription_, randomOrder_, stopOnError_, selected_};
}

void TScenarioPlaylist::SaveToFile(std::string_view path) const {
    TPlaylistFile file;
    file.Entries = entries_;
    file.State = State();
    file.SaveToFile(path);
}

} // namespace qx
