// Adaptive difficulty, in the session and in its rules.

#include "tests/engine/SessionTestSupport.h"

#include "shared/TextUtil.h"
#include "training/engine/Adaptivity.h"

#include <gtest/gtest.h>

using namespace qx;
using namespace qxtest;

TEST(AdaptivitySession, SpeedStaircaseStopsAtTheBound) {
    auto b = TScenarioBuilder::Simple(13, 1, 14);
    b.Set("iBallsSpeed", "100").Set("iBallsSpeedMax", "100").Set("iCorrectClickIncreaseBallsSpeedStep", "20")
        .Set("iCorrectClickIncreaseBallsSpeedMax", "150").Set("iCorrectClickIncreaseBallsSpeedClickCount", "3");
    TSessionRun r(b.Sc);
    r.Begin();
    std::vector<float> speedsAfterTwelfth;
    for (int i = 0; i < 12; ++i) {
        if (i == 11)
            for (int k = 0; k < r.T->Balls().Count(); ++k) speedsAfterTwelfth.push_back(r.T->Balls().Ball(k)->Velocity.Length());
        r.Click(r.MainIndex());
        if (i == 2) {
            EXPECT_EQ(r.T->Adaptivity().Speed().Lower(), 600.0f);
        }
        if (i == 5) {
            EXPECT_EQ(r.T->Adaptivity().Speed().Lower(), 700.0f);
        }
    }
    EXPECT_EQ(r.T->Adaptivity().Speed().Lower(), 750.0f);
    EXPECT_EQ(r.T->Adaptivity().Speed().Upper(), 750.0f);
    std::vector<double> speeds;
    for (const TBallSpeedEvent& e : r.EventsOf<TBallSpeedEvent>()) speeds.push_back(e.Speed);
    EXPECT_EQ(speeds, (std::vector<double>{120, 140, 150}));
    EXPECT_EQ(r.EventsOf<TClickEvent>().size(), 12u);
    // Every ball still drew a speed (the new speed is the range's only value).
    for (int k = 0; k < r.T->Balls().Count(); ++k) EXPECT_EQ(r.T->Balls().Ball(k)->Speed, 750.0f);
}

TEST(AdaptivitySession, ErrorsInterruptSizeRuns) {
    auto b = TScenarioBuilder::Simple(10, 3, 13);
    b.Set("bDecreaseBallsSize", "1").Set("iDecreaseBallsSizeStep", "10").Set("iDecreaseBallsSizeClickCount", "2")
        .Set("iMinBallsSize", "50");
    TSessionRun r(b.Sc);
    r.Begin();
    for (int i = 0; i < 3; ++i) {
        r.Click(r.MainIndex());
        r.Click(r.DummyIndex());
    }
    EXPECT_TRUE(r.EventsOf<TBallSizeEvent>().empty());
    r.Click(r.MainIndex());
    r.Click(r.MainIndex());
    EXPECT_EQ(r.EventsOf<TBallSizeEvent>(), std::vector<TBallSizeEvent>{TBallSizeEvent{.Size = 90}});
    const float expectRadius = 90 * 0.5f * (1366.0f / 1366.0f);
    for (int k = 0; k < r.T->Balls().Count(); ++k) EXPECT_FLOAT_EQ(r.T->Balls().Ball(k)->Radius, expectRadius);
}

TEST(AdaptivitySession, ExtraBallsAfterStages) {
    struct Case {
        const char* errorStep;
        bool fail;
        int ballsInSecondStage;
    };
    // Stage of 1 main and 1 dummy; each stage adds 2 extra (max 10); a failed stage with an error
    // step of 1 takes them away instead.
    for (const Case c : {Case{"0", false, 4}, Case{"0", true, 4}, Case{"1", false, 4}, Case{"1", true, 2}}) {
        auto b = TScenarioBuilder::Simple(1, 1, 2);
        b.Set("iBallsCountIncreaseStep", "2").Set("iBallsCountMax", "10").Set("iBallsCountErrorDecreaseStep", c.errorStep);
        TSessionRun r(b.Sc);
        r.Begin();
        if (c.fail) r.Click(r.DummyIndex());
        r.Click(r.MainIndex());
        r.Frames(2);
        ASSERT_TRUE(r.StageBegan(1));
        EXPECT_EQ(r.T->Balls().Count(), c.ballsInSecondStage) << c.errorStep << " " << c.fail;
        if (c.ballsInSecondStage > 2) {
            EXPECT_EQ(r.T->Balls().Ball(2)->Text, u"D0") << "extra balls repeat the first dummy";
        }
    }
}

