// Tallyscope: looks through the protocols that trainings left in the protocols folder.

#include "shared/JournalRecovery.h"
#include "shared/QXSettings.h"
#include "ui/ProgramStart.h"
#include "viewer/FormViewerMain.h"

#include <QApplication>

int main(int argc, char** argv) {
    return qx::RunQtProgram(argc, argv, QStringLiteral("Quorix Protocol Viewer"), [](QApplication& app) {
        return qx::RunWithSettings(app, [&app] {
            // Trainings that died with the training program join the list as protocols.
            qx::RecoverJournals(qx::Settings().GetValue("ProtocolsPath"));
            qx::RecoverJournals(qx::TrialProtocolsFolder());
            qx::TFormViewerMain formMain;
            // The editor asks for its trial runs; they are never among the trainees' protocols.
            if (app.arguments().contains(QStringLiteral("--trials"))) formMain.ShowTrialRuns();
            formMain.show();
            return app.exec();
        });
    });
}
