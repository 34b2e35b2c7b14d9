#include "launcher/ProgramWaiter.h"

#include "shared/ProcessUtil.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>

#include <atomic>
#include <thread>

namespace qx {
namespace {

// Eats what the user does, so nothing in the launcher reacts while the program runs.
// Input is dropped, not deferred: a click made meanwhile must not fire afterwards.
class TInputBlocker : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
        case QEvent::Close:
            event->ignore();
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }
};

} // namespace

bool RunProgramKeepingWindowsPainted(const std::string& program, const std::string& argumentText) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return RunProgramAndWait(program, argumentText);

    QEventLoop loop;
    TInputBlocker blocker;
    app->installEventFilter(&blocker);
    std::atomic<bool> started{false};
    std::thread worker([&] {
        started = RunProgramAndWait(program, argumentText);
        // Queued, so it also ends a loop that had not started yet when the program ended.
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    // Input that queued up while the program ran is dropped too, not delivered late.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    app->removeEventFilter(&blocker);
    return started;
}

} // namespace qx
