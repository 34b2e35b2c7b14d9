/*
 * Describes what a scenario makes the training do by running the training's own loading and stage
 * composition instead of repeating their rules. OverviewOf builds one TOverviewBuilder and calls
 * Build once. Build loads the scenario into a session, turns a session error into a single failed
 * item, and otherwise adds question and answer items in a fixed order: counts, stage, training,
 * speed and size, then what follows right and wrong answers. Each item carries the label and
 * source path of the field that decides it. The numeric fields of the result (ball and target
 * ranges, seconds, responses, speed and size bounds) are filled along the way for callers such as
 * the scenario checks.
 */
#include "authoring/ScenarioOverview.h"

#include "shared/FormatSettings.h"
#include "shared/ItemData.h"
#include "shared/TextCodec.h"
#include "shared/ParameterCatalogue.h"
#include "shared/Translate.h"
#include "training/engine/QuorixTraining.h"
#include "training/engine/ScenarioParameters.h"
#include "training/engine/StageComposer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace qx::authoring {

namespace {

using qx::TParameterInfo;
namespace prm = qx::prm;

// Held speeds are pixels per second; the trainer sets percent of 500 px/s.
constexpr float PixelsPerSecondPerPercent = 5;

// One decimal, with a trailing ".0" dropped and "-0" shown as "0". Examples: 12.0 gives "12",
// -0.04 gives "0", 1.5 gives "1,5" with a comma separator.
std::string Num(double v) {
    // to_chars: the C library's printf would follow the desktop's locale.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 1);
    std::string s(buf, res.ptr);
    if (s.ends_with(".0")) s.resize(s.size() - 2);
    if (s == "-0") s = "0";
    std::replace(s.begin(), s.end(), '.', qx::FormatSettings().DecimalSeparator);
    return s;
}

std::string Range(double lo, double hi) {
    // Values closer than 0.05 collapse to one number; otherwise they are ordered low to high, so
    // Range(3, 1) reads "от 1 до 3".
    if (std::fabs(hi - lo) < 0.05) return Num(lo);
    return qx::FormatText(qx::Translate("ScenarioOverview", "от %1 до %2"), {Num(std::min(lo, hi)), Num(std::max(lo, hi))});
}

// Equal bounds give one number; the bounds are not reordered.
std::string IntRange(int lo, int hi) {
    return lo == hi ? std::to_string(lo) : qx::FormatText(qx::Translate("ScenarioOverview", "от %1 до %2"), {std::to_string(lo), std::to_string(hi)});
}

std::string Seconds(float s) {
    // Whole minutes from 60 on are shown in minutes: 120 gives "2 мин", 90 gives "90 с".
    if (s >= 60 && std::fmod(s, 60.0f) == 0) return qx::FormatText(qx::Translate("ScenarioOverview", "%1 мин"), {Num(s / 60)});
    return qx::FormatText(qx::Translate("ScenarioOverview", "%1 с"), {Num(s)});
}

// Example: 250 px/s gives "50 %".
std::string Percent(float pixelsPerSecond) { return Num(pixelsPerSecond / PixelsPerSecondPerPercent) + " %"; }

// "1 строка", "21 строка", "3 строки", "5 строк": one line has its own text, since other
// languages say 21 as they say 5.
std::string Lines(int n) {
    // Picks the Russian plural by the last digit and the last two. Examples: 21 gives "строка", 22
    // "строки", 12 and 111 "строк".
    if (n == 1) return qx::Translate("ScenarioOverview", "1 строка");
    const int d = n % 10, h = n % 100;
    const char* w = (d == 1 && h != 11)                          ? QT_TRANSLATE_NOOP("ScenarioOverview", "%1 строка")
                    : (d >= 2 && d <= 4 && (h < 12 || h > 14)) ? QT_TRANSLATE_NOOP("ScenarioOverview", "%1 строки")
                                                               : QT_TRANSLATE_NOOP("ScenarioOverview", "%1 строк");
    return qx::FormatText(qx::Translate("ScenarioOverview", w), {std::to_string(n)});
}

// Holds the scenario by reference and fills out_, which Build moves out, so an instance serves for
// one Build.
class TOverviewBuilder {
public:
    explicit TOverviewBuilder(const qx::TQuorixScenario& sc) : sc_(sc) {}

