// The session's frame input: time counts every real millisecond whatever the motion step,
// and a press counts at its own moment, on the ball the trainee saw under the pointer.
// Its output: what changed is reported in the frame it changed in, and once.

#include "shared/NumberUtil.h"
#include "tests/engine/SessionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace qx;
using namespace qxtest;

namespace {

float Distance(TVector3 a, TVector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The time of the last click recorded.
float ClickTime(const TQuorixTraining& t) {
    float at = -1;
    t.Protocol().VisitEvents([&](int, float time, std::string_view name) {
        if (std::holds_alternative<TClickEvent>(DecodeEvent(name))) at = time;
    });
    return at;
}

TFrameInput Frame(float dt, float motionDt, int picked, std::vector<TPress> presses = {}) {
    TFrameInput in;
    in.Dt = dt;
    in.MotionDt = motionDt;
    in.Picked = picked;
    in.Presses = std::move(presses);
    return in;
}

} // namespace

TEST(SessionFrame, TimeFollowsRealFramesAndOnlyMotionIsSmoothed) {
    // Cheap and expensive frames in turn, as when the scene's cost swings.
    const uint32_t script[] = {4, 60, 4, 60, 33, 4, 120, 4, 16, 17};
    for (const bool average : {true, false}) {
        SeedRandom(3);
        auto b = TScenarioBuilder::Simple(1, 4, 5).Set("iBallsSpeed", "40");
        TSessionRun r(b.Sc);
        r.Begin();
        double real = 0;
        const float start = r.T->Output().Elapsed;
        int compared = 0;
        for (int i = 0; i < 400; ++i) {
            const uint32_t ms = script[i % std::size(script)];
            // Smoothed, the balls step evenly by what the window's average gives.
            const float dt = static_cast<float>(ms / 1000.0);
            TFrameInput in = Frame(dt, average ? 0.0165f : dt, -1);
            const TBall& ball = *r.T->Balls().Ball(0);
            const TVector3 p = ball.Position, v = ball.Velocity;
            r.T->Update(in);
            real += ms / 1000.0;
            ASSERT_NEAR(r.T->Output().Elapsed - start, real, 1e-4) << i;
            // A ball that met nothing moved by the motion step, not by the frame time.
            if (ball.Velocity.x == v.x && ball.Velocity.y == v.y && in.MotionDt != in.Dt) {
                EXPECT_NEAR(Distance(ball.Position, p), std::hypot(v.x, v.y) * in.MotionDt, 1e-3) << i;
                ++compared;
            }
        }
        EXPECT_EQ(compared > 50, average) << compared;
    }
}

TEST(SessionFrame, APressCountsAtItsOwnMomentOnTheBallShown) {
    for (const bool stamped : {true, false}) {
        SeedRandom(5);
        auto b = TScenarioBuilder::Simple(1, 2, 3);
        TSessionRun r(b.Sc);
        r.Begin();
        r.Frames(30);
        const float before = r.T->Output().Elapsed, mark = r.T->EventMark();
        const int main = r.MainIndex(), dummy = r.DummyIndex();
        // The pointer is on a dummy now, but the trainee clicked the main ball 30 ms into
        // this 50 ms frame.
        TFrameInput in = Frame(0.05f, 0.05f, dummy);
        if (stamped) in.Presses.push_back({true, 0, 0, 0.03f, main});
        else r.T->HandleInput(true, 0, false, 0);
        r.T->Update(in);
        const std::vector<TClickEvent> clicks = r.EventsOf<TClickEvent>();
        ASSERT_EQ(clicks.size(), 1u);
        if (stamped) {
            EXPECT_TRUE(clicks[0].IsCorrect());
            EXPECT_NEAR(ClickTime(*r.T), before + 0.03f, 1e-5);
            EXPECT_NEAR(r.T->ReactionTime(), before + 0.03f - mark, 1e-5);
        } else {
            // Unstamped, it counts when the frame handles it, on the ball under the pointer then.
            EXPECT_TRUE(clicks[0].IsIncorrect());
            EXPECT_NEAR(ClickTime(*r.T), before + 0.05f, 1e-5);
        }
    }
}

TEST(SessionFrame, PressTimesStayWithinTheFrameAndAfterTheMark) {
    // A press read late lies back before the frame (it was made while an earlier frame was
    // drawn), never after the frame handing it over, and never before the moment its
    // reaction time counts from.
    const struct {
        float Offset, Expected; // relative to the time before the frame
        bool MarkNow;
    } cases[] = {{-0.01f, -0.01f, false}, {-0.3f, -0.3f, false}, {0.5f, 0.02f, false}, {-0.01f, 0, true}};
    for (const auto& c : cases) {
        auto b = TScenarioBuilder::Simple(1, 2, 3);
        TSessionRun r(b.Sc);
        r.Begin();
        for (int i = 0; i < 10; ++i) r.T->Update(Frame(0.04f, 0.04f, -1));
        // A press beside the balls in a frame of no length sets the mark to now.
        if (c.MarkNow) r.T->Update(Frame(0, 0, -1, {{true, 0, 0, 0, -1}}));
        const float before = r.T->Output().Elapsed, mark = r.T->EventMark();
        r.T->Update(Frame(0.02f, 0.02f, -1, {{true, 0, 0, c.Offset, -1}}));
        EXPECT_NEAR(ClickTime(*r.T), before + c.Expected, 1e-5) << c.Offset;
        EXPECT_NEAR(r.T->ReactionTime(), before + c.Expected - mark, 1e-5) << c.Offset;
    }
}

TEST(SessionFrame, ChangesAreReportedInTheOutputOfTheirFrameOnly) {
    auto b = TScenarioBuilder::Simple(1, 2, 3);
    TSessionRun r(b.Sc);
    r.T->LoadScenario();
    r.T->Start();
    // The countdown drawn at the load is asked for in the first frame, then at each second.
    std::vector<int> countdown;
    for (int i = 0; i < 100 && r.T->Output().StartCountdown > 0; ++i)
        if (r.T->Update(-1, 0.1f).CountdownChanged) countdown.push_back(i);
    ASSERT_EQ(countdown.size(), 4u);
    EXPECT_EQ(countdown[0], 0);
    EXPECT_GT(countdown[1], 1);

    // Finding the main ball passes the stage; the next one comes a few frames later.
    r.T->HandleInput(true, 0, false, 0);
    int newStages = 0, phraseChanges = 0, beganAt = -1, newStageAt = -2;
    for (int i = 0; i < 300; ++i) {
        const TFrameOutput& out = r.T->Update(i == 0 ? r.MainIndex() : -1, r.Dt);
        if (beganAt < 0 && r.StageBegan(1)) beganAt = i;
        if (out.NewStage) newStageAt = i;
        newStages += out.NewStage;
        phraseChanges += out.PhraseChanged;
    }
    EXPECT_EQ(r.T->Output().PassedStages, 1);
    EXPECT_EQ(newStages, 1);
    EXPECT_EQ(phraseChanges, 1);
    EXPECT_EQ(newStageAt, beganAt);
}
