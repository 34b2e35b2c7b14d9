/*
 * Tests how scenario parameters are described in the catalogue and loaded from three name–value
 * stores: scenario, phrase and settings. Store and TStores build those stores from literal pairs.
 * Loading takes a screen width, 1366 unless given, which sets the screen scale. The catalogue
 * tests walk ParameterCatalogue and check each entry's type against its name prefix, its Russian
 * texts, its unit, its choices and its default text. The loading tests check defaults, which names
 * switch others on, unit conversions, colour parsing, which store each name is read from, parse
 * errors, and which store ball colours come from.
 */
#include "training/engine/ScenarioParameters.h"

#include "shared/TextUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

using namespace qx;

namespace {

using Entries = std::vector<std::pair<const char*, const char*>>;

// Sets each pair on a fresh TItemData in the order given.
TItemData Store(const Entries& entries) {
    TItemData d;
    for (const auto& [n, v] : entries) d.SetValue(n, v);
    return d;
}

// Default-constructed members are empty stores, so TStores{} loads every parameter at its default.
// Get bundles the three stores for the Read* functions, and Load reads them all at the given
// width.
struct TStores {
    TItemData scenario, phrase, settings;
    TParameterStores Get() const { return MakeParameterStores(scenario, phrase, settings); }
    TScenarioParameters Load(int width = 1366) const { return LoadScenarioParameters(Get(), width); }
};

// Fills only the scenario store and leaves phrase and settings empty, so every name a case sets
// must be read from the scenario.
TScenarioParameters LoadScenario(const Entries& entries, int width = 1366) {
    TStores s;
    s.scenario = Store(entries);
    return s.Load(width);
}

} // namespace

// Each name's first letters give its type; the four size names are the floating exceptions,
// and no name appears twice within its store.
TEST(ParameterCatalogue, TypesFollowNamesAndNamesAreUnique) {
    // These start with "i" but must be Float, so the set is checked before the plain "i" branch
    // that would expect Int.
    const std::set<std::string_view> floatSizes = {"iBallsSize", "iBallsSizeMax", "iDecreaseBallsSizeStep",
                                                   "iMinBallsSize"};
    std::set<std::pair<TParamStore, std::string_view>> seen;
    for (const TParameterInfo* p : ParameterCatalogue()) {
        SCOPED_TRACE(std::string(p->Name));
        // Uniqueness is keyed by store and name together, so the same name may appear once in each
        // of several stores.
        EXPECT_TRUE(seen.insert({p->Store, p->Name}).second);
        const std::string_view n = p->Name;
        // Settings entries skip the prefix rules, since names like PlayerBallsFixedSpeed follow no
        // prefix.
        if (p->Store == TParamStore::Settings) continue;
        // Must come before the general "dw" branch, otherwise this integer entry would be expected
        // to be a colour.
        if (n.starts_with("dwTrainingTime"))
            EXPECT_EQ(p->Type, TParamType::Int);
        else if (n.starts_with("dw"))
            EXPECT_EQ(p->Type, p->Store == TParamStore::Phrase ? TParamType::DrawingColor : TParamType::Color);
        else if (n.starts_with("b"))
            EXPECT_EQ(p->Type, TParamType::Bool);
        else if (n.starts_with("s"))
            EXPECT_EQ(p->Type, TParamType::Text);
        else if (n.starts_with("f") || floatSizes.count(n))
            EXPECT_EQ(p->Type, TParamType::Float);
        else if (n.starts_with("i"))
            EXPECT_EQ(p->Type, TParamType::Int);
        else
            ADD_FAILURE() << "unexpected prefix";
    }
}

