/*
 * Checks how per-training figures are drawn out of protocols and gathered into a progress table.
 * Two crafted protocols, one adaptive and finished and one plain and broken off, pass through
 * TrainingFiguresOf. TProgressFigures then orders them by start and writes them out as CSV. The
 * same figures are compared with the data set row and the summary text, and the chart's date
 * pattern is derived from a strftime short-date format.
 */
#include "shared/QuorixProtocol.h"
#include "shared/TextCodec.h"
#include "shared/TimeUtil.h"
#include "tests/core/ProtocolTestSupport.h"
#include "viewer/ProgressFigures.h"
#include "viewer/ProtocolSummary.h"
#include "dataset/TrainingDataset.h"
#include "shared/TextCodec.h"

#include <gtest/gtest.h>

using namespace qx;
using qxtest::AddEvents;
using qxtest::AddStageBalls;

namespace {

// Two stages; the second begins with 6 balls, after speed, size and phrase time moved.
TQuorixProtocol Adaptive() {
    TQuorixProtocol p;
    p.ScenarioCategory = "Cat";
    p.ScenarioName = "Adapt";
    p.StartTime = 45002.5;
    // Only this protocol sets these step parameters, and only its difficulty figures are expected
    // to be filled; BrokenOffPlain sets none.
    p.Parameters.SetInt("iBallsCountIncreaseStep", 1);
    p.Parameters.SetInt("iShowTimeDecreaseStep", 100);
    AddEvents(p, {{0, "ShowPhrase_3_-1_-1_0"}});
    AddStageBalls(p, 4, 1);
    p.BeginStage(0.1f);
    // Decimal marks may be commas or dots. The 0,5 s correct click here and the 0.7 s one in stage
    // two average to the 600 ms reaction checked below.
    AddEvents(p, {{1, "Click_0,5_Correct_0_0"}, {1.2f, "BallSpeed_120"}, {1.3f, "BallSize_90"}});
    p.EndStage(1.5f, 1.6f);
    AddStageBalls(p, 6, 1);
    // The 2,5 s phrase time becomes the 2500 ms PhraseShowMs.
    AddEvents(p, {{1.7f, "ShowPhrase_2,5_0_3_255"}});
    p.BeginStage(1.8f);
    // One wrong click beside two right ones gives 2 of 3, the 66,67 % expected. The later
    // BallSpeed of 130,5 replaces 120 as the final speed.
    AddEvents(p, {{2, "Click_0,9_Incorrect_-1_0"}, {3, "Click_0.7_Correct_0_0"}, {3.1f, "BallSpeed_130,5"}});
    p.EndStage(1.5f, 3.3f);
    return p;
}

// Broken off in its second stage; the scenario adapts nothing.
TQuorixProtocol BrokenOffPlain() {
    TQuorixProtocol p;
    p.ScenarioCategory = "Cat";
    p.ScenarioName = "Plain";
    p.StartTime = 45001.25;
    AddEvents(p, {{0, "ShowPhrase_3_-1_-1_0"}});
    AddStageBalls(p, 5, 1);
    p.BeginStage(0.1f);
    // Its only click is wrong, which gives 0 % and no mean reaction.
    AddEvents(p, {{1, "Click_0,4_Incorrect_2_0"}});
    p.EndStage(1.0f, 1.1f);
    AddStageBalls(p, 5, 1);
    p.BeginStage(1.2f);
    // Cancelled is set after the second stage began, with no EndStage after it, so one stage
    // counts as completed.
    p.Results.SetBool("Cancelled", true);
    return p;
}

} // namespace

TEST(ProgressFigures, FiguresOfCraftedTrainings) {
    const TTrainingFigures a = TrainingFiguresOf(Adaptive(), "a.qxp");
    EXPECT_EQ(a.Scenario, "Cat - Adapt");
    EXPECT_FALSE(a.Cancelled);
    // 2 correct of 3 clicks: 200/3 ≈ 66.67.
    EXPECT_NEAR(a.CorrectPercent, 200.0 / 3, 1e-4);
    EXPECT_EQ(a.MeanReactionMs, 600);
    EXPECT_EQ(a.StagesCompleted, 2);
    EXPECT_EQ(a.BallSpeed, 130.5); // the last value recorded
    EXPECT_EQ(a.BallSize, 90);
    EXPECT_EQ(a.BallCount, 6);
    EXPECT_EQ(a.PhraseShowMs, 2500);

    const TTrainingFigures b = TrainingFiguresOf(BrokenOffPlain(), "b.qxp");
    EXPECT_TRUE(b.Cancelled);
    EXPECT_EQ(b.CorrectPercent, 0);
    EXPECT_FALSE(b.MeanReactionMs); // no correct click: no reaction time, not 0 ms
    EXPECT_EQ(b.StagesCompleted, 1);
    // Recorded, but not moved by the scenario: no difficulty to show.
    EXPECT_FALSE(b.BallSpeed);
    EXPECT_FALSE(b.BallSize);
    EXPECT_FALSE(b.BallCount);
    EXPECT_FALSE(b.PhraseShowMs);
}

