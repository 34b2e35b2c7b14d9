// Whole trainings run headless with each synthetic trainee.

#include "tests/engine/SessionTestSupport.h"

#include "shared/NumberUtil.h"
#include "tests/support/TestSupport.h"
#include "training/engine/SimulatedRun.h"

#include <gtest/gtest.h>

using namespace qx;
using namespace qxtest;

namespace {

// Shared scenario for every test here: Simple(3, 6, 7) gives a main table of 3 entries, a dummy
// table of 6 and seven balls per stage. The settings switch on hints, a stage time limit, and
// speed steps after correct and incorrect clicks, so each trainee meets hints, time-outs and speed
// changes.
TScenarioBuilder Typical() {
    auto b = TScenarioBuilder::Simple(3, 6, 7);
    b.Set("bShowHint", "1").Set("iShowHintDelay", "3000").Set("bStageUseTimeLimit", "1")
        .Set("iStageMaxTime", "8000").Set("iCorrectClickIncreaseBallsSpeedClickCount", "3")
        .Set("iCorrectClickIncreaseBallsSpeedStep", "10").Set("iCorrectClickIncreaseBallsSpeedMax", "200")
        .Set("iIncorrectClickDecreaseBallsSpeedStep", "10").Set("iIncorrectClickDecreaseBallsSpeedMin", "50");
    b.Set("P:iShowTime", "500");
    return b;
}

} // namespace

// Each case runs 120 s of simulated time. The run stops on the clock before the training ends, so
// the outcome is "interrupted" and 7200 frames are expected, 60 per second.
TEST(SimulatedRun, EachTraineeOnATypicalScenario) {
    struct Case {
        TTraineeKind kind;
        double share;
        double minAccuracy, maxAccuracy;
        bool pressed; // counted presses; time-outs record forced responses for every trainee
    };
    // Perfect must score exactly 1. Probability at share 0.5 may drift from 0.25 to 0.75 by
    // chance. Random is only bounded above by 0.6. Idle never answers correctly, so its accuracy
    // is 0.
    const Case cases[] = {
        {TTraineeKind::Perfect, 1, 1, 1, true},
        {TTraineeKind::Probability, 0.5, 0.25, 0.75, true},
        {TTraineeKind::Random, 0, 0, 0.6, true},
        {TTraineeKind::Idle, 0, 0, 0, false},
    };
    const auto b = Typical();
    for (const auto& c : cases) {
        TSimulationOptions o;
        o.Seconds = 120;
        o.Trainee = c.kind;
        o.CorrectShare = c.share;
        // A separate temp folder per case gives each run its own protocol file, so ProtocolFile is
        // set and can be reloaded below.
        o.OutDir = MakeTempDir("sim");
        TSimulatedRun run(b.Sc, o);
        const TSimulationResult r = run.Run();
        const int kind = static_cast<int>(c.kind);
        EXPECT_EQ(r.Outcome, "interrupted") << kind;
        EXPECT_EQ(r.Frames, 7200) << kind;
        EXPECT_GE(r.Accuracy, c.minAccuracy) << kind;
        EXPECT_LE(r.Accuracy, c.maxAccuracy) << kind;
        // ClicksCount counts presses only. Idle presses nothing, yet Responses stays above 0
        // because time-outs record forced responses.
        EXPECT_EQ(run.Session().ClicksCount() > 0, c.pressed) << kind;
        EXPECT_GT(r.Responses, 0) << kind;
        EXPECT_FALSE(r.ProtocolFile.empty()) << kind;
        EXPECT_GT(r.Stages, 0) << kind;
        // More than 20 passed stages in 120 s checks that the perfect trainee keeps moving through
        // stages.
        if (c.kind == TTraineeKind::Perfect) {
            EXPECT_EQ(r.PassedStages, r.Stages) << "a perfect trainee passes every stage";
            EXPECT_GT(r.Stages, 20);
        }
        // Reloading the file shows that forced responses are saved as clicks too, since the count
        // equals Responses. It also shows that an interrupted run is saved as cancelled.
        if (!r.ProtocolFile.empty()) {
            TQuorixProtocol back;
            ASSERT_TRUE(back.LoadFromFile(r.ProtocolFile));
            EXPECT_EQ(back.GetClicksCount(), r.Responses);
            EXPECT_TRUE(back.IsCancelled());
        }
    }
}

