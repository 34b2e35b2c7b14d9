/*
 * Runs the launcher from start to exit. It first installs the interface language and number
 * formats and seeds the random generator. If another instance holds the single-instance lock, it
 * passes the notice to the callback and returns 0. Otherwise it loads settings, seeds the sample
 * library into the scenario and sound folders, and recovers interrupted journals from the
 * protocols folder. All windows live on the stack in one scope, are parented to and wired into the
 * main window, and run the event loop; settings are freed only after that scope closes.
 */
#include "launcher/LauncherApp.h"

#include "launcher/FormLauncherMain.h"
#include "launcher/FormScenariosPlaylist.h"
#include "launcher/FormSettings.h"
#include "launcher/FormTrainingResults.h"
#include "launcher/SampleLibrary.h"
#include "launcher/SingleInstance.h"
#include "ui/FormAbout.h"
#include "ui/FormMessage.h"
#include "ui/FormProgress.h"
#include "ui/FormScenarioDescription.h"
#include "ui/ProgramStart.h"
#include "ui/QtTranslation.h"
#include "ui/UiText.h"
#include "shared/FileUtil.h"
#include "shared/JournalRecovery.h"
#include "shared/NumberUtil.h"
#include "shared/FormatSettings.h"
#include "shared/QXSettings.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace qx {
namespace {

constexpr int kToolTipMilliseconds = 10000;

// Sets the ten-second tooltip duration on the root and on every descendant that exists at call
// time; widgets created later keep the default.
void SetToolTipDuration(QWidget* root) {
    root->setToolTipDuration(kToolTipMilliseconds);
    for (QWidget* w : root->findChildren<QWidget*>()) w->setToolTipDuration(kToolTipMilliseconds);
}

} // namespace

QString RecoveredTrainingsText(const std::vector<TRecoveredTraining>& recovered) {
    QStringList lines;
    // Records with an empty FileName produce no line, so when none has one the result is empty and
    // no message is shown.
    for (const TRecoveredTraining& r : recovered)
        if (!r.FileName.empty())
            lines << QCoreApplication::translate("Launcher", "Тренировка «%1» была прервана сбоем; её протокол сохранён.")
                         .arg(FromSystemText(r.ScenarioName));
    return lines.join(QLatin1Char('\n'));
}

void ShowAlreadyRunningBox(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quorix"), text, QMessageBox::Ok);
    box.exec();
}

int RunQuorix(QApplication& app, const TNoticeShower& alreadyRunning) {
    InstallInterfaceLanguage(app, CurrentUiLanguage());
    LoadFormatSettingsFromLocale();
    RandomizeFromClock();

    TSingleInstanceLock instance;
    // Only HeldElsewhere stops the start. The lock object lives until this function returns, so it
    // covers the whole session.
    if (instance.Acquire(SingleInstanceLockPath("Quorix")) == TSingleInstanceLock::TResult::HeldElsewhere) {
        alreadyRunning(QCoreApplication::translate("Launcher", "Данное приложение уже запущено."));
        return 0;
    }

    const TSettingsPrompts prompts = MessageWindowPrompts();
    LoadSettingsAndReport(prompts);
    SeedSampleLibrary(SampleShareFolder(), Settings().GetValue("ScenariosPath"), Settings().GetValue("SoundsPath"));
    const std::vector<TRecoveredTraining> recovered = RecoverJournals(Settings().GetValue("ProtocolsPath"));

    QApplication::setApplicationName(QStringLiteral("Quorix"));
    {
        TFormLauncherMain main;
        TFormMessage message(&main, true);
        message.SetMainWindow(&main);
        TFormScenarioDescription description(&main);
        TFormAbout about(&main);
        TFormProgress progress(&main);
        TFormTrainingResults results(&main);
        // Locals are destroyed in reverse order, so message and progress, declared earlier,
        // outlive the settings and playlist dialogs that hold pointers to them.
        TFormSettings settings(&main, &message, &progress);
        main.SetDialogs(&message, &about, &results);
        TFormScenariosPlaylist playlist(&main, &message,
                                        [&main](const std::string& name) { return main.RunScenarioRound(name); });
        main.SetSettingsDialog(&settings);
        main.SetPlaylistDialog(&playlist);
        for (QWidget* w : std::initializer_list<QWidget*>{&main, &message, &results, &settings, &playlist})
            SetToolTipDuration(w);

        main.show();
        // A zero-delay single shot queues the message, so it appears only after app.exec starts
        // the loop and the main window is on screen.
        if (const QString text = RecoveredTrainingsText(recovered); !text.isEmpty())
            QTimer::singleShot(0, &main, [&message, text] { message.ShowOk(text); });
        app.exec();
    }

    // Returns 1 when freeing the settings at exit fails and 0 otherwise.
    return FreeSettingsAtExit(prompts) ? 0 : 1;
}

} // namespace qx
