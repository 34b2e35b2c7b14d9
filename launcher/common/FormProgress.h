#pragma once
// Shown while a long list is being built; the caller drives the bar.

#include <QDialog>

class QLabel;
class QProgressBar;

namespace qx {

class TFormProgress : public QDialog {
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

public:
    // Placed before it is mapped: window managers may ignore a move after that.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace qx
