#include "authoring/ScenarioChecks.h"

#include "authoring/BallTextLook.h"
#include "authoring/ScenarioOverview.h"
#include "shared/FontCheck.h"
#include "shared/TextCodec.h"
#include "shared/TextUtil.h"
#include "shared/ParameterCatalogue.h"
#include "training/engine/ScenarioParameters.h"
#include "training/shell/SceneQuads.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string_view>
#include <utility>

namespace qxtool {

namespace {

using qx::TParamUnit;

std::string ParamPath(const qx::TParameterInfo& p) {
    return std::string(p.Store == qx::TParamStore::Phrase ? "$.phrases.settings." : "$.parameters.") +
           std::string(p.Name);
}

const char* const Ends = "каждая тренировка заканчивается на первом же этапе";

// What a value below zero does in a training, for the names where it is known.
std::string_view NegativeEffect(std::string_view name) {
    struct TEffect {
        std::string_view Name, Effect;
    };
    static constexpr TEffect effects[] = {
        {"dwTrainingTime", "время тренировки меньше нуля сразу заканчивает каждую тренировку как неудачную"},
        {"iTrainingTime", "время тренировки меньше нуля сразу заканчивает каждую тренировку как неудачную"},
        {"iMaxClicksCount", "предел ответов меньше нуля заканчивает каждую тренировку на первом кадре"},
        {"iStageMaxTime", "предел времени этапа меньше нуля не ограничивает ничего"},
        {"iHideBallsContentDelay", "содержимое шаров не скрывается, поэтому ни один ответ не засчитывается"},
        {"iShowCorrectBallTime", "отметка не кончается: после первого найденного шара следующий этап не начинается"},
        {"iCorrectBallClickShowTime", "отметка не кончается: после первого найденного шара следующий этап не начинается"},
        {"iStageBeginShowCorrectBallsDelay", "отметка не кончается: этап, закончившийся без найденного шара, не сменяется следующим"},
        {"iBallsSize", "шары размера меньше нуля рисуются без размера, и их нельзя выбрать"},
        {"iBallsSizeMax", "шары размера меньше нуля рисуются без размера, и их нельзя выбрать"},
        {"iMinBallsSize", "уменьшающиеся шары доходят до размеров меньше нуля: они рисуются без размера, и их нельзя выбрать"},
        {"iCenterBallSize", "центральный шар не рисуется"},
        {"iHintBorderSize", "рамка подсказки лежит внутри шара и не видна"},
        {"fFontSize", "берётся размер по умолчанию"},
        {"iPrimingFontSize", "берётся размер по умолчанию"},
    };
    for (const TEffect& e : effects)
        if (e.Name == name) return e.Effect;
    return "время, размер, количество или предел меньше нуля не имеют смысла";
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

class TChecker {
public:
    explicit TChecker(const qx::TQuorixScenario& sc) : sc_(sc) {}

    std::vector<TWarning> Run() {
        if (sc_.Parameters.IsEmpty()) {
            Warn("$.parameters", "нет параметров: программа запуска не запускает пустой сценарий");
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
        Ineffective(stores, p);
        Negatives(stores);
        if (p.HideBallsContentMode < 0)
            Warn("$.parameters.iHideBallsContentMode", "режим скрытия меньше нуля: ни один ответ не засчитывается");
        if (p.ShowHint && p.HintAsError && p.ShowHintDelay <= 0)
            Warn("$.parameters.iShowHintDelay",
                 "с \"bHintAsError\" подсказка без задержки появляется сразу и проваливает каждый этап");
        Countdown(p);
        BallTexts(stores, p);
        Fonts();
        return std::move(out_);
    }

private:
    void Warn(std::string path, std::string message) {
        // The trainer knows a parameter by its label, not by the name in the file.
        for (const qx::TParameterInfo* p : qx::ParameterCatalogue())
            if (p->Store != qx::TParamStore::Settings && ParamPath(*p) == path)
                message = "«" + ParamLabel(*p) + "»: " + message;
        out_.push_back({std::move(path), std::move(message)});
    }

    // What the training would meet as a session error at its first stage.
    void StageCanBeBuilt() {
        const qx::TBallsCollection& main = sc_.MainBalls;
        if (main.UsesBallTables() && main.TableList.empty())
            Warn("$.main_balls.tables", std::string("основная группа из таблиц шаров без таблиц: ") + Ends);
        if (!main.UsesBallTables() && (main.TextTable.empty() || main.ColorTable.empty()))
            Warn("$.main_balls", std::string("основной группе из текстов нужны text_table и color_table: ") + Ends);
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
            Warn("$.parameters.iBallsCountMax", "добавочные шары могут превысить " + bound +
                                                    ", которые вмещает этап: каждая тренировка сразу заканчивается как неудачная");
    }

    // Values the trainer set that the training never uses, with the reason.
    void Ineffective(const qx::TParameterStores& st, const qx::TScenarioParameters& p) {
        const auto set = [&](const qx::TParameterInfo& info) { return st.Of(info.Store).HasName(info.Name); };
        const auto label = [](const qx::TParameterInfo& info) { return "«" + qx::ParamLabel(info) + "»"; };
        struct TNeeds {
            const qx::TParameterInfo& Value;
            const qx::TParameterInfo& Switch;
            bool SwitchOn; // the value is read only with the switch in this state
        };
        const TNeeds needs[] = {
            {qx::prm::iStageMaxTime, qx::prm::bStageUseTimeLimit, true},
            {qx::prm::iMaxClicksCount, qx::prm::bMaxClicksCountUnlimited, false},
            {qx::prm::iTrainingTime, qx::prm::bTrainingTimeUnlimited, false},
            {qx::prm::dwTrainingTime, qx::prm::bTrainingTimeUnlimited, false},
            {qx::prm::iDecreaseBallsSizeStep, qx::prm::bDecreaseBallsSize, true},
        };
        for (const TNeeds& n : needs) {
            if (!set(n.Value) || ReadBool(st, n.Switch) == n.SwitchOn) continue;
            Warn(ParamPath(n.Value), std::string("задано, но не действует: ") + (n.SwitchOn ? "выключено " : "включено ") +
                                         label(n.Switch));
        }
        if (set(qx::prm::iTrainingTime) && set(qx::prm::dwTrainingTime) && !p.TrainingTimeUnlimited)
            Warn(ParamPath(qx::prm::iTrainingTime),
                 "задано, но не действует: действует " + label(qx::prm::dwTrainingTime) + " в секундах");

        // The ball count asked for, against what the training's own stage building gives.
        const TScenarioOverview o = OverviewOf(sc_);
        if (o.Error.empty() && set(qx::prm::iBallsCount) && o.MaxBalls < p.BallsCount) {
            std::string targets;
            for (const TOverviewItem& i : o.Items)
                if (i.Question == "Целей на этапе" && targets.empty()) targets = i.Decider;
            const int dummies = o.MaxBalls - o.MaxTargets;
            std::string why = "целей " + std::to_string(o.MaxTargets) + " — " + targets + ", ";
            why += dummies == 0 ? std::string("отвлекающих шаров нет")
                                : "отвлекающих " + std::to_string(dummies) + " — столько, сколько даёт их таблица";
            Warn(ParamPath(qx::prm::iBallsCount),
                 "задано " + std::to_string(p.BallsCount) + ", а на экране будет не больше " + std::to_string(o.MaxBalls) +
                     ": " + why + "; чтобы добрать до числа шаров, выберите «добирать до числа шаров» в " +
                     label(qx::prm::iBallsCountMode) + " и задайте отвлекающие шары");
        }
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
        if (ContrastRatio(0xFFFFFFu, p.BackgroundColor) < MinCountdownContrast)
            Warn("$.parameters.dwBackgroundColor",
                 "отсчёт перед началом белый: на этом фоне его почти не видно");
    }

    // The pairs of ball and text colours a group's balls may show in, each with the field
    // that sets it; texts with the path of their entry.
    struct TGroupLook {
        struct TPair {
            uint32_t Ball = 0, Text = 0;
            std::string Path;
            // Set as a pair by the author (a ball-table entry, a state's colours), not
            // combined from a table.
            bool Chosen = false;
        };
        std::vector<TPair> Pairs;
        std::vector<std::pair<std::u16string, std::string>> Texts;
    };

    // Every state a ball with this pair may show its text in, as the training colours it.
    void AddStatePairs(const qx::TParameterStores& st, const qx::TScenarioParameters& p, uint32_t ball, uint32_t text,
                       const std::string& path, bool chosen, TGroupLook& look) {
        const qx::TBallStateColors c = qx::ReadBallStateColors(st, ball, text);
        const auto add = [&](uint32_t b, uint32_t t, const char* assignedPath, bool assigned) {
            look.Pairs.push_back({b, t, assigned ? std::string(assignedPath) : path, assigned || chosen});
        };
        add(c.CorrectBall, c.CorrectText, "$.parameters.dwBallTextColorCorrect", c.CorrectBall != ball || c.CorrectText != text);
        add(c.IncorrectBall, c.IncorrectText, "$.parameters.dwBallTextColorIncorrect",
            c.IncorrectBall != ball || c.IncorrectText != text);
        add(c.LastBall, c.LastText, "$.parameters.dwBallTextColorLast", c.LastBall != ball || c.LastText != text);
        if (p.ShowHint)
            add(c.HintBall, c.HintText, "$.parameters.dwBallTextColorHint", c.HintBall != ball || c.HintText != text);
    }

    TGroupLook LookOf(const qx::TBallsCollection& g, const qx::TBallsCollection* main, const qx::TParameterStores& st,
                      const qx::TScenarioParameters& p) {
        TGroupLook look;
        if (g.UsesBallTables()) {
            for (const std::string& name : g.TableList) {
                const int i = Find(sc_.BallTables, name);
                if (i < 0) continue;
                const qx::TQXTableBall& t = sc_.BallTables[static_cast<size_t>(i)].Table;
                for (int k = 0; k < t.Count(); ++k) {
                    const std::string at = "$.ball_tables[" + std::to_string(i) + "].balls[" + std::to_string(k) + "]";
                    look.Texts.push_back({t.Entry(k).Text, at + ".text"});
                    AddStatePairs(st, p, t.Entry(k).BallColor, t.Entry(k).TextColor, at + ".text_color", true, look);
                }
            }
            return look;
        }
        const int ti = Find(sc_.TextTables, g.TextTable), ci = Find(sc_.ColorTables, g.ColorTable);
        if (ti >= 0) {
            const auto& lines = sc_.TextTables[static_cast<size_t>(ti)].Table.Lines();
            for (size_t k = 0; k < lines.size(); ++k)
                look.Texts.push_back({lines[k], "$.text_tables[" + std::to_string(ti) + "].texts[" + std::to_string(k) + "]"});
        }
        if (ci < 0) return look;
        // Ball and text colours are drawn from the same table, apart from the exclusions of
        // the dummy set.
        const std::vector<uint32_t>& colors = sc_.ColorTables[static_cast<size_t>(ci)].Table.Values();
        std::vector<uint32_t> mainColors;
        if (main && !main->UsesBallTables())
            if (const int mi = Find(sc_.ColorTables, main->ColorTable); mi >= 0)
                mainColors = sc_.ColorTables[static_cast<size_t>(mi)].Table.Values();
        const auto excluded = [&](uint32_t c, uint8_t flag) {
            return flag && std::find(mainColors.begin(), mainColors.end(), c) != mainColors.end();
        };
        const std::string at = "$.color_tables[" + std::to_string(ci) + "]";
        for (uint32_t ball : colors) {
            if (excluded(ball, g.ExcludeMainBallColors)) continue;
            for (uint32_t text : colors)
                if (!(g.TextColorDiffers && text == ball) && !excluded(text, g.ExcludeMainTextColors))
                    AddStatePairs(st, p, ball, text, at, false, look);
        }
        return look;
    }

    // Ball texts as the trainee sees them: each must stay inside its ball's visible circle at
    // the ball's size on the screen, and read against the lit ball (and against the
    // background where it leaves the ball).
    void BallTexts(const qx::TParameterStores& st, const qx::TScenarioParameters& p) {
        static TBallTextLooks looks;
        if (!looks.Ready()) return;
        const double size = std::max(p.BallsSize, p.BallsSizeMax);
        if (size <= 0) return;
        std::set<std::string> warned;
        const qx::TBallsCollection* groups[] = {&sc_.MainBalls, &sc_.DummyBalls};
        for (const qx::TBallsCollection* g : groups) {
            const TGroupLook look = LookOf(*g, g == &sc_.DummyBalls ? &sc_.MainBalls : nullptr, st, p);
            for (const auto& [text, path] : look.Texts) {
                const TBallTextInk& ink = looks.Of(text);
                if (!ink.Drawn) continue;
                if (warned.insert(path).second) TextFit(ink, size, look, p.BackgroundColor, path);
                Contrast(ink, look, warned);
            }
        }
    }

    void TextFit(const TBallTextInk& ink, double size, const TGroupLook& look, uint32_t background,
                 const std::string& path) {
        struct TScreen {
            int W, H;
        };
        static constexpr TScreen screens[] = {{1366, 768}, {1920, 1080}};
        std::string beyond;
        bool seen = false;
        for (const TScreen& s : screens) {
            // A ball's diameter on the screen follows the screen's width; its text picture is
            // drawn over the ball at the same size.
            const double diameter = size * s.W / qx::ReferenceWidth;
            const double out = ink.Overhang * diameter / qx::BallPictureSize;
            seen = seen || out >= 1;
            if (!beyond.empty()) beyond += ", ";
            beyond += "на " + Number(out, 0) + " пикс. у шара в " + Number(diameter, 0) + " пикс. на экране " +
                      std::to_string(s.W) + " × " + std::to_string(s.H);
        }
        if (!seen) return;
        const int side = static_cast<int>(qx::BallPictureSize);
        std::string message = "текст выходит за видимый круг шара: " + beyond;
        if (ink.Width > side)
            message += "; он шире картинки шара (" + std::to_string(ink.Width) + " из " + std::to_string(side) +
                       " пикс.) и показывается обрезанным";
        else if (ink.Height > side)
            message += "; его строки выше картинки шара (" + std::to_string(ink.Height) + " из " +
                       std::to_string(side) + " пикс.), он показывается обрезанным";
        // Outside the ball the letters stand on the background.
        const TGroupLook::TPair* worst = nullptr;
        double lowest = MinTextContrast;
        for (const TGroupLook::TPair& pair : look.Pairs)
            if (const double c = qxtool::ContrastRatio(pair.Text, background); c < lowest) {
                lowest = c;
                worst = &pair;
            }
        if (worst)
            message += "; вне шара текст цвета " + ColorText(worst->Text) + " на фоне " + ColorText(background) +
                       " почти не виден (контраст " + Number(lowest, 1) + " : 1)";
        Warn(path, message);
    }

    // One warning per field that sets a pair too weak for some text of the group.
    void Contrast(const TBallTextInk& ink, const TGroupLook& look, std::set<std::string>& warned) {
        for (const TGroupLook::TPair& pair : look.Pairs) {
            // A text chosen in its ball's own colour is hidden on purpose, as the hidden
            // state hides it (a blank between stages, say).
            if (ink.ShadeMin > ink.ShadeMax || (pair.Chosen && pair.Text == pair.Ball)) continue;
            const double c = WorstContrastOnBall(pair.Text, pair.Ball, ink.ShadeMin, ink.ShadeMax);
            if (c >= MinTextContrast || !warned.insert("contrast " + pair.Path).second) continue;
            Warn(pair.Path, "текст цвета " + ColorText(pair.Text) + " на шаре цвета " + ColorText(pair.Ball) +
                                " (освещённый шар под буквами от " + ColorText(ShadedColor(pair.Ball, ink.ShadeMin)) +
                                " до " + ColorText(ShadedColor(pair.Ball, ink.ShadeMax)) + ") плохо читается: контраст " +
                                Number(c, 1) + " : 1, нужно не меньше " + Number(MinTextContrast, 0) + " : 1");
        }
    }

    // Fonts the training sets its texts in: one that neither the system nor a font it gives
    // in its place by name can show falls back to an unrelated default.
    void Fonts() {
        const std::pair<std::string, std::string> fields[] = {
            {"$.parameters.sPrimingFontName", sc_.Parameters.GetValue("sPrimingFontName", "Tahoma")},
            {"$.phrases.settings.sFontName", sc_.StagePhrases.PhraseSettings.GetValue("sFontName", "Tahoma")}};
        for (const auto& [path, font] : fields)
            if (!font.empty() && !qx::IsFontAvailable(font))
                Warn(path, "шрифта «" + qx::Cp1251ToUtf8(font) +
                               "» нет в системе, и замены ему по имени тоже нет: текст покажется шрифтом по умолчанию");
    }

    static std::string ColorText(uint32_t systemColor) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", systemColor & 0xFF, (systemColor >> 8) & 0xFF,
                      (systemColor >> 16) & 0xFF);
        return buf;
    }

    // A number with a decimal comma, as the Russian interface writes it.
    static std::string Number(double v, int decimals) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
        std::string s = buf;
        std::replace(s.begin(), s.end(), '.', ',');
        return s;
    }

    // The table a name finds, as the training looks it up (the first one, letter case aside);
    // -1 for none.
    template <typename T>
    static int Find(const std::vector<qx::TNamedTable<T>>& tables, const std::string& name) {
        for (size_t i = 0; i < tables.size(); ++i)
            if (qx::UpperCaseRu(tables[i].Name) == qx::UpperCaseRu(name)) return static_cast<int>(i);
        return -1;
    }

    // The level of large text (WCAG 2, success criterion 1.4.3): ball texts are bold and
    // tens of pixels high.
    static constexpr double MinTextContrast = 3.0;

    // White on this little contrast (a light grey, yellow) is hard to read for three seconds.
    static constexpr double MinCountdownContrast = 2.0;

    const qx::TQuorixScenario& sc_;
    std::vector<TWarning> out_;
};

} // namespace

std::vector<TWarning> CheckScenario(const qx::TQuorixScenario& scenario) { return TChecker(scenario).Run(); }

} // namespace qxtool
