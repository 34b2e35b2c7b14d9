#pragma once
// "Справка": the user guide, with its pictures, in a window of its own.

#include "viewer/WindowPlace.h"

class QTextBrowser;

namespace qx {

class TFormGuide : public TPlacedDialog {
    Q_OBJECT
public:
    explicit TFormGuide(QWidget* mainWindow);

    QTextBrowser* Browser;
};

} // namespace qx
