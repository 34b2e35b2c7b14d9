// The session's frame input: time counts every real millisecond whatever the motion step,
// and a press counts at its own moment, on the ball the trainee saw under the pointer.

#include "shared/NumberUtil.h"
#include "tests/engine/SessionTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace qx;
using namespace qxtest;

namespace {

float Distance(TVector3 a, TVector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The time of the last event named with the prefix.
float TimeOf(const TQuorixTraining& t, const std::string& prefix) {
    float at = -1;
    t.Protocol().VisitEvents([&](int, float time, std::string_view name) {
        if (name.rfind(prefix, 0) == 0) at = time;
    });
    return at;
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
        const float start = r.T->Elapsed;
        int compared = 0;
        for (int i = 0; i < 400; ++i) {
            const uint32_t ms = script[i % std::size(script)];
            // Smoothed, the balls step evenly by what the window's average gives.
            const float dt = static_cast<float>(ms / 1000.0);
            TFrameInput in{dt, average ? 0.0165f : dt, -1, {}};
            const TBall& ball = *r.T->Balls().Ball(0);
            const TVector3 p = ball.Position, v = ball.Velocity;
            r.T->Update(in);
            real += ms / 1000.0;
            ASSERT_NEAR(r.T->Elapsed - start, real, 1e-4) << i;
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
        const float before = r.T->Elapsed, mark = r.T->EventMark;
        const int main = r.MainIndex(), dummy = r.DummyIndex();
        // The pointer is on a dummy now, but the trainee clicked the main ball 30 ms into
        // this 50 ms frame.
        TFrameInput in{0.05f, 0.05f, dummy, {}};
        if (stamped) in.Presses.push_back({true, 0, 0, 0.03f, main});
        else r.T->HandleInput(true, 0, false, 0);
        r.T->Update(in);
        const std::vector<std::string> clicks = r.EventsStarting("Click_");
        ASSERT_EQ(clicks.size(), 1u);
        if (stamped) {
            EXPECT_NE(clicks[0].find("_Correct_"), std::string::npos) << clicks[0];
            EXPECT_NEAR(TimeOf(*r.T, "Click_"), before + 0.03f, 1e-5);
            EXPECT_NEAR(r.T->ReactionTime, before + 0.03f - mark, 1e-5);
        } else {
            // Unstamped, it counts when the frame handles it, on the ball under the pointer then.
            EXPECT_NE(clicks[0].find("_Incorrect_"), std::string::npos) << clicks[0];
            EXPECT_NEAR(TimeOf(*r.T, "Click_"), before + 0.05f, 1e-5);
        }
    }
}

TEST(SessionFrame, PressOffsetsStayWithinTheirFrame) {
    auto b = TScenarioBuilder::Simple(1, 2, 3);
    TSessionRun r(b.Sc);
    r.Begin();
    r.Frames(10);
    const float before = r.T->Elapsed;
    // A stamp past the frame's end cannot count after the frame's time.
    r.T->Update(TFrameInput{0.02f, 0.02f, -1, {{true, 0, 0, 0.5f, -1}}});
    EXPECT_NEAR(TimeOf(*r.T, "Click_"), before + 0.02f, 1e-5);
}
