/*
 * Lists, adds and deletes scenario files directly in the scenarios folder. Unlike the catalogue,
 * the listing keeps names without "@". Adding copies files in one by one, asks through the prompts
 * before any replacement and tells each copy failure. Deleting removes the file outright instead
 * of moving it to the trash.
 */
#include "launcher/ScenarioLibrary.h"

#include "launcher/ScenarioCatalogue.h"
#include "shared/FileUtil.h"
#include "shared/SystemErrorText.h"
#include "shared/TextCodec.h"
#include "shared/Translate.h"

#include <cstdio>

namespace qx {

std::vector<std::string> ListScenarioLibrary(std::string_view scenariosFolder) {
    std::vector<std::string> names;
    ListFilesToStrings(names, std::string(scenariosFolder) + "*.qxs", true, false, false);
    return names;
}

std::string ScenarioLibraryCaption(int n) { return FormatText(Win1251(Translate("Library", " Сценарии (%1): ")), {std::to_string(n)}); }

std::string CopyFailedMessage(std::string_view fileName, const FileWriteError& e) {
    return FormatText(Win1251(Translate("Library", "Ошибка при копировании файла \"%1\".\r\n%2.")),
                      {fileName, SystemErrorText(e.Error())});
}

int AddScenarioFiles(const std::vector<std::string>& files, std::string_view scenariosFolder,
                     const TLibraryPrompts& prompts) {
    int copied = 0;
    for (const std::string& file : files) {
        if (ExtractFileExt(file) != ".qxs") continue; // letter case counts
        const std::string fileName = ExtractFileName(file);
        // The folder is joined without a separator, so it must already end in one.
        const std::string target = std::string(scenariosFolder) + fileName;
        if (FileExists(target)) {
            const std::string name = FileNameWithoutExtension(fileName);
            const std::string question = FormatText(
                Win1251(Translate("Library", "Сценарий \"%1\" уже присутствует в списке.\r\nПерезаписать его?")),
                {TScenarioCatalogue::CategoryOf(name) + TScenarioCatalogue::TitleOf(name)});
            if (!prompts.Ask(question)) continue;
        }
        try {
            ForceDirectories(ExtractFileDir(target));
            CopyFileKeepDate(file, target);
            ++copied;
        } catch (const FileWriteError& e) {
            prompts.Tell(CopyFailedMessage(fileName, e));
        }
    }
    return copied;
}

bool DeleteScenarioFile(std::string_view scenariosFolder, std::string_view name) {
    // std::remove returns 0 only when the file was removed, so a missing file counts as a failure.
    return std::remove(ToFsPath(std::string(scenariosFolder) + std::string(name) + ".qxs").c_str()) == 0;
}

} // namespace qx