// The trainer reads every entry by its Russian label and explanation; a line added without
// them, a label shared by two entries of one store, or a mode whose values are not named
// fails here.
TEST(ParameterCatalogue, EveryEntryHasARussianLabelAndExplanation) {
    // One Cyrillic letter is enough. UTF-8 continuation bytes lie in 0x80..0xBF, so they never
    // fall in the lead-byte range, and text with only Latin letters fails.
    const auto russian = [](std::string_view s) {
        // Cyrillic letters are U+0400..U+04FF: lead bytes 0xD0..0xD3 in UTF-8.
        return std::any_of(s.begin(), s.end(), [](char c) {
            // The cast is needed because char may be signed, and then a byte such as 0xD0 would
            // compare as a negative number.
            const auto b = static_cast<unsigned char>(c);
            return b >= 0xD0 && b <= 0xD3;
        });
    };
    std::set<std::pair<TParamStore, std::string_view>> labels;
    for (const TParameterInfo* p : ParameterCatalogue()) {
        SCOPED_TRACE(std::string(p->Name));
        EXPECT_TRUE(russian(p->Label));
        EXPECT_TRUE(russian(p->Explanation));
        // Labels must be unique only within a store; entries in different stores may share a
        // label.
        EXPECT_TRUE(labels.insert({p->Store, p->Label}).second) << "label used twice: " << p->Label;
        // The explanation says what the label does not; it never falls back to the code name.
        EXPECT_NE(p->Label, p->Explanation);
        // find returns npos only when the code name does not occur anywhere in the text.
        EXPECT_EQ(p->Explanation.find(p->Name), std::string_view::npos);
        EXPECT_EQ(p->Label.find(p->Name), std::string_view::npos);
        // Checks both directions: a unit has a printable label exactly when it is not None.
        EXPECT_EQ(ParamUnitLabel(p->Unit).empty(), p->Unit == TParamUnit::None);
        const std::vector<TParamChoice> choices = ParamChoices(*p);
        // Mode entries are recognised by their name suffix alone; only Int entries named this way
        // must offer choices.
        const bool mode = p->Name.ends_with("Mode") || p->Name.ends_with("Direction");
        if (p->Type == TParamType::Int && mode) {
            // An ASSERT here ends the whole test, not just this entry, because choice checks on
            // fewer than two values would mean nothing.
            ASSERT_GE(choices.size(), 2u);
            std::set<int> values;
            for (const TParamChoice& c : choices) {
                EXPECT_TRUE(values.insert(c.Value).second);
                EXPECT_TRUE(russian(c.Name));
            }
            // The default is shown by its name, not as a bare number.
            EXPECT_TRUE(values.count(static_cast<int>(p->Default)));
            // For example, iHideBallsContentMode's default reads "не скрывать" (don't hide) rather
            // than its number, as the next test also checks.
            EXPECT_EQ(ParamDefaultText(*p), ParamChoiceName(*p, static_cast<int>(p->Default)));
        } else if (p->Name != "PlayerLastColorSettingsSource") {
            EXPECT_TRUE(choices.empty());
        }
    }
}

TEST(ParameterCatalogue, DefaultsReadAsAPersonWouldSayThem) {
    // Each case pins the text shown for a default. Bools read as on or off, a maximum with no
    // value of its own follows the size, speeds are percentages, sizes name the reference width
    // 1366, empty text reads "пусто" (empty), font names are quoted and colours are printed as
    // hex.
    const std::pair<const TParameterInfo*, std::string> cases[] = {
        {&prm::bMaxClicksCountUnlimited, "вкл."},
        {&prm::bShowHint, "выкл."},
        {&prm::iBallsSizeMax, "как размер шаров"},
        {&prm::iBallsSpeed, "100 %"},
        {&prm::iBallsSize, "100 пикс. при ширине 1366"},
        {&prm::iTrainingTime, "0 мин"},
        {&prm::sFontName, "«Tahoma»"},
        {&prm::sPrimingFontName, "пусто"},
        {&prm::dwFontColor, "#0000FF"},          // alpha-red-green-blue, opaque
        {&prm::dwEarlyClickBorderColor, "#FF0000"}, // system colour: red in the low byte
        {&prm::dwPhraseBackgroundColor, "#FFFFFF"},
        {&prm::iHideBallsContentMode, "не скрывать"},
        {&prm::iBallsRotationDirection, "случайное"},
    };
    for (const auto& [p, text] : cases) EXPECT_EQ(ParamDefaultText(*p), text) << p->Name;
}

