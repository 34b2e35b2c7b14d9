// Helper of the journal's kill test: one training of the training window with a scripted
// trainee and a fast fake clock, in a process of its own so it can be killed.
//   scenario               the short scenario "Journal@Kill" in the data folder
//   run SEED FRAME         the training; SIGKILL right after frame FRAME (-1: never). With
//                          QUORIX_JOURNAL_KILL_AT set, the journal's writer dies there instead.
//   reference SEED         the training to its end; prints the journal's size at its end
//   stop SEED              a long training that prints "ready" once it has clicks, then runs
//                          on slowly until a stop signal ends it

#include "shared/FileUtil.h"
#include "shared/NumberUtil.h"
#include "shared/QXSettings.h"
#include "tests/shell/ShellScenario.h"
#include "training/shell/KinetraWindow.h"
#include "training/shell/StopSignals.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <thread>

using namespace qx;

namespace {

// KILL_TOOL_SCENARIO (UTF-8) names another scenario.
std::string Name = "Journal@Kill";

int Scenario(int seconds) {
    TQuorixScenario sc = qxtest::MakeShellScenario(seconds, false);
    const std::string folder = Settings().GetValue("ScenariosPath");
    ForceDirectories(folder);
    sc.SaveToFile(folder + Name + ".qxs");
    return FileExists(folder + Name + ".qxs") ? 0 : 1;
}

void Push(SDL_EventType type, int code) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_KEYDOWN) e.key.keysym.scancode = static_cast<SDL_Scancode>(code);
    else e.button.button = static_cast<Uint8>(code);
    SDL_PushEvent(&e);
}

int Run(const std::string& mode, uint32_t seed, int killFrame) {
    SeedRandom(seed);
    uint32_t tick = 1'000'000;
    TKinetraWindow::TOptions o;
    o.Clock = [&] { return tick += 40; };
    bool ready = false, ended = false;
    o.OnFrame = [&](TKinetraWindow& w, int frame) {
        const TFrameOutput& out = w.Session()->Output();
        if (frame >= 0 && out.Running && out.StartCountdown <= 0 && frame % 4 == 0) Push(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
        if (frame == killFrame) ::raise(SIGKILL);
        if (mode == "reference" && !out.Running && !ended) {
            ended = true;
            // The writer catches up with the last frame; what it wrote is the whole journal.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            struct stat st {};
            ::stat(w.Journal().Path().c_str(), &st);
            std::printf("journal %lld frames %d\n", static_cast<long long>(st.st_size), frame);
        }
        if (mode == "stop" && out.Running && out.Elapsed > 2) {
            if (!ready) std::printf("ready\n");
            std::fflush(stdout);
            ready = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    TKinetraWindow w(Name, o);
    w.Run();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (const char* name = std::getenv("KILL_TOOL_SCENARIO")) Name = FromFsPath(name);
    LoadSettings();
    int rc = 2;
    if (mode == "scenario" && argc == 3) rc = Scenario(std::atoi(argv[2]));
    else if (mode == "run" && argc == 4) rc = Run(mode, static_cast<uint32_t>(std::atoi(argv[2])), std::atoi(argv[3]));
    else if ((mode == "reference" || mode == "stop") && argc == 3) {
        if (mode == "stop") CatchStopSignals();
        rc = Run(mode, static_cast<uint32_t>(std::atoi(argv[2])), -2);
    } else std::fprintf(stderr, "usage: see the head of KinetraKillTool.cpp\n");
    FreeSettings(false);
    SDL_Quit();
    return rc;
}
