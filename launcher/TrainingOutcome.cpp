/*
 * Turns what a training program hands back, and how the program ended, into the launcher's
 * message, and builds the results view from a run's figures. A hand-back text is a sign character
 * followed by the protocol file name. The outcome and the viewed count pick the end text, and the
 * share of correct clicks picks the rank whose name and button caption the view shows.
 */
#include "launcher/TrainingOutcome.h"

#include "shared/FormatSettings.h"
#include "shared/TextUtil.h"
#include "shared/TextCodec.h"
#include "shared/Translate.h"

#include <algorithm>
#include <cstdint>

namespace qx {

THandBack InterpretHandBack(std::string_view text) {
    THandBack h;
    if (text.empty()) return h;
    if (text[0] == '+') h.Outcome = TRunOutcome::Finished;
    else if (text[0] == '-') h.Outcome = TRunOutcome::Interrupted;
    // The first character is dropped whatever it was: "+a.qxp" gives Finished and "a.qxp", and any
    // other first character leaves the outcome at its default.
    h.ProtocolFileName = std::string(text.substr(1));
    return h;
}

std::string OutcomeMessage(const THandBack& h, const TProgramEnd& end) {
    switch (h.Outcome) {
    // When there is a protocol to show, a finished or interrupted run needs no message, so the
    // text is empty.
    case TRunOutcome::Finished: return h.ProtocolFileName.empty() ? Translate("Results", "Тренировка завершена.") : "";
    case TRunOutcome::Interrupted:
        return h.ProtocolFileName.empty() ? Translate("Results", "Тренировка была прервана.") : "";
    case TRunOutcome::Error: break;
    }
    const std::string error = Translate("Results", "Ошибка выполнения сценария.");
    if (!end.Known) return error;
    const std::string how = ProgramEndText(end);
    // The program end is added on its own line only when it is known and ProgramEndText gives some
    // text.
    return how.empty() ? error : error + "\n" + how;
}

const TRank& RankAt(int index) {
    // QT_TRANSLATE_NOOP only marks these texts for the translation tools; Translate does the
    // translating when the view is built.
    static const TRank ranks[RankCount] = {
        {QT_TRANSLATE_NOOP("Results", "Новорожденный"), QT_TRANSLATE_NOOP("Results", "Няк!")},
        {QT_TRANSLATE_NOOP("Results", "Ясельная группа"), QT_TRANSLATE_NOOP("Results", "Ой!")},
        {QT_TRANSLATE_NOOP("Results", "Подготовительная группа"), QT_TRANSLATE_NOOP("Results", "Дальше!")},
        {QT_TRANSLATE_NOOP("Results", "Первоклашка"), QT_TRANSLATE_NOOP("Results", "Ладно!")},
        {QT_TRANSLATE_NOOP("Results", "Пятиклашка"), QT_TRANSLATE_NOOP("Results", "Буду лучше учиться!")},
        {QT_TRANSLATE_NOOP("Results", "Выпускник"), QT_TRANSLATE_NOOP("Results", "Хорошо!")},
        {QT_TRANSLATE_NOOP("Results", "Курсант"), QT_TRANSLATE_NOOP("Results", "Будет лучше!")},
        {QT_TRANSLATE_NOOP("Results", "Спецназовец"), QT_TRANSLATE_NOOP("Results", "Неплохо, но могу лучше!")},
        {QT_TRANSLATE_NOOP("Results", "Космонавт"), QT_TRANSLATE_NOOP("Results", "Уже хорошо!")},
        {QT_TRANSLATE_NOOP("Results", "Аватар"), QT_TRANSLATE_NOOP("Results", "Так-то лучше!")},
    };
    // The clamp maps any out-of-range index to the nearest rank.
    return ranks[std::clamp(index, 0, RankCount - 1)];
}

int RankIndex(int correct, int clicks) {
    if (clicks <= 0 || correct <= 0) return 0;
    // min caps correct at clicks, so the result runs from 0 to 9; 64-bit arithmetic keeps 9 *
    // correct from overflowing.
    const int64_t num = int64_t{9} * std::min(correct, clicks);
    int64_t q = num / clicks;
    const int64_t twiceRest = 2 * (num % clicks);
    // Rounds to nearest, with halves going to even: 5 of 6 gives 45/6 = 7.5, rounded to 8; 1 of 2
    // gives 9/2 = 4.5, rounded to 4.
    if (twiceRest > clicks || (twiceRest == clicks && q % 2 != 0)) ++q;
    return static_cast<int>(q);
}

TResultsView BuildResultsView(TRunOutcome outcome, const TTrainingFigures& f) {
    TResultsView v;
    const bool tooFew = f.Viewed < f.MinimumViewed;
    // An interruption takes precedence over the viewed count in the end text.
    if (outcome == TRunOutcome::Interrupted) v.EndVariant = Translate("Results", "Тренировка была прервана.");
    else v.EndVariant = tooFew ? Translate("Results", "Тренировка не завершена!") : Translate("Results", "Тренировка завершена!");
    v.ViewedBalls = f.MinimumViewed >= 1 ? FormatText(Translate("Results", "Просмотрено элементов: %1 из %2"),
                                                      {std::to_string(f.Viewed), std::to_string(f.MinimumViewed)})
                                         : FormatText(Translate("Results", "Просмотрено элементов: %1"), {std::to_string(f.Viewed)});
    // Shown, not stored: the locale's decimal separator (the fixed form always has a comma).
    std::string percent = FloatToFixedText(static_cast<double>(f.Accuracy) * 100.0, 2);
    std::replace(percent.begin(), percent.end(), ',', FormatSettings().DecimalSeparator);
    v.AccuracyPercent = Cp1251ToUtf8(percent) + " %";
    v.TrainingResult = Translate("Results", "Процент корректного выбора:");
    // Too few viewed elements hide the rank and give a plain acknowledgement button, however high
    // the accuracy.
    if (tooFew) {
        v.RankVisible = false;
        v.Rank = "...";
        v.ButtonCaption = Translate("Results", "Принято!");
    } else {
        const TRank& rank = RankAt(RankIndex(f.CorrectClicks, f.Clicks));
        v.Rank = Translate("Results", rank.Name);
        v.ButtonCaption = Translate("Results", rank.ButtonCaption);
    }
    return v;
}

} // namespace qx