// Empty stores: no limits, sizes of 100, 500 px/s, no rotation, hint, hiding, phrase,
// priming or sounds, black background, and no balls.
TEST(ScenarioParameters, EmptyStoresGiveTheDefaults) {
    // All three stores are empty, at the default width 1366.
    const TScenarioParameters p = TStores{}.Load();
    const std::vector<std::pair<const char*, double>> numbers = {
        {"TimeLimit", p.TimeLimit},
        {"MaxClicksCount", p.MaxClicksCount},
        {"StageMaxTime", p.StageMaxTime},
        {"BallsCount", p.BallsCount},
        {"BallsCountMode", static_cast<double>(p.BallsCountMode)},
        {"BallsSize", p.BallsSize},
        {"BallsSizeMax", p.BallsSizeMax},
        {"MinBallsSize", p.MinBallsSize},
        {"DecreaseBallsSizeStep", p.DecreaseBallsSizeStep},
        {"BallsSpeed", p.BallsSpeed},
        {"BallsSpeedMax", p.BallsSpeedMax},
        {"MinRandomBallsRotationSpeed", p.MinRandomBallsRotationSpeed},
        {"MaxRandomBallsRotationSpeed", p.MaxRandomBallsRotationSpeed},
        {"BallsRotationMode", static_cast<double>(p.BallsRotationMode)},
        {"BallsRotationDirection", p.BallsRotationDirection},
        {"ShowNextBallsMode", static_cast<double>(p.ShowNextBallsMode)},
        {"HintBorderSize", p.HintBorderSize},
        {"HintBorderFactor", p.HintBorderFactor},
        {"HideBallsContentMode", static_cast<double>(p.HideBallsContentMode)},
        {"ShowTime", p.ShowTime},
        {"CenterBallSize", p.CenterBallSize},
        {"PhraseFontSize", p.PhraseFontSize},
        {"PhrasePositionMode", static_cast<double>(p.PhraseMotion.PositionMode)},
        {"PrimingRotationMode", static_cast<double>(p.PrimingMotion.RotationMode)},
        {"PrimingNextStringMode", static_cast<double>(p.PrimingNextStringMode)},
        {"ComputerSoundInterval", p.ComputerSoundInterval},
        {"ScreenScale", p.ScreenScale},
    };
    // Same order as numbers. BallsSpeed 500 is the default 100 × 5, and ScreenScale is 1 because
    // the width is 1366. 1.4f is widened from the same float the field holds, so exact equality
    // holds.
    const std::vector<double> expected = {0, 0, 0, 0, 1, 100, 100, 100, 0, 500, 500, 0, 0, 0, 1, 1, 40, 1.4f,
                                          0, 0, 0, 24, 2, 2, 1, 0, 1};
    // Guards the index pairing below; a missing value would otherwise be checked against the wrong
    // name.
    ASSERT_EQ(numbers.size(), expected.size());
    for (size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i].second, expected[i]) << numbers[i].first;

    EXPECT_TRUE(p.MaxClicksCountUnlimited);
    EXPECT_FALSE(p.TrainingTimeUnlimited || p.StageUseTimeLimit || p.ShowHint || p.PrimingMode ||
                 p.PlayComputerSound || p.PlayUserSound || p.Balls3DMode || p.BallsFigureLine || p.ShowCenterBall);
    EXPECT_TRUE(p.BallsFixedSpeed);
    EXPECT_TRUE(p.PhraseDrawBackground);
    EXPECT_EQ(p.BackgroundColor, 0u);
    // The early-click border keeps system order, where 255 is red in the low byte. The phrase font
    // colour 0xFF0000FF is alpha-red-green-blue, that is, opaque blue.
    EXPECT_EQ(p.EarlyClickBorderColor, 255u);
    EXPECT_EQ(p.HintBorderColor, 0xFFFFFFu);
    EXPECT_EQ(p.CenterBallColor, 0xFFFFFFu);
    EXPECT_EQ(p.PhraseFontColor, 0xFF0000FFu);
    EXPECT_EQ(p.PhraseBackgroundColor, 0xFFFFFFFFu);
    EXPECT_EQ(p.PhraseFontName, "Tahoma");
    EXPECT_EQ(p.PrimingTextTable, "");
}

