/*
 * Implements the prompts with real modal dialogs parented to the main window or with the message
 * and group-name forms given at construction. Each cancel comes back as an empty result or false.
 */
#include "viewer/ViewerPrompts.h"

#include "ui/FormMessage.h"
#include "ui/UiText.h"
#include "viewer/FormGroupName.h"

#include <QFileDialog>

namespace qx {

QStringList TDialogPrompts::OpenProtocolFiles() {
    QFileDialog dialog(mainWindow_);
    dialog.setNameFilter(QStringLiteral("Quorix Protocol (*.qxp)"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setOption(QFileDialog::ReadOnly, false);
    // Cancelling gives an empty list, which callers read as no import.
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
}

QString TDialogPrompts::PickFolder(const QString& title) {
    return QFileDialog::getExistingDirectory(mainWindow_, title, QString(), QFileDialog::ShowDirsOnly);
}

QString TDialogPrompts::PickSaveFile(const QString& title, const QString& suggested, const QString& filter) {
    return QFileDialog::getSaveFileName(mainWindow_, title, suggested, filter);
}

bool TDialogPrompts::AskGroupName(std::string& name) {
    // The form opens holding the current name; on cancel the caller's name stays untouched.
    groupName_->SetGroupNameText(name);
    if (groupName_->exec() != QDialog::Accepted) return false;
    name = groupName_->GetGroupNameText();
    return true;
}

void TDialogPrompts::ShowMessage(const std::string& text) {
    // System texts are converted before display.
    message_->ShowOk(FromSystemText(text));
}

bool TDialogPrompts::Ask(const std::string& text) {
    return message_->Ask(FromSystemText(text));
}

void TDialogPrompts::ShowModal(QDialog* dialog) {
    dialog->exec();
}

} // namespace qx
