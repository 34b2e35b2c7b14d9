#pragma once
// The main and the dummy ball group, and the phrase tables: every table named here is
// picked from the tables the scenario has.

#include "editor/ScenarioDocument.h"

#include <QWidget>

#include <map>

class QCheckBox;
class QComboBox;

namespace qx {

class TNameListEdit;

class TGroupsPage : public QWidget {
    Q_OBJECT
  public:
    explicit TGroupsPage(TScenarioDocument& doc, QWidget* parent = nullptr);

    void Refresh();
    // Selects the field of that source path ("$.main_balls.text_table"); false when none.
    bool Focus(const std::string& path);
    // The table choice of a group field ("main_balls", "color_table").
    QComboBox* TableChoice(const std::string& group, const std::string& field) const;

  signals:
    void Edited();

  private:
    QWidget* MakeGroup(const std::string& group, const QString& title);

    TScenarioDocument& doc_;
    // Keyed by source path.
    std::map<std::string, QComboBox*> combos_;
    std::map<std::string, QCheckBox*> checks_;
    std::map<std::string, TNameListEdit*> lists_;
};

} // namespace qx
