#pragma once
// The About box: program name, picture, version and build date.

#include "ui/CentredDialog.h"

class QLabel;
class QPushButton;

namespace qx {

class TFormAbout : public TCentredDialog {
    Q_OBJECT
public:
    explicit TFormAbout(QWidget* mainWindow = nullptr);

    QLabel* LabelProgramName;
    QLabel* ImagePicture;
    QLabel* LabelVersion;
    QLabel* LabelBuildDate;
    QPushButton* BitBtnOK;

protected:
    QWidget* InitialFocus() const override;
};

} // namespace qx
