#include "authoring/ScenarioOverview.h"

#include "shared/ItemData.h"
#include "shared/TextCodec.h"
#include "shared/ParameterCatalogue.h"
#include "training/engine/QuorixTraining.h"
#include "training/engine/ScenarioParameters.h"
#include "training/engine/StageComposer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qxtool {

namespace {

using qx::TParameterInfo;
namespace prm = qx::prm;

// Held speeds are pixels per second; the trainer sets percent of 500 px/s.
constexpr float PixelsPerSecondPerPercent = 5;

std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    std::string s = buf;
    if (s.ends_with(".0")) s.resize(s.size() - 2);
    if (s == "-0") s = "0";
    std::replace(s.begin(), s.end(), '.', ','); // the trainer's decimal comma
    return s;
}

std::string Range(double lo, double hi) {
    if (std::fabs(hi - lo) < 0.05) return Num(lo);
    return "от " + Num(std::min(lo, hi)) + " до " + Num(std::max(lo, hi));
}

std::string IntRange(int lo, int hi) { return lo == hi ? std::to_string(lo) : "от " + std::to_string(lo) + " до " + std::to_string(hi); }

std::string Seconds(float s) {
    if (s >= 60 && std::fmod(s, 60.0f) == 0) return Num(s / 60) + " мин";
    return Num(s) + " с";
}

std::string Percent(float pixelsPerSecond) { return Num(pixelsPerSecond / PixelsPerSecondPerPercent) + " %"; }

// "строка", "строки", "строк" after n.
std::string Lines(int n) {
    const int d = n % 10, h = n % 100;
    const char* w = (d == 1 && h != 11) ? "строка" : (d >= 2 && d <= 4 && (h < 12 || h > 14)) ? "строки" : "строк";
    return std::to_string(n) + " " + w;
}

class TOverviewBuilder {
public:
    explicit TOverviewBuilder(const qx::TQuorixScenario& sc) : sc_(sc) {}

