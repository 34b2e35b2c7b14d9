#include "editor/TrialRun.h"

#include "shared/QuorixScenario.h"

#include <cstdio>

namespace qx {

namespace {

// Speeds are held in pixels per second; the editor's percent is of 500 px/s.
constexpr double PixelsPerSecondPerPercent = 5.0;

} // namespace

TTrialSummary RunTrial(const TScenarioDocument& doc, double seconds, TTraineeKind trainee, double correctShare) {
    return RunTrialOf(doc.Source(), seconds, trainee, correctShare, nullptr);
}

TTrialSummary RunTrialOf(TJson source, double seconds, TTraineeKind trainee, double correctShare,
                         TTrialControl* control) {
    TTrialSummary s;
    source["version"] = TQuorixScenario::Version;
    qxtool::TBuiltScenario built;
    try {
        built = qxtool::BuildScenario(source);
    } catch (const qxtool::TSourceError& e) {
        s.Error = e.Path() + ": " + e.Message();
        return s;
    }
    TSimulationOptions options;
    options.Seconds = seconds;
    options.Trainee = trainee;
    options.CorrectShare = correctShare;
    if (control)
        options.Progress = [control](int64_t frame, int64_t frames) {
            control->PerMille = static_cast<int>(frames > 0 ? frame * 1000 / frames : 0);
            return !control->Cancel;
        };
    TSimulatedRun run(built.Scenario, options);
    s.Result = run.Run();
    s.Cancelled = s.Result.Outcome == "cancelled";
    const TAdaptivity& a = run.Session().Adaptivity();
    s.SpeedLow = a.Speed().Lower() / PixelsPerSecondPerPercent;
    s.SpeedHigh = a.Speed().Upper() / PixelsPerSecondPerPercent;
    s.SizeLow = a.Size().Lower();
    s.SizeHigh = a.Size().Upper();
    s.ExtraBalls = a.ExtraBalls();
    return s;
}

std::string TrialSummaryText(const TTrialSummary& s) {
    if (!s.Error.empty()) return "Сценарий не собирается: " + s.Error;
    if (s.Cancelled) return "Проверка отменена.";
    const TSimulationResult& r = s.Result;
    const char* outcome = r.Outcome == "finished"      ? "тренировка закончилась сама (время или число ответов)"
                          : r.Outcome == "interrupted" ? "время проверки истекло раньше тренировки"
                                                       : "ошибка сеанса: этап не строится";
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "Итог: %s\nЭтапов: %d, пройдено: %d\nОтветов: %d, верных: %.0f %%\n"
                  "Скорость в конце: %.0f–%.0f %%\nРазмер в конце: %.0f–%.0f пикс.\nДобавлено отвлекающих шаров: %d\n"
                  "Кадров: %lld, событий протокола: %d",
                  outcome, r.Stages, r.PassedStages, r.Responses, r.Accuracy * 100, s.SpeedLow, s.SpeedHigh, s.SizeLow,
                  s.SizeHigh, s.ExtraBalls, static_cast<long long>(r.Frames), r.Events);
    return buf;
}

} // namespace qx
