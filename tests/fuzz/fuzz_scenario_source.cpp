// Scenario sources: any bytes either are refused with a source error or build a scenario
// whose file loads and whose dumped source builds the very same file.
#include "authoring/ScenarioSource.h"

#include "shared/QXSettings.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qx::authoring;
    qx::Settings().SetValue("TablesPath", "");
    TBuiltScenario built;
    try {
        built = BuildScenario(ParseJsonText(std::string_view(reinterpret_cast<const char*>(data), size)));
    } catch (const TSourceError&) {
        return 0;
    }
    const std::vector<uint8_t> bytes = built.Scenario.SaveToBytes();
    qx::TQuorixScenario loaded;
    if (!loaded.LoadFromBytes(bytes.data(), bytes.size(), true, {})) __builtin_trap();
    loaded.Category = built.Scenario.Category;
    loaded.Name = built.Scenario.Name;
    TBuiltScenario again = BuildScenario(ScenarioToSource(loaded, qx::TQuorixScenario::Version));
    if (again.Scenario.SaveToBytes() != bytes || again.FileName != built.FileName) __builtin_trap();
    return 0;
}
