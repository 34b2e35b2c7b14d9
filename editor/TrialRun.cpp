/*
 * Builds the edited scenario source, runs it headless through a simulated session with a synthetic
 * trainee, and gathers the outcome and the final adaptive values into a summary, which
 * TrialSummaryText turns into translated lines. RunTrial runs on the caller's thread over the
 * document's own source. RunTrialOf takes its own copy of the source and an optional control that
 * reports progress and carries a request to stop.
 */
#include "editor/TrialRun.h"

#include "shared/QuorixScenario.h"
#include "shared/Translate.h"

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
    // The version is stamped on this copy before building, so the document's source is never
    // touched.
    source["version"] = TQuorixScenario::Version;
    qx::authoring::TBuiltScenario built;
    try {
        built = qx::authoring::BuildScenario(source);
    } catch (const qx::authoring::TSourceError& e) {
        s.Error = e.Path() + ": " + e.Message();
        return s;
    }
    TSimulationOptions options;
    options.Seconds = seconds;
    options.Trainee = trainee;
    options.CorrectShare = correctShare;
    if (control)
        options.Progress = [control](int64_t frame, int64_t frames) {
            // Progress is in thousandths: frame 250 of 1000 gives 250, and zero frames give 0.
            // Returning false once Cancel is set asks the run to stop.
            control->PerMille = static_cast<int>(frames > 0 ? frame * 1000 / frames : 0);
            return !control->Cancel;
        };
    TSimulatedRun run(built.Scenario, options);
    s.Result = run.Run();
    s.Cancelled = s.Result.Outcome == "cancelled";
    const TAdaptivity& a = run.Session().Adaptivity();
    // Speeds come back in px/s and are shown as the editor's percent: 250 px/s gives 50. Sizes are
    // kept as they are.
    s.SpeedLow = a.Speed().Lower() / PixelsPerSecondPerPercent;
    s.SpeedHigh = a.Speed().Upper() / PixelsPerSecondPerPercent;
    s.SizeLow = a.Size().Lower();
    s.SizeHigh = a.Size().Upper();
    s.ExtraBalls = a.ExtraBalls();
    return s;
}

std::string TrialSummaryText(const TTrialSummary& s) {
    // A build error is reported before a cancellation, and either one replaces the whole summary.
    if (!s.Error.empty()) return FormatText(Translate("TrialRun", "Сценарий не собирается: %1"), {s.Error});
    if (s.Cancelled) return Translate("TrialRun", "Проверка отменена.");
    const TSimulationResult& r = s.Result;
    // Any outcome other than finished and interrupted gets the session-error line. The strings are
    // only marked for translation here and are translated below under the same context.
    const char* outcome = r.Outcome == "finished"
                              ? QT_TRANSLATE_NOOP("TrialRun", "тренировка закончилась сама (время или число ответов)")
                          : r.Outcome == "interrupted" ? QT_TRANSLATE_NOOP("TrialRun", "время проверки истекло раньше тренировки")
                                                       : QT_TRANSLATE_NOOP("TrialRun", "ошибка сеанса: этап не строится");
    const auto whole = [](double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return std::string(buf);
    };
    const auto n = [](auto v) { return std::to_string(v); };
    return FormatText(Translate("TrialRun", "Итог: %1"), {Translate("TrialRun", outcome)}) + "\n" +
           FormatText(Translate("TrialRun", "Этапов: %1, пройдено: %2"), {n(r.Stages), n(r.PassedStages)}) + "\n" +
           FormatText(Translate("TrialRun", "Ответов: %1, верных: %2 %"), {n(r.Responses), whole(r.Accuracy * 100)}) + "\n" +
           FormatText(Translate("TrialRun", "Скорость в конце: %1–%2 %"), {whole(s.SpeedLow), whole(s.SpeedHigh)}) + "\n" +
           FormatText(Translate("TrialRun", "Размер в конце: %1–%2 пикс."), {whole(s.SizeLow), whole(s.SizeHigh)}) + "\n" +
           FormatText(Translate("TrialRun", "Добавлено отвлекающих шаров: %1"), {n(s.ExtraBalls)}) + "\n" +
           FormatText(Translate("TrialRun", "Кадров: %1, событий протокола: %2"), {n(static_cast<long long>(r.Frames)), n(r.Events)});
}

} // namespace qx
