#pragma once
// Where each viewer window stood and how large it was when last closed, kept per user.

#include "ui/CentredDialog.h"

class QWidget;

namespace qx {

// Puts the window where it was last closed; false (leaving it as it is) when it never was,
// or when that place lies off every screen now.
bool RestoreWindowPlace(QWidget* window, const char* name);
void SaveWindowPlace(const QWidget* window, const char* name);

// A viewer dialog: opens where it was last closed, else centred as before.
class TPlacedDialog : public TCentredDialog {
public:
    void setVisible(bool visible) override;

protected:
    TPlacedDialog(QWidget* parent, Qt::WindowFlags flags, const char* name)
        : TCentredDialog(parent, flags), name_(name) {}

private:
    const char* name_;
};

} // namespace qx
