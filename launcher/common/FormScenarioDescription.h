#pragma once
// A scenario's description in a dialog of its own.

#include <QDialog>

#include <string_view>

class QGroupBox;
class QPushButton;
class QTextBrowser;

namespace qx {

class TFormScenarioDescription : public QDialog {
    Q_OBJECT
public:
    explicit TFormScenarioDescription(QWidget* mainWindow = nullptr);

    // The description as the scenario file stores it (RTF or plain text).
    void SetDescription(std::string_view storedBytes);

    QGroupBox* GroupBoxDescription;
    QTextBrowser* RichEditScenarioDescription;
    QPushButton* BitBtnContinue;

public:
    // Placed before it is mapped: window managers may ignore a move after that.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace qx
