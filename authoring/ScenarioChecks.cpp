/*
 * Checks a scenario before it runs and gathers warnings, each tied to the source path of the field
 * it concerns. CheckScenario builds one TChecker and calls Run once. Run goes from structural
 * checks (no parameters, a first stage that cannot be built) to reading every catalogue number. It
 * then loads the parameters as the training loads them and runs the value checks on that result,
 * followed by ball text fit and contrast, and fonts. Every finding passes through Warn, which puts
 * the parameter's label in front when the path names a catalogue parameter; Run stops early when
 * later checks would need parameters that could not be loaded.
 */
#include "authoring/ScenarioChecks.h"

#include "authoring/BallTextLook.h"
#include "authoring/ScenarioOverview.h"
#include "shared/FontCheck.h"
#include "shared/FormatSettings.h"
#include "shared/TextCodec.h"
#include "shared/TextUtil.h"
#include "shared/ParameterCatalogue.h"
#include "shared/Translate.h"
#include "training/engine/ScenarioParameters.h"
#include "training/shell/SceneQuads.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <set>
#include <string_view>
#include <utility>

namespace qx::authoring {

namespace {

using qx::TParamUnit;

// Phrase-store parameters sit under the phrase settings in the source form and all others under
// parameters. Warn compares paths built here with the literal paths callers pass, so both forms
// have to agree for a label to be added.
std::string ParamPath(const qx::TParameterInfo& p) {
    return std::string(p.Store == qx::TParamStore::Phrase ? "$.phrases.settings." : "$.parameters.") +
           std::string(p.Name);
}

// What a value below zero does in a training, for the names where it is known.
std::string NegativeEffect(std::string_view name) {
    struct TEffect {
        std::string_view Name;
        const char* Effect;
    };
    // Looked up by exact name; a name not listed gets the general sentence at the end.
    // QT_TRANSLATE_NOOP only marks the texts for extraction, and Translate looks them up when they
    // are used.
    static constexpr TEffect effects[] = {
        {"dwTrainingTime", QT_TRANSLATE_NOOP("ScenarioChecks", "время тренировки меньше нуля сразу заканчивает каждую тренировку как неудачную")},
        {"iTrainingTime", QT_TRANSLATE_NOOP("ScenarioChecks", "время тренировки меньше нуля сразу заканчивает каждую тренировку как неудачную")},
        {"iMaxClicksCount", QT_TRANSLATE_NOOP("ScenarioChecks", "предел ответов меньше нуля заканчивает каждую тренировку на первом кадре")},
        {"iStageMaxTime", QT_TRANSLATE_NOOP("ScenarioChecks", "предел времени этапа меньше нуля не ограничивает ничего")},
        {"iHideBallsContentDelay", QT_TRANSLATE_NOOP("ScenarioChecks", "содержимое шаров не скрывается, поэтому ни один ответ не засчитывается")},
        {"iShowCorrectBallTime", QT_TRANSLATE_NOOP("ScenarioChecks", "отметка не кончается: после первого найденного шара следующий этап не начинается")},
        {"iCorrectBallClickShowTime", QT_TRANSLATE_NOOP("ScenarioChecks", "отметка не кончается: после первого найденного шара следующий этап не начинается")},
        {"iStageBeginShowCorrectBallsDelay", QT_TRANSLATE_NOOP("ScenarioChecks", "отметка не кончается: этап, закончившийся без найденного шара, не сменяется следующим")},
        {"iBallsSize", QT_TRANSLATE_NOOP("ScenarioChecks", "шары размера меньше нуля рисуются без размера, и их нельзя выбрать")},
        {"iBallsSizeMax", QT_TRANSLATE_NOOP("ScenarioChecks", "шары размера меньше нуля рисуются без размера, и их нельзя выбрать")},
        {"iMinBallsSize", QT_TRANSLATE_NOOP("ScenarioChecks", "уменьшающиеся шары доходят до размеров меньше нуля: они рисуются без размера, и их нельзя выбрать")},
        {"iCenterBallSize", QT_TRANSLATE_NOOP("ScenarioChecks", "центральный шар не рисуется")},
        {"iHintBorderSize", QT_TRANSLATE_NOOP("ScenarioChecks", "рамка подсказки лежит внутри шара и не видна")},
        {"fFontSize", QT_TRANSLATE_NOOP("ScenarioChecks", "берётся размер по умолчанию")},
        {"iPrimingFontSize", QT_TRANSLATE_NOOP("ScenarioChecks", "берётся размер по умолчанию")},
    };
    // Linear scan, first match wins; duplicate names share one text, so the order of the table
    // does not matter.
    for (const TEffect& e : effects)
        if (e.Name == name) return qx::Translate("ScenarioChecks", e.Effect);
    return qx::Translate("ScenarioChecks", "время, размер, количество или предел меньше нуля не имеют смысла");
}

// Times, sizes, counts and limits; steps and speeds may go either way.
bool MeansNothingBelowZero(const qx::TParameterInfo& p) {
    // The two font sizes are settled by name before the unit switch, so whatever unit the
    // catalogue gives them they count as meaningless below zero.
    if (p.Name == "fFontSize" || p.Name == "iPrimingFontSize") return true;
    // Any name containing "Step" is exempt even when its unit is a time or a size, because a step
    // may shrink as well as grow; since this test comes first, iDecreaseBallsSizeStep is never
    // flagged here.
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

// Holds the scenario by reference and the text measurer by pointer, and collects warnings in out_,
// which Run moves out, so an instance serves for one Run.
class TChecker {
public:
    TChecker(const qx::TQuorixScenario& sc, TBallTextLooks* looks) : sc_(sc), looks_(looks) {}

    // Order matters: StageCanBeBuilt reads raw parameters and runs before the number pass, so its
    // findings appear even when numbers fail; the value checks need the loaded parameters and come
    // after.
    std::vector<TWarning> Run() {
        // An empty parameter set yields this single warning and nothing else.
        if (sc_.Parameters.IsEmpty()) {
            Warn("$.parameters", qx::Translate("ScenarioChecks", "нет параметров: программа запуска не запускает пустой сценарий"));
            return std::move(out_);
        }
        StageCanBeBuilt();
        // An empty item data stands in for the settings store, so only values from the file and
        // the phrase settings take part.
        const qx::TItemData settings;
        const qx::TParameterStores stores =
            qx::MakeParameterStores(sc_.Parameters, sc_.StagePhrases.PhraseSettings, settings);
        // Each unreadable number already has its own warning; loading would only add the general
        // one below.
        if (!NumbersRead(stores)) return std::move(out_);
        qx::TScenarioParameters p;
        try {
            // Loaded the way the training loads them, at the reference width.
            p = qx::LoadScenarioParameters(stores, static_cast<int>(qx::ReferenceWidth));
        } catch (const qx::ConvertError&) {
            Warn("$.parameters", qx::Translate("ScenarioChecks", "число не читается так, как его читает тренировка: каждая тренировка сразу "
                                                   "заканчивается как неудачная"));
            return std::move(out_);
        }
        BallBound(p);
        Ineffective(stores, p);
        Negatives(stores);
        // Any mode below Never is reported, whatever its exact value.
        if (p.HideBallsContentMode < qx::THideContentMode::Never)
            Warn("$.parameters.iHideBallsContentMode", qx::Translate("ScenarioChecks", "режим скрытия меньше нуля: ни один ответ не засчитывается"));
        // Reported only when all three hold: hints shown, a hint counted as an error, and a delay
        // of zero or less.
        if (p.ShowHint && p.HintAsError && p.ShowHintDelay <= 0)
            Warn("$.parameters.iShowHintDelay",
                 qx::Translate("ScenarioChecks", "с \"bHintAsError\" подсказка без задержки появляется сразу и проваливает каждый этап"));
        Countdown(p);
        BallTexts(stores, p);
        Fonts();
        return std::move(out_);
    }

private:
    // Scans the whole catalogue for each warning; settings-store parameters are skipped because no
    // source path is built for them. A path that matches gets «label»: in front and named set to
    // true, while paths such as "$.main_balls" match nothing and keep the message as given.
    void Warn(std::string path, std::string message) {
        // The trainer knows a parameter by its label, not by the name in the file.
        bool named = false;
        for (const qx::TParameterInfo* p : qx::ParameterCatalogue())
            if (p->Store != qx::TParamStore::Settings && ParamPath(*p) == path) {
                message = qx::FormatText(qx::Translate("ScenarioChecks", "«%1»: %2"), {ParamLabel(*p), message});
                named = true;
            }
        out_.push_back({std::move(path), std::move(message), named});
    }

    // What the training would meet as a session error at its first stage.
    void StageCanBeBuilt() {
        // A group drawn from ball tables with an empty table list has nothing to draw from.
        const qx::TBallsCollection& main = sc_.MainBalls;
        if (main.UsesBallTables() && main.TableList.empty())
            Warn("$.main_balls.tables", qx::Translate("ScenarioChecks", "основная группа из таблиц шаров без таблиц: каждая тренировка "
                                                          "заканчивается на первом же этапе"));
        // A text group needs both tables; either one missing is reported on the group, not on the
        // table fields.
        if (!main.UsesBallTables() && (main.TextTable.empty() || main.ColorTable.empty()))
            Warn("$.main_balls", qx::Translate("ScenarioChecks", "основной группе из текстов нужны text_table и color_table: каждая "
                                                   "тренировка заканчивается на первом же этапе"));
        // A count that does not convert is left at 0, so it is reported here as missing balls as
        // well.
        int64_t balls = 0;
        try {
            balls = sc_.Parameters.GetInt64("iBallsCount", 0);
        } catch (const qx::ConvertError&) {
        }
        if (balls <= 0)
            Warn("$.parameters.iBallsCount",
                 qx::Translate("ScenarioChecks", "нет шаров (0 или не задано): каждая тренировка заканчивается на первом же этапе"));
    }

    // A number the training cannot read ends it as a session error.
    bool NumbersRead(const qx::TParameterStores& st) {
        // Stays true only if every present int or float field of the scenario and phrase stores
        // converts; absent fields use the default and are not tried.
        bool all = true;
        for (const qx::TParameterInfo* p : qx::ParameterCatalogue()) {
            if (p->Store != qx::TParamStore::Scenario && p->Store != qx::TParamStore::Phrase) continue;
            const bool isInt = p->Type == qx::TParamType::Int;
            // Strings, booleans and other types are never read here, nor are fields the file does
            // not set.
            if ((!isInt && p->Type != qx::TParamType::Float) || !st.Of(p->Store).HasName(p->Name)) continue;
            try {
                if (isInt) (void)st.Of(p->Store).GetInt(p->Name, 0);
                else (void)st.Of(p->Store).GetFloat(p->Name, 0);
            } catch (const qx::ConvertError&) {
                Warn(ParamPath(*p), qx::Translate("ScenarioChecks", "не число: каждая тренировка сразу заканчивается как неудачная"));
                // The loop goes on after a failure so that each unreadable field gets its own
                // warning.
                all = false;
            }
        }
        return all;
    }

    void BallBound(const qx::TScenarioParameters& p) {
        // The two cases are exclusive: a start count already over the bound is reported on
        // iBallsCount, and otherwise growth that may pass it, judged by BallsBeyondBound from the
        // start count, step and maximum, is reported on iBallsCountMax.
        const std::string bound = std::to_string(qx::MaxBallsCount);
        if (p.BallsCount > qx::MaxBallsCount)
            Warn("$.parameters.iBallsCount", qx::FormatText(qx::Translate("ScenarioChecks", "шаров больше, чем вмещает этап (%1): каждая тренировка "
                                                                          "сразу заканчивается как неудачная"),
                                                              {bound}));
        else if (qx::BallsBeyondBound(p.BallsCount, p.BallsCountIncreaseStep, p.BallsCountMax))
            Warn("$.parameters.iBallsCountMax", qx::FormatText(qx::Translate("ScenarioChecks", "добавочные шары могут превысить %1, которые вмещает этап: "
                                                                             "каждая тренировка сразу заканчивается как неудачная"),
                                                                 {bound}));
    }

    // Values the trainer set that the training never uses, with the reason.
    void Ineffective(const qx::TParameterStores& st, const qx::TScenarioParameters& p) {
        // "Set" means present in the file, not different from the default.
        const auto set = [&](const qx::TParameterInfo& info) { return st.Of(info.Store).HasName(info.Name); };
        const auto label = [](const qx::TParameterInfo& info) {
            return qx::FormatText(qx::Translate("ScenarioChecks", "«%1»"), {qx::ParamLabel(info)});
        };
        // SwitchOn is the switch state in which the value is read; in the other state the value is
        // reported as set but without effect.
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
            // Skipped when the value is absent or the switch already lets it act. Example:
            // iMaxClicksCount set while bMaxClicksCountUnlimited reads true gives the "switched
            // on" message naming that switch.
            if (!set(n.Value) || ReadBool(st, n.Switch) == n.SwitchOn) continue;
            Warn(ParamPath(n.Value), qx::FormatText(n.SwitchOn ? qx::Translate("ScenarioChecks", "задано, но не действует: выключено %1")
                                                               : qx::Translate("ScenarioChecks", "задано, но не действует: включено %1"),
                                                    {label(n.Switch)}));
        }
        // With both training times present and time limited, dwTrainingTime (seconds) is the one
        // that acts, so iTrainingTime is the field reported.
        if (set(qx::prm::iTrainingTime) && set(qx::prm::dwTrainingTime) && !p.TrainingTimeUnlimited)
            Warn(ParamPath(qx::prm::iTrainingTime),
                 qx::FormatText(qx::Translate("ScenarioChecks", "задано, но не действует: действует %1 в секундах"), {label(qx::prm::dwTrainingTime)}));

        // The ball count asked for, against what the training's own stage building gives.
        const TScenarioOverview o = OverviewOf(sc_);
        // Only when the overview succeeded and iBallsCount is present in the file.
        if (o.Error.empty() && set(qx::prm::iBallsCount) && o.MaxBalls < p.BallsCount) {
            std::string targets;
            // Matches the overview's item by its translated question text, so the context and
            // source string here have to be the ones ScenarioOverview uses; the first such item is
            // taken.
            for (const TOverviewItem& i : o.Items)
                if (i.Question == qx::Translate("ScenarioOverview", "Целей на этапе") && targets.empty()) targets = i.Decider;
            // Example: MaxBalls 5 and MaxTargets 5 give 0, and the message says there are no dummy
            // balls.
            const int dummies = o.MaxBalls - o.MaxTargets;
            const std::string dummiesWhy =
                dummies == 0 ? qx::Translate("ScenarioChecks", "отвлекающих шаров нет")
                             : qx::FormatText(qx::Translate("ScenarioChecks", "отвлекающих %1 — столько, сколько даёт их таблица"), {std::to_string(dummies)});
            // The advice names the choice at index 2 of iBallsCountMode together with that
            // parameter's label.
            Warn(ParamPath(qx::prm::iBallsCount),
                 qx::FormatText(qx::Translate("ScenarioChecks", "задано %1, а на экране будет не больше %2: целей %3 — %4, %5; чтобы добрать до "
                                                                 "числа шаров, выберите «%6» в %7 и задайте отвлекающие шары"),
                                {std::to_string(p.BallsCount), std::to_string(o.MaxBalls), std::to_string(o.MaxTargets), targets,
                                 dummiesWhy, qx::ParamChoiceName(qx::prm::iBallsCountMode, 2), label(qx::prm::iBallsCountMode)}));
        }
    }

    // Reads each value as a float, so one comparison covers int and float fields; only fields
    // present in the file are looked at.
    void Negatives(const qx::TParameterStores& st) {
        for (const qx::TParameterInfo* p : qx::ParameterCatalogue()) {
            if (p->Store != qx::TParamStore::Scenario && p->Store != qx::TParamStore::Phrase) continue;
            if (!MeansNothingBelowZero(*p) || !st.Of(p->Store).HasName(p->Name)) continue;
            if (st.Of(p->Store).GetFloat(p->Name, 0) < 0)
                Warn(ParamPath(*p), qx::FormatText(qx::Translate("ScenarioChecks", "меньше нуля: %1"), {NegativeEffect(p->Name)}));
        }
    }

    // The start countdown is drawn in white over the background.
    void Countdown(const qx::TScenarioParameters& p) {
        // White against the background; a ratio under MinCountdownContrast is reported on the
        // background colour.
        if (ContrastRatio(0xFFFFFFu, p.BackgroundColor) < MinCountdownContrast)
            Warn("$.parameters.dwBackgroundColor",
                 qx::Translate("ScenarioChecks", "отсчёт перед началом белый: на этом фоне его почти не видно"));
    }

    // The pairs of ball and text colours a group's balls may show in, each with the field
    // that sets it; texts with the path of their entry.
    struct TGroupLook {
        // One colour combination a ball may show, with the source field that sets it.
        struct TPair {
            uint32_t Ball = 0, Text = 0;
            std::string Path;
            // Set as a pair by the author (a ball-table entry, a state's colours), not
            // combined from a table.
            bool Chosen = false;
        };
        // Several pairs may come from one field; Contrast reports each field once.
        std::vector<TPair> Pairs;
        // Each text with the path of the entry it comes from.
        std::vector<std::pair<std::u16string, std::string>> Texts;
    };

    // Every state a ball with this pair may show its text in, as the training colours it.
    void AddStatePairs(const qx::TParameterStores& st, const qx::TScenarioParameters& p, uint32_t ball, uint32_t text,
                       const std::string& path, bool chosen, TGroupLook& look) {
        // The state colours are derived from the base pair; a state whose colours equal the base
        // keeps the group's own colours, so its finding points at the group's field, while a
        // differing one points at the state's own parameter.
        const qx::TBallStateColors c = qx::ReadBallStateColors(st, ball, text);
        // An assigned state colour counts as chosen; otherwise the pair inherits the caller's
        // chosen flag.
        const auto add = [&](uint32_t b, uint32_t t, const char* assignedPath, bool assigned) {
            look.Pairs.push_back({b, t, assigned ? std::string(assignedPath) : path, assigned || chosen});
        };
        add(c.CorrectBall, c.CorrectText, "$.parameters.dwBallTextColorCorrect", c.CorrectBall != ball || c.CorrectText != text);
        add(c.IncorrectBall, c.IncorrectText, "$.parameters.dwBallTextColorIncorrect",
            c.IncorrectBall != ball || c.IncorrectText != text);
        add(c.LastBall, c.LastText, "$.parameters.dwBallTextColorLast", c.LastBall != ball || c.LastText != text);
        // The hint state is included only when hints are shown.
        if (p.ShowHint)
            add(c.HintBall, c.HintText, "$.parameters.dwBallTextColorHint", c.HintBall != ball || c.HintText != text);
    }

    // For ball-table groups every named table is resolved and each entry gives one text and its
    // state pairs, marked chosen; names that find no table are skipped. Text groups combine their
    // colour table with itself.
    TGroupLook LookOf(const qx::TBallsCollection& g, const qx::TBallsCollection* main, const qx::TParameterStores& st,
                      const qx::TScenarioParameters& p) {
        TGroupLook look;
        if (g.UsesBallTables()) {
            for (const std::string& name : g.TableList) {
                // The index goes into the path, so findings point at the table the training would
                // find for this name.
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
        // Without a colour table the group has texts but no pairs, so Contrast and the background
        // part of TextFit find nothing for it.
        if (ci < 0) return look;
        // Ball and text colours are drawn from the same table, apart from the exclusions of
        // the dummy set.
        const std::vector<uint32_t>& colors = sc_.ColorTables[static_cast<size_t>(ci)].Table.Values();
        // Filled only for the dummy group (main is passed only then) and only when the main group
        // uses a colour table; otherwise nothing is excluded.
        std::vector<uint32_t> mainColors;
        if (main && !main->UsesBallTables())
            if (const int mi = Find(sc_.ColorTables, main->ColorTable); mi >= 0)
                mainColors = sc_.ColorTables[static_cast<size_t>(mi)].Table.Values();
        // A colour is excluded only when the group's flag is nonzero and the colour is in the main
        // group's table.
        const auto excluded = [&](uint32_t c, uint8_t flag) {
            return flag && std::find(mainColors.begin(), mainColors.end(), c) != mainColors.end();
        };
        const std::string at = "$.color_tables[" + std::to_string(ci) + "]";
        // Every ordered ball and text colour pair is tried. Example: a table {A, B} with
        // TextColorDiffers gives (A, B) and (B, A), without it also (A, A) and (B, B); each then
        // expands into three or four state pairs.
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
        // Without a measurer, or with one that has no font ready, texts are not judged at all.
        if (!looks_ || !looks_->Ready()) return;
        // The larger of the start and maximum size is judged; zero or less skips the check, since
        // negative sizes are reported by Negatives.
        const double size = std::max(p.BallsSize, p.BallsSizeMax);
        if (size <= 0) return;
        // Shared by both checks: text paths key the fit findings, "contrast " plus a field path
        // keys the contrast findings.
        std::set<std::string> warned;
        const qx::TBallsCollection* groups[] = {&sc_.MainBalls, &sc_.DummyBalls};
        for (const qx::TBallsCollection* g : groups) {
            // The dummy group gets the main group so its colour exclusions can be applied.
            const TGroupLook look = LookOf(*g, g == &sc_.DummyBalls ? &sc_.MainBalls : nullptr, st, p);
            for (const auto& [text, path] : look.Texts) {
                const TBallTextInk& ink = looks_->Of(text);
                if (!ink.Drawn) continue;
                // Each text path is fitted once even when several groups list it; contrast runs
                // for every text but reports a field only once.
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
        // The two screen sizes every text is judged on, in this order in the message.
        static constexpr TScreen screens[] = {{1366, 768}, {1920, 1080}};
        std::string beyond;
        bool seen = false;
        for (const TScreen& s : screens) {
            // A ball's diameter on the screen follows the screen's width; its text picture is
            // drawn over the ball at the same size.
            const double diameter = size * s.W / qx::ReferenceWidth;
            // The overhang is measured in picture pixels and scaled by the ball's diameter on
            // screen against the picture size; under one screen pixel on every screen the text
            // counts as fitting.
            const double out = ink.Overhang * diameter / qx::BallPictureSize;
            seen = seen || out >= 1;
            // Every screen is listed, including ones where the overhang is under a pixel, so the
            // message compares them side by side.
            if (!beyond.empty()) beyond += ", ";
            beyond += qx::FormatText(qx::Translate("ScenarioChecks", "на %1 пикс. у шара в %2 пикс. на экране %3 × %4"),
                                     {Number(out, 0), Number(diameter, 0), std::to_string(s.W), std::to_string(s.H)});
        }
        if (!seen) return;
        // The picture is square, so one side bounds both width and height.
        const int side = static_cast<int>(qx::BallPictureSize);
        // The findings after the first are clauses of one message, each joined with "; ".
        std::string message = qx::FormatText(qx::Translate("ScenarioChecks", "текст выходит за видимый круг шара: %1"), {beyond});
        // Width is tested first, and only one of the two clauses is added.
        if (ink.Width > side)
            message += qx::FormatText(qx::Translate("ScenarioChecks", "; он шире картинки шара (%1 из %2 пикс.) и показывается обрезанным"),
                                      {std::to_string(ink.Width), std::to_string(side)});
        else if (ink.Height > side)
            message += qx::FormatText(qx::Translate("ScenarioChecks", "; его строки выше картинки шара (%1 из %2 пикс.), он показывается обрезанным"),
                                      {std::to_string(ink.Height), std::to_string(side)});
        // Outside the ball the letters stand on the background.
        const TGroupLook::TPair* worst = nullptr;
        // Starting at the threshold means only pairs below it qualify; worst ends on the pair
        // whose text colour has the lowest contrast against the background.
        double lowest = MinTextContrast;
        for (const TGroupLook::TPair& pair : look.Pairs)
            if (const double c = qx::authoring::ContrastRatio(pair.Text, background); c < lowest) {
                lowest = c;
                worst = &pair;
            }
        if (worst)
            message += qx::FormatText(qx::Translate("ScenarioChecks", "; вне шара текст цвета %1 на фоне %2 почти не виден (контраст %3 : 1)"),
                                      {ColorText(worst->Text), ColorText(background), Number(lowest, 1)});
        Warn(path, message);
    }

    // One warning per field that sets a pair too weak for some text of the group.
    void Contrast(const TBallTextInk& ink, const TGroupLook& look, std::set<std::string>& warned) {
        // Each pair is judged against the range of lit shades the ink covers on the ball.
        for (const TGroupLook::TPair& pair : look.Pairs) {
            // A text chosen in its ball's own colour is hidden on purpose, as the hidden
            // state hides it (a blank between stages, say).
            if (ink.ShadeMin > ink.ShadeMax || (pair.Chosen && pair.Text == pair.Ball)) continue;
            // The lowest contrast between the text colour and the ball shaded anywhere from
            // ShadeMin to ShadeMax.
            const double c = WorstContrastOnBall(pair.Text, pair.Ball, ink.ShadeMin, ink.ShadeMax);
            // The key is the field path, so the first weak text reports a field and later texts of
            // any group do not repeat it.
            if (c >= MinTextContrast || !warned.insert("contrast " + pair.Path).second) continue;
            Warn(pair.Path, qx::FormatText(qx::Translate("ScenarioChecks", "текст цвета %1 на шаре цвета %2 (освещённый шар под буквами от %3 до %4) "
                                                         "плохо читается: контраст %5 : 1, нужно не меньше %6 : 1"),
                                           {ColorText(pair.Text), ColorText(pair.Ball), ColorText(ShadedColor(pair.Ball, ink.ShadeMin)),
                                            ColorText(ShadedColor(pair.Ball, ink.ShadeMax)), Number(c, 1),
                                            Number(MinTextContrast, 0)}));
        }
    }

    // Fonts the training sets its texts in: one that neither the system nor a font it gives
    // in its place by name can show falls back to an unrelated default.
    void Fonts() {
        // Fields the file does not set are taken as Tahoma.
        const std::pair<std::string, std::string> fields[] = {
            {"$.parameters.sPrimingFontName", sc_.Parameters.GetValue("sPrimingFontName", "Tahoma")},
            {"$.phrases.settings.sFontName", sc_.StagePhrases.PhraseSettings.GetValue("sFontName", "Tahoma")}};
        // An empty name is not checked; the name is stored in code page 1251 and converted for the
        // message.
        for (const auto& [path, font] : fields)
            if (!font.empty() && !qx::IsFontAvailable(font))
                Warn(path, qx::FormatText(qx::Translate("ScenarioChecks", "шрифта «%1» нет в системе, и замены ему по имени тоже нет: текст покажется "
                                                    "шрифтом по умолчанию"),
                                          {qx::Cp1251ToUtf8(font)}));
    }

    // The low byte is printed first, so a value laid out as 0x00BBGGRR comes out as #RRGGBB.
    static std::string ColorText(uint32_t systemColor) {
        // "#", six hex digits and the terminator fill exactly eight bytes; masking each byte keeps
        // each field at two digits.
        char buf[8];
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", systemColor & 0xFF, (systemColor >> 8) & 0xFF,
                      (systemColor >> 16) & 0xFF);
        return buf;
    }

    // A number with the user's decimal separator.
    static std::string Number(double v, int decimals) {
        // to_chars: the C library's printf would follow the desktop's locale.
        char buf[64];
        // Fixed notation with the given number of decimals.
        const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
        std::string s(buf, res.ptr);
        // The point to_chars writes becomes the user's separator, for example 2.5 as "2,5".
        std::replace(s.begin(), s.end(), '.', qx::FormatSettings().DecimalSeparator);
        return s;
    }

    // The table a name finds, as the training looks it up (the first one, letter case aside);
    // -1 for none.
    template <typename T>
    static int Find(const std::vector<qx::TNamedTable<T>>& tables, const std::string& name) {
        // Both names are upper-cased first, so names that differ only in letter case match; the
        // first match is returned.
        for (size_t i = 0; i < tables.size(); ++i)
            if (qx::UpperCaseRu(tables[i].Name) == qx::UpperCaseRu(name)) return static_cast<int>(i);
        return -1;
    }

    // The level of large text (WCAG 2, success criterion 1.4.3): ball texts are bold and
    // tens of pixels high.
    static constexpr double MinTextContrast = 3.0;

    // White on this little contrast (a light grey, yellow) is hard to read for three seconds.
    static constexpr double MinCountdownContrast = 2.0;

    // Held by reference: the scenario must outlive the checker, which CheckScenario ensures by
    // using a temporary.
    const qx::TQuorixScenario& sc_;
    TBallTextLooks* looks_;
    std::vector<TWarning> out_;
};

} // namespace

// A temporary checker per call, so no state carries over between scenarios.
std::vector<TWarning> CheckScenario(const qx::TQuorixScenario& scenario, TBallTextLooks* ballTexts) {
    return TChecker(scenario, ballTexts).Run();
}

} // namespace qx::authoring
