#pragma once
// Stagewright's main window: the scenario's pages, the checks found as the trainer types,
// and the two ways to try the scenario (headless check, a real run in the training
// program).

#include "editor/ScenarioDocument.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class QThread;
class QTimer;

namespace qx {

class TGroupsPage;
class TOverviewPage;
class TParamsPage;
class TTablesPage;
struct TTrialControl;
struct TTrialSummary;

class TFormEditorMain : public QMainWindow {
    Q_OBJECT
  public:
    explicit TFormEditorMain(QWidget* parent = nullptr);
    ~TFormEditorMain() override;

    // System path; a message says why a file does not open.
    bool OpenFile(const std::string& path);
    void NewScenario();
    // Into the scenarios folder of the settings; false when not saved.
    bool Save();
    bool SaveAs(const QString& category, const QString& title);
    // "Проверить": the headless run off the window's thread, with its progress and
    // "Отмена" in the tool bar; its summary shown when it ends.
    void RunCheck();
    bool CheckRunning() const { return trialThread_ != nullptr; }
    QPushButton* CheckCancelButton() const { return trialCancel_; }
    void RunInTrainingProgram();
    // Shows the field a check names.
    void FocusPath(const std::string& path);
    // Runs the pending checks now.
    void UpdateChecks();

    TScenarioDocument& Document() { return doc_; }
    TParamsPage* ParamsPage() const { return params_; }
    TTablesPage* TablesPage() const { return tables_; }
    TGroupsPage* GroupsPage() const { return groups_; }
    TOverviewPage* OverviewPage() const { return overview_; }
    QListWidget* ChecksList() const { return checks_; }
    QPlainTextEdit* Summary() const { return summary_; }
    QTextEdit* DescriptionEdit() const { return description_; }
    QTabWidget* Pages() const { return pages_; }
    QSpinBox* TrialSeconds() const { return trialSeconds_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildMenus();
    QWidget* MakeGeneralPage();
    void ShowDocument();
    void Edited();
    void SyncDescription();
    void UpdateTitle();
    // Asks about unsaved changes; false when the trainer cancels.
    bool MaybeSave();
    void OpenWithDialog();
    void SaveAsWithDialog();
    void CheckEnded(const TTrialSummary& summary);
    // Stops a running check and waits for its thread.
    void StopCheck();

    TScenarioDocument doc_;
    QTabWidget* pages_ = nullptr;
    QLineEdit* category_ = nullptr;
    QLineEdit* title_ = nullptr;
    QTextEdit* description_ = nullptr;
    TOverviewPage* overview_ = nullptr;
    TParamsPage* params_ = nullptr;
    TParamsPage* phraseParams_ = nullptr;
    TGroupsPage* groups_ = nullptr;
    TTablesPage* tables_ = nullptr;
    QTabWidget* bottom_ = nullptr;
    QListWidget* checks_ = nullptr;
    QPlainTextEdit* summary_ = nullptr;
    QSpinBox* trialSeconds_ = nullptr;
    QComboBox* trainee_ = nullptr;
    QComboBox* runMode_ = nullptr;
    QTimer* checkTimer_ = nullptr;
    QAction* checkAction_ = nullptr;
    QProgressBar* trialProgress_ = nullptr;
    QPushButton* trialCancel_ = nullptr;
    QAction* trialProgressItem_ = nullptr;
    QAction* trialCancelItem_ = nullptr;
    QTimer* trialPoll_ = nullptr;
    QThread* trialThread_ = nullptr;
    std::shared_ptr<TTrialControl> trialControl_;
    bool descriptionEdited_ = false;
    bool showing_ = false;
};

} // namespace qx
