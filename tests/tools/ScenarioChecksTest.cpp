// The checks of a scenario before it runs: each broken setup gives its warning at its field,
// a sound one gives none; ball texts as the trainee sees them.

#include "authoring/BallTextLook.h"
#include "authoring/ScenarioChecks.h"
#include "authoring/ScenarioSource.h"
#include "authoring/TrainingTextMeasuring.h"

#include "shared/ParameterCatalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace qx::authoring;

// Two short numbers on the balls, light and dark balls with texts of the other colour, a
// dark background: nothing to warn about. Each case adds parameters (and texts) to it, or
// patches it.
TJson Source(const TJson& parameters, const TJson& extraTexts = TJson::array(), const TJson& patch = TJson()) {
    TJson texts = TJson::array({"1", "2"});
    for (const TJson& t : extraTexts) texts.push_back(t);
    TJson src = {{"category", "Проба"},
                 {"title", "Проверки"},
                 {"main_balls",
                  {{"group_kind", "texts"}, {"text_table", "Цели"}, {"color_table", "Цвета"}, {"text_color_differs", true}}},
                 {"dummy_balls", {{"group_kind", "ball_tables"}, {"tables", {"Шары"}}}},
                 {"parameters", {{"iBallsCount", 3}, {"dwBackgroundColor", "#101018"}}},
                 {"color_tables", {{{"name", "Цвета"}, {"colors", {"#FFFFFF", "#202040"}}}}},
                 {"text_tables", {{{"name", "Цели"}, {"texts", texts}}, {{"name", "Фразы"}, {"texts", {"ДЛИННАЯ ФРАЗА НЕ НА ШАРЕ"}}}}},
                 {"ball_tables",
                  {{{"name", "Шары"}, {"balls", {{{"color", "#808080"}, {"text_color", "#FFFFFF"}, {"text", "7"}}}}}}}};
    for (const auto& [name, value] : parameters.items()) src["parameters"][name] = value;
    if (!patch.is_null()) src.merge_patch(patch);
    return src;
}

std::vector<TWarning> Check(const TJson& source) { return CheckScenario(BuildScenario(source).Scenario, &TrainingBallTextLooks()); }

struct TCase {
    const char* name;
    TJson parameters;
    TJson extraTexts;
    const char* path;    // the field the one warning names
    const char* message; // the start of its message
    TJson patch = TJson();
};

class ScenarioChecks : public testing::TestWithParam<TCase> {};

TEST_P(ScenarioChecks, OneWarningAtItsField) {
    const TCase& c = GetParam();
    const std::vector<TWarning> w = Check(Source(c.parameters, c.extraTexts, c.patch));
    ASSERT_EQ(w.size(), 1u) << (w.empty() ? "" : w[0].Path + ": " + w[0].Message + " ...");
    EXPECT_EQ(w[0].Path, c.path);
    // A parameter's message begins with the label the trainer knows it by.
    std::string start = c.message;
    for (const qx::TParameterInfo* p : qx::ParameterCatalogue())
        if (((p->Store == qx::TParamStore::Scenario || p->Store == qx::TParamStore::Color) &&
             c.path == "$.parameters." + std::string(p->Name)) ||
            (p->Store == qx::TParamStore::Phrase && c.path == "$.phrases.settings." + std::string(p->Name)))
            start = "«" + std::string(p->Label) + "»: " + start;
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
              "$.parameters.iBallsCountMax", "добавочные шары могут превысить"},
        TCase{"hint_as_error_without_delay", {{"bShowHint", true}, {"bHintAsError", true}}, None,
              "$.parameters.iShowHintDelay", "с \"bHintAsError\" подсказка без задержки"},
        TCase{"negative_hiding_delay", {{"iHideBallsContentMode", 1}, {"iHideBallsContentDelay", -1000}}, None,
              "$.parameters.iHideBallsContentDelay", "меньше нуля: содержимое шаров не скрывается"},
        TCase{"negative_hiding_mode", {{"iHideBallsContentMode", -1}}, None, "$.parameters.iHideBallsContentMode",
              "режим скрытия меньше нуля"},
        TCase{"negative_response_limit", {{"bMaxClicksCountUnlimited", false}, {"iMaxClicksCount", -5}}, None,
              "$.parameters.iMaxClicksCount", "меньше нуля: предел ответов"},
        TCase{"negative_time_limit", {{"iTrainingTime", -1}}, None, "$.parameters.iTrainingTime", "меньше нуля: время тренировки"},
        TCase{"negative_ball_size", {{"iBallsSize", -100}}, None, "$.parameters.iBallsSize", "меньше нуля: шары размера"},
        TCase{"negative_mark_time", {{"iShowCorrectBallTime", -1000}}, None, "$.parameters.iShowCorrectBallTime",
              "меньше нуля: отметка не кончается"},
        TCase{"white_background", {{"dwBackgroundColor", "#FFFFFF"}}, None, "$.parameters.dwBackgroundColor",
              "отсчёт перед началом белый"},
        TCase{"yellow_background", {{"dwBackgroundColor", "#FFFF00"}}, None, "$.parameters.dwBackgroundColor",
              "отсчёт перед началом белый"},
        TCase{"word_wider_than_the_picture", TJson::object(), {"КОШКА"}, "$.text_tables[0].texts[2]",
              "текст выходит за видимый круг шара"},
        TCase{"lines_higher_than_the_picture", TJson::object(), {"1\u00FF2\u00FF3"}, "$.text_tables[0].texts[2]",
              "текст выходит за видимый круг шара"},
        // Within the square picture, but its corners stand on the background.
        TCase{"word_in_the_picture_past_the_circle", TJson::object(), {"ШУМ"}, "$.text_tables[0].texts[2]",
              "текст выходит за видимый круг шара"},
        TCase{"ball_entry_white_on_yellow", TJson::object(), None, "$.ball_tables[0].balls[0].text_color",
              "текст цвета #FFFFFF на шаре цвета #FFFF00",
              {{"ball_tables", {{{"name", "Шары"}, {"balls", {{{"color", "#FFFF00"}, {"text_color", "#FFFFFF"}, {"text", "7"}}}}}}}}},
        // Texts take their colour from the balls' table: without "text_color_differs" some
        // show in their own ball's colour.
        TCase{"text_colour_may_be_the_balls", TJson::object(), None, "$.color_tables[0]", "текст цвета ",
              {{"main_balls", {{"text_color_differs", false}}}}},
        TCase{"state_pair_red_on_red", {{"bAssignBallColorIncorrect", true}, {"dwBallColorIncorrect", "#C00000"},
                                        {"dwBallTextColorIncorrect", "#FF2020"}},
              None, "$.parameters.dwBallTextColorIncorrect", "текст цвета #FF2020 на шаре цвета #C00000"},
        TCase{"priming_font_nobody_has", {{"sPrimingFontName", "Qx Нет Такого"}}, None, "$.parameters.sPrimingFontName",
              "шрифта «Qx Нет Такого» нет в системе"},
        TCase{"phrase_font_only_a_default_gives", TJson::object(), None, "$.phrases.settings.sFontName",
              "шрифта «Calibri» нет в системе", {{"phrases", {{"settings", {{"sFontName", "Calibri"}}}}}}},
        TCase{"unreadable_number", {{"iBallsSpeed", {{"raw", "fast"}}}}, None, "$.parameters.iBallsSpeed", "не число"}),
    [](const testing::TestParamInfo<TCase>& p) { return std::string(p.param.name); });

