#pragma once
// The scenario files in the scenarios folder, as the settings dialog manages them:
// listing, copying new ones in and deleting. No widgets here; questions and messages
// go through the caller's prompts.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

class FileWriteError;

// The caller's way to ask (true for Yes) and to tell; texts are Windows-1251.
struct TLibraryPrompts {
    std::function<bool(const std::string& question)> Ask;
    std::function<void(const std::string& message)> Tell;
};

// Every "*.qxs" file of the folder, without extension, also those without "@";
// duplicates kept.
std::vector<std::string> ListScenarioLibrary(std::string_view scenariosFolder);
// " Сценарии (n): "
std::string ScenarioLibraryCaption(int n);

// "Ошибка при копировании файла "name"." and, on the next line, the system's reason.
std::string CopyFailedMessage(std::string_view fileName, const FileWriteError& e);

// Copies each file whose extension is exactly ".qxs" into the folder, keeping its date;
// a file already there is replaced only when the user says Yes. A failed copy is told
// and the next file follows. Returns the number copied.
int AddScenarioFiles(const std::vector<std::string>& files, std::string_view scenariosFolder,
                     const TLibraryPrompts& prompts);

// Deletes folder + name + ".qxs" outright; true when it is gone.
bool DeleteScenarioFile(std::string_view scenariosFolder, std::string_view name);

} // namespace qx
