#pragma once
// One training scenario as stored in a ".qxs" file: its category and name (the two parts
// of the file name around "@"), description document, ball sets, stage phrases,
// parameters and embedded tables.

#include "shared/BallsCollection.h"
#include "shared/ByteStream.h"
#include "shared/ItemData.h"
#include "shared/LoadError.h"
#include "shared/QXTableBall.h"
#include "shared/QXTableColor.h"
#include "shared/QXTableText.h"
#include "shared/StagePhrasesCollection.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

template <typename T> struct TNamedTable {
    std::string Name;
    T Table;
};

class TQuorixScenario {
  public:
    // Newest file version this program reads and writes.
    static constexpr int32_t Version = 6;

    std::string Category;
    std::string Name;
    std::string FileName;    // with extension, no folder
    std::string Description; // the document bytes as the authoring tool stored them
    TBallsCollection MainBalls;
    TBallsCollection DummyBalls;
    TStagePhrasesCollection StagePhrases;
    TItemData Parameters;
    std::vector<TNamedTable<TQXTableBall>> BallTables;
    std::vector<TNamedTable<TQXTableColor>> ColorTables;
    std::vector<TNamedTable<TQXTableText>> TextTables;
    // Bytes no reader uses, kept so that a tool writes a file back as it was read: those of
    // the body after the tables (only when all tables were read) and those after the body.
    std::vector<uint8_t> BodyTail;
    std::vector<uint8_t> FileTail;

    void Clear();
    // False for a missing file, a bad length or checksum, a version above 6, or any
    // section that runs past the body. Category, Name and FileName are filled from the
    // file name whenever the file exists. With exportTablesTo (a folder; empty for none)
    // the tables are written there as LoadTables says; that may throw FileWriteError.
    bool LoadFromFile(std::string_view path, bool loadTables, std::string_view exportTablesTo) {
        return !Load(path, loadTables, exportTablesTo);
    }
    // The same, with the reason a file does not load.
    TLoadError Load(std::string_view path, bool loadTables, std::string_view exportTablesTo);
    // The same for a file image already in memory; the names stay empty. With storedUnits a
    // file below version 6 keeps "iStageMaxTime" as stored (in seconds, or absent), for
    // tools that write the file back in its own version.
    bool LoadFromBytes(const uint8_t* data, size_t size, bool loadTables, std::string_view exportTablesTo,
                       bool storedUnits = false) {
        return !LoadBytes(data, size, loadTables, exportTablesTo, storedUnits);
    }
    TLoadError LoadBytes(const uint8_t* data, size_t size, bool loadTables, std::string_view exportTablesTo,
                         bool storedUnits = false);
    // Reads the embedded table section. With a folder to export to, each table whose file
    // does not exist there is written there; existing files are never touched. Stops at a
    // record of an unsupported version, since nothing after it
    // can be located; false then. A section that runs past the data throws StreamReadError.
    bool LoadTables(TByteStream& s, std::string_view exportTo);
    // Writes the file of the given version in the layout LoadFromFile reads: the phrases
    // record from version 2, phrase colour tables from version 4. Parameters are written as
    // held (files below version 6 keep "iStageMaxTime" in seconds). Replaces the file
    // atomically; throws FileWriteError.
    void SaveToFile(std::string_view path, int32_t version = Version);
    std::vector<uint8_t> SaveToBytes(int32_t version = Version);

    // Everything, tables included, as deep copies.
    void CopyFrom(const TQuorixScenario& other);

    // The first table of that kind whose name matches ignoring Latin and Russian case.
    const TQXTableBall* FindBallTable(std::string_view name) const;
    const TQXTableColor* FindColorTable(std::string_view name) const;
    const TQXTableText* FindTextTable(std::string_view name) const;

    bool IsEmpty() const { return Parameters.IsEmpty(); }
    // Replaces the text with the description document, from its beginning.
    void LoadDescriptionInto(std::string& document) const { document = Description; }
    // The priming and phrase fonts that isInstalled denies (the same font may appear
    // twice); whether there is any.
    bool ListMissingFonts(std::vector<std::string>& list,
                          const std::function<bool(const std::string&)>& isInstalled) const;

    // A plain body wrapped as a file stores it: length, checksum, scrambled body.
    static std::vector<uint8_t> WrapBody(std::vector<uint8_t> plainBody);

    // Category (field 0) and name (field 1) of a scenario file name split at "@".
    static void SplitFileName(std::string_view path, std::string& category, std::string& name);

  private:
    TLoadError LoadBody(const uint8_t* data, size_t size, bool loadTables, std::string_view exportTablesTo,
                        bool storedUnits);
};

// The key text of scenario files.
const std::string& ScenarioKeyText();

} // namespace qx
