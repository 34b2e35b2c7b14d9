#pragma once
// The folder picker: Qt's own folder dialog (the same on every desktop), which offers to
// create a typed folder that does not exist yet instead of refusing it.

#include <QFileDialog>

#include <functional>

namespace qx {

// Asked with the missing folder's path; true creates it.
using TCreateFolderQuestion = std::function<bool(const QString& folder)>;

class TFolderDialog : public QFileDialog {
    Q_OBJECT
  public:
    // Opens at start, or at its nearest existing parent with the rest typed in, so that a
    // missing start folder can be created with one confirmation. Without a question a
    // missing folder is refused as Qt refuses it.
    TFolderDialog(QWidget* owner, const QString& title, const QString& start, TCreateFolderQuestion ask);

    void accept() override;

  private:
    TCreateFolderQuestion ask_;
};

} // namespace qx
