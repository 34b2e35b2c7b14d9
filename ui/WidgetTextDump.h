#pragma once
// For end-to-end tests: with QUORIX_WIDGET_TEXTS=<file> in the environment, the program
// writes the texts of every visible window and widget to that file every second while a
// window shows ("kind<TAB>text" a line). Lets a script see what a person reads without OCR.

class QWidget;
#include <QStringList>

namespace qx {

// Arms the dump when the variable is set; call once the application exists.
void ArmWidgetTextDump();

// The texts of a window and its visible widgets, one entry a line.
QStringList VisibleWidgetTexts(QWidget* window);

} // namespace qx
