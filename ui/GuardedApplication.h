#pragma once
// The Qt application of the launcher, the viewer and the editor: an allocation that fails
// while an event is handled ends that action with a message instead of ending the program.

#include <QApplication>

#include <functional>

namespace qx {

// "Недостаточно памяти..." on standard error and, when a window can be shown, in a box.
void ReportOutOfMemory();

class TGuardedApplication : public QApplication {
public:
    TGuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

// Runs the program's body; an allocation failure outside the event loop (loading the
// settings, say) is reported and gives exit code 1.
int RunGuarded(const std::function<int()>& body);

} // namespace qx
