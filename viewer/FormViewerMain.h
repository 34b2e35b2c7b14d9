#pragma once
// The viewer's main window: the protocol list with its filters, and the actions on it.

#include "shared/ProtocolFigures.h"
#include "viewer/ProtocolList.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QVBoxLayout;
class QTableWidget;

namespace qx {

class TFormGroupName;
class TFormMessage;
class TFormProgress;
class TFormProgressChart;
class TFormProtocolView;
class TFormSummaryProtocolInfo;
class THeadCache;
class TListFigureReader;
class TViewerPrompts;

class TFormViewerMain : public QWidget {
    Q_OBJECT
public:
    explicit TFormViewerMain(QWidget* parent = nullptr);
    ~TFormViewerMain() override;

    // Tests answer the questions themselves; the window does not own prompts.
    void SetPrompts(TViewerPrompts* prompts);
    // Lists the editor's trial runs instead of the trainees' protocols ("--trials").
    void ShowTrialRuns() { trialRuns_ = true; }

    // Rebuilds the filter lists and the grid from the protocols folder. Figures the head
    // cache does not hold are read afterwards and fill their cells as they come.
    void FillProtocolList();
    // Waits until the figures of the list are all read and shown.
    void WaitForListFigures();

    void View();
    void Import();
    void CopyOut();
    void Delete();
    void Summary();
    void Export();
    // "Динамика": the current protocol's user's trainings among the listed ones.
    void ShowProgress();
    // The selected protocols as one data set for analysis tools: two CSV tables, or an
    // SQLite database when the chosen name ends with ".sqlite".
    void ExportDataset();
    // "Справка": the user guide in a window of its own.
    void ShowGuide();
    // Orders the list by a column of the grid; the same column again turns the order round.
    void SortByColumn(int column);

    // The protocols listed in the grid, in its order (none for the empty row).
    const std::vector<TProtocolListRow>& ListedRows() const { return rows_; }

    QGroupBox* GroupBoxProtocols;
    QLabel* LabelGroup;
    QComboBox* ComboBoxGroup;
    QLabel* LabelUser;
    QComboBox* ComboBoxUser;
    QLabel* LabelScenario;
    QComboBox* ComboBoxScenario;
    QTableWidget* StringGridProtocols;
    QPushButton* BitBtnLoad;
    QPushButton* BitBtnUnload;
    QPushButton* BitBtnExport;
    QPushButton* BitBtnDelete;
    QPushButton* BitBtnSummary;
    QPushButton* BitBtnView;
    QPushButton* BitBtnExit;
    QPushButton* BitBtnUpdateProtocolsList;
    // "Показано N из M протоколов" under the list.
    QLabel* LabelShown;
    QMenuBar* MenuBar;

    TFormMessage* FormMessage;
    TFormGroupName* FormGroupName;
    TFormSummaryProtocolInfo* FormSummaryProtocolInfo;
    TFormProgress* FormProgress;
    TFormProtocolView* FormProtocolView;
    TFormProgressChart* FormProgressChart;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Loads the protocol into the time-line window and shows it modally. False when the
    // protocol does not load.
    bool OpenTimeLineWindow(const std::string& path);

    // The current row, else the first selected one; null (having said so when protocols
    // are listed) when there is neither.
    const TProtocolListRow* ChosenRow();
    void ShowListMenu(const QPoint& at);
    // Listed rows of the grid's selected range (the current row without one), top to bottom.
    std::vector<const TProtocolListRow*> SelectedRows() const;
    // Copies (".qxp") or reports (".csv") the selected protocols into a folder the user picks.
    void WriteOutSelected(bool report);
    void FillGrid();
    // Shows the figures read since the last call and keeps them in the head cache.
    void TakeListFigures();
    void FitFigureColumns();
    void BuildMenu(QVBoxLayout* layout, const std::function<void()>& refresh);
    std::string ProtocolsFolder() const;
    // The screen the settings describe, for figures in degrees of visual angle.
    TScreenGeometry TrainingScreen() const;

    std::vector<TProtocolListRow> rows_;
    std::unique_ptr<THeadCache> headCache_;
    std::unique_ptr<TListFigureReader> figureReader_;
    // Grid row by protocol path, for figures that come in; made when first needed after a rebuild.
    std::unordered_map<std::string, size_t> rowOfPath_;
    std::unique_ptr<TViewerPrompts> ownPrompts_;
    TViewerPrompts* prompts_ = nullptr;
    size_t readable_ = 0; // protocols of the folder, listed or not
    int sortColumn_ = -1; // grid column; -1: newest first
    bool sortDescending_ = true;
    bool filling_ = false;
    bool figuresComing_ = false; // a reading of figures under way, its end not yet shown
    bool shownOnce_ = false;
    bool trialRuns_ = false;
};

} // namespace qx
