#pragma once
// The About box: program name, picture, version and build date.

#include <QDialog>

class QLabel;
class QPushButton;

namespace qx {

class TFormAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbout(QWidget* mainWindow = nullptr);

    QLabel* LabelProgramName;
    QLabel* ImagePicture;
    QLabel* LabelVersion;
    QLabel* LabelBuildDate;
    QPushButton* BitBtnOK;

public:
    // Placed before it is mapped: window managers may ignore a move after that.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace qx
