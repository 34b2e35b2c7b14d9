#pragma once
// The launcher's main window: who trains, the scenario catalogue by category, the
// selected scenario's description, and the way into a training.

#include "launcher/TrainingRound.h"
#include "shared/QuorixScenario.h"

#include <QFileSystemWatcher>
#include <QTimer>
#include <QWidget>

class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;

namespace qx {

class TFormAbout;
class TFormMessage;
class TFormTrainingResults;

class TFormLauncherMain : public QWidget {
    Q_OBJECT
  public:
    static constexpr int PanelWidth = 800;
    static constexpr int PanelHeight = 600;
    static constexpr int DescriptionHeight = 389;
    static constexpr int DescriptionHeightWithFonts = 281;

    explicit TFormLauncherMain(QWidget* parent = nullptr);
    ~TFormLauncherMain() override;

    // The dialogs the window opens; made by the program at start-up.
    void SetDialogs(TFormMessage* message, TFormAbout* about, TFormTrainingResults* results);
    // The settings and playlist dialogs; their buttons stay disabled until they are given.
    void SetSettingsDialog(QDialog* dialog);
    void SetPlaylistDialog(QDialog* dialog);
    // Where the training program is and how it is run (tests put a stand-in here).
    void SetTrainingProgram(std::string program, TProgramRunner runner);

    // ---- Behaviours, public so they can be driven without a display ----
    void RunShowBehaviour();
    void FillCategories();
    void FillScenarios();
    // The user chose a category / clicked a scenario (or the application came back).
    void CategoryChanged();
    void ScenarioClicked();
    // The description timer: loads the selected scenario and shows what it needs.
    void LoadScenarioDescription();
    void UserNameEdited();
    // "Одиночный сценарий".
    void StartSingle();
    // One training of a scenario with the application minimised, its outcome shown, and
    // the windows restored; the single run and the playlist both go through it. The
    // result still holds the protocol, for a caller that judges it.
    TRoundResult RunScenarioRound(const std::string& scenarioName);

    TQuorixScenario Scenario;

    QWidget* ImageBackground;
    QWidget* PanelMain;
    QLabel* LabelUser;
    QLineEdit* EditUser;
    QPushButton* BitBtnAbout;
    QGroupBox* GroupBoxScenario;
    QLabel* LabelCategory;
    QComboBox* ComboBoxScenarioCategory;
    QListWidget* ListBoxScenarios;
    QGroupBox* GroupBoxScenarioDescription;
    QTextBrowser* RichEditScenarioDescription;
    QLabel* LabelMissedFonts;
    QListWidget* ListBoxMissedFonts;
    QPushButton* BitBtnExit;
    QPushButton* BitBtnSettings;
    QPushButton* BitBtnStartSingle;
    QPushButton* BitBtnScenariosPlaylist;
    QTimer TimerLoadScenarioDescription;
    // The scenarios folder is watched: a scenario saved, added or removed elsewhere (the
    // editor) shows in the catalogue without a restart. Changes are gathered for a moment.
    QFileSystemWatcher ScenariosWatcher;
    QTimer TimerScenariosChanged;

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void ApplyFullScreen();
    void ShowMissingFonts(const std::vector<std::string>& fonts);
    void ShowRoundResult(const TRoundResult& result);
    std::string ScenariosFolder() const;
    void WatchScenariosFolder();

    TFormMessage* formMessage_ = nullptr;
    TFormAbout* formAbout_ = nullptr;
    TFormTrainingResults* formResults_ = nullptr;
    QDialog* formSettings_ = nullptr;
    QDialog* formPlaylist_ = nullptr;
    std::string trainingProgram_;
    TProgramRunner runner_;
    bool filteringName_ = false;
};

} // namespace qx
