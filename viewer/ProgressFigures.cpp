/*
 * Turns a loaded protocol into one TTrainingFigures record, keeps the records of a trainee ordered
 * by start time, and reads any column's value through ProgressFigureValue. The charts and the CSV
 * table share these values, and both choose their columns through Shows. Titles and statuses stay
 * UTF-8 Russian markers, translated only where the window shows them. ChartDateFormat turns the
 * system's strftime short date into a Qt date pattern for the chart's labels.
 */
#include "viewer/ProgressFigures.h"

#include "shared/NumberUtil.h"
#include "shared/ProtocolFigures.h"
#include "shared/QuorixProtocol.h"
#include "shared/TextCodec.h"
#include "shared/TidyText.h"
#include "shared/TimeUtil.h"
#include "shared/Translate.h"
#include "viewer/ProtocolList.h"
#include "viewer/ProtocolSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qx {

TTrainingFigures TrainingFiguresOf(const TQuorixProtocol& protocol, std::string path, const TScreenGeometry& screen) {
    const TProtocolFigures f = ProtocolFiguresOf(protocol);
    TTrainingFigures t;
    t.Path = std::move(path);
    t.Scenario = ScenarioTitle(protocol.ScenarioCategory, protocol.ScenarioName);
    t.Start = protocol.StartTime;
    t.Finish = protocol.FinishTime;
    t.Cancelled = f.Cancelled;
    // Accuracy is a fraction, so 0.875 gives 87.5.
    t.CorrectPercent = f.Accuracy * 100.0;
    if (f.CorrectReaction.Count > 0)
        t.MeanReactionMs = static_cast<int>(RoundHalfEven(static_cast<double>(f.CorrectReaction.Mean) * 1000));
    t.StagesCompleted = f.Stages;
    t.BallSpeed = f.FinalSpeed;
    t.BallSize = f.FinalSize;
    t.BallSpeedDegrees = SpeedDegrees(f.FinalSpeed, screen);
    t.BallSizeDegrees = SizeDegrees(f.FinalSize, screen);
    t.BallCount = f.FinalBallCount;
    // Set only when the protocol recorded a phrase show time; 1.5 s gives 1500.
    if (f.PhraseShowTime) t.PhraseShowMs = static_cast<int>(RoundHalfEven(*f.PhraseShowTime * 1000));
    return t;
}

const char* TrainingStatusText(bool cancelled) {
    return cancelled ? QT_TRANSLATE_NOOP("ProgressFigures", "прервана")
                     : QT_TRANSLATE_NOOP("ProgressFigures", "пройдена");
}

const char* ProgressFigureTitle(TProgressFigure figure) {
    switch (figure) {
    case TProgressFigure::Correct:
        return QT_TRANSLATE_NOOP("ProgressFigures", "Верных ответов, %");
    case TProgressFigure::Reaction:
        return QT_TRANSLATE_NOOP("ProgressFigures", "Среднее время реакции, мс");
    case TProgressFigure::Stages:
        return QT_TRANSLATE_NOOP("ProgressFigures", "Пройдено этапов");
    case TProgressFigure::Speed:
        return QT_TRANSLATE_NOOP("ProgressFigures", "Скорость шаров");
    case TProgressFigure::SpeedDegrees:
        return QT_TRANSLATE_NOOP("ProgressFigures", "Скорость шаров, °/с");
    case TProgressFigure::Size:
        return QT_TRANSLATE_NOOP("ProgressFigures", "Размер шаров");
    case TProgressFigure::SizeDegrees:
        return QT_TRANSLATE_NOOP("ProgressFigures", "Размер шаров, °");
    case TProgressFigure::Balls:
        return QT_TRANSLATE_NOOP("ProgressFigures", "Число шаров");
    case TProgressFigure::PhraseTime:
        return QT_TRANSLATE_NOOP("ProgressFigures", "Время показа фразы, мс");
    case TProgressFigure::Count: break;
    }
    // Count, or any value outside the enumerators, gets the empty title.
    return "";
}

std::optional<double> ProgressFigureValue(const TTrainingFigures& t, TProgressFigure figure) {
    // opt turns an optional int into an optional double and keeps empty as empty; plain numbers
    // and optional doubles convert directly.
    const auto opt = [](const auto& v) -> std::optional<double> {
        if (v) return static_cast<double>(*v);
        return std::nullopt;
    };
    switch (figure) {
    case TProgressFigure::Correct: return t.CorrectPercent;
    case TProgressFigure::Reaction: return opt(t.MeanReactionMs);
    // Stages and Correct always have a value, so their cells are never empty.
    case TProgressFigure::Stages: return t.StagesCompleted;
    case TProgressFigure::Speed: return t.BallSpeed;
    case TProgressFigure::SpeedDegrees: return t.BallSpeedDegrees;
    case TProgressFigure::Size: return t.BallSize;
    case TProgressFigure::SizeDegrees: return t.BallSizeDegrees;
    case TProgressFigure::Balls: return opt(t.BallCount);
    case TProgressFigure::PhraseTime: return opt(t.PhraseShowMs);
    case TProgressFigure::Count: break;
    }
    return std::nullopt;
}

