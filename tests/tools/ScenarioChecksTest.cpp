// The checks of a scenario before it runs: each broken setup gives its warning at its field,
// a sound one gives none.

#include "authoring/ScenarioChecks.h"
#include "authoring/ScenarioSource.h"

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
    EXPECT_EQ(w[0].Message.rfind(c.message, 0), 0u) << w[0].Message;
}

const TJson None = TJson::array();

INSTANTIATE_TEST_SUITE_P(
    BrokenSetups, ScenarioChecks,
    testing::Values(
        TCase{"no_balls", {{"iBallsCount", 0}}, None, "$.parameters.iBallsCount", "no balls"},
        TCase{"balls_beyond_bound", {{"iBallsCount", 1001}}, None, "$.parameters.iBallsCount", "more balls than a stage may hold (1000)"},
        TCase{"count_mode_2_at_int_max", {{"iBallsCount", 2147483647}, {"iBallsCountMode", 2}}, None,
              "$.parameters.iBallsCount", "more balls than a stage may hold"},
        TCase{"extra_balls_beyond_bound", {{"iBallsCountIncreaseStep", 1}, {"iBallsCountMax", 1001}}, None,
              "$.parameters.iBallsCountMax", "extra balls may pass"},
        TCase{"hint_as_error_without_delay", {{"bShowHint", true}, {"bHintAsError", true}}, None,
              "$.parameters.iShowHintDelay", "with \"bHintAsError\" a hint without delay"},
        TCase{"negative_hiding_delay", {{"iHideBallsContentMode", 1}, {"iHideBallsContentDelay", -1000}}, None,
              "$.parameters.iHideBallsContentDelay", "below zero: content is never hidden"},
        TCase{"negative_hiding_mode", {{"iHideBallsContentMode", -1}}, None, "$.parameters.iHideBallsContentMode",
              "a hiding mode below zero"},
        TCase{"negative_response_limit", {{"bMaxClicksCountUnlimited", false}, {"iMaxClicksCount", -5}}, None,
              "$.parameters.iMaxClicksCount", "below zero: a response limit"},
        TCase{"negative_time_limit", {{"iTrainingTime", -1}}, None, "$.parameters.iTrainingTime", "below zero: a time limit"},
        TCase{"negative_ball_size", {{"iBallsSize", -100}}, None, "$.parameters.iBallsSize", "below zero: balls of a size"},
        TCase{"negative_mark_time", {{"iShowCorrectBallTime", -1000}}, None, "$.parameters.iShowCorrectBallTime",
              "below zero: the marking never runs out"},
        TCase{"white_background", {{"dwBackgroundColor", "#FFFFFF"}}, None, "$.parameters.dwBackgroundColor",
              "the start countdown is white"},
        TCase{"yellow_background", {{"dwBackgroundColor", "#FFFF00"}}, None, "$.parameters.dwBackgroundColor",
              "the start countdown is white"},
        TCase{"word_wider_than_the_ball", TJson::object(), {"КОШКА"}, "$.text_tables[0].texts[2]", "the text is "},
        TCase{"lines_higher_than_the_ball", TJson::object(), {"1\u00FF2\u00FF3"}, "$.text_tables[0].texts[2]",
              "the text's lines are "},
        TCase{"unreadable_number", {{"iBallsSpeed", {{"raw", "fast"}}}}, None, "$.parameters.iBallsSpeed", "not a number"}),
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
    const int width = std::stoi(w[0].Message.substr(std::string("the text is ").size()));
    EXPECT_GT(width, 185);
    EXPECT_LT(width, 1000);
}

} // namespace