    TScenarioOverview Build() {
        qx::TQuorixTraining session(static_cast<int>(qx::ReferenceWidth), 768, true, sc_, settings_, "");
        session.DateNow = [] { return 0.0; };
        session.LoadScenario();
        const qx::TScenarioParameters& p = session.Params();
        out_.BallsAsked = p.BallsCount;
        switch (session.Error()) {
        case qx::TSessionError::None: break;
        case qx::TSessionError::UnreadableNumber:
            return Failed("число в параметрах не читается: тренировка сразу заканчивается как неудачная", "$.parameters");
        case qx::TSessionError::TooManyBalls:
            return Failed("шаров больше, чем вмещает этап: тренировка сразу заканчивается как неудачная", Param(prm::iBallsCount));
        case qx::TSessionError::StageNotBuilt:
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
    static std::string Param(const TParameterInfo& info) { return "$.parameters." + std::string(info.Name); }
    static std::string Label(const TParameterInfo& info) { return "«" + ParamLabel(info) + "»"; }

    void Add(std::string question, std::string answer, const TParameterInfo& decider) {
        out_.Items.push_back({std::move(question), std::move(answer), Label(decider), Param(decider)});
    }
    void Add(std::string question, std::string answer, std::string decider, std::string path) {
        out_.Items.push_back({std::move(question), std::move(answer), std::move(decider), std::move(path)});
    }

    TScenarioOverview Failed(std::string why, std::string path) {
        out_.Error = why;
        Add("Тренировка", std::move(why), "", std::move(path));
        return std::move(out_);
    }

    std::string StageNotBuiltWhy(const qx::TScenarioParameters& p) const {
        if (p.BallsCount <= 0) return "нет шаров (число шаров 0): тренировка сразу заканчивается как неудачная";
        if (p.BallsCountMode == 2)
            return "первый этап не строится: шары добираются до числа шаров, а отвлекающих шаров нет; "
                   "тренировка сразу заканчивается как неудачная";
        return "первый этап не строится: нет таблицы, из которой берутся цели, или она пуста; "
               "тренировка сразу заканчивается как неудачная";
    }

    // The text table a text group takes its balls from, as the field that names it.
    std::string TextTablePath(const qx::TBallsCollection& g, const char* groupPath, std::string& decider) const {
        const qx::TQXTableText* t = sc_.FindTextTable(g.TextTable);
        for (size_t i = 0; i < sc_.TextTables.size(); ++i)
            if (&sc_.TextTables[i].Table == t) {
                decider = "таблица «" + qx::Cp1251ToUtf8(sc_.TextTables[i].Name) + "» (" + Lines(t->Count()) + ")";
                return "$.text_tables[" + std::to_string(i) + "]";
            }
        decider = "таблица «" + qx::Cp1251ToUtf8(g.TextTable) + "» (нет такой)";
        return groupPath;
    }

    void Counts(const qx::TScenarioParameters& p) {
        qx::TStageComposer composer;
        composer.Load(sc_, p);
        out_.StagesInCycle = std::max(1, composer.CycleLength());
        int minM = 0, maxM = 0, minB = 0, maxB = 0;
        for (int i = 0; i < out_.StagesInCycle; ++i) {
            qx::TStagePriming priming;
            if (!composer.SelectStageTables(i, nullptr, priming)) continue;
            const int m = composer.MainCount(), b = m + composer.DummyCount();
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
        if (maxM >= p.BallsCount) {
            Add("Целей на этапе", IntRange(minM, maxM) + " (не больше числа шаров)", prm::iBallsCount);
        } else if (main.UsesBallTables()) {
            Add("Целей на этапе", IntRange(minM, maxM) + ": по числу шаров в таблице этапа", "таблицы шаров основной группы",
                "$.main_balls.tables");
        } else {
            std::string decider;
            std::string path = TextTablePath(main, "$.main_balls", decider);
            Add("Целей на этапе", IntRange(minM, maxM) + ": по числу строк таблицы", decider, std::move(path));
        }

        std::string total = IntRange(minB, maxB) + ", из них отвлекающих " + IntRange(minB - minM, maxB - maxM);
        if (p.BallsCountMode == 2 && maxB > maxM) {
            Add("Шаров на экране", total + ": отвлекающие добираются до числа шаров", prm::iBallsCountMode);
        } else if (maxB < p.BallsCount) {
            const qx::TBallsCollection& dummy = sc_.DummyBalls;
            std::string decider = "отвлекающие шары";
            std::string path = "$.dummy_balls";
            if (!dummy.UsesBallTables() && !dummy.TextTable.empty()) path = TextTablePath(dummy, "$.dummy_balls", decider);
            Add("Шаров на экране",
                total + ": меньше заданных " + std::to_string(p.BallsCount) +
                    (maxB == maxM ? std::string(" — отвлекающих шаров нет") : ", отвлекающих столько, сколько даёт их таблица"),
                decider, std::move(path));
        } else {
            Add("Шаров на экране", total, prm::iBallsCount);
        }
        if (p.BallsCountIncreaseStep > 0)
            Add("Шаров на экране", std::string(p.BallsCountErrorDecreaseStep != 0 ? "после каждого этапа без ошибок" : "после каждого этапа") + " прибавляется " + std::to_string(p.BallsCountIncreaseStep) +
                                       ", всего не больше " + std::to_string(p.BallsCountMax),
                prm::iBallsCountIncreaseStep);
        if (main.UsesBallTables() && composer.CycleLength() > 1)
            Add("Этапов в цикле", std::to_string(composer.CycleLength()) + ": по одной таблице шаров на этап, затем по кругу",
                "таблицы шаров основной группы", "$.main_balls.tables");
    }

    void Stage(const qx::TScenarioParameters& p) {
        out_.StageSeconds = p.StageUseTimeLimit && p.StageMaxTime > 0 ? p.StageMaxTime : 0;
        std::string ends = p.OneMainBallOnStage ? "до первой найденной цели" : "пока не найдены все цели";
        if (p.EndStageByMouseClick) ends += " или до правого щелчка";
        if (out_.StageSeconds > 0)
            Add("Длительность этапа", "не дольше " + Seconds(out_.StageSeconds) + ", " + ends, prm::iStageMaxTime);
        else
            Add("Длительность этапа", "без ограничения времени, " + ends, prm::bStageUseTimeLimit);
        if (p.StageBeginShowCorrectBallsDelay > 0)
            Add("Длительность этапа", "в начале этапа цели отмечены " + Seconds(p.StageBeginShowCorrectBallsDelay),
                prm::iStageBeginShowCorrectBallsDelay);
    }

    void Training(const qx::TScenarioParameters& p) {
        out_.TrainingSeconds = p.TimeLimit > 0 ? p.TimeLimit : 0;
        out_.MaxResponses = p.MaxClicksCount > 0 ? p.MaxClicksCount : 0;
        const bool exact = sc_.Parameters.HasName(prm::dwTrainingTime.Name);
        if (p.TrainingTimeUnlimited)
            Add("Длительность тренировки", "без ограничения времени: до выхода по Esc", prm::bTrainingTimeUnlimited);
        else if (out_.TrainingSeconds > 0)
            Add("Длительность тренировки", Seconds(out_.TrainingSeconds), exact ? prm::dwTrainingTime : prm::iTrainingTime);
        else
            Add("Длительность тренировки", "без ограничения времени (0): до выхода по Esc",
                exact ? prm::dwTrainingTime : prm::iTrainingTime);
        if (out_.MaxResponses > 0)
            Add("Длительность тренировки", "заканчивается после " + std::to_string(out_.MaxResponses) + " ответов",
                prm::iMaxClicksCount);
    }

    void SpeedAndSize(const qx::TAdaptivity& a, const qx::TScenarioParameters& p) {
        out_.SpeedLow = a.Speed().Lower() / PixelsPerSecondPerPercent;
        out_.SpeedHigh = a.Speed().Upper() / PixelsPerSecondPerPercent;
        out_.SizeLow = a.Size().Lower();
        out_.SizeHigh = a.Size().Upper();
        Add("Скорость шаров",
            Range(out_.SpeedLow, out_.SpeedHigh) + " % (" + Range(a.Speed().Lower(), a.Speed().Upper()) + " пикс./с)" +
                (p.BallsFixedSpeed ? "" : "; у каждого шара своя"),
            prm::iBallsSpeed);
        const float wide = 1920 / qx::ReferenceWidth;
        Add("Размер шаров",
            Range(out_.SizeLow, out_.SizeHigh) + " пикс. на экране шириной 1366, " +
                Range(std::round(out_.SizeLow * wide), std::round(out_.SizeHigh * wide)) + " при 1920",
            prm::iBallsSize);
    }

    // "каждые 3 верных подряд", "каждые 5 ошибок подряд".
    static std::string Every(int32_t count, bool right) {
        if (count <= 1) return right ? "после каждого верного ответа" : "после каждой ошибки";
        const int d = count % 10, h = count % 100;
        const char* what = right ? "верных" : (d >= 2 && d <= 4 && (h < 12 || h > 14)) ? "ошибки" : "ошибок";
        return "каждые " + std::to_string(count) + " " + what + " подряд";
    }

    void AfterRight(const qx::TScenarioParameters& p) {
        const size_t before = out_.Items.size();
        const char* q = "После верных ответов";
        if (p.CorrectClickIncreaseBallsSpeedStep > 0)
            Add(q, Every(p.CorrectClickIncreaseBallsSpeedClickCount, true) + " скорость растёт на " +
                       Percent(p.CorrectClickIncreaseBallsSpeedStep) + ", до " + Percent(p.CorrectClickIncreaseBallsSpeedMax),
                prm::iCorrectClickIncreaseBallsSpeedStep);
        if (p.DecreaseBallsSize && p.DecreaseBallsSizeStep > 0)
            Add(q, Every(p.DecreaseBallsSizeClickCount, true) + " шары меньше на " + Num(p.DecreaseBallsSizeStep) +
                       " пикс., до " + Num(p.MinBallsSize) + " пикс.",
                prm::iDecreaseBallsSizeStep);
        if (p.StageIncreaseBallsSpeedStep > 0)
            Add(q, "после пройденного этапа скорость растёт на " + Percent(p.StageIncreaseBallsSpeedStep) + ", до " +
                       Percent(p.StageIncreaseBallsSpeedMax),
                prm::iStageIncreaseBallsSpeedStep);
        if (out_.Items.size() == before) Add(q, "ничего не меняется", "", "");
    }

    void AfterWrong(const qx::TScenarioParameters& p) {
        const size_t before = out_.Items.size();
        const char* q = "После ошибок";
        if (p.IncorrectClickDecreaseBallsSpeedStep > 0)
            Add(q, Every(p.CorrectClickIncreaseBallsSpeedClickCount, false) + " скорость падает на " +
                       Percent(p.IncorrectClickDecreaseBallsSpeedStep) + ", до " + Percent(p.IncorrectClickDecreaseBallsSpeedMin),
                prm::iIncorrectClickDecreaseBallsSpeedStep);
        if (p.IncorrectStageDecreaseBallsSpeedStep > 0)
            Add(q, "после этапа с ошибкой скорость падает на " + Percent(p.IncorrectStageDecreaseBallsSpeedStep) + ", до " +
                       Percent(p.IncorrectStageDecreaseBallsSpeedMin),
                prm::iIncorrectStageDecreaseBallsSpeedStep);
        if (p.BallsCountErrorDecreaseStep > 0)
            Add(q, "после этапа с ошибкой убирается " + std::to_string(p.BallsCountErrorDecreaseStep) + " из добавленных шаров",
                prm::iBallsCountErrorDecreaseStep);
        if (p.RepeatStageOnErrors) Add(q, "этап с ошибкой повторяется и не засчитывается", prm::bRepeatStageOnErrors);
        if (out_.Items.size() == before) Add(q, "ничего не меняется", "", "");
    }

    const qx::TQuorixScenario& sc_;
    const qx::TItemData settings_;
    TScenarioOverview out_;
};

} // namespace

TScenarioOverview OverviewOf(const qx::TQuorixScenario& scenario) { return TOverviewBuilder(scenario).Build(); }

} // namespace qxtool
