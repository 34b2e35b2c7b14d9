#pragma once
// The playlist of the launcher: its entries, the selected one, its three options and the
// order a run takes; kept in the settings store and in playlist files. No widgets here.

#include "shared/ItemData.h"
#include "shared/PlaylistFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace qx {

class TScenarioPlaylist {
  public:
    // Scenario names, category "@" title; the same name may stand several times.
    const std::vector<std::string>& Entries() const { return entries_; }
    // The selected entry, -1 for none.
    int Selected() const { return selected_; }
    // An index outside the entries selects none.
    void Select(int index);

    bool ShowScenarioDescription() const { return showDescription_; }
    bool RandomOrder() const { return randomOrder_; }
    bool StopOnError() const { return stopOnError_; }
    void SetShowScenarioDescription(bool on) { showDescription_ = on; }
    // The two options that shape a run rebuild its order.
    void SetRandomOrder(bool on);
    void SetStopOnError(bool on);

    // Appends the name and selects the first entry with exactly that text.
    void Add(std::string_view name);
    // Deletes the selected entry; the selection stays at its index, clamped to the new
    // last entry (none when the list is empty).
    void RemoveSelected();

    // Entry indices in run order: the list order, or shuffled by two Fisher–Yates passes
    // when the order is random.
    const std::vector<int>& RunOrder() const { return runOrder_; }
    void RebuildRunOrder();
    // Where a run from the entry goes first: the position of the entry in the run order,
    // 0 for -1 or an entry the order does not hold.
    int StartPosition(int entry) const;

    // The entries the store names whose scenario file still exists in the folder; nothing
    // selected. The options are left as they are.
    void LoadEntriesFromSettings(const TItemData& store, std::string_view scenariosFolder);
    // The three options from the store, each false when absent.
    void LoadOptionsFromSettings(const TItemData& store);
    // Entries and options; entry names of an earlier, longer list are removed.
    void StoreInSettings(TItemData& store) const;

    // The file's lines replace the entries; the last line, the state line, then sets the
    // options and the selection. An empty file leaves an empty list with nothing
    // selected and the options as they were. False (and nothing changed) when the file
    // cannot be read.
    bool LoadFromFile(std::string_view path);
    // The entries and the state line, written atomically. Throws FileWriteError.
    void SaveToFile(std::string_view path) const;

  private:
    TPlaylistState State() const;

    std::vector<std::string> entries_;
    int selected_ = -1;
    bool showDescription_ = false;
    bool randomOrder_ = false;
    bool stopOnError_ = false;
    std::vector<int> runOrder_;
};

} // namespace qx
