#include "launcher/LauncherApp.h"
#include "ui/GuardedApplication.h"

int main(int argc, char** argv) {
    qx::TGuardedApplication app(argc, argv);
    return qx::RunGuarded([&app] { return qx::RunQuorix(app, qx::ShowAlreadyRunningBox); });
}
