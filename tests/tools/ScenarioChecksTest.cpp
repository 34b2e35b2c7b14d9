// The checks of a scenario before it runs: each broken setup gives its warning at its field,
// a sound one gives none.

#include "authoring/ScenarioChecks.h"
#include "authoring/ScenarioSource.h"

#include "training/engine/ParameterCatalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace qxtool;

// Two short numbers on the balls, a dark background: nothing to warn about. Each case adds
// parameters (and tables) to it.
TJson Source(const TJson& parameters, const TJson& extraTexts = TJson::array()) {
    TJson texts = TJson::array({"1", "2"});
    for (const TJson& t : extraTexts) texts.push_back(t);
    TJson src = {{"category", "Проба"},
                 {"title", "Проверки"},
                 {"main_balls", {{"group_kind", "texts"}, {"text_table", "Цели"}, {"color_table", "Цвета"}}},
                 {"dummy_balls", {{"group_kind", "ball_tables"}, {"tables", {"Шары"}}}},
                 {"parameters", {{"iBallsCount", 4}, {"dwBackgroundColor", "#101018"}}},
                 {"color_tables", {{{"name", "Цвета"}, {"colors", {"#3060FF"}}}}},
                 {"text_tables", {{{"name", "Цели"}, {"texts", texts}}, {{"name", "Фразы"}, {"texts", {"ДЛИННАЯ ФРАЗА НЕ НА ШАРЕ"}}}}},
                 {"ball_tables", {{{"name", "Шары"}, {"balls", {{{"color", "#808080"}, {"text", "7"}}}}}}}};
    for (const auto& [name, value] : parameters.items()) src["parameters"][name] = value;
    return src;
}

std::vector<TWarning> Check(const TJson& source) { return CheckScenario(BuildScenario(source).Scenario); }

struct TCase {
    const char* name;
    TJson parameters;
    TJson extraTexts;
    const char* path;    // the field the one warning names
    const char* message; // the start of its message
};

class ScenarioChecks : public testing::TestWithParam<TCase> {};

TEST_P(ScenarioChecks, OneWarningAtItsField) {
    const TCase& c = GetParam();
    const std::vector<TWarning> w = Check(Source(c.parameters, c.extraTexts));
    ASSERT_EQ(w.size(), 1u) << (w.empty() ? "" : w[0].Path + ": " + w[0].Message + " ...");
    EXPECT_EQ(w[0].Path, c.path);
    // A parameter's message begins with the label the trainer knows it by.
    std::string start = c.message;
    for (const qx::TParameterInfo* p : qx::ParameterCatalogue())
        if (p->Store == qx::TParamStore::Scenario || p->Store == qx::TParamStore::Color)
            if (c.path == "$.parameters." + std::string(p->Name)) start = "«" + std::string(p->Label) + "»: " + start;
    EXPECT_EQ(w[0].Message.rfind(start, 0), 0u) << w[0].Message;
}

const TJson None = TJson::array();

INSTANTIATE_TEST_SUITE_P(
    BrokenSetups, ScenarioChecks,
    testing::Values(
        TCase{"no_balls", {{"iBallsCount", 0}}, None, "$.parameters.iBallsCount", "нет шаров"},
        TCase{"balls_beyond_bound", {{"iBallsCount", 1001}}, None, "$.parameters.iBallsCount", "шаров больше, чем вмещает этап (1000)"},
        TCase{"count_mode_2_at_int_max", {{"iBallsCount", 2147483647}, {"iBallsCountMode", 2}}, None,
              "$.parameters.iBallsCount", "шаров больше, чем вмещает этап"},
        TCase{"extra_balls_beyond_bound", {{"iBallsCountIncreaseStep", 1}, {"iBallsCountMax", 1001}}, None,
              "$.parameters.iBallsCountMax", "с прибавкой шаров может стать больше"},
        TCase{"hint_as_error_without_delay", {{"bShowHint", true}, {"bHintAsError", true}}, None,
              "$.parameters.iShowHintDelay", "если подсказка считается ошибкой, подсказка без задержки"},
        TCase{"negative_hiding_delay", {{"iHideBallsContentMode", 1}, {"iHideBallsContentDelay", -1000}}, None,
              "$.parameters.iHideBallsContentDelay", "меньше нуля: содержимое никогда не скрывается"},
        TCase{"negative_hiding_mode", {{"iHideBallsContentMode", -1}}, None, "$.parameters.iHideBallsContentMode",
              "режим скрытия меньше нуля"},
        TCase{"negative_response_limit", {{"bMaxClicksCountUnlimited", false}, {"iMaxClicksCount", -5}}, None,
              "$.parameters.iMaxClicksCount", "меньше нуля: число ответов меньше нуля"},
        TCase{"negative_time_limit", {{"iTrainingTime", -1}}, None, "$.parameters.iTrainingTime", "меньше нуля: время меньше нуля"},
        TCase{"negative_ball_size", {{"iBallsSize", -100}}, None, "$.parameters.iBallsSize", "меньше нуля: шары размера"},
        TCase{"negative_mark_time", {{"iShowCorrectBallTime", -1000}}, None, "$.parameters.iShowCorrectBallTime",
              "меньше нуля: отметка не кончается"},
        TCase{"white_background", {{"dwBackgroundColor", "#FFFFFF"}}, None, "$.parameters.dwBackgroundColor",
              "отсчёт перед стартом белый"},
        TCase{"yellow_background", {{"dwBackgroundColor", "#FFFF00"}}, None, "$.parameters.dwBackgroundColor",
              "отсчёт перед стартом белый"},
        TCase{"word_wider_than_the_ball", TJson::object(), {"КОШКА"}, "$.text_tables[0].texts[2]", "ширина текста "},
        TCase{"lines_higher_than_the_ball", TJson::object(), {"1\u00FF2\u00FF3"}, "$.text_tables[0].texts[2]",
              "высота строк текста "},
        TCase{"unreadable_number", {{"iBallsSpeed", {{"raw", "fast"}}}}, None, "$.parameters.iBallsSpeed", "не число"}),
    [](const testing::TestParamInfo<TCase>& p) { return std::string(p.param.name); });

TEST(ScenarioChecksClean, SoundSetupsGiveNone) {
    // Delays of 0, a grey background, steps below zero (they go the other way), a short word,
    // two short lines and a long phrase that no ball shows: all fine.
    const TJson ok = {{"dwBackgroundColor", "#808080"}, {"iShowHintDelay", 0}, {"bShowHint", true},
                      {"iHideBallsContentMode", 2}, {"iHideBallsContentDelay", 0},
                      {"iIncorrectClickDecreaseBallsSpeedStep", -10}, {"iBallsCount", 1000}};
    const std::vector<TWarning> w = Check(Source(ok, {"КОТ", "1\u00FF2"}));
    EXPECT_TRUE(w.empty()) << w[0].Path << ": " << w[0].Message;
}

TEST(ScenarioChecksClean, AWideWordNamesItsWidth) {
    const std::vector<TWarning> w = Check(Source(TJson::object(), {"ЖЁЛТЫЙ"}));
    ASSERT_EQ(w.size(), 1u);
    const int width = std::stoi(w[0].Message.substr(std::string("ширина текста ").size()));
    EXPECT_GT(width, 185);
    EXPECT_LT(width, 1000);
}

} // namespace