// The shift rule: steps cut at the bound, also pulling a range that lies past it.
TEST(AdaptiveRange, ShiftTable) {
    struct Case {
        float lower, upper, bound, step;
        float newLower, newUpper;
        bool moved;
    };
    const Case cases[] = {
        {500, 500, 750, 100, 600, 600, true},
        {700, 700, 750, 100, 750, 750, true},
        {750, 750, 750, 100, 750, 750, false},
        {500, 800, 600, 100, 300, 600, true}, // bound below the upper end pulls the range down
        {500, 600, 450, -100, 450, 550, true},
        {300, 400, 350, -100, 350, 450, true}, // lower end below the bound moves up
    };
    for (const auto& c : cases) {
        TAdaptiveRange r;
        r.Reset(c.lower, c.upper);
        EXPECT_EQ(r.Shift(c.bound, c.step), c.moved) << c.lower << " " << c.step;
        EXPECT_EQ(r.Lower(), c.newLower);
        EXPECT_EQ(r.Upper(), c.newUpper);
        EXPECT_EQ(r.Mid(), c.newLower + (c.newUpper - c.newLower) / 2);
    }
}

TEST(Adaptivity, ShowTimeBounds) {
    struct Case {
        float show, min, max;
        float atLoad;
        float afterPassedStage; // decrease 1 s, increase 0
    };
    const Case cases[] = {
        {5, 3, 2, 3, 2},   // bounds crossed: the lower bound at load, the upper after a stage
        {5, 1, 4, 4, 3},
        {2, 0, 0, 2, 1},   // no upper bound
        {0, 0, 0, 0, 0},   // no display stays no display
        {0, 0.016f, 0, 0, 0}, // ... also with a lower bound: it applies to displays only
        {-1, 0.016f, 0, 0, 0},
        {0.5f, 1, 0, 1, 1},
    };
    for (const auto& c : cases) {
        TScenarioParameters p{};
        p.ShowTime = c.show;
        p.ShowTimeMin = c.min;
        p.ShowTimeMax = c.max;
        TAdaptivity a;
        a.Load(p);
        EXPECT_EQ(a.ShowTime(), c.atLoad) << c.show << " " << c.min << " " << c.max;
        TPhraseStepParameters steps{};
        steps.ShowTimeDecreaseStep = 1;
        a.ShowTimeStep(false, steps);
        EXPECT_EQ(a.ShowTime(), c.afterPassedStage) << c.show << " " << c.min << " " << c.max;
    }
}

TEST(Adaptivity, HideDelaySteps) {
    TScenarioParameters p{};
    p.HideBallsContentMode = THideContentMode::ShowAfterRightPick;
    p.HideBallsContentDelay = 1;
    p.HideBallsContentDelayIncreaseStep = 0.5f;
    p.HideBallsContentDelayIncreaseMax = 1.8f;
    p.HideBallsContentDelayDecreaseStep = 0.2f;
    p.HideBallsContentDelayDecreaseMin = 0.9f;
    p.HideBallsContentDelayDecreaseOnCorrectStage = true;
    TAdaptivity a;
    a.Load(p);
    a.HideDelayStep(false); // +0.5 then -0.2
    EXPECT_FLOAT_EQ(a.HideDelay(), 1.3f);
    a.HideDelayStep(true); // +0.5 capped at 1.8; no decrease after an error
    EXPECT_FLOAT_EQ(a.HideDelay(), 1.8f);
    p.HideBallsContentMode = THideContentMode::Never;
    a.HideDelayStep(false);
    EXPECT_FLOAT_EQ(a.HideDelay(), 1.8f);
}

TEST(Adaptivity, EventValuesAreExact) {
    EXPECT_EQ(FloatToText(SpeedEventValue(600.0f)), "120");
    EXPECT_EQ(FloatToText(SpeedEventValue(750.0f)), "150");
    EXPECT_EQ(FloatToText(SpeedEventValue(702.5f)), "140,5");
    EXPECT_EQ(FloatToText(SizeEventValue(90.0f)), "90");
}
