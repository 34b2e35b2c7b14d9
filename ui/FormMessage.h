#pragma once
// The dialog through which every message of the launcher and the viewer is shown:
// one OK button, or a question with Yes and No that defaults to No.

#include "ui/CentredDialog.h"

#include <QTimer>

class QFrame;
class QLabel;
class QPushButton;

namespace qx {

class TFormMessage : public TCentredDialog {
    Q_OBJECT
public:
    // Modal results, as returned by exec().
    enum Result { mrOk = 1, mrYes = 6, mrNo = 7 };

    // delayedTopmost: half a second after showing, the dialog is raised above every
    // window (the launcher's messages may come while another program had the screen).
    explicit TFormMessage(QWidget* parent = nullptr, bool delayedTopmost = true);

    // The window the dialog centres itself over when shown; the parent when unset.
    void SetMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }

    // Texts may hold CR LF line breaks.
    void PrepareOkMessage(const QString& text);
    void PrepareYesNoMessage(const QString& text);

    // Prepares and shows modally; Ask is true only for Yes.
    void ShowOk(const QString& text);
    bool Ask(const QString& text);

    QFrame* Bevel1;
    QLabel* LabelMessage;
    QPushButton* BitBtnOK;
    QPushButton* BitBtnYes;
    QPushButton* BitBtnNo;
    QTimer TimerShow;

public slots:
    // Esc and the window's close button: OK for a message, No for a question.
    void reject() override;

protected:
    const QWidget* CentreReference() const override { return mainWindow_ ? mainWindow_ : parentWidget(); }
    // OK when shown, otherwise No: a question defaults to No.
    QWidget* InitialFocus() const override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Prepare(const QString& text, bool yesNo);

    QWidget* mainWindow_ = nullptr;
    bool delayedTopmost_;
};

} // namespace qx
