/*
 * Shows a scenario's stored description in a read-only text browser inside a group box. A Continue
 * button accepts the dialog and gets the focus on show. SetDescription gives the stored bytes to
 * ShowStoredDescription, which fills the browser.
 */
#include "ui/FormScenarioDescription.h"

#include "ui/RichTextView.h"

#include <QGroupBox>
#include <QPushButton>
#include <QStyle>
#include <QTextBrowser>

namespace qx {

TFormScenarioDescription::TFormScenarioDescription(QWidget* mainWindow)
    : TCentredDialog(mainWindow, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(tr("Описание сценария"));
    setFixedSize(750, 550);
    GroupBoxDescription = new QGroupBox(tr(" Описание: "), this);
    GroupBoxDescription->setGeometry(8, 8, 734, 474);
    RichEditScenarioDescription = new QTextBrowser(GroupBoxDescription);
    RichEditScenarioDescription->setGeometry(12, 24, 709, 437);
    RichEditScenarioDescription->setReadOnly(true);
    // Clicking a link in the description leaves the shown text in place and does not navigate.
    RichEditScenarioDescription->setOpenLinks(false);
    // Both scroll bars always show, so the text area keeps the same size whatever the text.
    RichEditScenarioDescription->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEditScenarioDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    BitBtnContinue = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), tr("Продолжить"), this);
    // (750 − 120) / 2 = 315 centres the button under the group box.
    BitBtnContinue->setGeometry((750 - 120) / 2, 500, 120, 30);
    BitBtnContinue->setDefault(true);
    connect(BitBtnContinue, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormScenarioDescription::SetDescription(std::string_view storedBytes) {
    ShowStoredDescription(RichEditScenarioDescription, storedBytes);
}

QWidget* TFormScenarioDescription::InitialFocus() const { return BitBtnContinue; }

} // namespace qx
