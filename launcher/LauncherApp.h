#pragma once
// The launcher program from start to end: one instance per session, settings, the
// sample library on first start, the windows, and the settings saved at the end.

#include <QString>

#include "shared/JournalRecovery.h"

#include <functional>
#include <vector>

class QApplication;

namespace qx {

// Shows the "already running" notice; the program passes a system message box.
using TNoticeShower = std::function<void(const QString& text)>;

// Runs the launcher in an existing application object until its main window closes.
// Returns the exit code.
int RunQuorix(QApplication& app, const TNoticeShower& alreadyRunning);

// What the launcher tells the trainee of the trainings it recovered at start, one line
// each; empty when none left a protocol.
QString RecoveredTrainingsText(const std::vector<TRecoveredTraining>& recovered);

// The system message box of the second start: caption "Quorix", OK only.
void ShowAlreadyRunningBox(const QString& text);

} // namespace qx
