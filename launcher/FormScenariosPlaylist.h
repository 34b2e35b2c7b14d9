#pragma once
// The playlist dialog: scenarios picked from the catalogue into a list that runs one
// after another, with its options, kept in the settings and in "default.qxl".

#include "launcher/PlaylistRun.h"
#include "launcher/ScenarioPlaylist.h"
#include "ui/CentredDialog.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;

namespace qx {

class TFormMessage;
class TFormScenarioDescription;

// Asks for a playlist file to save to (save) or to load; empty when cancelled.
using TPlaylistFilePicker = std::function<QString(QWidget* owner, bool save)>;

class TFormScenariosPlaylist : public TCentredDialog {
    Q_OBJECT
  public:
    TFormScenariosPlaylist(QWidget* mainWindow, TFormMessage* message, TScenarioRound round);

    void SetFilePicker(TPlaylistFilePicker picker) { filePicker_ = std::move(picker); }
    const TScenarioPlaylist& Playlist() const { return playlist_; }
    // Shown before each scenario of a run when the list asks for descriptions.
    TFormScenarioDescription* DescriptionDialog() const { return description_; }

    // ---- Behaviours, public so they can be driven without a display ----
    void RunShowBehaviour();
    void RunHideBehaviour();
    void CategoryChanged();
    void AddScenario();
    void RemoveScenario();
    // "СТАРТ" (from the first position) and "Продолжить" (from the selected entry).
    void Start();
    void ContinueTraining();
    void SavePlaylist();
    void LoadPlaylist();

    QGroupBox* GroupBoxAllScenarios;
    QComboBox* ComboBoxScenarioCategory;
    QListWidget* ListBoxAllScenarios;
    QPushButton* BitBtnAddScenario;
    QGroupBox* GroupBoxScenariosPlaylist;
    QListWidget* ListBoxScenariosPlaylist;
    QCheckBox* CheckBoxShowScenarioDescription;
    QCheckBox* CheckBoxPlaylistRandomOrder;
    QCheckBox* CheckBoxPlaylistStopOnError;
    QPushButton* BitBtnRemoveScenario;
    QPushButton* BitBtnSavePlaylist;
    QPushButton* BitBtnLoadPlaylist;
    QPushButton* BitBtnClose;
    QPushButton* BitBtnContinueTraining;
    QPushButton* BitBtnStart;

  public slots:
    void accept() override;
    void reject() override; // Esc stores the list like "Закрыть"

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void ShowPlaylist();
    void Run(int entry);
    // With "Отображать описание сценария": the scenario's description before it starts;
    // closing it without "Продолжить" ends the run.
    bool ShowDescription(const std::string& scenarioName);

    TFormMessage* message_;
    TScenarioRound round_;
    TPlaylistFilePicker filePicker_;
    TScenarioPlaylist playlist_;
    TFormScenarioDescription* description_;
};

} // namespace qx
