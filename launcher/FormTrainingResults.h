#pragma once
// The results of one training: how it ended, the share of correct choices and the rank.

#include "launcher/TrainingOutcome.h"
#include "ui/CentredDialog.h"

#include <QTimer>

class QLabel;
class QPushButton;

namespace qx {

class TFormTrainingResults : public TCentredDialog {
    Q_OBJECT
  public:
    // A modal child of the main window, which is back on screen when the results show.
    explicit TFormTrainingResults(QWidget* mainWindow = nullptr);

    void Setup(TRunOutcome outcome, const TTrainingFigures& figures);

    QLabel* LabelTrainingEndVariant;
    QLabel* LabelViewedBallsCount;
    QLabel* LabelTrainingResult;
    QLabel* LabelAccuracyPercent;
    QLabel* LabelStatus;
    QLabel* LabelRank;
    QPushButton* BitBtnOK;
    QTimer TimerShow;

  protected:
    const QWidget* CentreReference() const override { return mainWindow_; }
    QWidget* InitialFocus() const override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QWidget* mainWindow_;
};

} // namespace qx
