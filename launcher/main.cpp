/*
 * Program entry: RunQtProgram starts Qt as "Quorix" and runs RunQuorix, handing it
 * ShowAlreadyRunningBox.
 */
#include "launcher/LauncherApp.h"
#include "ui/ProgramStart.h"

#include <QApplication>

int main(int argc, char** argv) {
    return qx::RunQtProgram(argc, argv, QStringLiteral("Quorix"),
                            [](QApplication& app) { return qx::RunQuorix(app, qx::ShowAlreadyRunningBox); });
}
