/*
 * Reads and writes playlists. Raw bytes are split into lines, the last line is parsed as the state
 * and the rest become entries, with no change of encoding. Saving rejects entries that would
 * split, then writes the entries and the state line, each ended by CR LF, through an atomic
 * replace.
 */
#include "shared/PlaylistFile.h"

#include "shared/TextUtil.h"
#include "shared/FileUtil.h"
#include <algorithm>

namespace qx {

std::string FormatPlaylistStateLine(const TPlaylistState& state) {
    std::string line;
    // Every field, the last included, is followed by ", ", so {true, false, true, 2} gives "1, 0,
    // 1, 2, ".
    for (const std::string& field :
         {std::string(state.ShowScenarioDescription ? "1" : "0"), std::string(state.RandomOrder ? "1" : "0"),
          std::string(state.StopOnError ? "1" : "0"), std::to_string(state.Selected)})
        line += field + ", ";
    return line;
}

TPlaylistState ParsePlaylistStateLine(std::string_view line, int entryCount) {
    TPlaylistState state;
    state.ShowScenarioDescription = GetField(line, ", ", "", 0) == "1";
    state.RandomOrder = GetField(line, ", ", "", 1) == "1";
    state.StopOnError = GetField(line, ", ", "", 2) == "1";
    const int64_t selected = TextToInt64Def(GetField(line, ", ", "", 3), -1);
    // With 5 entries a selection of "9" becomes 4, and a missing one (-1) becomes 0.
    state.Selected = entryCount > 0 ? static_cast<int32_t>(std::clamp<int64_t>(selected, 0, entryCount - 1)) : -1;
    return state;
}

std::vector<std::string> SplitPlaylistLines(const uint8_t* data, size_t size) {
    std::vector<std::string> lines;
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(current));
            current.clear();
            // CR LF counts as one line end, so "a\r\n\r\nb" gives "a", "", "b".
            if (c == '\r' && i + 1 < size && data[i + 1] == '\n') ++i;
        } else {
            current += c;
        }
    }
    // Dropping an empty tail means a final line end adds no empty line.
    if (!current.empty()) lines.push_back(std::move(current));
    return lines;
}

bool ReadPlaylistLines(std::string_view path, std::vector<std::string>& lines) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, filelimits::Playlist)) return false;
    lines = SplitPlaylistLines(bytes.data(), bytes.size());
    return true;
}

bool TPlaylistFile::LoadFromFile(std::string_view path) {
    std::vector<std::string> lines;
    if (!ReadPlaylistLines(path, lines)) return false;
    LoadFromLines(std::move(lines));
    return true;
}

void TPlaylistFile::LoadFromLines(std::vector<std::string> lines) {
    Entries = std::move(lines);
    // The state is reset before the empty check, so a reused object never keeps an old state.
    State = TPlaylistState{};
    if (Entries.empty()) return;
    const std::string stateLine = std::move(Entries.back());
    Entries.pop_back();
    State = ParsePlaylistStateLine(stateLine, static_cast<int>(Entries.size()));
}

std::string TPlaylistFile::ToText() const {
    std::string text;
    for (const std::string& entry : Entries) text += entry + "\r\n";
    text += FormatPlaylistStateLine(State) + "\r\n";
    return text;
}

void TPlaylistFile::SaveToFile(std::string_view path) const {
    // The check runs before any text is built, so a refused playlist writes nothing.
    for (const std::string& entry : Entries)
        if (entry.find_first_of("\r\n") != std::string::npos)
            throw FileWriteError("playlist entry holds a line break: " + std::string(path));
    const std::string text = ToText();
    WriteFileAtomic(path, text.data(), text.size());
}

} // namespace qx
