// The training program: runs one training of the scenario named by the first argument
// and hands its outcome back to the launcher through ct.dat.

#include "shared/NumberUtil.h"
#include "shared/FontCheck.h"
#include "shared/QXSettings.h"
#include "shared/QmCatalogue.h"
#include "shared/Translate.h"
#include "shared/UiLanguage.h"
#include "training/shell/KinetraWindow.h"
#include "training/shell/StartArguments.h"
#include "training/shell/StopSignals.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>

int main(int argc, char** argv) {
    const std::optional<std::string> name = qx::ScenarioNameFromArguments(argc, argv);
    if (!name) {
        qx::InstallQmTranslator(qx::SystemUiLanguage());
        const std::string text = qx::Translate("Kinetra", "Данное приложение работает только под управлением приложения "
                                                          "Quorix и не предназначено для автономного запуска.");
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Training", text.c_str(), nullptr) != 0)
            std::fprintf(stderr, "%s\n", text.c_str());
        return 0;
    }
    qx::TOutcome outcome = qx::TOutcome::Failed;
    try {
        qx::LoadSettings();
        qx::InstallQmTranslator(qx::CurrentUiLanguage());
        qx::RandomizeFromClock();
        qx::RegisterExtraFontFolders();
        // Our own handlers, so a logout (SIGHUP) ends the training as SIGTERM does.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        qx::CatchStopSignals();
        const qx::TStartOptions start = qx::StartOptionsFromArguments(argc, argv);
        qx::TKinetraWindow::TOptions options;
        options.Window = start.Window;
        options.Trial = start.Trial;
        // For measuring what the journal costs a frame (bench/kinetra).
        options.Journal = !std::getenv("KINETRA_NO_JOURNAL");
        qx::TKinetraWindow window(*name, std::move(options));
        outcome = window.Run();
        // Frame figures for whoever runs the program by hand or in a test.
        if (std::getenv("KINETRA_FRAME_REPORT")) {
            const qx::TFrameStatistics& st = window.Statistics();
            const int hz = window.Graphics().RefreshHz();
            const qx::TGraphics& g = window.Graphics();
            const double calls =
                g.PresentedFrames() ? static_cast<double>(g.GeometryCalls()) / static_cast<double>(g.PresentedFrames()) : 0;
            std::fprintf(stderr,
                         "frames %llu, median %u ms, longest %u ms, dropped %llu (refresh %d Hz%s); geometry calls "
                         "per frame %.2f, at most %llu; presses timed by the X server %d, on reading %d\n",
                         static_cast<unsigned long long>(st.FrameCount()), st.MedianMs(), st.LongestMs(),
                         static_cast<unsigned long long>(st.DroppedCount(hz)), hz,
                         g.Software() ? ", software renderer" : "", calls,
                         static_cast<unsigned long long>(window.MostGeometryCalls()), window.ServerStampedPresses(),
                         window.ReadStampedPresses());
        }
    } catch (const std::bad_alloc&) {
        // The launcher learns of the failure as of any other: the error result.
        std::fprintf(stderr, "%s\n", qx::Translate("Kinetra", "Недостаточно памяти для тренировки.").c_str());
        outcome = qx::TOutcome::Failed;
        try {
            qx::WriteHandBack(qx::HandBackText(outcome, ""));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
        }
    }
    // The settings are only read here, never written back.
    qx::FreeSettings(false);
    SDL_Quit();
    return outcome == qx::TOutcome::Failed ? 1 : 0;
}
