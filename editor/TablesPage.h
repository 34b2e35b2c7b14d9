#pragma once
// The scenario's own ball, colour and text tables: added, removed, moved and renamed, and
// their entries edited (texts as lines, colours with a picker, balls in a grid).

#include "editor/ScenarioDocument.h"

#include <QWidget>

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QStackedWidget;
class QTabBar;
class QTableWidget;

namespace qx {

class TTablesPage : public QWidget {
    Q_OBJECT
  public:
    explicit TTablesPage(TScenarioDocument& doc, QWidget* parent = nullptr);

    void Refresh();
    // Shows the table of a path such as "$.text_tables[1]"; false for other paths.
    bool Focus(const std::string& path);
    void ShowKind(TTableKind kind);
    void SelectTable(int index);
    // Puts the keyboard into the shown table's entries.
    void FocusEntries();

    QListWidget* TableList() const { return tables_; }
    QPlainTextEdit* TextLines() const { return texts_; }

  signals:
    // Names or the set of tables changed: lists that pick tables must be filled again.
    void TablesChanged();
    void Edited();

  private:
    TTableKind Kind() const;
    void ShowEntries();
    void StoreTexts();
    void StoreColors();
    void StoreBalls();
    void AddTable();
    void RenameTable();

    TScenarioDocument& doc_;
    QTabBar* kinds_;
    QListWidget* tables_;
    QCheckBox* random_;
    QStackedWidget* entries_;
    QPlainTextEdit* texts_;
    QListWidget* colors_;
    QTableWidget* balls_;
    bool filling_ = false;
};

} // namespace qx
