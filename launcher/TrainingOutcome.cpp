#include "launcher/TrainingOutcome.h"

#include "shared/TextUtil.h"
#include "shared/TextCodec.h"

#include <algorithm>
#include <cstdint>

namespace qx {

THandBack InterpretHandBack(std::string_view text) {
    THandBack h;
    if (text.empty()) return h;
    if (text[0] == '+') h.Outcome = TRunOutcome::Finished;
    else if (text[0] == '-') h.Outcome = TRunOutcome::Interrupted;
    h.ProtocolFileName = std::string(text.substr(1));
    return h;
}

std::string OutcomeMessage(const THandBack& h, const TProgramEnd& end) {
    switch (h.Outcome) {
    case TRunOutcome::Finished: return h.ProtocolFileName.empty() ? "Тренировка завершена." : "";
    case TRunOutcome::Interrupted: return h.ProtocolFileName.empty() ? "Тренировка была прервана." : "";
    case TRunOutcome::Error: break;
    }
    const std::string error = "Ошибка выполнения сценария.";
    if (!end.Known) return error;
    const std::string how = ProgramEndText(end);
    return how.empty() ? error : error + "\n" + how;
}

const TRank& RankAt(int index) {
    static const TRank ranks[RankCount] = {
        {"Новорожденный", "Няк!"},
        {"Ясельная группа", "Ой!"},
        {"Подготовительная группа", "Дальше!"},
        {"Первоклашка", "Ладно!"},
        {"Пятиклашка", "Буду лучше учиться!"},
        {"Выпускник", "Хорошо!"},
        {"Курсант", "Будет лучше!"},
        {"Спецназовец", "Неплохо, но могу лучше!"},
        {"Космонавт", "Уже хорошо!"},
        {"Аватар", "Так-то лучше!"},
    };
    return ranks[std::clamp(index, 0, RankCount - 1)];
}

int RankIndex(int correct, int clicks) {
    if (clicks <= 0 || correct <= 0) return 0;
    const int64_t num = int64_t{9} * std::min(correct, clicks);
    int64_t q = num / clicks;
    const int64_t twiceRest = 2 * (num % clicks);
    if (twiceRest > clicks || (twiceRest == clicks && q % 2 != 0)) ++q;
    return static_cast<int>(q);
}

TResultsView BuildResultsView(TRunOutcome outcome, const TTrainingFigures& f) {
    TResultsView v;
    const bool tooFew = f.Viewed < f.MinimumViewed;
    if (outcome == TRunOutcome::Interrupted) v.EndVariant = "Тренировка была прервана.";
    else v.EndVariant = tooFew ? "Тренировка не завершена!" : "Тренировка завершена!";
    v.ViewedBalls = "Просмотрено элементов: " + std::to_string(f.Viewed);
    if (f.MinimumViewed >= 1) v.ViewedBalls += " из " + std::to_string(f.MinimumViewed);
    v.AccuracyPercent = Cp1251ToUtf8(FloatToFixedText(static_cast<double>(f.Accuracy) * 100.0, 2)) + " %";
    v.TrainingResult = "Процент корректного выбора:";
    if (tooFew) {
        v.RankVisible = false;
        v.Rank = "...";
        v.ButtonCaption = "Принято!";
    } else {
        const TRank& rank = RankAt(RankIndex(f.CorrectClicks, f.Clicks));
        v.Rank = rank.Name;
        v.ButtonCaption = rank.ButtonCaption;
    }
    return v;
}

} // namespace qx
