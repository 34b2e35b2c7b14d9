#pragma once
// A scenario's description in a dialog of its own.

#include "ui/CentredDialog.h"

#include <string_view>

class QGroupBox;
class QPushButton;
class QTextBrowser;

namespace qx {

class TFormScenarioDescription : public TCentredDialog {
    Q_OBJECT
public:
    explicit TFormScenarioDescription(QWidget* mainWindow = nullptr);

    // The description as the scenario file stores it (RTF or plain text).
    void SetDescription(std::string_view storedBytes);

    QGroupBox* GroupBoxDescription;
    QTextBrowser* RichEditScenarioDescription;
    QPushButton* BitBtnContinue;

protected:
    QWidget* InitialFocus() const override;
};

} // namespace qx