    TScenarioOverview Build() {
        // The session runs at the reference width and a height of 768 with an empty settings
        // store.
        qx::TQuorixTraining session(static_cast<int>(qx::ReferenceWidth), 768, true, sc_, settings_, "");
        // The clock is fixed at 0, so nothing in the overview depends on the current time.
        session.DateNow = [] { return 0.0; };
        session.LoadScenario();
        const qx::TScenarioParameters& p = session.Params();
        // Set before the error check, so it is filled even in a failed overview.
        out_.BallsAsked = p.BallsCount;
        // Each error ends the overview with one item; only None goes on to the full description.
        switch (session.Error()) {
        case qx::TSessionError::None: break;
        case qx::TSessionError::UnreadableNumber:
            return Failed(qx::Translate("ScenarioOverview", "число в параметрах не читается: тренировка сразу заканчивается как неудачная"),
                          "$.parameters");
        case qx::TSessionError::TooManyBalls:
            return Failed(qx::Translate("ScenarioOverview", "шаров больше, чем вмещает этап: тренировка сразу заканчивается как неудачная"),
                          Param(prm::iBallsCount));
        case qx::TSessionError::StageNotBuilt:
            // The reason is told apart from the parameters by StageNotBuiltWhy.
            return Failed(StageNotBuiltWhy(p), "$.main_balls");
        }
        Counts(p);
        Stage(p);
        Training(p);
        SpeedAndSize(session.Adaptivity(), p);
        AfterRight(p);
        AfterWrong(p);
        return std::move(out_);
    }

private:
    // The path is always built under "$.parameters.".
    static std::string Param(const TParameterInfo& info) { return "$.parameters." + std::string(info.Name); }
    static std::string Label(const TParameterInfo& info) { return qx::FormatText(qx::Translate("ScenarioOverview", "«%1»"), {ParamLabel(info)}); }

    void Add(std::string question, std::string answer, const TParameterInfo& decider) {
        // The decider is shown as the parameter's label in guillemets and pointed at by its path.
        out_.Items.push_back({std::move(question), std::move(answer), Label(decider), Param(decider)});
    }
    void Add(std::string question, std::string answer, std::string decider, std::string path) {
        out_.Items.push_back({std::move(question), std::move(answer), std::move(decider), std::move(path)});
    }

    // Sets Error and adds one item under the question "Тренировка"; the scenario checks skip their
    // ball count comparison when Error is set.
    TScenarioOverview Failed(std::string why, std::string path) {
        out_.Error = why;
        Add(qx::Translate("ScenarioOverview", "Тренировка"), std::move(why), "", std::move(path));
        return std::move(out_);
    }

    // Reasons are tried in order: no balls, then fill mode without dummies, then a missing or
    // empty target table.
    std::string StageNotBuiltWhy(const qx::TScenarioParameters& p) const {
        if (p.BallsCount <= 0) return qx::Translate("ScenarioOverview", "нет шаров (число шаров 0): тренировка сразу заканчивается как неудачная");
        if (p.BallsCountMode == qx::TBallsCountMode::FillToBallsCount)
            return qx::Translate("ScenarioOverview", "первый этап не строится: шары добираются до числа шаров, а отвлекающих шаров нет; "
                                                      "тренировка сразу заканчивается как неудачная");
        return qx::Translate("ScenarioOverview", "первый этап не строится: нет таблицы, из которой берутся цели, или она пуста; "
                                                  "тренировка сразу заканчивается как неудачная");
    }

