#pragma once
// The scenario the editor holds: its source form (the JSON that qxtool builds), edited in
// place and built into a version 6 file on save. No widgets: the windows only call in.

#include "authoring/JsonValues.h"
#include "authoring/ScenarioOverview.h"
#include "authoring/ScenarioSource.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx::authoring {
class TBallTextLooks;
} // namespace qx::authoring

namespace qx {

using qx::authoring::TJson;
using qx::authoring::TSection;

enum class TTableKind { Ball, Color, Text };

// One finding of a build: Path is the source path of the field it is about
// ("$.parameters.iBallsCount"); an error stops the file from being written.
struct TDocumentCheck {
    std::string Path;
    std::string Message;
    bool Error = false;
    // The message begins with the label of the parameter at Path.
    bool Named = false;
};

class TScenarioDocument {
  public:
    // An empty scenario in the "Новые" category with the default ball groups.
    TScenarioDocument();

    // Any file version the system reads. False with a reason; the document is unchanged then.
    bool Open(std::string_view path, std::string& error);
    // The file the document came from or was last saved to (system path), empty when new.
    const std::string& Path() const { return path_; }
    // The version of the file opened, 6 for a new document.
    int32_t OpenedVersion() const { return openedVersion_; }
    bool Modified() const { return modified_; }

    // Builds the source and writes it as version 6 into folder as "Category@Title.qxs",
    // replacing the file atomically. Returns the path written. Throws qx::authoring::TSourceError
    // when the source does not build, FileWriteError when the file cannot be written.
    std::string SaveInto(std::string_view folder);
    // The file name the current category and title give.
    std::string FileName() const;

    // The whole source, as qxtool reads and dumps it.
    const TJson& Source() const { return source_; }

    std::string Text(std::string_view key) const; // "category", "title" (UTF-8)
    void SetText(std::string_view key, const std::string& utf8);
    // The description document bytes (Windows-1251 RTF or plain text).
    std::string Description() const;
    void SetDescription(const std::string& cp1251);

    // Parameters ("parameters") and phrase settings ("phrases.settings"), by name.
    // Values are the JSON forms of qxtool sources: true, 12, 1.5, "#RRGGBB", "text".
    const TJson* Param(TSection section, std::string_view name) const;
    void SetParam(TSection section, std::string_view name, TJson value);
    // The name goes away, so the training takes its default.
    void ResetParam(TSection section, std::string_view name);
    // Names of the section, in order, that the training does not read from it: unknown to
    // the catalogue, or read from another store.
    std::vector<std::string> UnknownParams(TSection section) const;
    // The source path of a parameter, as checks name it.
    static std::string ParamPath(TSection section, std::string_view name);

    // "main_balls" / "dummy_balls": group fields by their source names.
    const TJson& Group(std::string_view group) const;
    void SetGroupField(std::string_view group, std::string_view field, TJson value);

    // Phrase tables ("tables") and their colour tables ("color_tables").
    std::vector<std::string> PhraseList(std::string_view key) const;
    void SetPhraseList(std::string_view key, const std::vector<std::string>& names);

    // Embedded tables in file order; names UTF-8.
    std::vector<std::string> TableNames(TTableKind kind) const;
    const TJson& Table(TTableKind kind, size_t index) const;
    // A new empty table named name; false when the name is taken (case ignored).
    bool AddTable(TTableKind kind, const std::string& name);
    // References to the table (groups, phrases, priming) are cleared with it.
    void RemoveTable(TTableKind kind, size_t index);
    void MoveTable(TTableKind kind, size_t from, size_t to);
    // References follow the new name; false when the name is taken or empty.
    bool RenameTable(TTableKind kind, size_t index, const std::string& name);
    // The entries: texts as UTF-8 lines, colours as "#RRGGBB", balls as source objects.
    void SetTableEntries(TTableKind kind, size_t index, TJson entries);
    void SetTableRandomOrder(TTableKind kind, size_t index, bool on);
    static std::string_view EntriesKey(TTableKind kind);

    // Where a source path points, as the trainer reads it ("таблица текстов «Цели», строка 3");
    // the path itself when it names nothing known.
    std::string PlaceName(const std::string& path) const;

    // The findings of building the source now, warnings and at most one error; ball texts
    // measured with ballTexts (unchecked without it).
    std::vector<TDocumentCheck> Checks(qx::authoring::TBallTextLooks* ballTexts) const;
    // What a training of the source as it stands shows; a source that does not build gives
    // its error as the overview's error, at its field.
    qx::authoring::TScenarioOverview Overview() const;

  private:
    TJson& Section(TSection section);
    const TJson* SectionIfAny(TSection section) const;
    TJson& Tables(TTableKind kind);
    const TJson* TablesIfAny(TTableKind kind) const;
    bool NameTaken(TTableKind kind, const std::string& name, std::optional<size_t> except) const;
    // Every reference to a table of that kind named from: renamed to to, or dropped when
    // to is empty.
    void ReplaceReferences(TTableKind kind, const std::string& from, const std::string& to);
    void Touch() { modified_ = true; }

    TJson source_;
    std::string path_;
    int32_t openedVersion_ = 6;
    bool modified_ = false;
};

} // namespace qx
