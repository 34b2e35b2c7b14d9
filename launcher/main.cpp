#include "launcher/LauncherApp.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return qx::RunQuorix(app, qx::ShowAlreadyRunningBox);
}
