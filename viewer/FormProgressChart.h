#pragma once
// "Динамика": one trainee's trainings over time, as a chart of one figure and a table
// of all of them.

#include "viewer/WindowPlace.h"
#include "viewer/ProgressFigures.h"

#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QChartView;
class QChart;

namespace qx {

class TFormProgressChart : public TPlacedDialog {
    Q_OBJECT
public:
    explicit TFormProgressChart(QWidget* mainWindow);

    // The trainee's name (system text) and trainings; shows all scenarios, the correct share.
    void SetTrainings(const std::string& user, TProgressFigures figures);
    // Asked to open a training's time line (double click on a point or a row).
    std::function<void(const std::string& path)> OpenTimeLine;
    // Asked for the PNG file name to save to; empty when cancelled.
    std::function<QString()> PickSaveFile;
    // Says what a save wrote, or that it failed (system text).
    std::function<void(const std::string& text)> ShowMessage;

    // Writes the chart with its legend to pngPath and the table beside it, with ".csv" in
    // place of ".png"; the text that says what was written, or why not.
    bool SaveTo(const QString& pngPath, std::string* said = nullptr);
    // The training nearest to a point of the chart's view within a few pixels, or null.
    const TTrainingFigures* TrainingAt(const QPointF& viewPos) const;
    // The text a point's hover shows.
    static QString HoverText(const TTrainingFigures& t);

    QLabel* LabelUser;
    QComboBox* ComboBoxScenario;
    QComboBox* ComboBoxFigure;
    QChartView* ChartView;
    // Every series' name whole, beside its colour: the chart's own legend cuts long names.
    QLabel* LabelLegend;
    QTableWidget* GridFigures;
    QPushButton* BitBtnSave;
    QPushButton* BitBtnExit;

protected:
    QWidget* InitialFocus() const override;

private:
    std::string ChosenScenario() const;
    TProgressFigure ChosenFigure() const;
    void Rebuild();
    void FillTable();
    void FillChart();

    QWidget* chartPane_ = nullptr; // the chart with its legend, as saved
    std::string user_;
    TProgressFigures figures_;
    // Trainings drawn, with their point in chart values, for hover and double click.
    std::vector<std::pair<QPointF, const TTrainingFigures*>> points_;
};

} // namespace qx
