// A scenario file image: any bytes load or are refused without crashing; what loads is
// written again and loads back with the same sections. The input is tried both as a whole
// file and as a plain body behind a valid envelope, so the body parser is reached past the
// checksum.
#include "shared/QXSettings.h"
#include "shared/QuorixScenario.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

void LoadAndRoundTrip(const uint8_t* data, size_t size) {
    qx::TQuorixScenario s;
    if (!s.LoadFromBytes(data, size, true, {})) return;
    const std::vector<uint8_t> again = s.SaveToBytes(qx::TQuorixScenario::Version);
    qx::TQuorixScenario back;
    if (!back.LoadFromBytes(again.data(), again.size(), true, {})) __builtin_trap();
    if (back.Description != s.Description || back.Parameters.Count() != s.Parameters.Count() ||
        back.BallTables.size() != s.BallTables.size() || back.ColorTables.size() != s.ColorTables.size() ||
        back.TextTables.size() != s.TextTables.size() ||
        back.StagePhrases.PhraseTableNames != s.StagePhrases.PhraseTableNames ||
        back.MainBalls.TableList != s.MainBalls.TableList)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        // Table loading creates the tables folder: keep it out of the user's documents.
        static std::string dir = (std::filesystem::temp_directory_path() / "qxfuzz-XXXXXX").string();
        if (!mkdtemp(dir.data())) std::abort();
        qx::Settings().SetValue("TablesPath", dir + "/Tables/");
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        });
        return true;
    }();
    (void)once;
    LoadAndRoundTrip(data, size);
    const std::vector<uint8_t> wrapped =
        qx::TQuorixScenario::WrapBody(std::vector<uint8_t>(data, data + size));
    LoadAndRoundTrip(wrapped.data(), wrapped.size());
    return 0;
}