// No OutDir is set here, so the protocol is taken from the session in memory. A Probability
// trainee at 0.7 makes every answer depend on the random stream: an equal seed must give identical
// bytes and a different seed different ones.
TEST(SimulatedRun, SameSeedSameProtocol) {
    const auto b = Typical();
    auto bytes = [&](uint32_t seed) {
        TSimulationOptions o;
        o.Seconds = 30;
        o.Seed = seed;
        o.Trainee = TTraineeKind::Probability;
        o.CorrectShare = 0.7;
        TSimulatedRun run(b.Sc, o);
        run.Run();
        return run.Session().Protocol().SaveToBytes();
    };
    EXPECT_EQ(bytes(7), bytes(7));
    EXPECT_NE(bytes(7), bytes(8));
}

// The limited scenario ends its own training within the 60 s run, giving "finished". A main list
// naming an absent table gives "failed".
TEST(SimulatedRun, Outcomes) {
    auto limited = Typical();
    limited.Set("dwTrainingTime", "20");
    auto broken = Typical();
    broken.Sc.MainBalls.TableList = {"missing"};
    struct Case {
        const TQuorixScenario* sc;
        const char* outcome;
    };
    for (const Case c : {Case{&limited.Sc, "finished"}, Case{&broken.Sc, "failed"}}) {
        TSimulationOptions o;
        o.Seconds = 60;
        TSimulatedRun run(*c.sc, o);
        const TSimulationResult r = run.Run();
        EXPECT_EQ(r.Outcome, c.outcome);
        // Neither case sets OutDir, so the JSON must carry "protocol": null next to the outcome
        // string.
        const std::string json = SimulationJson(r);
        EXPECT_NE(json.find(std::string("\"outcome\": \"") + c.outcome + "\""), std::string::npos) << json;
        EXPECT_NE(json.find("\"protocol\": null"), std::string::npos) << json;
    }
}

// The bare argument is the scenario path. A numeric --trainee selects the Probability trainee with
// that share, --screen is split at the x, and --out gains a trailing slash.
TEST(SimulatedRun, CommandArguments) {
    TSimulationArguments a;
    std::string error;
    ASSERT_TRUE(ParseSimulationArguments({"s.qxs", "--seconds", "90", "--fps", "30", "--seed", "42", "--trainee", "0.75",
                                          "--screen", "1920x1080", "--out", "out"},
                                         a, error))
        << error;
    EXPECT_EQ(a.ScenarioPath, "s.qxs");
    EXPECT_EQ(a.Options.Seconds, 90);
    EXPECT_EQ(a.Options.Fps, 30);
    EXPECT_EQ(a.Options.Seed, 42u);
    EXPECT_EQ(a.Options.Trainee, TTraineeKind::Probability);
    EXPECT_EQ(a.Options.CorrectShare, 0.75);
    EXPECT_EQ(a.Options.Width, 1920);
    EXPECT_EQ(a.Options.Height, 1080);
    EXPECT_EQ(a.Options.OutDir, "out/");
    // The same arguments object is reused. OutDir going from "out/" back to empty shows that each
    // parse starts from fresh options, and that the path may follow the options.
    ASSERT_TRUE(ParseSimulationArguments({"--trainee", "idle", "s.qxs"}, a, error));
    EXPECT_EQ(a.Options.Trainee, TTraineeKind::Idle);
    EXPECT_TRUE(a.Options.OutDir.empty());

    // Rejected in turn: no path, an option without a path, a missing value, a negative number, a
    // unit suffix, zero fps, a fractional seed, a share above 1, an unknown trainee word, a screen
    // without height, a zero size, an unknown option, two paths.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"--seconds", "10"},
        {"s.qxs", "--seconds"},
        {"s.qxs", "--seconds", "-1"},
        {"s.qxs", "--seconds", "10s"},
        {"s.qxs", "--fps", "0"},
        {"s.qxs", "--seed", "1.5"},
        {"s.qxs", "--trainee", "1.5"},
        {"s.qxs", "--trainee", "lazy"},
        {"s.qxs", "--screen", "1920"},
        {"s.qxs", "--screen", "0x0"},
        {"s.qxs", "--colour", "red"},
        {"a.qxs", "b.qxs"},
    };
    // error is cleared first so a message left by an earlier call cannot satisfy the check. The
    // last argument labels the failing case, and the empty list gets an empty label.
    for (const auto& args : bad) {
        error.clear();
        EXPECT_FALSE(ParseSimulationArguments(args, a, error)) << (args.empty() ? "" : args.back());
        EXPECT_FALSE(error.empty());
    }
}
