#include "training/shell/StartArguments.h"

#include "shared/TextUtil.h"
#include "shared/FileUtil.h"

namespace qx {

std::optional<std::string> ScenarioNameFromArguments(int argc, const char* const* argv) {
    if (argc < 2 || argv == nullptr || argv[1] == nullptr) return std::nullopt;
    return GetField(FromFsPath(argv[1]), "", "\"", 0);
}

std::string ScenarioPathFor(std::string_view scenariosPath, std::string_view name) {
    static constexpr std::string_view Extension = ".qxs";
    // The name is a file name without folder; one that would lead out of the scenarios
    // folder is neutralised like every name joined to a folder.
    std::string file = SafePathComponent(name);
    if (!file.ends_with(Extension)) file += Extension;
    return AddTrailingBackslash(scenariosPath) + file;
}

} // namespace qx
