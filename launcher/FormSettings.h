#pragma once
// The settings dialog: the launcher's options and folders, and the two libraries in them
// (scenario files copied in or deleted; protocols listed, copied out or moved to the trash).

#include "launcher/DirectoryEdit.h"
#include "launcher/ProtocolLibrary.h"
#include "ui/CentredDialog.h"

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace qx {

class TFormMessage;
class TFormProgress;

// Asks for scenario files to add; empty when cancelled.
using TFilesPicker = std::function<QStringList(QWidget* owner)>;
// Starts the scenario editor with these arguments (system texts); false when it did not start.
using TEditorStarter = std::function<bool(const std::vector<std::string>& arguments)>;

class TFormSettings : public TCentredDialog {
    Q_OBJECT
  public:
    TFormSettings(QWidget* mainWindow, TFormMessage* message, TFormProgress* progress);

    // Tests answer the pickers themselves.
    void SetFolderPicker(TFolderPicker picker);
    void SetFilesPicker(TFilesPicker picker) { filesPicker_ = std::move(picker); }
    void SetEditorStarter(TEditorStarter starter) { editorStarter_ = std::move(starter); }

    // ---- Behaviours, public so they can be driven without a display ----
    void RunShowBehaviour();
    // OK and Esc: the options and folders go into the settings store.
    void StoreSettings();
    void FillScenarios();
    void AddScenarios();
    void RemoveScenarios();
    // The editor on the selected scenario's file, or on a new scenario.
    void EditScenario();
    void NewScenario();
    void ShowProtocols();
    void FillProtocols();
    void UnloadSelectedProtocols();
    void DeleteSelectedProtocols();
    // The paths of the selected grid rows, top to bottom, the empty row left out.
    std::vector<std::string> SelectedProtocolPaths() const;

    QGroupBox* GroupBoxParameters;
    QCheckBox* CheckBoxFullScreen;
    QCheckBox* CheckBoxAverageFPS;
    // The training screen, for figures in degrees of visual angle; empty when not known.
    QLineEdit* EditScreenWidth;
    QLineEdit* EditViewingDistance;
    QComboBox* ComboBoxLanguage;
    QGroupBox* GroupBoxDirectories;
    QLabel* LabelScenarios;
    QLabel* LabelProtocols;
    TDirectoryEdit* DirectoryEditScenarios;
    TDirectoryEdit* DirectoryEditProtocols;
    QPushButton* BitBtnOpenScenariosDirectory;
    QPushButton* BitBtnOpenProtocolsDirectory;
    QGroupBox* GroupBoxScenarios;
    QListWidget* ListBoxScenarios;
    QPushButton* BitBtnAddScenarios;
    QPushButton* BitBtnRemoveScenarios;
    QPushButton* BitBtnEditScenario;
    QPushButton* BitBtnNewScenario;
    QPushButton* BitBtnLoadProtocols;
    QGroupBox* GroupBoxProtocols;
    QTableWidget* StringGridProtocols;
    QPushButton* BitBtnUnloadProtocols;
    QPushButton* BitBtn2;
    QPushButton* BitBtnOK;

  public slots:
    void accept() override;
    void reject() override; // Esc stores as well

  protected:
    QWidget* InitialFocus() const override;
    void showEvent(QShowEvent* event) override;

  private:
    TLibraryPrompts Prompts();
    // "Открыть": the folder in the desktop's file browser, or a message when none can show it.
    void OpenFolder(const QString& folder);
    void SetRow(int row, const TProtocolRow& cells);
    TProtocolRow RowCells(int row) const;

    TFormMessage* message_;
    TFormProgress* progress_;
    TFolderPicker folderPicker_;
    TFilesPicker filesPicker_;
    TEditorStarter editorStarter_;
};

} // namespace qx
