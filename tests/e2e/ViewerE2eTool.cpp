// Fills a protocols folder for the viewer's end-to-end run and pictures: one trainee's
// trainings over six weeks on three sample scenarios (each a real headless simulation, its
// dates moved back and its trainee getting surer), one broken off, and another trainee.
// Usage: viewer_e2e_tool SCENARIOS_DIR PROTOCOLS_DIR [--english]
//        (--english: the trainees, group and scenarios named in English, for English pictures)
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
#include <tuple>
#include <utility>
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
    const bool english = argc == 4 && std::string_view(argv[3]) == "--english";
    if (argc != 3 && !english) {
        std::cerr << "usage: viewer_e2e_tool SCENARIOS_DIR PROTOCOLS_DIR [--english] | --ui-language ru|en|system\n";
        return 2;
    }
    const std::string scenarios = qx::WithTrailingSlash(argv[1]);
    const std::string out = qx::WithTrailingSlash(argv[2]);
    const std::string work = out + ".simulated/";
    std::filesystem::create_directories(work);
    std::filesystem::create_directories(out);
    struct Training {
        const char* scenario;
        const char* user;
        const char* englishUser;
        double sureness; // the synthetic trainee's chance of a correct pick
        int seconds;     // simulated time; shorter than the scenario's own (5 min) breaks it off
    };
    const char* adaptive = "Слежение@Адаптивная скорость и размер.qxs";
    const char* search = "Внимание@Зрительный поиск.qxs";
    // A long name: the progress window's legend must show it whole.
    const char* tracking = "Слежение@Множественное слежение за целями.qxs";
    const char* anna = "Анна Петрова";
    const char* ivan = "Иван Смирнов";
    const char* annaEn = "Anna Peters";
    const char* ivanEn = "John Smith";
    const Training trainings[] = {
        {adaptive, anna, annaEn, 0.55, 330}, {search, anna, annaEn, 0.6, 60},    {adaptive, anna, annaEn, 0.65, 330},
        {search, anna, annaEn, 0.7, 60},     {adaptive, anna, annaEn, 0.72, 330}, {adaptive, anna, annaEn, 0.8, 60},
        {search, anna, annaEn, 0.8, 60},     {adaptive, anna, annaEn, 0.85, 330}, {search, anna, annaEn, 0.9, 60},
        {tracking, anna, annaEn, 0.6, 60},   {tracking, anna, annaEn, 0.75, 60},  {tracking, anna, annaEn, 0.88, 60},
        {adaptive, anna, annaEn, 0.93, 330}, {adaptive, ivan, ivanEn, 0.7, 330},  {search, ivan, ivanEn, 0.75, 60},
    };
    // The scenarios' category and name as an English library would have them.
    const auto englishScenario = [&](const char* scenario) -> std::pair<const char*, const char*> {
        if (scenario == adaptive) return {"Tracking", "Adaptive speed and size"};
        if (scenario == search) return {"Attention", "Visual search"};
        return {"Tracking", "Multiple object tracking"};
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
            p.UserName = qx::Win1251(english ? t.englishUser : t.user);
            p.GroupName = qx::Win1251(english ? "Group 1" : "Группа 1");
            if (english) std::tie(p.ScenarioCategory, p.ScenarioName) = englishScenario(t.scenario);
            if (!p.SaveToFolder(out).Ok) return 1;
            std::filesystem::remove(entry.path());
        }
        ++n;
    }
    std::filesystem::remove_all(work);
    std::cout << n << " protocols in " << argv[2] << "\n";
    return 0;
}
