// The scenario overview against what a training of the same scenario shows, and the checks
// for values that have no effect.

#include "authoring/ScenarioChecks.h"
#include "authoring/ScenarioOverview.h"
#include "authoring/ScenarioSource.h"
#include "authoring/TrainingTextMeasuring.h"

#include "shared/FileUtil.h"
#include "training/engine/SimulatedRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace qx::authoring;

namespace {

// Reads a sample scenario from the scenarios folder two levels above QUORIX_TEST_DATA, or above
// tests/data when that is unset, which gives scenarios/<name>.json relative to the working folder.
// A missing file leaves the text empty before ParseJsonText sees it.
TJson Sample(const std::string& name) {
    const char* data = std::getenv("QUORIX_TEST_DATA");
    const std::filesystem::path src =
        std::filesystem::path(data ? data : "tests/data").parent_path().parent_path() / "scenarios" / (name + ".json");
    std::ifstream in(src);
    std::stringstream text;
    text << in.rdbuf();
    return ParseJsonText(text.str());
}

// Bounds of what Play observes. Minimums start high (1 << 30, 1e9) and maximums at zero, so the
// first observed frame sets both. If no running frame is seen, they keep these starting values and
// the test's comparisons fail.
struct TSeen {
    int MinBalls = 1 << 30, MaxBalls = 0, MinTargets = 1 << 30, MaxTargets = 0;
    float FirstSpeedLow = 1e9f, FirstSpeedHigh = 0, FirstSizeLow = 1e9f, FirstSizeHigh = 0;
    // Set once a frame of the first stage is seen before any stage is passed. The test asserts it
    // so that the First* bounds are never compared while still at their starting values.
    bool FirstStageSeen = false;
    float Elapsed = 0, LongestStage = 0;
};

// A perfect trainee plays the scenario for longer than its training lasts; every 16th frame
// of a running stage is looked at.
TSeen Play(const qx::TQuorixScenario& sc, double seconds) {
    TSeen seen;
    qx::TSimulationOptions opt;
    opt.Seconds = seconds;
    opt.Fps = 30;
    // The callback reads the run through this pointer, which is set only after r is constructed
    // below, so it is captured by reference and read at call time.
    qx::TSimulatedRun* run = nullptr;
    opt.Progress = [&](int64_t, int64_t) {
        const qx::TQuorixTraining& s = run->Session();
        // Frames outside the running phase, or while the start countdown is still above zero, are
        // skipped, so only play itself counts.
        if (s.Phase() != qx::TStagePhase::spRunning || s.Output().StartCountdown > 0) return true;
        // A found target stops being main and is marked selected instead.
        const int n = s.Balls().Count();
        int m = 0;
        // A bool adds as 0 or 1, so each ball counts once whether it is main or already selected;
        // with 3 main and 2 selected among 12 balls, m is 5.
        for (int i = 0; i < n; ++i) m += s.Balls().Ball(i)->IsMain || s.Balls().Ball(i)->Selected;
        seen.MinBalls = std::min(seen.MinBalls, n);
        seen.MaxBalls = std::max(seen.MaxBalls, n);
        seen.MinTargets = std::min(seen.MinTargets, m);
        seen.MaxTargets = std::max(seen.MaxTargets, m);
        seen.LongestStage = std::max(seen.LongestStage, s.StageElapsed());
        // Speed and size are taken only in stage 0 before any stage is passed, before answers can
        // have adapted them, which is the range the overview gives.
        if (s.StageIndex() == 0 && s.Output().PassedStages == 0) {
            seen.FirstStageSeen = true;
            for (int i = 0; i < n; ++i) {
                const qx::TBall* b = s.Balls().Ball(i);
                // Speed is divided by 5 and the diameter by ScreenScale to match the overview's
                // SpeedLow and SizeLow; a radius of 20 at scale 2 gives a size of 20.
                seen.FirstSpeedLow = std::min(seen.FirstSpeedLow, b->Speed / 5);
                seen.FirstSpeedHigh = std::max(seen.FirstSpeedHigh, b->Speed / 5);
                const float size = b->Radius * 2 / s.Params().ScreenScale;
                seen.FirstSizeLow = std::min(seen.FirstSizeLow, size);
                seen.FirstSizeHigh = std::max(seen.FirstSizeHigh, size);
            }
        }
        return true;
    };
    qx::TSimulatedRun r(sc, opt);
    run = &r;
    r.Run();
    seen.Elapsed = r.Session().Output().Elapsed;
    return seen;
}

TEST(ScenarioOverview, AgreesWithASimulatedTrainingOfThreeSamples) {
    // Fixed targets and dummies filled up to the count; dummies added after stages;
    // speed and size that adapt to the answers.
    for (const char* name : {"mot", "crowd", "adaptive"}) {
        SCOPED_TRACE(name);
        const qx::TQuorixScenario sc = BuildScenario(Sample(name)).Scenario;
        const TScenarioOverview o = OverviewOf(sc);
        ASSERT_TRUE(o.Error.empty()) << o.Error;
        ASSERT_GT(o.TrainingSeconds, 0);
        // Playing five seconds past the overview's training time checks that the training ends by
        // itself: Elapsed must lie within 0.1 s of TrainingSeconds.
        const TSeen seen = Play(sc, o.TrainingSeconds + 5);

        EXPECT_NEAR(seen.Elapsed, o.TrainingSeconds, 0.1);
        EXPECT_EQ(seen.MinTargets, o.MinTargets);
        EXPECT_EQ(seen.MaxTargets, o.MaxTargets);
        EXPECT_EQ(seen.MinBalls, o.MinBalls);
        // With a nonzero increase step, the overview's MaxBalls is only the starting count, so the
        // observed maximum must exceed it.
        if (sc.Parameters.GetInt("iBallsCountIncreaseStep", 0) == 0) {
            EXPECT_EQ(seen.MaxBalls, o.MaxBalls);
        } else {
            EXPECT_GT(seen.MaxBalls, o.MaxBalls); // balls were added after passed stages
        }
        // A StageSeconds of zero means no stage limit and skips the check; the 0.05 s slack is
        // more than one 1/30 s frame.
        if (o.StageSeconds > 0) {
            EXPECT_LE(seen.LongestStage, o.StageSeconds + 0.05f);
        }

        ASSERT_TRUE(seen.FirstStageSeen);
        EXPECT_GE(seen.FirstSpeedLow, o.SpeedLow - 0.01f);
        EXPECT_LE(seen.FirstSpeedHigh, o.SpeedHigh + 0.01f);
        EXPECT_GE(seen.FirstSizeLow, o.SizeLow - 0.01f);
        EXPECT_LE(seen.FirstSizeHigh, o.SizeHigh + 0.01f);
    }
}

TEST(ScenarioOverview, NamesWhatDecidesEachAnswer) {
    const TScenarioOverview o = OverviewOf(BuildScenario(Sample("adaptive")).Scenario);
    // One question may name several paths, so each expected pair is looked up on its own; both the
    // speed step and the size step answer the question about correct answers.
    const auto find = [&](const std::string& question, const std::string& path) {
        return std::any_of(o.Items.begin(), o.Items.end(),
                           [&](const TOverviewItem& i) { return i.Question == question && i.Path == path; });
    };
    EXPECT_TRUE(find("Целей на этапе", "$.text_tables[0]"));
    EXPECT_TRUE(find("Длительность тренировки", "$.parameters.iTrainingTime"));
    EXPECT_TRUE(find("Скорость шаров", "$.parameters.iBallsSpeed"));
    EXPECT_TRUE(find("После верных ответов", "$.parameters.iCorrectClickIncreaseBallsSpeedStep"));
    EXPECT_TRUE(find("После верных ответов", "$.parameters.iDecreaseBallsSizeStep"));
    EXPECT_TRUE(find("После ошибок", "$.parameters.iIncorrectClickDecreaseBallsSpeedStep"));
}

// Builds a scenario with 12 balls requested but only five target texts; the given parameters are
// merged over these, adding or replacing keys.
TJson FiveTargets(const TJson& parameters) {
    TJson src = {{"category", "Проба"},
                 {"title", "Без действия"},
                 {"main_balls", {{"group_kind", "texts"}, {"text_table", "Цели"}, {"color_table", "Цвета"}}},
                 {"parameters", {{"iBallsCount", 12}, {"dwBackgroundColor", "#101018"}}},
                 {"color_tables", {{{"name", "Цвета"}, {"colors", {"#FFFFFF"}}}}},
                 {"text_tables", {{{"name", "Цели"}, {"texts", {"1", "2", "3", "4", "5"}}}}}};
    for (const auto& [name, value] : parameters.items()) src["parameters"][name] = value;
    return src;
}

TEST(ScenarioOverview, ChecksNameValuesWithoutEffect) {
    struct TCase {
        TJson parameters;
        const char* path;
        const char* says;
    };
    // Each case sets one value that cannot act: 12 balls where only five fit, a stage time with
    // its limit switch off, a click limit with the no-limit switch on, and iTrainingTime while the
    // other duration setting is in effect. The warning must point at that path and quote the
    // reason.
    const TCase cases[] = {
        {TJson::object(), "$.parameters.iBallsCount", "задано 12, а на экране будет не больше 5"},
        {{{"iStageMaxTime", 5000}}, "$.parameters.iStageMaxTime", "выключено «Ограничить время этапа»"},
        {{{"iMaxClicksCount", 20}}, "$.parameters.iMaxClicksCount", "включено «Без ограничения числа ответов»"},
        {{{"iTrainingTime", 3}, {"dwTrainingTime", 60}}, "$.parameters.iTrainingTime", "действует «Длительность тренировки, с»"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.path);
        const std::vector<TWarning> w = CheckScenario(BuildScenario(FiveTargets(c.parameters)).Scenario, &TrainingBallTextLooks());
        EXPECT_TRUE(std::any_of(w.begin(), w.end(), [&](const TWarning& x) {
            return x.Path == c.path && x.Message.find(c.says) != std::string::npos;
        }));
    }
    // Enough balls asked for what the tables give, and the switches on: nothing said.
    const std::vector<TWarning> none = CheckScenario(
        BuildScenario(FiveTargets({{"iBallsCount", 5}, {"bStageUseTimeLimit", true}, {"iStageMaxTime", 5000}})).Scenario,
        &TrainingBallTextLooks());
    // Only the no-effect wordings are ruled out here; other warnings may still appear for this
    // scenario.
    for (const TWarning& x : none) EXPECT_EQ(x.Message.find("не действует"), std::string::npos) << x.Path << x.Message;
    for (const TWarning& x : none) EXPECT_EQ(x.Message.find("на экране будет"), std::string::npos) << x.Path << x.Message;
}

} // namespace
