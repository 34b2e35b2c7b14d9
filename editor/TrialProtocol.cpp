#include "editor/TrialProtocol.h"

#include "shared/TextCodec.h"
#include "shared/TimeUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qx {

std::vector<std::string> TrialRunArguments(const std::string& scenarioFileName, bool window) {
    std::vector<std::string> args{"--trial"};
    if (window) args.push_back("--window");
    args.push_back("\"" + scenarioFileName + "\"");
    return args;
}

std::string TrialProtocolText(const TQuorixProtocol& p) {
    const std::string scenario = Cp1251ToUtf8(p.ScenarioCategory) + (p.ScenarioName.empty() ? "" : " — " + Cp1251ToUtf8(p.ScenarioName));
    const double seconds = std::max(0.0, (p.FinishTime - p.StartTime) * 86400.0);
    char result[256];
    std::snprintf(result, sizeof result, "этапов %d, ответов %d, верных %d (точность %.0f %%)%s", p.GetStagesCount(),
                  p.GetClicksCount(), p.GetCorrectClicksCount(), p.GetAccuracy(false) * 100.0,
                  p.IsLastStageCompleted() ? "" : ", последний этап не закончен");
    char length[64];
    std::snprintf(length, sizeof length, "%d мин %02d с", static_cast<int>(seconds) / 60, static_cast<int>(std::lround(seconds)) % 60);
    return "Сценарий: " + scenario + "\nРезультат: " + result + "\nВремя: " + DateTimeToText(p.StartTime) + ", длительность " +
           length;
}

} // namespace qx