void TProgressFigures::Add(TTrainingFigures training) {
    // upper_bound with a strict less puts the new training after every one with an equal start:
    // with starts 1, 2, 2, 3, a new 2 goes before the 3, so equal starts keep the order they were
    // added.
    const auto at = std::upper_bound(trainings_.begin(), trainings_.end(), training.Start,
                                     [](double s, const TTrainingFigures& t) { return s < t.Start; });
    trainings_.insert(at, std::move(training));
}

bool TProgressFigures::Shows(TProgressFigure figure) const {
    // Only the two degree figures can be hidden; every other column shows even when all its values
    // are empty.
    if (figure != TProgressFigure::SpeedDegrees && figure != TProgressFigure::SizeDegrees) return true;
    return std::any_of(trainings_.begin(), trainings_.end(),
                       [&](const TTrainingFigures& t) { return ProgressFigureValue(t, figure).has_value(); });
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
    return QT_TRANSLATE_NOOP("ProgressFigures", "Окончание");
}

// Non-conversion characters are copied as literal text: letters are wrapped in quotes, a run of
// letters shares one quoted pair, and an apostrophe is doubled. Example: "%d.%m.%Y" gives dd, then
// ".", then MM, then ".", then yy, which is "dd.MM.yy"; "%-d/%-m/%y" gives "d/M/yy".
std::string ChartDateFormat(std::string_view shortDate) {
    std::string out;
    bool day = false, month = false;
    bool quoted = false; // out ends with a quoted run of letters
    for (size_t i = 0; i < shortDate.size(); ++i) {
        const char c = shortDate[i];
        // A '%' that ends the format is copied as a literal character.
        if (c != '%' || i + 1 >= shortDate.size()) {
            // Letters outside a conversion are literal text in a Qt pattern: quoted, a run as one.
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            if (letter && quoted)
                out.insert(out.size() - 1, 1, c);
            else if (letter)
                out += std::string("'") + c + "'";
            else
                out += c == '\'' ? std::string("''") : std::string(1, c);
            quoted = letter;
            continue;
        }
        quoted = false;
        char conversion = shortDate[++i];
        // "%-" at the very end leaves conversion at '-', which matches no case and adds nothing.
        const bool unpadded = conversion == '-' && i + 1 < shortDate.size();
        if (unpadded) conversion = shortDate[++i];
        switch (conversion) {
        case 'd':
            out += unpadded ? "d" : "dd";
            day = true;
            break;
        case 'e':
            out += "d";
            day = true;
            break;
        case 'm':
            out += unpadded ? "M" : "MM";
            month = true;
            break;
        case 'b':
        case 'h':
            out += "MMM";
            month = true;
            break;
        case 'y':
        case 'Y':
            out += "yy";
            break;
        case 'D':
            // %D and %F start over on their expansion, dropping anything built before: "x%D" gives
            // "MM/dd/yy".
            return ChartDateFormat("%m/%d/%y");
        case 'F':
            return ChartDateFormat("%Y-%m-%d");
        // Other conversions, such as weekday or time, add nothing.
        default:
            break;
        }
    }
    // "%Y" alone names neither day nor month, so it gives the fallback "dd.MM.yy".
    return day && month ? out : "dd.MM.yy";
}

std::string TProgressFigures::Csv(std::string_view scenario) const {
    const auto line = [](const std::vector<std::string>& cells) {
        std::string out;
        for (size_t i = 0; i < cells.size(); ++i) out += (i ? ";" : "") + cells[i];
        return out + "\r\n";
    };
    // Columns are chosen by Shows over all trainings, not only those of the given scenario, so
    // every scenario's table has the same columns.
    std::vector<TProgressFigure> shown;
    for (int f = 0; f < static_cast<int>(TProgressFigure::Count); ++f)
        if (Shows(static_cast<TProgressFigure>(f))) shown.push_back(static_cast<TProgressFigure>(f));
    // Head cells are converted from UTF-8 without Translate, so the CSV headings stay Russian
    // whatever the window's language.
    std::vector<std::string> head = {Win1251(ProgressTimeTitle()), Win1251("Сценарий"), Win1251("Статус")};
    for (const TProgressFigure f : shown) head.push_back(ReportTextCell(Win1251(ProgressFigureTitle(f))));
    std::string out = line(head);
    for (const TTrainingFigures* t : Of(scenario)) {
        std::vector<std::string> cells = {DateTimeToText(t->Finish), ReportTextCell(t->Scenario),
                                          Win1251(TrainingStatusText(t->Cancelled))};
        // An absent figure gives an empty cell through ProgressFigureText.
        for (const TProgressFigure f : shown) cells.push_back(ProgressFigureText(ProgressFigureValue(*t, f)));
        out += line(cells);
    }
    return out;
}

} // namespace qx