// Names that decide whether another is read; the other name is never parsed when it is
// not read, so a broken value there does no harm.
TEST(ScenarioParameters, PrecedenceAndConditionalReads) {
    // One row per rule: the stored entries, a getter for the affected field and the value it must
    // give.
    struct Case {
        const char* what;
        Entries entries;
        std::function<double(const TScenarioParameters&)> field;
        double expected;
    };
    auto timeLimit = [](const TScenarioParameters& p) { return p.TimeLimit; };
    auto stageLimit = [](const TScenarioParameters& p) { return p.StageMaxTime; };
    auto clicks = [](const TScenarioParameters& p) { return p.MaxClicksCount; };
    auto sizeStep = [](const TScenarioParameters& p) { return p.DecreaseBallsSizeStep; };
    auto centre = [](const TScenarioParameters& p) { return p.CenterBallSize; };
    // "x" would throw ConvertError if parsed, so rows that use it pass only when that name is
    // skipped. Worked values: 5 minutes gives 300 s, 2500 ms gives 2.5 s, "12,5" with a decimal
    // comma gives 12.5, and a present dwTrainingTime wins over iTrainingTime even at 0.
    const std::vector<Case> cases = {
        {"dw 0 beats minutes", {{"dwTrainingTime", "0"}, {"iTrainingTime", "5"}}, timeLimit, 0},
        {"dw seconds", {{"dwTrainingTime", "90"}, {"iTrainingTime", "5"}}, timeLimit, 90},
        {"minutes", {{"iTrainingTime", "5"}}, timeLimit, 300},
        {"unlimited", {{"bTrainingTimeUnlimited", "true"}, {"dwTrainingTime", "x"}, {"iTrainingTime", "x"}}, timeLimit, 0},
        {"stage limit off", {{"iStageMaxTime", "x"}}, stageLimit, 0},
        {"stage limit ms", {{"bStageUseTimeLimit", "True"}, {"iStageMaxTime", "2500"}}, stageLimit, 2.5},
        {"clicks unlimited", {{"iMaxClicksCount", "x"}}, clicks, 0},
        {"clicks", {{"bMaxClicksCountUnlimited", "false"}, {"iMaxClicksCount", "7"}}, clicks, 7},
        {"size step off", {{"iDecreaseBallsSizeStep", "x"}}, sizeStep, 0},
        {"size step default", {{"bDecreaseBallsSize", "true"}}, sizeStep, 100},
        {"size step", {{"bDecreaseBallsSize", "true"}, {"iDecreaseBallsSizeStep", "12,5"}}, sizeStep, 12.5},
        {"centre ball off", {{"iCenterBallSize", "x"}}, centre, 0},
        {"centre ball scaled", {{"bShowCenterBall", "true"}, {"iCenterBallSize", "50"}}, centre, 100},
    };
    // Width 2732 is twice 1366, so the centre ball's 50 becomes 100. The size step stays at 12.5
    // or 100, which shows that it is not scaled.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.field(LoadScenario(c.entries, 2732)), c.expected) << c.what;
}

TEST(ScenarioParameters, RangesDefaultToTheirLowerEnd) {
    // With no maximum given, each maximum takes its lower value: size 80.5 for both, and speed 40
    // × 5 = 200 for both.
    const TScenarioParameters p = LoadScenario({{"iBallsSize", "80.5"}, {"iBallsSpeed", "40"}});
    EXPECT_EQ(p.BallsSize, 80.5f);
    EXPECT_EQ(p.BallsSizeMax, 80.5f);
    EXPECT_EQ(p.BallsSpeed, 200.0f);
    EXPECT_EQ(p.BallsSpeedMax, 200.0f);
    // A given maximum is used as it stands: 90 for size and 150 × 5 = 750 for speed. The absent
    // speed falls back to its default 100 × 5 = 500.
    const TScenarioParameters q = LoadScenario({{"iBallsSize", "80"}, {"iBallsSizeMax", "90"}, {"iBallsSpeedMax", "150"}});
    EXPECT_EQ(q.BallsSizeMax, 90.0f);
    EXPECT_EQ(q.BallsSpeed, 500.0f);
    EXPECT_EQ(q.BallsSpeedMax, 750.0f);
}

