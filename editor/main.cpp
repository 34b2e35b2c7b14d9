// Stagewright: makes and changes scenarios for trainers, and tries them out.
// Stagewright [SCENARIO.qxs | --new]: without an argument the last file edited opens.

#include "editor/FormEditorMain.h"
#include "shared/FileUtil.h"
#include "shared/FontCheck.h"
#include "shared/FormatSettings.h"
#include "shared/QXSettings.h"
#include "ui/QtTranslation.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    qx::RegisterExtraFontFolders();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorix Scenario Editor"));
    qx::InstallRussianTranslation(app);
    qx::LoadFormatSettingsFromLocale();
    qx::LoadSettings();
    int rc = 0;
    {
        qx::TFormEditorMain form;
        const bool fresh = argc > 1 && std::strcmp(argv[1], "--new") == 0;
        const std::string file = argc > 1 && !fresh ? qx::FromFsPath(argv[1]) : fresh ? std::string()
                                                                                      : qx::Settings().GetValue("EditorLastScenarioFileName");
        if (!file.empty() && (argc > 1 || qx::FileExists(file))) form.OpenFile(file);
        form.show();
        rc = app.exec();
    }
    try {
        qx::FreeSettings(true);
    } catch (const qx::FileWriteError& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return rc;
}