TEST(ProgressFigures, TrainingsInOrderOfStartAndTheTableAsCsv) {
    TProgressFigures figures;
    figures.Add(TrainingFiguresOf(Adaptive(), "a.qxp"));
    figures.Add(TrainingFiguresOf(BrokenOffPlain(), "b.qxp"));
    TQuorixProtocol later = Adaptive();
    // 45003 starts after the other two (45001.25 for b, 45002.5 for a), so the start order is b,
    // a, c whatever order Add saw.
    later.StartTime = 45003;
    figures.Add(TrainingFiguresOf(later, "c.qxp"));

    ASSERT_EQ(figures.Trainings().size(), 3u);
    EXPECT_EQ(figures.Trainings()[0].Path, "b.qxp");
    EXPECT_EQ(figures.Trainings()[2].Path, "c.qxp");
    // Scenarios follow the start order of their first training: Plain comes first because b starts
    // earliest. An empty name selects every training.
    EXPECT_EQ(figures.Scenarios(), (std::vector<std::string>{"Cat - Plain", "Cat - Adapt"}));
    EXPECT_EQ(figures.Of("Cat - Adapt").size(), 2u);
    EXPECT_EQ(figures.Of("").size(), 3u);

    // The form of the CSV reports: Windows-1251, ";", CR LF, the list's finishing time,
    // figures rounded as the window shows them.
    EXPECT_EQ(figures.Csv("Cat - Plain"),
              Win1251("Окончание;Сценарий;Статус;Верных ответов, %;Среднее время реакции, мс;Пройдено этапов;"
                "Скорость шаров;Размер шаров;Число шаров;Время показа фразы, мс\r\n") +
                  DateTimeToText(figures.Trainings()[0].Finish) + Win1251(";Cat - Plain;прервана;0;;1;;;;\r\n"));
    const std::string all = figures.Csv("");
    // Percentages keep two decimals with a comma. Figures the plain row lacks stay as empty fields
    // between semicolons.
    EXPECT_NE(all.find(Win1251(";Cat - Adapt;пройдена;66,67;600;2;130,5;90;6;2500\r\n")), std::string::npos);
    // One header line plus one line per training gives four CR LF endings.
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 4);
}

// The progress window, the summary, the data set and the report show the same figure
// wherever they show one.
TEST(ProgressFigures, TheSameFiguresInEveryView) {
    const TScreenGeometry screen{68.3, 50, 1366};
    for (const TQuorixProtocol& p : {Adaptive(), BrokenOffPlain()}) {
        SCOPED_TRACE(p.ScenarioName);
        const TTrainingFigures t = TrainingFiguresOf(p, "x.qxp", screen);
        const TDatasetRow row = TrainingRow("x.qxp", p, screen);
        // Looks up the data set column of that name and returns it as a double. A non-numeric
        // value gives nullopt, and an unknown name fails the test.
        const auto cell = [&](const char* name) -> std::optional<double> {
            for (size_t i = 0; i < TrainingColumns().size(); ++i)
                if (std::string(TrainingColumns()[i].Name) == name) {
                    if (const auto* n = std::get_if<int64_t>(&row[i])) return static_cast<double>(*n);
                    if (const auto* d = std::get_if<double>(&row[i])) return *d;
                    return std::nullopt;
                }
            ADD_FAILURE() << name;
            return std::nullopt;
        };
        // The column names follow TProgressFigure's order, one per figure, so each added figure
        // needs its column at the same index.
        for (int f = 0; f < static_cast<int>(TProgressFigure::Count); ++f) {
            static const char* const columns[] = {"accuracy_pct", "rt_correct_mean_ms", "stages",
                                                  "final_speed",  "final_speed_deg_s",  "final_size",
                                                  "final_size_deg", "final_ball_count", "phrase_show_ms"};
            EXPECT_EQ(ProgressFigureValue(t, static_cast<TProgressFigure>(f)), cell(columns[f])) << columns[f];
        }
        TProtocolSummary summary;
        summary.Add(p);
        const auto rows = summary.Rows();
        const auto value = [&](const char* label) {
            for (const auto& [l, v] : rows)
                if (l == Win1251(label)) return v;
            return std::string("<none>");
        };
        // The summary shows the reaction truncated to whole milliseconds, and 0 where the data set
        // has no value, as for the broken-off training.
        EXPECT_EQ(value("Среднее время клика:"),
                  std::to_string(static_cast<int64_t>(cell("rt_correct_mean_ms").value_or(0))) + Win1251(" мс"));
        EXPECT_EQ(value("Процент корректного выбора:"), PercentText(*cell("accuracy_pct")) + " %");
    }
}

// The chart's dates in the desktop's order, as the table's: Russian and C unchanged, US month first.
TEST(ProgressFigures, ChartDatesInTheShortDateOrder) {
    // Each case maps a strftime short-date format to the chart's pattern. Years always become two
    // digits, and %-d and %e become d. Literal words are quoted, and a lone quote is doubled. A
    // format with no date part, or an empty one, falls back to dd.MM.yy.
    const struct {
        const char* shortDate;
        const char* expected;
    } cases[] = {
        {"%d.%m.%Y", "dd.MM.yy"}, {"%m/%d/%Y", "MM/dd/yy"},   {"%Y-%m-%d", "yy-MM-dd"},
        {"%D", "MM/dd/yy"},       {"%F", "yy-MM-dd"},         {"%-d.%-m.%y", "d.M.yy"},
        {"%e %b %Y", "d MMM yy"}, {"%d de %m", "dd 'de' MM"}, {"%d'%m%Y", "dd''MMyy"},
        {"%H:%M", "dd.MM.yy"},    {"", "dd.MM.yy"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qx::ChartDateFormat(c.shortDate), c.expected) << c.shortDate;
}
