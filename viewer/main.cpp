// Tallyscope: looks through the protocols that trainings left in the protocols folder.

#include "ui/GuardedApplication.h"
#include "ui/QtTranslation.h"
#include "shared/FileUtil.h"
#include "shared/FontCheck.h"
#include "shared/FormatSettings.h"
#include "shared/QXSettings.h"
#include "viewer/FormViewerMain.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    qx::RegisterExtraFontFolders();
    qx::TGuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorix Protocol Viewer"));
    return qx::RunGuarded([&app] {
        qx::InstallRussianTranslation(app);
        qx::LoadFormatSettingsFromLocale();
        qx::LoadSettings();
        int rc = 0;
        {
            qx::TFormViewerMain formMain;
            formMain.show();
            rc = app.exec();
        }
        try {
            qx::FreeSettings(true);
        } catch (const qx::FileWriteError& e) {
            std::fprintf(stderr, "%s\n", e.what());
        }
        return rc;
    });
}