// Speeds are exactly value x 5 px/s (the float detour over /100 x 500 is not), durations
// ms / 1000, rotation units pi/360 per second, sizes unscaled with the screen scale apart.
TEST(ScenarioParameters, UnitConversions) {
    // 403, 409, 803 and 818 are among the values the single-precision / 100 x 500 gets wrong.
    for (int v : {1, 33, 100, 101, 403, 409, 803, 818, -20}) {
        // Kept in a named string so the c_str pointers stay valid through the load.
        const std::string text = std::to_string(v);
        const TScenarioParameters p = LoadScenario({{"iBallsSpeed", text.c_str()}, {"iPhraseMoveVerticalSpeed", text.c_str()}});
        // Compared exactly with the integer product; for example, -20 must give exactly -100.
        EXPECT_EQ(p.BallsSpeed, static_cast<float>(v * 5)) << v;
        EXPECT_EQ(p.PhraseMotion.VerticalSpeed, static_cast<float>(v * 5)) << v;
    }
    const TScenarioParameters p = LoadScenario({{"iMaxRandomBallsRotationSpeed", "360"},
                                                {"iMinRandomBallsRotationSpeed", "-36"},
                                                {"iShowHintDelay", "1500"},
                                                {"iHideBallsContentDelay", "250"},
                                                {"iComputerSoundInterval", "2500"},
                                                {"iBallsSize", "60"}},
                                               1920);
    // 360 × π/360 = π rad/s; -36 gives -π/10.
    EXPECT_NEAR(p.MaxRandomBallsRotationSpeed, 3.14159265f, 1e-6);
    EXPECT_NEAR(p.MinRandomBallsRotationSpeed, -0.314159265f, 1e-7);
    EXPECT_EQ(p.ShowHintDelay, 1.5f);
    EXPECT_EQ(p.HideBallsContentDelay, 0.25f);
    // Unlike the delays, the sound interval stays in milliseconds.
    EXPECT_EQ(p.ComputerSoundInterval, 2500);
    // The size stays 60 at width 1920; the scale is kept apart as 1920/1366 ≈ 1.4056.
    EXPECT_EQ(p.BallsSize, 60.0f);
    EXPECT_FLOAT_EQ(p.ScreenScale, 1920.0f / 1366.0f);
    // The border is a share of the ball, whatever its size.
    EXPECT_FLOAT_EQ(p.HintBorderFactor, 1.4f);
}

// Opaque colours are written unsigned, above the 32-bit signed range; signed texts of the
// same bits read alike.
TEST(ScenarioParameters, ColoursReadThe32BitsSignedOrUnsigned) {
    TStores s;
    // 4278190335 is 0xFF0000FF, and -1 read as 32 bits is 0xFFFFFFFF.
    s.phrase = Store({{"dwFontColor", "4278190335"}, {"dwBackgroundColor", "-1"}});
    // -16776961 is 0xFF0000FF minus 2^32, so it reads as the same bits as the unsigned font
    // colour; 65280 is 0x00FF00.
    s.scenario = Store({{"dwHintBorderColor", "-16776961"}, {"dwEarlyClickBorderColor", "65280"}});
    const TScenarioParameters p = s.Load();
    EXPECT_EQ(p.PhraseFontColor, 0xFF0000FFu);
    EXPECT_EQ(p.PhraseBackgroundColor, 0xFFFFFFFFu);
    EXPECT_EQ(p.HintBorderColor, 0xFF0000FFu);
    EXPECT_EQ(p.EarlyClickBorderColor, 0x00FF00u);
    // System red 255 becomes opaque drawing red.
    s.scenario = Store({{"dwHintBorderColor", "255"}});
    // ReadHintBorderColor reads the hint border on its own, and system red 255 comes back as
    // opaque 0xFFFF0000.
    EXPECT_EQ(ReadHintBorderColor(s.Get()), 0xFFFF0000u);
}

TEST(ScenarioParameters, EachNameIsReadFromItsOwnStore) {
    TStores s;
    // iShowTime is read from the phrase store (1000 ms gives 1 s), so the scenario's 3000 is
    // ignored. iBallsCount comes from the scenario (4), so the phrase's 9 is ignored.
    s.scenario = Store({{"iShowTime", "3000"}, {"PlayerBallsFixedSpeed", "false"}, {"iBallsCount", "4"}});
    s.phrase = Store({{"iShowTime", "1000"}, {"iBallsCount", "9"}, {"iShowTimeIncreaseStep", "200"}});
    s.settings = Store({{"PlayerBallsFixedSpeed", "false"}, {"ProtocolsPath", "/p/"}});
    const TScenarioParameters p = s.Load();
    EXPECT_EQ(p.ShowTime, 1.0f);
    EXPECT_EQ(p.BallsCount, 4);
    EXPECT_FALSE(p.BallsFixedSpeed);
    EXPECT_EQ(p.ProtocolsPath, "/p/");
    // 200 ms gives 0.2 s, the same whether read by the full load or by ReadPhraseStepParameters
    // alone.
    EXPECT_EQ(p.PhraseSteps.ShowTimeIncreaseStep, 0.2f);
    EXPECT_EQ(ReadPhraseStepParameters(s.Get()).ShowTimeIncreaseStep, 0.2f);
}

