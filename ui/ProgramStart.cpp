/*
 * Starts a Qt program with its fonts, application object and text dump set up, and runs its body
 * under the out-of-memory guard. RunWithSettings installs the interface language and locale
 * formats and loads the settings. It then runs the body and writes the settings back at exit.
 * Problems in loading and writing are reported through message boxes that have no owner window.
 */
#include "ui/ProgramStart.h"

#include "shared/FileUtil.h"
#include "shared/FontCheck.h"
#include "shared/FormatSettings.h"
#include "shared/QXSettings.h"
#include "shared/SystemErrorText.h"
#include "ui/FormMessage.h"
#include "ui/GuardedApplication.h"
#include "ui/QtTranslation.h"
#include "shared/UiLanguage.h"
#include "ui/UiText.h"
#include "ui/WidgetTextDump.h"

#include <QCoreApplication>

#include <cstdio>

namespace qx {

int RunQtProgram(int& argc, char** argv, const QString& applicationName,
                 const std::function<int(QApplication& app)>& body) {
    // Called before the application object is created, so Qt can see the extra fonts from the
    // start.
    RegisterExtraFontFolders();
    TGuardedApplication app(argc, argv);
    QApplication::setApplicationName(applicationName);
    ArmWidgetTextDump();
    return RunGuarded([&] { return body(app); });
}

TSettingsPrompts MessageWindowPrompts() {
    // Own windows: at the start and the end no window of the program is there to stand over.
    return {[](const QString& text) { TFormMessage(nullptr, false).ShowOk(text); },
            [](const QString& question) { return TFormMessage(nullptr, false).Ask(question); }};
}

void LoadSettingsAndReport(const TSettingsPrompts& prompts) {
    LoadSettings();
    // The setting may name another language than the desktop's.
    if (QCoreApplication* app = QCoreApplication::instance()) InstallInterfaceLanguage(*app, CurrentUiLanguage());
    const std::string problem = SettingsLoadProblemText();
    if (problem.empty()) return;
    // Also written to standard error, so the problem stays on record if the box cannot be seen.
    std::fprintf(stderr, "%s\n", FromSystemText(problem).toLocal8Bit().constData());
    prompts.Show(FromSystemText(problem));
}

bool FreeSettingsAtExit(const TSettingsPrompts& prompts) {
    // Retries writing for as long as the user answers Yes. On No the settings are freed without
    // saving, and the call returns false.
    for (;;) {
        try {
            FreeSettings(true);
            return true;
        } catch (const FileWriteError& e) {
            const QString failure = FileWriteFailureText(e);
            std::fprintf(stderr, "%s\n", failure.toLocal8Bit().constData());
            if (!prompts.Ask(failure + QCoreApplication::translate("Settings", "\nИзменения настроек не сохранены. Повторить попытку?"))) {
                FreeSettings(false);
                return false;
            }
        }
    }
}

int RunWithSettings(QApplication& app, const std::function<int()>& body) {
    InstallInterfaceLanguage(app, CurrentUiLanguage());
    LoadFormatSettingsFromLocale();
    const TSettingsPrompts prompts = MessageWindowPrompts();
    LoadSettingsAndReport(prompts);
    const int rc = body();
    // An exit code of 1 marks unsaved settings, even when the body itself succeeded.
    return FreeSettingsAtExit(prompts) ? rc : 1;
}

QString FileWriteFailureText(const FileWriteError& e) { return FromSystemText(WriteFailureText(e)); }

} // namespace qx
