/*
 * Turns a trial run into command-line arguments for the training program, and turns the protocol
 * that run leaves into three translated lines for the trainer: the scenario, the result, and the
 * start time with the duration.
 */
#include "editor/TrialProtocol.h"

#include "shared/TextCodec.h"
#include "shared/TimeUtil.h"
#include "shared/Translate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qx {

std::vector<std::string> TrialRunArguments(const std::string& scenarioFileName, bool window) {
    std::vector<std::string> args{"--trial"};
    if (window) args.push_back("--window");
    // The file name is wrapped in double quotes and comes last, after --trial and the optional
    // --window.
    args.push_back("\"" + scenarioFileName + "\"");
    return args;
}

std::string TrialProtocolText(const TQuorixProtocol& p) {
    const std::string scenario = Cp1251ToUtf8(p.ScenarioCategory) + (p.ScenarioName.empty() ? "" : " — " + Cp1251ToUtf8(p.ScenarioName));
    // Start and finish differ in days, so multiplying by 86400 gives seconds; a finish before the
    // start counts as zero.
    const double seconds = std::max(0.0, (p.FinishTime - p.StartTime) * 86400.0);
    char accuracy[32];
    // The accuracy share becomes a whole percent with no decimals: 0.876 gives "88".
    std::snprintf(accuracy, sizeof accuracy, "%.0f", p.GetAccuracy(false) * 100.0);
    const std::string result = FormatText(
        p.IsLastStageCompleted() ? Translate("TrialProtocol", "этапов %1, ответов %2, верных %3 (точность %4 %)")
                                 : Translate("TrialProtocol", "этапов %1, ответов %2, верных %3 (точность %4 %), последний этап не закончен"),
        {std::to_string(p.GetStagesCount()), std::to_string(p.GetClicksCount()), std::to_string(p.GetCorrectClicksCount()),
         accuracy});
    char secondsText[8];
    // Minutes are the whole minutes and seconds the rounded remainder padded to two digits: 125.3
    // s gives 2 and "05".
    std::snprintf(secondsText, sizeof secondsText, "%02d", static_cast<int>(std::lround(seconds)) % 60);
    const std::string length =
        FormatText(Translate("TrialProtocol", "%1 мин %2 с"), {std::to_string(static_cast<int>(seconds) / 60), secondsText});
    return FormatText(Translate("TrialProtocol", "Сценарий: %1\nРезультат: %2\nВремя: %3, длительность %4"),
                      {scenario, result, DateTimeToText(p.StartTime), length});
}

} // namespace qx