TEST(ScenarioChecksClean, SoundSetupsGiveNone) {
    // Delays of 0, a grey background, steps below zero (they go the other way), a short word,
    // two short lines and a long phrase that no ball shows, fonts the system gives under
    // other names, a state that hides balls and texts in the background's colour: all fine.
    const TJson ok = {{"dwBackgroundColor", "#808080"}, {"iShowHintDelay", 0}, {"bShowHint", true},
                      {"iHideBallsContentMode", 2}, {"iHideBallsContentDelay", 0},
                      {"iIncorrectClickDecreaseBallsSpeedStep", -10}, {"iBallsCount", 1000}, {"iBallsCountMode", 2},
                      {"sPrimingFontName", "Arial"}, {"bAssignBallColorLast", true},
                      {"dwBallColorLast", "#808080"}, {"dwBallTextColorLast", "#808080"}};
    const TJson phrases = {{"phrases", {{"settings", {{"sFontName", "Times New Roman"}}}}}};
    const std::vector<TWarning> w = Check(Source(ok, {"ДА", "1\u00FF2"}, phrases));
    EXPECT_TRUE(w.empty()) << w[0].Path << ": " << w[0].Message;
}

TEST(ScenarioChecksClean, ATextPastTheCircleNamesItsSizesAndABackgroundThatHidesIt) {
    // The same overhanging word with dark letters, on a dark and on a grey background; a
    // word too wide for the picture says it is cut.
    const TJson dark = {{"color_tables", {{{"name", "Цвета"}, {"colors", {"#FFFFFF", "#181820"}}}}}};
    std::vector<TWarning> w = Check(Source(TJson::object(), {"ШУМ"}, dark));
    ASSERT_EQ(w.size(), 1u);
    EXPECT_NE(w[0].Message.find("у шара в 100 пикс. на экране 1366 × 768"), std::string::npos) << w[0].Message;
    EXPECT_NE(w[0].Message.find("у шара в 141 пикс. на экране 1920 × 1080"), std::string::npos) << w[0].Message;
    EXPECT_NE(w[0].Message.find("вне шара текст цвета #181820 на фоне #101018"), std::string::npos) << w[0].Message;

    w = Check(Source({{"dwBackgroundColor", "#808080"}}, {"ШУМ"}, dark));
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].Message.find("вне шара"), std::string::npos) << w[0].Message;

    w = Check(Source(TJson::object(), {"ЖЁЛТЫЙ"}));
    ASSERT_EQ(w.size(), 1u);
    EXPECT_NE(w[0].Message.find("шире картинки шара"), std::string::npos) << w[0].Message;
}

TEST(ScenarioChecksClean, ContrastAsTheEyeJudgesIt) {
    EXPECT_NEAR(ContrastRatio(0xFFFFFF, 0x000000), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(0x777777, 0xFFFFFF), 4.48, 0.01);
    EXPECT_NEAR(ContrastRatio(0xFFFFFF, 0x777777), ContrastRatio(0x777777, 0xFFFFFF), 1e-12);
    // A white ball is drawn in greys 130..190: black reads on it, white hardly.
    EXPECT_GT(WorstContrastOnBall(0x000000, 0xFFFFFF, 130, 190), 5.0);
    EXPECT_LT(WorstContrastOnBall(0xFFFFFF, 0xFFFFFF, 130, 190), 3.0);
    // Text as light as some part of the ball under it vanishes there.
    EXPECT_EQ(WorstContrastOnBall(ShadedColor(0xFFFFFF, 160), 0xFFFFFF, 130, 190), 1.0);
}

} // namespace
