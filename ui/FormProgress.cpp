/*
 * Shows a progress dialog that the user cannot close, centred on the screen. The caller sets the
 * maximum and the position. Each call runs pending events so the bar repaints during the caller's
 * work.
 */
#include "ui/FormProgress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace qx {

TFormProgress::TFormProgress(QWidget* parent)
    : TCentredDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(tr("Загрузка списка протоколов"));
    setFixedSize(465, 87);
    LabelWait = new QLabel(tr("Пожалуйста, подождите..."), this);
    LabelWait->setAlignment(Qt::AlignCenter);
    LabelWait->setGeometry(8, 14, 449, 20);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(16, 44, 433, 20);
    ProgressBar1->setMinimum(0);
    // With minimum and maximum both 0, QProgressBar shows a busy indicator until SetMaximum gives
    // it a range.
    ProgressBar1->setMaximum(0);
    ProgressBar1->setTextVisible(false);
}

void TFormProgress::SetMaximum(int maximum) {
    ProgressBar1->setMaximum(maximum);
    // Leaves out user input, so clicks and keys cannot start other actions during the work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFormProgress::SetPosition(int position) {
    ProgressBar1->setValue(position);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFormProgress::showEvent(QShowEvent* event) {
    TCentredDialog::showEvent(event);
    // Raises the dialog above sibling windows, since it is centred on the screen and may open
    // under the main window.
    raise();
}

} // namespace qx
