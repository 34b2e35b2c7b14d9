#pragma once
// Everything the main window asks of the user, behind one interface, so its actions run in
// tests with scripted answers instead of modal dialogs.

#include <QStringList>

#include <string>

class QDialog;
class QWidget;

namespace qx {

class TFormGroupName;
class TFormMessage;

class TViewerPrompts {
public:
    virtual ~TViewerPrompts() = default;
    // The protocol files to import; empty when cancelled.
    virtual QStringList OpenProtocolFiles() = 0;
    // A destination folder; empty when cancelled.
    virtual QString PickFolder(const QString& title) = 0;
    // A file to write, suggested name and filter given; empty when cancelled.
    virtual QString PickSaveFile(const QString& title, const QString& suggested, const QString& filter) = 0;
    // Shows the group-name dialog holding name; true (with the name taken) on OK.
    virtual bool AskGroupName(std::string& name) = 0;
    // System texts; CR LF breaks lines.
    virtual void ShowMessage(const std::string& text) = 0;
    // True only for Yes.
    virtual bool Ask(const std::string& text) = 0;
    virtual void ShowModal(QDialog* dialog) = 0;
};

// The real dialogs.
class TDialogPrompts : public TViewerPrompts {
public:
    TDialogPrompts(QWidget* mainWindow, TFormMessage* message, TFormGroupName* groupName)
        : mainWindow_(mainWindow), message_(message), groupName_(groupName) {}
    QStringList OpenProtocolFiles() override;
    QString PickFolder(const QString& title) override;
    QString PickSaveFile(const QString& title, const QString& suggested, const QString& filter) override;
    bool AskGroupName(std::string& name) override;
    void ShowMessage(const std::string& text) override;
    bool Ask(const std::string& text) override;
    void ShowModal(QDialog* dialog) override;

private:
    QWidget* mainWindow_;
    TFormMessage* message_;
    TFormGroupName* groupName_;
};

} // namespace qx
