/*
 * Turns one file of the system into a JSON object: DumpFile picks a reader by FileKind, each
 * reader loads the bytes through ReadFile under a per-kind size limit, parses them with the
 * system's own loaders and builds a TJson, and any failure to read or parse becomes a TDumpError.
 * Scenarios come out in their source form, with category and title taken from the file name. When
 * the caller asks, the scenario dump is also rebuilt and compared byte for byte with the file.
 * DumpScenario clears the shared settings value "TablesPath" before loading, so it changes global
 * state.
 */
#include "tools/qxtool/Dump.h"

#include "authoring/ScenarioSource.h"

#include "shared/TextUtil.h"
#include "shared/StreamIO.h"
#include "shared/Scrambler.h"
#include "shared/FileUtil.h"
#include "shared/TimeUtil.h"
#include "shared/PlaylistFile.h"
#include "shared/QXSettings.h"
#include "shared/QuorixProtocol.h"
#include "shared/QuorixScenario.h"

#include <optional>
#include <vector>

namespace qxtool {

// The tool is the authoring library's own front end.
using namespace qx::authoring;

namespace {

// A missing file is reported as a failed read without trying to open it. TooLarge gets a message
// naming the limit and kind, and every other non-Ok status gets the same plain "cannot read"
// message.
std::vector<uint8_t> ReadFile(std::string_view path, int64_t maxSize, std::string_view kind) {
    std::vector<uint8_t> bytes;
    const qx::TReadStatus status = qx::FileExists(path) ? qx::ReadFileBounded(path, bytes, maxSize)
                                                        : qx::TReadStatus::Failed;
    if (status == qx::TReadStatus::TooLarge) throw TDumpError("the file is " + qx::TooLargeText(maxSize, kind));
    if (status != qx::TReadStatus::Ok) throw TDumpError("cannot read the file");
    return bytes;
}

// Each entry becomes a two-element [name, value] array in the order Entries yields them, both
// converted from system text.
TJson StorePairs(const qx::TItemData& store) {
    TJson list = TJson::array();
    for (const qx::TItemDataField& f : store.Entries())
        list.push_back(TJson::array({FromSystemText(f.Name), FromSystemText(f.Value)}));
    return list;
}

// What the loader drops cannot come back: say so rather than let a rebuild differ unnoticed.
std::string RebuildDifference(const TJson& source, const std::vector<uint8_t>& bytes) {
    // The dump itself is left untouched: only this copy gets placeholder names.
    TJson trial = source;
    // The names come from the file name, not from its bytes.
    trial["category"] = "c";
    trial["title"] = "t";
    try {
        // The source goes through text and back, so the builder sees exactly what a user would
        // feed it from a saved dump. It then saves with the version the build reports and compares
        // the whole file.
        TBuiltScenario built = BuildScenario(ParseJsonText(FormatJson(trial)));
        // An empty string means the rebuild matched; the caller treats any non-empty text as the
        // warning.
        if (built.Scenario.SaveToBytes(built.Version) == bytes) return {};
        return "building this dump gives a different file: the file holds what the loader drops (a count below 0, "
               "a name twice in one store, a store whose checksum fails, a text over 65535 units, or tables after one "
               "of an unknown version)";
    } catch (const TSourceError& e) {
        // A dump that does not build is reported as a warning, not thrown, so the dump is still
        // returned.
        return std::string("this dump does not build: ") + e.what();
    }
}

// The order matters: TablesPath must be cleared before ScenarioFileToSource loads the bytes.
TJson DumpScenario(std::string_view path, std::string* warning) {
    std::vector<uint8_t> bytes = ReadFile(path, qx::filelimits::Scenario, "scenario");
    // The loader makes the tables folder of the settings; a dump must not.
    qx::Settings().SetValue("TablesPath", "");
    std::optional<TJson> source = ScenarioFileToSource(bytes);
    if (!source) {
        // The source converter gives no reason, so the bytes are loaded again here only to get the
        // load error for the message.
        qx::TQuorixScenario sc;
        throw TDumpError("not a scenario file of version 6 or below: " +
                         qx::LoadErrorTextEn(sc.LoadBytes(bytes.data(), bytes.size(), true, {}, true)));
    }
    std::string category, name;
    qx::TQuorixScenario::SplitFileName(path, category, name);
    (*source)["category"] = FromSystemText(category);
    (*source)["title"] = FromSystemText(name);
    // The rebuild runs only when the caller passed a pointer; otherwise its cost is skipped.
    if (warning) *warning = RebuildDifference(*source, bytes);
    return std::move(*source);
}

// The version comes from a separate stream over at most the first 4 bytes, so s still starts at
// offset 0 for ReadFromStream. A file under 4 bytes makes ReadStreamInt32 throw, which is reported
// as a record that ends too early.
template <typename T> TJson DumpTable(std::string_view path, const char* kind) {
    const std::vector<uint8_t> bytes = ReadFile(path, qx::filelimits::Table, "table");
    qx::TByteStream s(bytes);
    T table;
    int32_t version = 0;
    try {
        qx::TByteStream head(bytes.data(), std::min<size_t>(bytes.size(), 4));
        version = qx::ReadStreamInt32(head);
        // Here the version has already been read, so it can be named in the error.
        if (!table.ReadFromStream(s)) throw TDumpError("table record of unsupported version " + std::to_string(version));
    } catch (const qx::StreamReadError&) {
        throw TDumpError("the table record ends before its entries do");
    }
    TJson out{{"kind", kind}, {"version", version}};
    out.update(TableToSource(table));
    // Bytes left after the record are reported only when there are some. For example, a 100-byte
    // file whose record uses 96 gives trailing_bytes 4.
    if (s.Remaining() > 0) out["trailing_bytes"] = s.Remaining();
    return out;
}

TJson DumpProtocol(std::string_view path) {
    const std::vector<uint8_t> bytes = ReadFile(path, qx::filelimits::Protocol, "protocol");
    qx::TQuorixProtocol p;
    // A non-zero TLoadError means failure. The version reported is the class constant, not a value
    // read from the file.
    if (const qx::TLoadError why = p.LoadBytes(bytes.data(), bytes.size()))
        throw TDumpError("not a protocol file of version " + std::to_string(qx::TQuorixProtocol::FileVersion) + ": " +
                         qx::LoadErrorTextEn(why));
    return TJson{{"kind", "protocol"},
                 {"version", qx::TQuorixProtocol::FileVersion},
                 {"scenario_category", FromSystemText(p.ScenarioCategory)},
                 {"scenario_name", FromSystemText(p.ScenarioName)},
                 {"user_name", FromSystemText(p.UserName)},
                 {"group_name", FromSystemText(p.GroupName)},
                 {"start_time", p.StartTime},
                 {"start_time_text", FromSystemText(qx::DateTimeToText(p.StartTime))},
                 {"finish_time", p.FinishTime},
                 {"finish_time_text", FromSystemText(qx::DateTimeToText(p.FinishTime))},
                 {"parameters", StorePairs(p.Parameters)},
                 {"results", StorePairs(p.Results)}};
}

TJson DumpSettings(std::string_view path) {
    const std::vector<uint8_t> bytes = ReadFile(path, qx::filelimits::Settings, "settings file");
    qx::TByteStream s(bytes);
    qx::TItemData store;
    try {
        // A false return means the container was read but not accepted; running out of bytes is
        // reported separately by the catch below.
        if (!store.LoadFromStream(s, qx::SettingsKeyText(), true))
            throw TDumpError("not a settings container of this system (magic, size or checksum)");
    } catch (const qx::StreamReadError&) {
        throw TDumpError("the settings container runs past the end of the file");
    }
    return TJson{{"kind", "settings"}, {"entries", StorePairs(store)}};
}

// The file holds one length-prefixed string. Its first unit is reported as outcome and the rest as
// protocol_file. For example, "1name" gives outcome "1" and protocol_file "name"; an empty text
// gives two empty fields, and a one-unit text gives an empty protocol_file.
TJson DumpHandBack(std::string_view path) {
    const std::vector<uint8_t> bytes = ReadFile(path, qx::filelimits::HandBack, "hand-back file");
    qx::TByteStream s(bytes);
    std::string text;
    try {
        text = qx::ReadStreamString(s);
    } catch (const qx::StreamReadError&) {
        throw TDumpError("the hand-back text ends before its length says");
    }
    TJson out{{"kind", "hand-back"}, {"text", FromSystemText(text)}};
    out["outcome"] = text.empty() ? "" : FromSystemText(text.substr(0, 1));
    out["protocol_file"] = text.size() > 1 ? FromSystemText(text.substr(1)) : "";
    return out;
}

TJson DumpPlaylist(std::string_view path) {
    const std::vector<uint8_t> bytes = ReadFile(path, qx::filelimits::Playlist, "playlist");
    std::vector<std::string> lines = qx::SplitPlaylistLines(bytes.data(), bytes.size());
    // The last line is copied before the lines are moved into the loader at the next step, so it
    // can still be shown raw next to the parsed flags.
    const std::string stateLine = lines.empty() ? std::string() : lines.back();
    qx::TPlaylistFile list;
    list.LoadFromLines(std::move(lines));
    TJson entries = TJson::array();
    for (const std::string& e : list.Entries) entries.push_back(FromSystemText(e));
    return TJson{{"kind", "playlist"},
                 {"entries", entries},
                 {"state_line", FromSystemText(stateLine)},
                 {"show_scenario_description", list.State.ShowScenarioDescription},
                 {"random_order", list.State.RandomOrder},
                 {"stop_on_error", list.State.StopOnError},
                 {"selected", list.State.Selected}};
}

} // namespace

// The two fixed names are matched against the whole lowercased file name before any extension is
// checked. Extensions are returned with their dot.
std::string FileKind(std::string_view path) {
    const std::string name = qx::LowerCaseRu(qx::ExtractFileName(path));
    if (name == "qx.cfg" || name == "ct.dat") return name;
    const std::string ext = qx::LowerCaseRu(qx::ExtractFileExt(path));
    for (const char* known : {".qxs", ".qxp", ".tdb", ".tdc", ".tdt", ".qxl"})
        if (ext == known) return ext;
    return {};
}

// The three table kinds share DumpTable and differ only in the table type and the kind label.
TJson DumpFile(std::string_view path, std::string* warning) {
    const std::string kind = FileKind(path);
    if (kind == ".qxs") return DumpScenario(path, warning);
    if (kind == ".qxp") return DumpProtocol(path);
    if (kind == ".tdb") return DumpTable<qx::TQXTableBall>(path, "ball_table");
    if (kind == ".tdc") return DumpTable<qx::TQXTableColor>(path, "color_table");
    if (kind == ".tdt") return DumpTable<qx::TQXTableText>(path, "text_table");
    if (kind == ".qxl") return DumpPlaylist(path);
    if (kind == "qx.cfg") return DumpSettings(path);
    if (kind == "ct.dat") return DumpHandBack(path);
    throw TDumpError("unknown kind of file; qxtool reads .qxs .qxp .tdb .tdc .tdt .qxl, qx.cfg and ct.dat");
}

} // namespace qxtool
