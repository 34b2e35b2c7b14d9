#include "training/shell/StartArguments.h"

#include "shared/TextUtil.h"
#include "shared/FileUtil.h"

namespace qx {

namespace {

// How many arguments after the program's own name are options.
int OptionCount(int argc, const char* const* argv, TStartOptions* options) {
    int n = 0;
    for (int i = 1; i < argc && argv && argv[i]; ++i, ++n) {
        const std::string_view a = argv[i];
        if (a == "--window") {
            if (options) options->Window = true;
        } else if (a == "--trial") {
            if (options) options->Trial = true;
        } else {
            break;
        }
    }
    return n;
}

} // namespace

TStartOptions StartOptionsFromArguments(int argc, const char* const* argv) {
    TStartOptions o;
    OptionCount(argc, argv, &o);
    return o;
}

std::optional<std::string> ScenarioNameFromArguments(int argc, const char* const* argv) {
    const int first = 1 + OptionCount(argc, argv, nullptr);
    if (argc <= first || argv == nullptr || argv[first] == nullptr) return std::nullopt;
    return GetField(FromFsPath(argv[first]), "", "\"", 0);
}

std::string ScenarioPathFor(std::string_view scenariosPath, std::string_view name) {
    static constexpr std::string_view Extension = ".qxs";
    // The name is a file name without folder; one that would lead out of the scenarios
    // folder is neutralised like every name joined to a folder.
    std::string file = SafePathComponent(name);
    if (!file.ends_with(Extension)) file += Extension;
    return WithTrailingSlash(scenariosPath) + file;
}

} // namespace qx
