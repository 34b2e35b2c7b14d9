#pragma once
// A scenario source (JSON) made into a scenario, and a scenario made back into its source.
// The two are inverse: the source of a built scenario builds the same file.

#include "authoring/JsonValues.h"

#include "shared/QuorixScenario.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx::authoring {

struct TWarning {
    std::string Path;
    std::string Message;
    // The message begins with the label of the parameter at Path.
    bool Named = false;
};

struct TBuiltScenario {
    qx::TQuorixScenario Scenario;
    // "Category@Title.qxs" (or "Category.qxs" without a title), Windows-1251.
    std::string FileName;
    // The file version to write: the source's "version", the newest when it has none.
    int32_t Version = qx::TQuorixScenario::Version;
    std::vector<TWarning> Warnings;
};

// UTF-8 JSON text; malformed JSON throws TSourceError with the line and column as path.
TJson ParseJsonText(std::string_view text);
// Throws TSourceError at the first wrong type, unknown field or unknown table.
TBuiltScenario BuildScenario(const TJson& source);
// One table as {"random_order", "balls" | "colors" | "texts"}, the form sources use.
TJson TableToSource(const qx::TQXTableBall& table);
TJson TableToSource(const qx::TQXTableColor& table);
TJson TableToSource(const qx::TQXTableText& table);
// The source of a loaded scenario, every field of the file, in file order; what a file of
// that version does not hold is left out.
TJson ScenarioToSource(const qx::TQuorixScenario& scenario, int32_t fileVersion);
// The source of a scenario file image that builds the very same bytes: every stored byte,
// in the file's own version and units. Empty when the loader refuses the image; category
// and title are empty (they come from the file name).
std::optional<TJson> ScenarioFileToSource(const std::vector<uint8_t>& bytes);
// The file version of a scenario file image (the first field of its scrambled body); 0 for
// an image too short to have one.
int32_t ScenarioFileVersion(const std::vector<uint8_t>& bytes);

} // namespace qx::authoring
