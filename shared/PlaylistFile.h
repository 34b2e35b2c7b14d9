#pragma once
// The playlist file (".qxl"): one scenario name per line, then one state line with the
// three list options and the selected entry. Windows-1251 text, lines ended by CR LF.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

struct TPlaylistState {
    bool ShowScenarioDescription = false;
    bool RandomOrder = false;
    bool StopOnError = false;
    int32_t Selected = -1; // entry index, -1 none
};

// "1, 0, 0, -1, ": four fields, each followed by a comma and a space.
std::string FormatPlaylistStateLine(const TPlaylistState& state);
// Fields split at commas and spaces; a field checks its box only when it is exactly "1";
// the selection is clamped to 0 .. entryCount - 1 (-1 when there are no entries). A
// selection that is not a number counts as none before clamping, so a file without a
// state line still loads.
TPlaylistState ParsePlaylistStateLine(std::string_view line, int entryCount);

// The lines of a file image: CR LF, LF and CR all end a line; a final line needs no end.
std::vector<std::string> SplitPlaylistLines(const uint8_t* data, size_t size);
// False when the file cannot be read.
bool ReadPlaylistLines(std::string_view path, std::vector<std::string>& lines);

class TPlaylistFile {
  public:
    std::vector<std::string> Entries;
    TPlaylistState State;

    // Every line but the last becomes an entry, the last is the state line; an empty
    // file gives no entries and the default state. A file without a state line thus
    // loses its last entry, as the launcher has always read it. False when the file
    // cannot be read.
    bool LoadFromFile(std::string_view path);
    void LoadFromLines(std::vector<std::string> lines);
    // The entries and the state line, each ended by CR LF.
    std::string ToText() const;
    // Atomic replace. An entry holding a line break could not be read back as one entry,
    // so it is refused. Throws FileWriteError.
    void SaveToFile(std::string_view path) const;
};

} // namespace qx
