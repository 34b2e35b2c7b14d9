// Stagewright: makes and changes scenarios for trainers, and tries them out.
// Stagewright [SCENARIO.qxs | --new]: without an argument the last file edited opens.

#include "editor/FormEditorMain.h"
#include "shared/FileUtil.h"
#include "shared/QXSettings.h"
#include "ui/ProgramStart.h"

#include <QApplication>

#include <cstring>

int main(int argc, char** argv) {
    return qx::RunQtProgram(argc, argv, QStringLiteral("Quorix Scenario Editor"), [&argc, argv](QApplication& app) {
        return qx::RunWithSettings(app, [&] {
            qx::TFormEditorMain form;
            const bool fresh = argc > 1 && std::strcmp(argv[1], "--new") == 0;
            const std::string file = argc > 1 && !fresh ? qx::FromFsPath(argv[1])
                                     : fresh            ? std::string()
                                                        : qx::Settings().GetValue("EditorLastScenarioFileName");
            if (!file.empty() && (argc > 1 || qx::FileExists(file))) form.OpenFile(file);
            form.show();
            return app.exec();
        });
    });
}
