#pragma once
// Base of the shared dialogs: placed over a reference window (or the screen) before it
// is mapped, since window managers may ignore a move after that, and giving the focus
// to one control when shown.

#include <QDialog>

namespace qx {

class TCentredDialog : public QDialog {
    Q_OBJECT
public:
    void setVisible(bool visible) override;

protected:
    TCentredDialog(QWidget* parent, Qt::WindowFlags flags);
    void showEvent(QShowEvent* event) override;

    // The window to centre over; null centres on the screen.
    virtual const QWidget* CentreReference() const { return parentWidget(); }
    // The control that gets the focus on show.
    virtual QWidget* InitialFocus() const { return nullptr; }
};

} // namespace qx
