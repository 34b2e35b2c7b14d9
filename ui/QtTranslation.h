#pragma once
// The interface's language in a Qt program: our catalogues for English, and Qt's own
// buttons and dialogs (file pickers, button boxes) in the same language as the rest.

#include "shared/UiLanguage.h"

class QCoreApplication;

namespace qx {

// Loads Qt's own Russian translation and installs it in the application. False when the
// translation files are not installed; the programs then simply keep Qt's English labels.
bool InstallRussianTranslation(QCoreApplication& app);

// Installs the catalogues of language (replacing those of an earlier call) and routes the
// core's texts through them. Windows made before keep their texts.
void InstallInterfaceLanguage(QCoreApplication& app, TUiLanguage language);

} // namespace qx