TEST(ScenarioParameters, ANumberThatDoesNotParseIsAConversionError) {
    // A count, a float size and a colour each throw ConvertError on text that does not parse; no
    // default is substituted.
    EXPECT_THROW(LoadScenario({{"iBallsCount", "many"}}), ConvertError);
    EXPECT_THROW(LoadScenario({{"iBallsSize", "big"}}), ConvertError);
    EXPECT_THROW(LoadScenario({{"dwCenterBallColor", "white"}}), ConvertError);
}

// "PlayerLastColorSettingsSource" 1 (or absent) reads the colour names from the scenario;
// any other value from the settings, and the scenario's colour names are then ignored.
TEST(ScenarioParameters, ColourStoreFollowsTheSetting) {
    // The two sets use different values, so each result shows which store it came from.
    const Entries scenarioColours = {{"dwBackgroundColor", "111"}, {"bAssignBallColorHint", "true"},
                                     {"dwBallColorHint", "222"}, {"bAssignBallColorLast", "true"},
                                     {"dwBallTextColorLast", "333"}};
    const Entries settingsColours = {{"dwBackgroundColor", "444"}, {"bAssignBallColorCorrect", "true"},
                                     {"dwBallColorCorrect", "555"}, {"dwBallTextColorCorrect", "666"}};
    struct Case {
        const char* source;
        bool fromScenario;
    };
    // Absent and "1" select the scenario; "0" and "2" select the settings.
    for (const Case c : {Case{nullptr, true}, Case{"1", true}, Case{"0", false}, Case{"2", false}}) {
        TStores s;
        s.scenario = Store(scenarioColours);
        s.settings = Store(settingsColours);
        // Left unset for the null case, so the absent setting is tested as well.
        if (c.source) s.settings.SetValue("PlayerLastColorSettingsSource", c.source);
        SCOPED_TRACE(c.source ? c.source : "absent");
        EXPECT_EQ(ColorStoreIsScenario(s.settings), c.fromScenario);
        EXPECT_EQ(s.Load().BackgroundColor, c.fromScenario ? 111u : 444u);
        // 10 and 20 are the ball and text colours every state falls back to. From the scenario,
        // the hint ball is 222 but its text falls back to 20, and the last text is 333 but its
        // ball falls back to 10. From the settings, only the correct pair is set, to 555 and 666.
        const TBallStateColors k = ReadBallStateColors(s.Get(), 10, 20);
        const TBallStateColors want =
            c.fromScenario ? TBallStateColors{222, 20, 10, 10, 20, 10, 20, 10, 333}
                           : TBallStateColors{10, 20, 10, 555, 666, 10, 20, 10, 20};
        // Compared as vectors, so a failure prints all nine colours side by side.
        EXPECT_EQ(std::vector<uint32_t>({k.HintBall, k.HintText, k.Hidden, k.CorrectBall, k.CorrectText,
                                         k.IncorrectBall, k.IncorrectText, k.LastBall, k.LastText}),
                  std::vector<uint32_t>({want.HintBall, want.HintText, want.Hidden, want.CorrectBall,
                                         want.CorrectText, want.IncorrectBall, want.IncorrectText, want.LastBall,
                                         want.LastText}));
    }
}

TEST(ScenarioParameters, PairColoursAreReadOnlyWhenTheirSwitchIsOn) {
    TStores s;
    // The "bad" value would throw if parsed; IncorrectBall still gives the fallback 1 because its
    // switch is off.
    s.scenario = Store({{"dwBallColorHidden", "7"}, {"dwBallColorIncorrect", "bad"}});
    const TBallStateColors off = ReadBallStateColors(s.Get(), 1, 2);
    EXPECT_EQ(off.Hidden, 1u);
    EXPECT_EQ(off.IncorrectBall, 1u);
    s.scenario.SetValue("bAssignBallColorHidden", "true");
    // Once the switch is on, the stored 7 replaces the fallback.
    EXPECT_EQ(ReadBallStateColors(s.Get(), 1, 2).Hidden, 7u);
    // A switched-on pair with one name absent falls back to the ball's own colour.
    s.scenario = Store({{"bAssignBallColorIncorrect", "true"}, {"dwBallTextColorIncorrect", "9"}});
    const TBallStateColors on = ReadBallStateColors(s.Get(), 1, 2);
    // The new store has no dwBallColorIncorrect, so the ball keeps 1 while the text takes 9.
    EXPECT_EQ(on.IncorrectBall, 1u);
    EXPECT_EQ(on.IncorrectText, 9u);
}
