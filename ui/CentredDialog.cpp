/*
 * Centres the dialog over CentreReference just before it first becomes visible, and focuses
 * InitialFocus once it is shown.
 */
#include "ui/CentredDialog.h"

#include "ui/WindowHelpers.h"

namespace qx {

TCentredDialog::TCentredDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

void TCentredDialog::setVisible(bool visible) {
    // Centres only on the hidden-to-visible change, before the base class maps the window.
    if (visible && !isVisible()) CenterWindowOver(this, CentreReference());
    QDialog::setVisible(visible);
}

void TCentredDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QWidget* w = InitialFocus()) w->setFocus();
}

} // namespace qx
