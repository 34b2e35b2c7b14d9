#include "shared/ProtocolFigures.h"
#include "shared/QuorixProtocol.h"
#include "shared/TextCodec.h"
#include "tests/core/ProtocolTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace qx;
using qxtest::AddEvents;
using qxtest::ReportLine;

namespace {

// Every way a pick is recorded: mouse on a ball and beside the balls, a ball's answer key,
// a key while no ball could be picked, and a stage time-out copying the time before it.
TQuorixProtocol Responses() {
    TQuorixProtocol p;
    p.Parameters.SetInt("iBallsCountIncreaseStep", 1);
    qxtest::AddStageBalls(p, 3, 1);
    p.BeginStage(0.1f);
    AddEvents(p, {{1, "Click_0,4_Correct_0_0"},
                  {2, "Click_0,6_Incorrect_-1_0"},
                  {3, "Click_0,5_Correct_1_65"},
                  {4, "Click_0,8_Incorrect_-1_13"},
                  {5, "Click_0,8_Incorrect_-1_253"},
                  {6, "Sound_User_Correct_0,3"},
                  {7, "BallSize_80"}});
    p.EndStage(6.5f, 7);
    p.Results.SetFloat("TrainingTime", 7.25);
    return p;
}

} // namespace

TEST(ProtocolFigures, ResponsesOfEveryKind) {
    const TProtocolFigures f = ProtocolFiguresOf(Responses());
    EXPECT_EQ(f.Responses, 5);
    EXPECT_EQ(f.CorrectResponses, 2);
    EXPECT_EQ(f.WrongResponses, 3); // the time-out counts, as the report counts it
    EXPECT_EQ(f.Missed, 1);
    EXPECT_EQ(f.NoResponses, 1);
    EXPECT_DOUBLE_EQ(f.CorrectPercent, 40);
    EXPECT_EQ(f.CorrectReaction.Count, 2);
    EXPECT_FLOAT_EQ(f.CorrectReaction.Min, 0.4f);
    EXPECT_FLOAT_EQ(f.CorrectReaction.Mean, 0.45f);
    EXPECT_FLOAT_EQ(f.CorrectReaction.Max, 0.5f);
    // The time-out's copied 0.8 s is left out of the wrong reactions.
    EXPECT_EQ(f.WrongReaction.Count, 2);
    EXPECT_FLOAT_EQ(f.WrongReaction.Min, 0.6f);
    EXPECT_FLOAT_EQ(f.WrongReaction.Mean, 0.7f);
    EXPECT_FLOAT_EQ(f.WrongReaction.Max, 0.8f);
    EXPECT_EQ(f.KeyAnswers, 1);
    EXPECT_EQ(f.FinalSize, 80);
    EXPECT_FALSE(f.FinalSpeed);
    EXPECT_EQ(f.FinalBallCount, 3);
    EXPECT_FALSE(f.PhraseShowTime);
    EXPECT_EQ(f.Stages, 1);
    EXPECT_FLOAT_EQ(f.Duration, 7.25f);
}

// The report prints its head from the figures; here the printed values are read back and
// held against the figures and the protocol's own statistics, for the crafted protocol
// and every protocol of the fuzzing corpus that loads.
TEST(ProtocolFigures, AgreeWithTheReportHead) {
    std::vector<TQuorixProtocol> protocols = {Responses()};
    for (const auto& entry :
         std::filesystem::directory_iterator(
             (std::filesystem::path(std::getenv("QUORIX_TEST_DATA")) / ".." / "fuzz" / "corpus" / "protocol")
                 .lexically_normal())) {
        TQuorixProtocol p;
        if (p.LoadFromFile(entry.path().string())) protocols.push_back(std::move(p));
    }
    ASSERT_GE(protocols.size(), 2u);
    for (size_t i = 0; i < protocols.size(); ++i) {
        SCOPED_TRACE(i);
        const TQuorixProtocol& p = protocols[i];
        const TProtocolFigures f = ProtocolFiguresOf(p);
        const std::string report = p.CsvReport();
        EXPECT_EQ(ReportLine(report, "Количество полных пройденных этапов:").at(0), std::to_string(p.GetStagesCount()));
        const auto correct = ReportLine(report, "Всего правильных кликов:");
        const auto wrong = ReportLine(report, "Всего ошибочных кликов:");
        EXPECT_EQ(correct.at(0), std::to_string(p.GetCorrectClicksCount()));
        EXPECT_EQ(wrong.at(0), std::to_string(p.GetClicksCount() - p.GetCorrectClicksCount()));
        EXPECT_EQ(f.CorrectResponses + f.WrongResponses, p.GetClicksCount());
        EXPECT_EQ(f.CorrectReaction.Mean, p.GetAverageClickTime(true));
        EXPECT_EQ(f.Accuracy, static_cast<double>(p.GetAccuracy(true)));
        EXPECT_LE(f.WrongReaction.Count + f.NoResponses, f.WrongResponses);
    }
}

TEST(ProtocolFigures, VisualAngleOfAKnownScreen) {
    // 68.3 cm over 1366 pixels: 0.05 cm a reference pixel; seen from 50 cm.
    const TScreenGeometry screen{68.3, 50, 1366};
    EXPECT_NEAR(*SizeDegrees(100.0, screen), 5.7248, 1e-4); // 5 cm: 2 atan(2.5 / 50)
    EXPECT_NEAR(*SpeedDegrees(100.0, screen), 28.6479, 1e-4); // 25 cm/s: 0.5 rad/s
    // The same picture width at 1920 pixels: sizes scale with the screen, speeds do not.
    const TScreenGeometry wide{68.3, 50, 1920};
    EXPECT_NEAR(*SizeDegrees(100.0, wide), 5.7248, 1e-4);
    EXPECT_NEAR(*SpeedDegrees(100.0, wide), 28.6479 * 1366 / 1920, 1e-4);
    for (const TScreenGeometry& unknown : {TScreenGeometry{}, TScreenGeometry{68.3, 0, 1366}, TScreenGeometry{0, 50, 1366}}) {
        EXPECT_FALSE(SizeDegrees(100.0, unknown));
        EXPECT_FALSE(SpeedDegrees(100.0, unknown));
    }
    EXPECT_FALSE(SizeDegrees(std::nullopt, screen));
}
