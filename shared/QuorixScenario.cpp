/*
 * Reads and writes a scenario file laid out as a 32-bit length, a checksum of the plain body, the
 * body run through ScrambleBytes with a key text made from a fixed string, and any bytes after
 * that. The body holds the version, the description, the main and dummy ball lists, stage phrases
 * from version 2, the parameters and three kinds of named tables. Bytes left unread after the
 * tables and after the body are kept as BodyTail and FileTail and written back on save. Loading
 * clears everything first, then checks size, length, checksum and version in that order; the
 * format errors carry a file offset.
 */
#include "shared/QuorixScenario.h"

#include "shared/ParameterCatalogue.h"
#include "shared/TextUtil.h"
#include "shared/StreamIO.h"
#include "shared/Scrambler.h"
#include "shared/FileUtil.h"
#include "shared/ProtocolExportName.h"
#include "shared/FormatKeys.h"

#include <algorithm>
#include <limits>

namespace qx {

// Computed once on first use and shared by load and save, so both pass the same key text to
// ScrambleBytes.
const std::string& ScenarioKeyText() {
    static const std::string key = Md5Hex(formatkeys::ScenarioKeyString);
    return key;
}

namespace {

// Names match without regard to case through UpperCaseRu; the first match wins and no match gives
// nullptr. The pointer points into the vector and lasts only while that vector is not changed.
template <typename T> const T* FindTable(const std::vector<TNamedTable<T>>& tables, std::string_view name) {
    const std::string wanted = UpperCaseRu(name);
    for (const TNamedTable<T>& t : tables)
        if (UpperCaseRu(t.Name) == wanted) return &t.Table;
    return nullptr;
}

// Reads one kind's tables; false at a record of an unsupported version.
template <typename T>
bool ReadTables(TByteStream& s, std::vector<TNamedTable<T>>& tables, const std::string& folder,
                const char* extension) {
    // A zero or negative count reads no tables. When a table fails to read, the entries read so
    // far stay appended and the rest of the stream is left unread.
    const int32_t count = ReadStreamInt32(s);
    for (int32_t i = 0; i < count; ++i) {
        TNamedTable<T> entry;
        entry.Name = ReadStreamString(s);
        if (!entry.Table.ReadFromStream(s)) return false;
        if (!folder.empty()) {
            // The name comes from inside the file: it must not lead out of the folder.
            const std::string path = folder + OutputFileName({entry.Name}, extension);
            // An existing file of that name is left as it is and never overwritten.
            if (!FileExists(path)) entry.Table.SaveToFile(path);
        }
        tables.push_back(std::move(entry));
    }
    return true;
}

// Ball tables carry a record version of their own and are written in it; the other two kinds take
// none. WriteTables picks the overload by table type.
void WriteEmbedded(TByteStream& s, const TQXTableBall& t) { t.WriteToStream(s, t.RecordVersion()); }
void WriteEmbedded(TByteStream& s, const TQXTableColor& t) { t.WriteToStream(s); }
void WriteEmbedded(TByteStream& s, const TQXTableText& t) { t.WriteToStream(s); }

template <typename T> void WriteTables(TByteStream& s, const std::vector<TNamedTable<T>>& tables) {
    WriteStreamInt32(s, static_cast<int32_t>(tables.size()));
    for (const TNamedTable<T>& t : tables) {
        WriteStreamString(s, t.Name);
        WriteEmbedded(s, t.Table);
    }
}

} // namespace

void TQuorixScenario::Clear() {
    Category.clear();
    Name.clear();
    FileName.clear();
    Description.clear();
    MainBalls.Clear();
    DummyBalls.Clear();
    StagePhrases.Clear();
    Parameters.Clear();
    BallTables.clear();
    ColorTables.clear();
    TextTables.clear();
    BodyTail.clear();
    FileTail.clear();
}

// The base name, without folder and extension, is split at "@": field 0 becomes the category and
// field 1 the name.
void TQuorixScenario::SplitFileName(std::string_view path, std::string& category, std::string& name) {
    const std::string base = FileNameWithoutExtension(ExtractFileName(path));
    category = GetField(base, "@", "", 0);
    name = GetField(base, "@", "", 1);
}

TLoadError TQuorixScenario::Load(std::string_view path, bool loadTables, std::string_view exportTablesTo) {
    Clear();
    // A missing file leaves the names empty; past this point they are set even when reading then
    // fails.
    if (!FileExists(path)) return {TLoadCause::Missing};
    SplitFileName(path, Category, Name);
    FileName = ExtractFileName(path);
    std::vector<uint8_t> bytes;
    int error = 0;
    switch (ReadFileBounded(path, bytes, filelimits::Scenario, &error)) {
    case TReadStatus::Ok: break;
    case TReadStatus::TooLarge: return {TLoadCause::TooLarge};
    case TReadStatus::Failed: return {TLoadCause::NotReadable, 0, error};
    }
    // A file load passes storedUnits as false, so a version below 6 always gets its stage time
    // limit converted.
    return LoadBody(bytes.data(), bytes.size(), loadTables, exportTablesTo, false);
}

TLoadError TQuorixScenario::LoadBytes(const uint8_t* data, size_t size, bool loadTables, std::string_view exportTablesTo,
                                      bool storedUnits) {
    Clear();
    return LoadBody(data, size, loadTables, exportTablesTo, storedUnits);
}

TLoadError TQuorixScenario::LoadBody(const uint8_t* data, size_t size, bool loadTables, std::string_view exportTablesTo,
                                     bool storedUnits) {
    // Offsets in the file: the length at 0, the checksum at 4, the body from 8.
    constexpr uint64_t BodyStart = 8;
    // A length below 8 leaves no room for the checksum and the version.
    if (size < 8) return {TLoadCause::Truncated, 0};
    TByteStream head(data, 8);
    const int32_t length = ReadStreamInt32(head);
    const uint32_t stored = static_cast<uint32_t>(ReadStreamInt32(head));
    // The length counts the checksum and the body, so it must be at least 8 and fit after the
    // 4-byte length field: a 100-byte body is stored with length 104 in a file of at least 108
    // bytes.
    if (length < 8 || static_cast<size_t>(length) > size - 4) return {TLoadCause::BadLength, 0};

    TByteStream body(data + 8, static_cast<size_t>(length) - 4);
    // The checksum covers the plain body, so it is checked only after the scramble pass, matching
    // WrapBody, which sums before scrambling.
    ScrambleBytes(body.Data(), body.Size(), ScenarioKeyText());
    if (ContainerChecksum(body.Data(), body.Size()) != stored) return {TLoadCause::BadChecksum, 4};

    try {
        const int32_t version = ReadStreamInt32(body);
        // Files written in a later format are refused, and the version found is reported.
        if (version > Version) return {TLoadCause::NewerVersion, BodyStart, 0, version};
        const uint64_t descriptionAt = BodyStart + body.Position();
        const int32_t descriptionLength = ReadStreamInt32(body);
        // A negative or oversized description length is reported at the offset of its own length
        // field.
        if (descriptionLength < 0 || static_cast<size_t>(descriptionLength) > body.Remaining())
            return {TLoadCause::Truncated, descriptionAt};
        Description.resize(static_cast<size_t>(descriptionLength));
        body.Read(Description.data(), Description.size());
        MainBalls.LoadFromStream(body);
        DummyBalls.LoadFromStream(body);
        // Stage phrases exist from version 2 on and are read with the file's version.
        if (version >= 2) StagePhrases.LoadFromStream(body, version);
        Parameters.LoadFromStream(body, "", true);
        // BodyTail is kept only when all three table kinds read; otherwise, or without loadTables,
        // it stays empty.
        if (loadTables && LoadTables(body, exportTablesTo))
            BodyTail.assign(body.Data() + body.Position(), body.Data() + body.Size());
        // Everything after the length field plus length bytes is carried over unchanged.
        FileTail.assign(data + 4 + length, data + size);
        // storedUnits says the value is already in milliseconds. Example: 30 becomes 30000, while
        // 3000000 would give 3000000000 and is clamped to 2147483647.
        if (version < 6 && !storedUnits) {
            // Older files keep the stage time limit in seconds.
            const int64_t ms = static_cast<int64_t>(Parameters.GetInt(prm::iStageMaxTime.Name, 0)) * 1000;
            Parameters.SetInt(prm::iStageMaxTime.Name, static_cast<int32_t>(std::clamp<int64_t>(
                                                   ms, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max())));
        }
    } catch (const StreamReadError&) {
        // A read that does not fit consumes nothing: the position is where the record starts.
        return {TLoadCause::Truncated, BodyStart + body.Position()};
    } catch (const ConvertError&) {
        return {TLoadCause::BadNumber}; // an "iStageMaxTime" that is not a number
    }
    return {};
}

bool TQuorixScenario::LoadTables(TByteStream& s, std::string_view exportTo) {
    // An empty target means no export; otherwise the folder is created first so the table files
    // can be written into it.
    const std::string folder = exportTo.empty() ? std::string() : WithTrailingSlash(exportTo);
    if (!folder.empty()) ForceDirectories(folder);
    // The && order matters: a failing ball table stops the colour and text tables from being read.
    return ReadTables(s, BallTables, folder, ".tdb") && ReadTables(s, ColorTables, folder, ".tdc") &&
           ReadTables(s, TextTables, folder, ".tdt");
}

// Writes in the order LoadBody reads. BodyTail follows the tables and FileTail follows the wrapped
// body, so unread bytes go back where they were found.
std::vector<uint8_t> TQuorixScenario::SaveToBytes(int32_t version) {
    TByteStream body;
    WriteStreamInt32(body, version);
    WriteStreamString(body, Description);
    MainBalls.SaveToStream(body);
    DummyBalls.SaveToStream(body);
    if (version >= 2) StagePhrases.SaveToStream(body, version);
    Parameters.SaveToStream(body, "");
    WriteTables(body, BallTables);
    WriteTables(body, ColorTables);
    WriteTables(body, TextTables);
    body.Write(BodyTail.data(), BodyTail.size());

    std::vector<uint8_t> file = WrapBody(std::move(body.Bytes()));
    file.insert(file.end(), FileTail.begin(), FileTail.end());
    return file;
}

// The length field is the body size plus 4 for the checksum. The checksum is taken before
// scrambling, and the copy passed in is scrambled in place.
std::vector<uint8_t> TQuorixScenario::WrapBody(std::vector<uint8_t> plainBody) {
    TByteStream file;
    WriteStreamInt32(file, static_cast<int32_t>(plainBody.size() + 4));
    WriteStreamInt32(file, static_cast<int32_t>(ContainerChecksum(plainBody.data(), plainBody.size())));
    ScrambleBytes(plainBody.data(), plainBody.size(), ScenarioKeyText());
    file.Write(plainBody.data(), plainBody.size());
    return std::move(file.Bytes());
}

void TQuorixScenario::SaveToFile(std::string_view path, int32_t version) {
    WriteFileAtomic(path, SaveToBytes(version));
}

void TQuorixScenario::CopyFrom(const TQuorixScenario& other) {
    // Without this check, Clear would empty the source before it is copied.
    if (this == &other) return;
    Clear();
    Category = other.Category;
    Name = other.Name;
    FileName = other.FileName;
    Description = other.Description;
    MainBalls.CopyFrom(other.MainBalls);
    DummyBalls.CopyFrom(other.DummyBalls);
    StagePhrases.CopyFrom(other.StagePhrases);
    Parameters.Assign(other.Parameters);
    BallTables = other.BallTables;
    ColorTables = other.ColorTables;
    TextTables = other.TextTables;
    BodyTail = other.BodyTail;
    FileTail = other.FileTail;
}

const TQXTableBall* TQuorixScenario::FindBallTable(std::string_view name) const {
    return FindTable(BallTables, name);
}
const TQXTableColor* TQuorixScenario::FindColorTable(std::string_view name) const {
    return FindTable(ColorTables, name);
}
const TQXTableText* TQuorixScenario::FindTextTable(std::string_view name) const {
    return FindTable(TextTables, name);
}

bool TQuorixScenario::ListMissingFonts(std::vector<std::string>& list,
                                       const std::function<bool(const std::string&)>& isInstalled) const {
    list.clear();
    // Two fonts are checked, the priming font and the stage phrase font, each "Tahoma" when unset;
    // empty names are skipped. The result is true when any font is reported missing.
    for (const std::string& font : {Parameters.GetValue(prm::sPrimingFontName.Name, "Tahoma"),
                                    StagePhrases.PhraseSettings.GetValue("sFontName", "Tahoma")})
        if (!font.empty() && !isInstalled(font)) list.push_back(font);
    return !list.empty();
}

} // namespace qx