    // The text table a text group takes its balls from, as the field that names it.
    std::string TextTablePath(const qx::TBallsCollection& g, const char* groupPath, std::string& decider) const {
        // The index is found by identity with the table the lookup returns, so the path names the
        // table the training would use; without one, the group's path is returned and the decider
        // says the table does not exist.
        const qx::TQXTableText* t = sc_.FindTextTable(g.TextTable);
        for (size_t i = 0; i < sc_.TextTables.size(); ++i)
            if (&sc_.TextTables[i].Table == t) {
                decider = qx::FormatText(qx::Translate("ScenarioOverview", "таблица «%1» (%2)"), {qx::Cp1251ToUtf8(sc_.TextTables[i].Name), Lines(t->Count())});
                return "$.text_tables[" + std::to_string(i) + "]";
            }
        decider = qx::FormatText(qx::Translate("ScenarioOverview", "таблица «%1» (нет такой)"), {qx::Cp1251ToUtf8(g.TextTable)});
        return groupPath;
    }

    // The composer is loaded as the training loads it, and every stage of one cycle is composed to
    // find the least and most targets and balls.
    void Counts(const qx::TScenarioParameters& p) {
        qx::TStageComposer composer;
        composer.Load(sc_, p);
        out_.StagesInCycle = std::max(1, composer.CycleLength());
        int minM = 0, maxM = 0, minB = 0, maxB = 0;
        for (int i = 0; i < out_.StagesInCycle; ++i) {
            qx::TStagePriming priming;
            // A stage whose tables cannot be selected adds nothing to the ranges.
            if (!composer.SelectStageTables(i, nullptr, priming)) continue;
            const int m = composer.MainCount(), b = m + composer.DummyCount();
            // The first stage seeds both bounds; later stages widen them.
            if (i == 0 || m < minM) minM = m;
            if (i == 0 || m > maxM) maxM = m;
            if (i == 0 || b < minB) minB = b;
            if (i == 0 || b > maxB) maxB = b;
        }
        out_.MinTargets = minM;
        out_.MaxTargets = maxM;
        out_.MinBalls = minB;
        out_.MaxBalls = maxB;

        const qx::TBallsCollection& main = sc_.MainBalls;
        const std::string targetsAsked = qx::Translate("ScenarioOverview", "Целей на этапе");
        const std::string targets = IntRange(minM, maxM);
        // When the most targets reach the ball count, the count decides. Example: BallsCount 5 and
        // maxM 5 give the "no more than the ball count" answer.
        if (maxM >= p.BallsCount) {
            Add(targetsAsked, qx::FormatText(qx::Translate("ScenarioOverview", "%1 (не больше числа шаров)"), {targets}), prm::iBallsCount);
        } else if (main.UsesBallTables()) {
            Add(targetsAsked, qx::FormatText(qx::Translate("ScenarioOverview", "%1: по числу шаров в таблице этапа"), {targets}),
                qx::Translate("ScenarioOverview", "таблицы шаров основной группы"), "$.main_balls.tables");
        } else {
            std::string decider;
            std::string path = TextTablePath(main, "$.main_balls", decider);
            Add(targetsAsked, qx::FormatText(qx::Translate("ScenarioOverview", "%1: по числу строк таблицы"), {targets}), decider, std::move(path));
        }

        const std::string ballsAsked = qx::Translate("ScenarioOverview", "Шаров на экране");
        // Dummies are shown as minB - minM to maxB - maxM, from the bounds rather than per stage.
        const std::string balls = IntRange(minB, maxB), dummies = IntRange(minB - minM, maxB - maxM);
        // Fill mode with dummies present: the dummies make up the count.
        if (p.BallsCountMode == qx::TBallsCountMode::FillToBallsCount && maxB > maxM) {
            Add(ballsAsked, qx::FormatText(qx::Translate("ScenarioOverview", "%1, из них отвлекающих %2: отвлекающие добираются до числа шаров"), {balls, dummies}),
                prm::iBallsCountMode);
        } else if (maxB < p.BallsCount) {
            const qx::TBallsCollection& dummy = sc_.DummyBalls;
            std::string decider = qx::Translate("ScenarioOverview", "отвлекающие шары");
            std::string path = "$.dummy_balls";
            if (!dummy.UsesBallTables() && !dummy.TextTable.empty()) path = TextTablePath(dummy, "$.dummy_balls", decider);
            // maxB equal to maxM means no stage got a dummy ball.
            const char* fewer =
                maxB == maxM ? QT_TRANSLATE_NOOP("ScenarioOverview", "%1, из них отвлекающих %2: меньше заданных %3 — отвлекающих шаров нет")
                             : QT_TRANSLATE_NOOP("ScenarioOverview", "%1, из них отвлекающих %2: меньше заданных %3, отвлекающих столько, "
                                                                    "сколько даёт их таблица");
            Add(ballsAsked,
                qx::FormatText(qx::Translate("ScenarioOverview", fewer), {balls, dummies, std::to_string(p.BallsCount)}),
                decider, std::move(path));
        } else {
            Add(ballsAsked, qx::FormatText(qx::Translate("ScenarioOverview", "%1, из них отвлекающих %2"), {balls, dummies}), prm::iBallsCount);
        }
        // A growth step adds a second answer to the same question; the wording depends on whether
        // errors take balls away again.
        if (p.BallsCountIncreaseStep > 0)
            Add(ballsAsked,
                qx::FormatText(p.BallsCountErrorDecreaseStep != 0
                                   ? qx::Translate("ScenarioOverview", "после каждого этапа без ошибок прибавляется %1, всего не больше %2")
                                   : qx::Translate("ScenarioOverview", "после каждого этапа прибавляется %1, всего не больше %2"),
                               {std::to_string(p.BallsCountIncreaseStep), std::to_string(p.BallsCountMax)}),
                prm::iBallsCountIncreaseStep);
        // Shown only for ball-table groups whose cycle has more than one stage.
        if (main.UsesBallTables() && composer.CycleLength() > 1)
            Add(qx::Translate("ScenarioOverview", "Этапов в цикле"),
                qx::FormatText(qx::Translate("ScenarioOverview", "%1: по одной таблице шаров на этап, затем по кругу"), {std::to_string(composer.CycleLength())}),
                qx::Translate("ScenarioOverview", "таблицы шаров основной группы"), "$.main_balls.tables");
    }

