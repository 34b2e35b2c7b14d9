/*
 * Catches std::bad_alloc both in event delivery and in the program's body. The error is reported
 * on standard error and, when a widget application exists, in a message box.
 */
#include "ui/GuardedApplication.h"

#include <QMessageBox>

#include <cstdio>
#include <new>

namespace qx {

namespace {

// Marked for translation only; the translation is looked up when the box is shown.
const char* const OutOfMemoryText =
    QT_TRANSLATE_NOOP("Application", "Недостаточно памяти для выполнения действия. Действие прервано.");

} // namespace

void ReportOutOfMemory() {
    std::fprintf(stderr, "%s\n", OutOfMemoryText);
    try {
        // The box is shown only for a widget application. A bad_alloc thrown while showing it is
        // swallowed.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QMessageBox::critical(nullptr, QApplication::applicationName(), QCoreApplication::translate("Application", OutOfMemoryText));
    } catch (const std::bad_alloc&) {
        // Nothing more can be shown; standard error has it.
    }
}

bool TGuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        // Only the event that failed is dropped, and the event loop goes on.
        return false;
    }
}

int RunGuarded(const std::function<int()>& body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        return 1;
    }
}

} // namespace qx
