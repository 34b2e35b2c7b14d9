#include "authoring/ScenarioChecks.h"

#include "shared/TextUtil.h"
#include "shared/TextCodec.h"
#include "training/engine/ParameterCatalogue.h"
#include "training/engine/ScenarioParameters.h"
#include "training/shell/SceneQuads.h"
#include "training/shell/TextLayout.h"
#include "training/shell/TextMeasure.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace qxtool {

namespace {

using qx::TParamUnit;

std::string ParamPath(const qx::TParameterInfo& p) {
    return std::string(p.Store == qx::TParamStore::Phrase ? "$.phrases.settings." : "$.parameters.") +
           std::string(p.Name);
}

const char* const Ends = "каждая тренировка заканчивается на первом этапе";

// What a value below zero does in a training, for the names where it is known.
std::string_view NegativeEffect(std::string_view name) {
    struct TEffect {
        std::string_view Name, Effect;
    };
    static constexpr TEffect effects[] = {
        {"dwTrainingTime", "время меньше нуля сразу заканчивает каждую тренировку как неудачную"},
        {"iTrainingTime", "время меньше нуля сразу заканчивает каждую тренировку как неудачную"},
        {"iMaxClicksCount", "число ответов меньше нуля заканчивает каждую тренировку на первом кадре"},
        {"iStageMaxTime", "время этапа меньше нуля — это отсутствие ограничения"},
        {"iHideBallsContentDelay", "содержимое никогда не скрывается, поэтому ни один ответ не засчитывается"},
        {"iShowCorrectBallTime", "отметка не кончается: после первого найденного шара следующий этап не начинается"},
        {"iCorrectBallClickShowTime", "отметка не кончается: после первого найденного шара следующий этап не начинается"},
        {"iStageBeginShowCorrectBallsDelay", "отметка не кончается: этап, закончившийся без найденного шара, не сменяется"},
        {"iBallsSize", "шары размера меньше нуля рисуются без размера, и их нельзя выбрать"},
        {"iBallsSizeMax", "шары размера меньше нуля рисуются без размера, и их нельзя выбрать"},
        {"iMinBallsSize", "уменьшаясь, шары доходят до размера меньше нуля: они рисуются без размера, и их нельзя выбрать"},
        {"iCenterBallSize", "центральный шар не рисуется"},
        {"iHintBorderSize", "рамка подсказки оказывается внутри шара и не видна"},
        {"fFontSize", "берётся размер по умолчанию"},
        {"iPrimingFontSize", "берётся размер по умолчанию"},
    };
    for (const TEffect& e : effects)
        if (e.Name == name) return e.Effect;
    return "время, размер, число или предел не имеют смысла меньше нуля";
}

// Times, sizes, counts and limits; steps and speeds may go either way.
bool MeansNothingBelowZero(const qx::TParameterInfo& p) {
    if (p.Name == "fFontSize" || p.Name == "iPrimingFontSize") return true;
    if (p.Name.find("Step") != std::string_view::npos) return false;
    switch (p.Unit) {
    case TParamUnit::Milliseconds:
    case TParamUnit::ClockMilliseconds:
    case TParamUnit::Seconds:
    case TParamUnit::Minutes:
    case TParamUnit::ReferencePixels:
    case TParamUnit::Responses:
    case TParamUnit::Balls:
    case TParamUnit::PercentOfBallSize: return true;
    default: return false;
    }
}

// Relative luminance of a system colour (red in the low byte).
double Luminance(uint32_t systemColor) {
    const auto channel = [](uint32_t v) {
        const double c = static_cast<double>(v & 0xFF) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(systemColor) + 0.7152 * channel(systemColor >> 8) + 0.0722 * channel(systemColor >> 16);
}

class TChecker {
public:
    explicit TChecker(const qx::TQuorixScenario& sc) : sc_(sc) {}

    std::vector<TWarning> Run() {
        if (sc_.Parameters.IsEmpty()) {
            Warn("$.parameters", "нет параметров: оболочка не запускает пустой сценарий");
            return std::move(out_);
        }
        StageCanBeBuilt();
        const qx::TItemData settings;
        const qx::TParameterStores stores =
            qx::MakeParameterStores(sc_.Parameters, sc_.StagePhrases.PhraseSettings, settings);
        if (!NumbersRead(stores)) return std::move(out_);
        qx::TScenarioParameters p;
        try {
            p = qx::LoadScenarioParameters(stores, static_cast<int>(qx::ReferenceWidth));
        } catch (const qx::ConvertError&) {
            Warn("$.parameters", "число не читается так, как его читает тренировка: каждая тренировка сразу заканчивается как неудачная");
            return std::move(out_);
        }
        BallBound(p);
        Negatives(stores);
        if (p.HideBallsContentMode < 0)
            Warn("$.parameters.iHideBallsContentMode", "режим скрытия меньше нуля: ни один ответ не засчитывается");
        if (p.ShowHint && p.HintAsError && p.ShowHintDelay <= 0)
            Warn("$.parameters.iShowHintDelay",
                 "если подсказка считается ошибкой, подсказка без задержки появляется сразу и проваливает каждый этап");
        Countdown(p);
        BallTexts();
        return std::move(out_);
    }

private:
    void Warn(std::string path, std::string message) {
        // The trainer knows a parameter by its label, not by the name in the file.
        for (const qx::TParameterInfo* p : qx::ParameterCatalogue())
            if (p->Store != qx::TParamStore::Settings && ParamPath(*p) == path)
                message = "«" + std::string(p->Label) + "»: " + message;
        out_.push_back({std::move(path), std::move(message)});
    }

    // What the training would meet as a session error at its first stage.
    void StageCanBeBuilt() {
        const qx::TBallsCollection& main = sc_.MainBalls;
        if (main.UsesBallTables() && main.TableList.empty())
            Warn("$.main_balls.tables", std::string("у целей из таблиц шаров нет ни одной таблицы: ") + Ends);
        if (!main.UsesBallTables() && (main.TextTable.empty() || main.ColorTable.empty()))
            Warn("$.main_balls", std::string("целям из текстов нужны таблица текстов и таблица цветов: ") + Ends);
        int64_t balls = 0;
        try {
            balls = sc_.Parameters.GetInt64("iBallsCount", 0);
        } catch (const qx::ConvertError&) {
        }
        if (balls <= 0) Warn("$.parameters.iBallsCount", std::string("нет шаров (0 или не задано): ") + Ends);
    }

    // A number the training cannot read ends it as a session error.
    bool NumbersRead(const qx::TParameterStores& st) {
        bool all = true;
        for (const qx::TParameterInfo* p : qx::ParameterCatalogue()) {
            if (p->Store != qx::TParamStore::Scenario && p->Store != qx::TParamStore::Phrase) continue;
            const bool isInt = p->Type == qx::TParamType::Int;
            if ((!isInt && p->Type != qx::TParamType::Float) || !st.Of(p->Store).HasName(p->Name)) continue;
            try {
                if (isInt) (void)st.Of(p->Store).GetInt(p->Name, 0);
                else (void)st.Of(p->Store).GetFloat(p->Name, 0);
            } catch (const qx::ConvertError&) {
                Warn(ParamPath(*p), "не число: каждая тренировка сразу заканчивается как неудачная");
                all = false;
            }
        }
        return all;
    }

    void BallBound(const qx::TScenarioParameters& p) {
        const std::string bound = std::to_string(qx::MaxBallsCount);
        if (p.BallsCount > qx::MaxBallsCount)
            Warn("$.parameters.iBallsCount",
                 "шаров больше, чем вмещает этап (" + bound + "): каждая тренировка сразу заканчивается как неудачная");
        else if (qx::BallsBeyondBound(p.BallsCount, p.BallsCountIncreaseStep, p.BallsCountMax))
            Warn("$.parameters.iBallsCountMax", "с прибавкой шаров может стать больше " + bound +
                                                    ", чем вмещает этап: каждая тренировка сразу заканчивается как неудачная");
    }

    void Negatives(const qx::TParameterStores& st) {
        for (const qx::TParameterInfo* p : qx::ParameterCatalogue()) {
            if (p->Store != qx::TParamStore::Scenario && p->Store != qx::TParamStore::Phrase) continue;
            if (!MeansNothingBelowZero(*p) || !st.Of(p->Store).HasName(p->Name)) continue;
            if (st.Of(p->Store).GetFloat(p->Name, 0) < 0)
                Warn(ParamPath(*p), "меньше нуля: " + std::string(NegativeEffect(p->Name)));
        }
    }

    // The start countdown is drawn in white over the background.
    void Countdown(const qx::TScenarioParameters& p) {
        const double bg = Luminance(p.BackgroundColor);
        const double contrast = 1.05 / (bg + 0.05);
        if (contrast < MinCountdownContrast)
            Warn("$.parameters.dwBackgroundColor",
                 "отсчёт перед стартом белый: на этом фоне его почти не видно");
    }

    // Ball texts are drawn into a square picture; what does not fit is cut off.
    void BallTexts() {
        static qx::TTextMeasure measure;
        const int picture = static_cast<int>(qx::BallPictureSize);
        const int points = qx::BallTextPoints();
        const int lineHeight = measure.LineHeight("Tahoma", points);
        if (lineHeight < 0) return;
        const auto check = [&](const std::u16string& text, const std::string& path) {
            const std::vector<std::u16string> lines = qx::SplitTextLines(text);
            int widest = 0;
            for (const std::u16string& line : lines) widest = std::max(widest, measure.LineWidth("Tahoma", points, line));
            const int height = static_cast<int>(lines.size()) * lineHeight;
            if (widest > picture)
                Warn(path, "ширина текста " + std::to_string(widest) + " пикс., а картинка шара " +
                               std::to_string(picture) + ": текст обрезается");
            else if (height > picture)
                Warn(path, "высота строк текста " + std::to_string(height) + " пикс., а картинка шара " +
                               std::to_string(picture) + ": текст обрезается");
        };
        std::vector<bool> ballTables(sc_.BallTables.size()), textTables(sc_.TextTables.size());
        for (const qx::TBallsCollection* g : {&sc_.MainBalls, &sc_.DummyBalls}) {
            if (g->UsesBallTables()) {
                for (const std::string& name : g->TableList) Mark(sc_.BallTables, name, ballTables);
            } else {
                Mark(sc_.TextTables, g->TextTable, textTables);
            }
        }
        for (size_t i = 0; i < sc_.BallTables.size(); ++i) {
            if (!ballTables[i]) continue;
            const qx::TQXTableBall& t = sc_.BallTables[i].Table;
            for (int k = 0; k < t.Count(); ++k)
                check(t.Entry(k).Text, "$.ball_tables[" + std::to_string(i) + "].balls[" + std::to_string(k) + "].text");
        }
        for (size_t i = 0; i < sc_.TextTables.size(); ++i) {
            if (!textTables[i]) continue;
            const auto& lines = sc_.TextTables[i].Table.Lines();
            for (size_t k = 0; k < lines.size(); ++k)
                check(lines[k], "$.text_tables[" + std::to_string(i) + "].texts[" + std::to_string(k) + "]");
        }
    }

    // The table a name finds, as the training looks it up (the first one, letter case aside).
    template <typename T>
    static void Mark(const std::vector<qx::TNamedTable<T>>& tables, const std::string& name, std::vector<bool>& used) {
        for (size_t i = 0; i < tables.size(); ++i)
            if (qx::UpperCaseRu(tables[i].Name) == qx::UpperCaseRu(name)) {
                used[i] = true;
                return;
            }
    }

    // White on this little contrast (a light grey, yellow) is hard to read for three seconds.
    static constexpr double MinCountdownContrast = 2.0;

    const qx::TQuorixScenario& sc_;
    std::vector<TWarning> out_;
};

} // namespace

std::vector<TWarning> CheckScenario(const qx::TQuorixScenario& scenario) { return TChecker(scenario).Run(); }

} // namespace qxtool