    void Stage(const qx::TScenarioParameters& p) {
        // Zero unless the stage limit is on and positive.
        out_.StageSeconds = p.StageUseTimeLimit && p.StageMaxTime > 0 ? p.StageMaxTime : 0;
        const std::string ends =
            p.OneMainBallOnStage
                ? (p.EndStageByMouseClick ? qx::Translate("ScenarioOverview", "до первой найденной цели или до правого щелчка")
                                          : qx::Translate("ScenarioOverview", "до первой найденной цели"))
                : (p.EndStageByMouseClick ? qx::Translate("ScenarioOverview", "пока не найдены все цели или до правого щелчка")
                                          : qx::Translate("ScenarioOverview", "пока не найдены все цели"));
        const std::string asked = qx::Translate("ScenarioOverview", "Длительность этапа");
        if (out_.StageSeconds > 0)
            Add(asked, qx::FormatText(qx::Translate("ScenarioOverview", "не дольше %1, %2"), {Seconds(out_.StageSeconds), ends}), prm::iStageMaxTime);
        else
            Add(asked, qx::FormatText(qx::Translate("ScenarioOverview", "без ограничения времени, %1"), {ends}), prm::bStageUseTimeLimit);
        // An extra answer when targets are marked at the start of each stage.
        if (p.StageBeginShowCorrectBallsDelay > 0)
            Add(asked, qx::FormatText(qx::Translate("ScenarioOverview", "в начале этапа цели отмечены %1"), {Seconds(p.StageBeginShowCorrectBallsDelay)}),
                prm::iStageBeginShowCorrectBallsDelay);
    }

