#pragma once
// Asks for the group name that imported protocols get.

#include "ui/CentredDialog.h"

#include <string>
#include <string_view>

class QFrame;
class QLineEdit;
class QPushButton;

namespace qx {

class TFormGroupName : public TCentredDialog {
    Q_OBJECT
public:
    // Centres itself over mainWindow (its parent) when shown.
    explicit TFormGroupName(QWidget* mainWindow = nullptr);

    void SetGroupNameText(std::string_view text);
    // The edit's text without surrounding spaces.
    std::string GetGroupNameText() const;

    QFrame* Bevel1;
    QLineEdit* EditGroupName;
    QPushButton* BitBtnOK;
    QPushButton* BitBtnCancel;

public slots:
    // Stays open, with the text selected, while the name is empty.
    void accept() override;

protected:
    QWidget* InitialFocus() const override;
};

} // namespace qx
