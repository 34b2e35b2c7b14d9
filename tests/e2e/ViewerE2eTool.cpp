// Fills a protocols folder for the viewer's end-to-end run and pictures: one trainee's
// trainings over six weeks on three sample scenarios (each a real headless simulation, its
// dates moved back and its trainee getting surer), one broken off, and another trainee.
// Usage: viewer_e2e_tool SCENARIOS_DIR PROTOCOLS_DIR
//        viewer_e2e_tool --ui-language ru|en|system   (the setting in this HOME's qx.cfg)

#include "shared/FileUtil.h"
#include "shared/QXSettings.h"
#include "shared/QuorixProtocol.h"
#include "shared/TextCodec.h"
#include "shared/TimeUtil.h"
#include "shared/UiLanguage.h"
#include "tools/qxtool/Commands.h"

#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string_view>

namespace {

// The launcher's language setting, written as the launcher writes it.
int WriteUiLanguage(std::string_view code) {
    const qx::TUiLanguageChoice choice = code == "ru"   ? qx::TUiLanguageChoice::Russian
                                         : code == "en" ? qx::TUiLanguageChoice::English
                                                        : qx::TUiLanguageChoice::System;
    qx::LoadSettings();
    qx::SetUiLanguageChoice(qx::Settings(), choice);
    qx::SaveSettings();
    std::cout << qx::SettingsFileName() << ": UiLanguage " << code << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--ui-language") return WriteUiLanguage(argv[2]);
    if (argc != 3) {
        std::cerr << "usage: viewer_e2e_tool SCENARIOS_DIR PROTOCOLS_DIR | --ui-language ru|en|system\n";
        return 2;
    }
    const std::string scenarios = qx::AddTrailingBackslash(argv[1]);
    const std::string out = qx::AddTrailingBackslash(argv[2]);
    const std::string work = out + ".simulated/";
    std::filesystem::create_directories(work);
    std::filesystem::create_directories(out);
    struct Training {
        const char* scenario;
        const char* user;
        double sureness; // the synthetic trainee's chance of a correct pick
        int seconds;     // simulated time; shorter than the scenario's own (5 min) breaks it off
    };
    const char* adaptive = "Слежение@Адаптивная скорость и размер.qxs";
    const char* search = "Внимание@Зрительный поиск.qxs";
    // A long name: the progress window's legend must show it whole.
    const char* tracking = "Слежение@Множественное слежение за целями.qxs";
    const Training trainings[] = {
        {adaptive, "Анна Петрова", 0.55, 330}, {search, "Анна Петрова", 0.6, 60},   {adaptive, "Анна Петрова", 0.65, 330},
        {search, "Анна Петрова", 0.7, 60},    {adaptive, "Анна Петрова", 0.72, 330}, {adaptive, "Анна Петрова", 0.8, 60},
        {search, "Анна Петрова", 0.8, 60},    {adaptive, "Анна Петрова", 0.85, 330}, {search, "Анна Петрова", 0.9, 60},
        {tracking, "Анна Петрова", 0.6, 60},  {tracking, "Анна Петрова", 0.75, 60},  {tracking, "Анна Петрова", 0.88, 60},
        {adaptive, "Анна Петрова", 0.93, 330}, {adaptive, "Иван Смирнов", 0.7, 330},  {search, "Иван Смирнов", 0.75, 60},
    };
    const double first = qx::NowDateTime() - 42;
    int n = 0;
    for (const Training& t : trainings) {
        std::ostringstream o, e;
        const int rc = qxtool::RunQxtool({"simulate", scenarios + t.scenario, "--seconds", std::to_string(t.seconds),
                                          "--seed", std::to_string(n + 1), "--trainee", std::to_string(t.sureness),
                                          "--out", work},
                                         o, e);
        if (rc != 0) {
            std::cerr << e.str();
            return 1;
        }
        for (const auto& entry : std::filesystem::directory_iterator(work)) {
            qx::TQuorixProtocol p;
            if (!p.LoadFromFile(qx::FromFsPath(entry.path().string()))) continue;
            // Every fourth day or so, in the afternoon.
            const double length = p.FinishTime - p.StartTime;
            p.StartTime = std::floor(first + n * 3.7) + 0.6 + 0.01 * (n % 3);
            p.FinishTime = p.StartTime + length;
            p.UserName = qx::Win1251(t.user);
            p.GroupName = qx::Win1251("Группа 1");
            if (!p.SaveToFolder(out)) return 1;
            std::filesystem::remove(entry.path());
        }
        ++n;
    }
    std::filesystem::remove_all(work);
    std::cout << n << " protocols in " << argv[2] << "\n";
    return 0;
}
