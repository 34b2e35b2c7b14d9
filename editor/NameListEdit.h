#pragma once
// An ordered list of table names (a group's ball tables, the phrase tables): names are
// added from the tables that exist, removed and moved.

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QListWidget;

namespace qx {

class TNameListEdit : public QWidget {
    Q_OBJECT
  public:
    explicit TNameListEdit(QWidget* parent = nullptr);

    // The names offered for adding, and the list shown.
    void SetChoices(const std::vector<std::string>& names);
    void SetNames(const std::vector<std::string>& names);
    std::vector<std::string> Names() const;

  signals:
    void Edited();

  private:
    QListWidget* list_;
    QComboBox* choices_;
};

} // namespace qx
