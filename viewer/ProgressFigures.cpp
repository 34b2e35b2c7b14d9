#include "viewer/ProgressFigures.h"

#include "shared/NumberUtil.h"
#include "shared/ProtocolEvent.h"
#include "shared/ProtocolEvents.h"
#include "shared/QuorixProtocol.h"
#include "shared/TextCodec.h"
#include "shared/TidyText.h"
#include "shared/TimeUtil.h"
#include "viewer/ProtocolList.h"
#include "viewer/ProtocolSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qx {

namespace {

bool AnyNonZero(const TItemData& parameters, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(),
                       [&](const char* n) { return protocolevents::ParseInteger(parameters.GetValue(n)) != 0; });
}

} // namespace

TTrainingFigures TrainingFiguresOf(const TQuorixProtocol& protocol, std::string path) {
    TTrainingFigures t;
    t.Path = std::move(path);
    t.Scenario = ScenarioTitle(protocol.ScenarioCategory, protocol.ScenarioName);
    t.Start = protocol.StartTime;
    t.Finish = protocol.FinishTime;
    t.Cancelled = protocol.IsCancelled();
    t.CorrectPercent = static_cast<double>(protocol.GetAccuracy(true)) * 100.0;
    if (protocol.GetCorrectClicksCount() > 0)
        t.MeanReactionMs = static_cast<int>(RoundHalfEven(static_cast<double>(protocol.GetAverageClickTime(true)) * 1000));
    t.StagesCompleted = protocol.GetStagesCount();

    std::optional<double> speed, size, showTime;
    int64_t lastStageBegun = -1;
    protocol.VisitEvents([&](int, float, std::string_view name) {
        const TEvent event = DecodeEvent(name);
        if (const auto* sp = std::get_if<TBallSpeedEvent>(&event)) speed = sp->Speed;
        else if (const auto* sz = std::get_if<TBallSizeEvent>(&event)) size = sz->Size;
        else if (const auto* ph = std::get_if<TPhraseEvent>(&event)) showTime = ph->ShowTime;
        else if (const auto* sb = std::get_if<TStageBeginEvent>(&event)) lastStageBegun = sb->Stage;
    });
    const TItemData& p = protocol.Parameters;
    t.BallSpeed = speed;
    t.BallSize = size;
    // Ball count and show time are recorded in every training; they are difficulty only
    // where the scenario moves them.
    if (lastStageBegun >= 0 && AnyNonZero(p, {"iBallsCountIncreaseStep", "iBallsCountErrorDecreaseStep"}))
        t.BallCount = static_cast<int>(protocolevents::ParseInteger(
            protocol.Results.GetValue("Stage_" + std::to_string(lastStageBegun) + "_BallsCount")));
    if (showTime && AnyNonZero(p, {"iShowTimeDecreaseStep", "iShowTimeIncreaseStep"}))
        t.PhraseShowMs = static_cast<int>(RoundHalfEven(*showTime * 1000));
    return t;
}

const char* TrainingStatusText(bool cancelled) {
    return cancelled ? "прервана" : "пройдена";
}

const char* ProgressFigureTitle(TProgressFigure figure) {
    switch (figure) {
    case TProgressFigure::Correct: return "Верных ответов, %";
    case TProgressFigure::Reaction: return "Среднее время реакции, мс";
    case TProgressFigure::Stages: return "Пройдено этапов";
    case TProgressFigure::Speed: return "Скорость шаров";
    case TProgressFigure::Size: return "Размер шаров";
    case TProgressFigure::Balls: return "Число шаров";
    case TProgressFigure::PhraseTime: return "Время показа фразы, мс";
    case TProgressFigure::Count: break;
    }
    return "";
}

std::optional<double> ProgressFigureValue(const TTrainingFigures& t, TProgressFigure figure) {
    const auto opt = [](const auto& v) -> std::optional<double> {
        if (v) return static_cast<double>(*v);
        return std::nullopt;
    };
    switch (figure) {
    case TProgressFigure::Correct: return t.CorrectPercent;
    case TProgressFigure::Reaction: return opt(t.MeanReactionMs);
    case TProgressFigure::Stages: return t.StagesCompleted;
    case TProgressFigure::Speed: return t.BallSpeed;
    case TProgressFigure::Size: return t.BallSize;
    case TProgressFigure::Balls: return opt(t.BallCount);
    case TProgressFigure::PhraseTime: return opt(t.PhraseShowMs);
    case TProgressFigure::Count: break;
    }
    return std::nullopt;
}

void TProgressFigures::Add(TTrainingFigures training) {
    const auto at = std::upper_bound(trainings_.begin(), trainings_.end(), training.Start,
                                     [](double s, const TTrainingFigures& t) { return s < t.Start; });
    trainings_.insert(at, std::move(training));
}

std::vector<std::string> TProgressFigures::Scenarios() const {
    std::vector<std::string> out;
    for (const TTrainingFigures& t : trainings_)
        if (std::find(out.begin(), out.end(), t.Scenario) == out.end()) out.push_back(t.Scenario);
    return out;
}

std::vector<const TTrainingFigures*> TProgressFigures::Of(std::string_view scenario) const {
    std::vector<const TTrainingFigures*> out;
    for (const TTrainingFigures& t : trainings_)
        if (scenario.empty() || t.Scenario == scenario) out.push_back(&t);
    return out;
}

std::string ProgressFigureText(const std::optional<double>& value) {
    return value ? PercentText(*value) : std::string();
}

const char* ProgressTimeTitle() {
    return "Окончание";
}

std::string TProgressFigures::Csv(std::string_view scenario) const {
    const auto line = [](const std::vector<std::string>& cells) {
        std::string out;
        for (size_t i = 0; i < cells.size(); ++i) out += (i ? ";" : "") + cells[i];
        return out + "\r\n";
    };
    std::vector<std::string> head = {Win1251(ProgressTimeTitle()), Win1251("Сценарий"), Win1251("Статус")};
    for (int f = 0; f < static_cast<int>(TProgressFigure::Count); ++f)
        head.push_back(ReportTextCell(Win1251(ProgressFigureTitle(static_cast<TProgressFigure>(f)))));
    std::string out = line(head);
    for (const TTrainingFigures* t : Of(scenario)) {
        std::vector<std::string> cells = {DateTimeToText(t->Finish), ReportTextCell(t->Scenario),
                                          Win1251(TrainingStatusText(t->Cancelled))};
        for (int f = 0; f < static_cast<int>(TProgressFigure::Count); ++f)
            cells.push_back(ProgressFigureText(ProgressFigureValue(*t, static_cast<TProgressFigure>(f))));
        out += line(cells);
    }
    return out;
}

} // namespace qx
