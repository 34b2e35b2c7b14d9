// Playlist files: any bytes give entries and a state whose selection is in range, and
// what is written back reads back the same.
#include "shared/PlaylistFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qx::TPlaylistFile list;
    list.LoadFromLines(qx::SplitPlaylistLines(data, size));
    const int count = static_cast<int>(list.Entries.size());
    if (list.State.Selected < -1 || list.State.Selected >= count || (count > 0 && list.State.Selected < 0))
        __builtin_trap();
    const std::string text = list.ToText();
    qx::TPlaylistFile again;
    again.LoadFromLines(qx::SplitPlaylistLines(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    if (again.Entries != list.Entries || again.State.Selected != list.State.Selected ||
        again.State.RandomOrder != list.State.RandomOrder || again.State.StopOnError != list.State.StopOnError ||
        again.State.ShowScenarioDescription != list.State.ShowScenarioDescription)
        __builtin_trap();
    return 0;
}
