// Scenario file images through "qxtool dump" and "build": whatever the loader accepts dumps
// to a source text that builds without error into a file whose dump is that same text. The
// input is tried both as a whole file and as a plain body behind a valid envelope.
#include "authoring/ScenarioSource.h"

#include "shared/QXSettings.h"
#include "shared/QuorixScenario.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// The dump's text; the names come from the file name, which an image has not.
std::optional<std::string> DumpText(const std::vector<uint8_t>& image) {
    std::optional<qx::authoring::TJson> source = qx::authoring::ScenarioFileToSource(image);
    if (!source) return std::nullopt;
    (*source)["category"] = "c";
    return qx::authoring::FormatJson(*source);
}

void DumpAndBuild(const std::vector<uint8_t>& image) {
    const std::optional<std::string> text = DumpText(image);
    if (!text) return;
    qx::authoring::TBuiltScenario built;
    try {
        built = qx::authoring::BuildScenario(qx::authoring::ParseJsonText(*text));
    } catch (const qx::authoring::TSourceError&) {
        __builtin_trap(); // a file that loads must have a dump that builds
    }
    const std::optional<std::string> again = DumpText(built.Scenario.SaveToBytes(built.Version));
    if (!again || *again != *text) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qx::Settings().SetValue("TablesPath", "");
    const std::vector<uint8_t> image(data, data + size);
    DumpAndBuild(image);
    DumpAndBuild(qx::TQuorixScenario::WrapBody(image));
    return 0;
}