    void Training(const qx::TScenarioParameters& p) {
        // Zero for an unlimited or non-positive limit, so callers read 0 as "no limit".
        out_.TrainingSeconds = p.TimeLimit > 0 ? p.TimeLimit : 0;
        out_.MaxResponses = p.MaxClicksCount > 0 ? p.MaxClicksCount : 0;
        // Names dwTrainingTime as the decider when the file has it, else iTrainingTime.
        const bool exact = sc_.Parameters.HasName(prm::dwTrainingTime.Name);
        const std::string asked = qx::Translate("ScenarioOverview", "Длительность тренировки");
        if (p.TrainingTimeUnlimited)
            Add(asked, qx::Translate("ScenarioOverview", "без ограничения времени: до выхода по Esc"), prm::bTrainingTimeUnlimited);
        else if (out_.TrainingSeconds > 0)
            Add(asked, Seconds(out_.TrainingSeconds), exact ? prm::dwTrainingTime : prm::iTrainingTime);
        else
            Add(asked, qx::Translate("ScenarioOverview", "без ограничения времени (0): до выхода по Esc"),
                exact ? prm::dwTrainingTime : prm::iTrainingTime);
        if (out_.MaxResponses > 0)
            Add(asked, qx::FormatText(qx::Translate("ScenarioOverview", "заканчивается после %1 ответов"), {std::to_string(out_.MaxResponses)}),
                prm::iMaxClicksCount);
    }

    void SpeedAndSize(const qx::TAdaptivity& a, const qx::TScenarioParameters& p) {
        // Speeds are held in pixels per second and shown as percent of 500 px/s.
        out_.SpeedLow = a.Speed().Lower() / PixelsPerSecondPerPercent;
        out_.SpeedHigh = a.Speed().Upper() / PixelsPerSecondPerPercent;
        out_.SizeLow = a.Size().Lower();
        out_.SizeHigh = a.Size().Upper();
        Add(qx::Translate("ScenarioOverview", "Скорость шаров"),
            qx::FormatText(p.BallsFixedSpeed ? qx::Translate("ScenarioOverview", "%1 % (%2 пикс./с)")
                                             : qx::Translate("ScenarioOverview", "%1 % (%2 пикс./с); у каждого шара своя"),
                           {Range(out_.SpeedLow, out_.SpeedHigh), Range(a.Speed().Lower(), a.Speed().Upper())}),
            prm::iBallsSpeed);
        // Sizes are given in reference pixels and scaled by 1920 over the reference width for the
        // second figure.
        const float wide = 1920 / qx::ReferenceWidth;
        Add(qx::Translate("ScenarioOverview", "Размер шаров"),
            qx::FormatText(qx::Translate("ScenarioOverview", "%1 пикс. на экране шириной 1366, %2 при 1920"),
                           {Range(out_.SizeLow, out_.SizeHigh),
                            Range(std::round(out_.SizeLow * wide), std::round(out_.SizeHigh * wide))}),
            prm::iBallsSize);
    }

    // "каждые 3 верных подряд", "каждые 5 ошибок подряд".
    static std::string Every(int32_t count, bool right) {
        // A count of one or less reads as "after each answer"; the right-answer form needs no
        // plural choice.
        if (count <= 1) return right ? qx::Translate("ScenarioOverview", "после каждого верного ответа") : qx::Translate("ScenarioOverview", "после каждой ошибки");
        // Same rule as Lines: 3 gives "ошибки", 5 and 12 give "ошибок".
        const int d = count % 10, h = count % 100;
        const char* what = right ? QT_TRANSLATE_NOOP("ScenarioOverview", "каждые %1 верных подряд")
                           : (d >= 2 && d <= 4 && (h < 12 || h > 14)) ? QT_TRANSLATE_NOOP("ScenarioOverview", "каждые %1 ошибки подряд")
                                                                      : QT_TRANSLATE_NOOP("ScenarioOverview", "каждые %1 ошибок подряд");
        return qx::FormatText(qx::Translate("ScenarioOverview", what), {std::to_string(count)});
    }

