#pragma once
// Qt's standard buttons and dialogs (file pickers, button boxes) speak Russian like the
// rest of the interface.

class QCoreApplication;

namespace qx {

// Loads Qt's own Russian translation and installs it in the application. False when the
// translation files are not installed; the programs then simply keep Qt's English labels.
bool InstallRussianTranslation(QCoreApplication& app);

} // namespace qx
