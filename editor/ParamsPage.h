#pragma once
// The parameters of one section in the catalogue's groups, each with its editor, unit,
// default and effect; names the catalogue does not know in a group of their own; a
// search box that narrows the list.

#include "editor/ParamEditor.h"

#include <QWidget>

#include <vector>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace qx {

class TParamsPage : public QWidget {
    Q_OBJECT
  public:
    TParamsPage(TScenarioDocument& doc, TSection section, QWidget* parent = nullptr);

    // Builds the list again from the document (after opening another file).
    void Rebuild();
    // Shows the values again (after tables changed).
    void Refresh();
    // Selects the editor of that source path; false when this page has none.
    bool Focus(const std::string& path);
    void Filter(const QString& text);

    TParamEditor* Editor(std::string_view name) const;
    QLineEdit* SearchBox() const { return search_; }
    QTreeWidget* Tree() const { return tree_; }

  signals:
    void Edited();

  private:
    void AddRow(QTreeWidgetItem* group, const std::string& name, const TParameterInfo* info);

    TScenarioDocument& doc_;
    TSection section_;
    QLineEdit* search_;
    QTreeWidget* tree_;
    std::vector<std::pair<QTreeWidgetItem*, TParamEditor*>> rows_;
};

} // namespace qx
