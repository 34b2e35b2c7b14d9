#include "launcher/SampleLibrary.h"

#include "shared/FileUtil.h"
#include "shared/ProcessUtil.h"

#include <vector>

namespace qx {
namespace {

// Copies the files of a mask into a folder; existing targets stay when keepExisting.
int CopyFiles(const std::string& mask, const std::string& target, bool keepExisting) {
    std::vector<std::string> files;
    ListFilesToStrings(files, mask, true, false, true);
    int copied = 0;
    for (const std::string& source : files) {
        const std::string destination = target + ExtractFileName(source);
        if (keepExisting && FileExists(destination)) continue;
        try {
            CopyFileKeepDate(source, destination);
            ++copied;
        } catch (const FileWriteError&) {
            // A sample that cannot be copied is left out; the rest still helps.
        }
    }
    return copied;
}

// The scenarios of the language's library in share; the Russian library is the one every
// installation has.
std::string LibraryFolder(const std::string& share, TUiLanguage language) {
    const std::string russian = share + "scenarios/";
    if (language == TUiLanguage::Russian) return russian;
    const std::string own = share + UiLanguageCode(language) + "/scenarios/";
    return DirectoryExists(own) ? own : russian;
}

} // namespace

std::string SampleShareFolder() {
    const std::string bin = ProgramFolder();
    if (bin.empty()) return {};
    return bin + "../share/quorix/";
}

TSeedResult SeedSampleLibrary(std::string_view shareFolder, std::string_view scenariosFolder,
                              std::string_view soundsFolder, TUiLanguage language) {
    TSeedResult r;
    const std::string scenarios = WithTrailingSlash(scenariosFolder);
    if (scenarios.empty() || DirectoryExists(scenarios)) return r;
    if (!ForceDirectories(scenarios)) return r;
    r.Seeded = true;
    const std::string share = WithTrailingSlash(shareFolder);
    if (share.empty()) return r;
    r.ScenariosCopied = CopyFiles(LibraryFolder(share, language) + "*.qxs", scenarios, false);
    const std::string sounds = WithTrailingSlash(soundsFolder);
    if (!sounds.empty() && ForceDirectories(sounds)) r.SoundsCopied = CopyFiles(share + "sounds/*", sounds, true);
    return r;
}

} // namespace qx