    void AfterRight(const qx::TScenarioParameters& p) {
        // If no rule below adds an item, one "nothing changes" item with no decider and no path is
        // added.
        const size_t before = out_.Items.size();
        const std::string q = qx::Translate("ScenarioOverview", "После верных ответов");
        if (p.CorrectClickIncreaseBallsSpeedStep > 0)
            Add(q, qx::FormatText(qx::Translate("ScenarioOverview", "%1 скорость растёт на %2, до %3"),
                                  {Every(p.CorrectClickIncreaseBallsSpeedClickCount, true),
                                   Percent(p.CorrectClickIncreaseBallsSpeedStep), Percent(p.CorrectClickIncreaseBallsSpeedMax)}),
                prm::iCorrectClickIncreaseBallsSpeedStep);
        if (p.DecreaseBallsSize && p.DecreaseBallsSizeStep > 0)
            Add(q, qx::FormatText(qx::Translate("ScenarioOverview", "%1 шары меньше на %2 пикс., до %3 пикс."),
                                  {Every(p.DecreaseBallsSizeClickCount, true), Num(p.DecreaseBallsSizeStep), Num(p.MinBallsSize)}),
                prm::iDecreaseBallsSizeStep);
        if (p.StageIncreaseBallsSpeedStep > 0)
            Add(q, qx::FormatText(qx::Translate("ScenarioOverview", "после пройденного этапа скорость растёт на %1, до %2"),
                                  {Percent(p.StageIncreaseBallsSpeedStep), Percent(p.StageIncreaseBallsSpeedMax)}),
                prm::iStageIncreaseBallsSpeedStep);
        if (out_.Items.size() == before) Add(q, qx::Translate("ScenarioOverview", "ничего не меняется"), "", "");
    }

    void AfterWrong(const qx::TScenarioParameters& p) {
        // Same pattern as AfterRight: a "nothing changes" item when no rule applies.
        const size_t before = out_.Items.size();
        const std::string q = qx::Translate("ScenarioOverview", "После ошибок");
        if (p.IncorrectClickDecreaseBallsSpeedStep > 0)
            Add(q, qx::FormatText(qx::Translate("ScenarioOverview", "%1 скорость падает на %2, до %3"),
                                  {Every(p.CorrectClickIncreaseBallsSpeedClickCount, false),
                                   Percent(p.IncorrectClickDecreaseBallsSpeedStep), Percent(p.IncorrectClickDecreaseBallsSpeedMin)}),
                prm::iIncorrectClickDecreaseBallsSpeedStep);
        if (p.IncorrectStageDecreaseBallsSpeedStep > 0)
            Add(q, qx::FormatText(qx::Translate("ScenarioOverview", "после этапа с ошибкой скорость падает на %1, до %2"),
                                  {Percent(p.IncorrectStageDecreaseBallsSpeedStep), Percent(p.IncorrectStageDecreaseBallsSpeedMin)}),
                prm::iIncorrectStageDecreaseBallsSpeedStep);
        if (p.BallsCountErrorDecreaseStep > 0)
            Add(q, qx::FormatText(qx::Translate("ScenarioOverview", "после этапа с ошибкой убирается %1 из добавленных шаров"),
                                  {std::to_string(p.BallsCountErrorDecreaseStep)}),
                prm::iBallsCountErrorDecreaseStep);
        if (p.RepeatStageOnErrors) Add(q, qx::Translate("ScenarioOverview", "этап с ошибкой повторяется и не засчитывается"), prm::bRepeatStageOnErrors);
        if (out_.Items.size() == before) Add(q, qx::Translate("ScenarioOverview", "ничего не меняется"), "", "");
    }

    const qx::TQuorixScenario& sc_;
    // An empty settings store, so the session sees only the scenario's own values.
    const qx::TItemData settings_;
    TScenarioOverview out_;
};

} // namespace

// A temporary builder per call, so no state carries over between scenarios.
TScenarioOverview OverviewOf(const qx::TQuorixScenario& scenario) { return TOverviewBuilder(scenario).Build(); }

} // namespace qx::authoring
