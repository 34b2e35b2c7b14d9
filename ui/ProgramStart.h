#pragma once
// The start and the end the Qt programs share: the application that reports an allocation
// failure instead of aborting, the Russian interface, and qx.cfg loaded at the start and
// saved at the end with whatever went wrong shown to the user, not only on standard error.

#include <QString>

#include <functional>

class QApplication;

namespace qx {

class FileWriteError;

// Registers the extra fonts, makes the application named applicationName and runs body in
// it; an allocation failure is reported with exit code 1.
int RunQtProgram(int& argc, char** argv, const QString& applicationName,
                 const std::function<int(QApplication& app)>& body);

// How the settings messages reach the user: message windows in the programs.
struct TSettingsPrompts {
    std::function<void(const QString& text)> Show;
    std::function<bool(const QString& question)> Ask; // true for "Да"
};
TSettingsPrompts MessageWindowPrompts();

// LoadSettings, then a message naming qx.cfg when it was there but could not be read.
void LoadSettingsAndReport(const TSettingsPrompts& prompts);
// Saves the settings and frees them. A failed save is shown with the file and the system's
// reason and may be tried again; false when the user gave up (the change is then lost).
bool FreeSettingsAtExit(const TSettingsPrompts& prompts);

// The Russian interface and the locale's formats, then body between LoadSettingsAndReport
// and FreeSettingsAtExit with message windows. body's exit code, or 1 when the settings
// could not be saved.
int RunWithSettings(QApplication& app, const std::function<int()>& body);

// "Не удалось записать файл "…": <reason>." for a failed write.
QString FileWriteFailureText(const FileWriteError& e);

} // namespace qx
