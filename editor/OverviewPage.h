#pragma once
// The scenario at a glance: how many balls and targets, how long a stage and the training
// last, speed, size and what adapts, each with the field that decides it; a click on a
// line opens that field.

#include "authoring/ScenarioOverview.h"

#include <QWidget>

class QLabel;
class QTableWidget;

namespace qx {

class TOverviewPage : public QWidget {
    Q_OBJECT
  public:
    explicit TOverviewPage(QWidget* parent = nullptr);

    void Show(const qx::authoring::TScenarioOverview& overview);
    QTableWidget* Table() const { return table_; }

  signals:
    // The source path of the field a line names.
    void Open(const QString& path);

  private:
    QLabel* problem_;
    QTableWidget* table_;
};

} // namespace qx
