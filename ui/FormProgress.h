#pragma once
// Shown while a long list is being built; the caller drives the bar.

#include "ui/CentredDialog.h"

class QLabel;
class QProgressBar;

namespace qx {

class TFormProgress : public TCentredDialog {
    Q_OBJECT
public:
    explicit TFormProgress(QWidget* parent = nullptr);

    // Sets the bar and lets the window repaint, without taking user input.
    void SetMaximum(int maximum);
    void SetPosition(int position);

    QLabel* LabelWait;
    QProgressBar* ProgressBar1;

public slots:
    // The user cannot close it; the caller hides it when the work is done.
    void reject() override {}

protected:
    const QWidget* CentreReference() const override { return nullptr; } // the screen
    void showEvent(QShowEvent* event) override;
};

} // namespace qx
