#pragma once
// A folder field: the text as the user types it, and a button that picks a folder.

#include <QWidget>

#include <functional>

class QLineEdit;
class QToolButton;

namespace qx {

// Asks the user for a folder (owner, title, start folder); empty when cancelled.
using TFolderPicker = std::function<QString(QWidget* owner, const QString& title, const QString& start)>;

// The folder picker (TFolderDialog); with a question it offers to create a missing folder.
QString BrowseForFolder(QWidget* owner, const QString& title, const QString& start,
                        const std::function<bool(const QString& folder)>& askToCreate = {});

class TDirectoryEdit : public QWidget {
    Q_OBJECT
  public:
    explicit TDirectoryEdit(QWidget* parent = nullptr);

    void SetPicker(TFolderPicker picker) { picker_ = std::move(picker); }
    // The button's action: the picked folder, with its trailing separator, replaces the text.
    void Pick();

    QString text() const;
    void setText(const QString& text);

    QLineEdit* Edit;
    QToolButton* Button;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    TFolderPicker picker_ = [](QWidget* o, const QString& t, const QString& s) { return BrowseForFolder(o, t, s); };
};

} // namespace qx
