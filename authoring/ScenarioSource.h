#pragma once
// A scenario source (JSON) made into a scenario, and a scenario made back into its source.
// The two are inverse: the source of a built scenario builds the same file.

#include "authoring/JsonValues.h"

#include "shared/QuorixScenario.h"

#include <string>
#include <string_view>
#include <vector>

namespace qxtool {

struct TWarning {
    std::string Path;
    std::string Message;
};

struct TBuiltScenario {
    qx::TQuorixScenario Scenario;
    // "Category@Title.qxs" (or "Category.qxs" without a title), Windows-1251.
    std::string FileName;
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
// The source of a loaded scenario, every field of the file, in file order.
TJson ScenarioToSource(const qx::TQuorixScenario& scenario, int32_t fileVersion);
// The file version of a scenario file image (the first field of its scrambled body); 0 for
// an image too short to have one.
int32_t ScenarioFileVersion(const std::vector<uint8_t>& bytes);

} // namespace qxtool
