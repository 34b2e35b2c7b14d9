/*
 * Tests TBall and the vector helpers it uses. A ball is built from TBallSettings, which fixes its
 * start position, velocity, text and colour pairs. Update then advances one frame: it moves,
 * rotates, fades a kick, applies a requested state and counts down the found mark. Fixed speed,
 * SetSpeed and Kick decide how the velocity's length is kept, and TakeContent swaps the shown
 * content while the ball keeps its key and number.
 */
#include "training/engine/Ball.h"
#include "training/engine/Vector3.h"

#include "shared/Colors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace qx;

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Settings for a ball of radius 10 with text "a" and the given velocity and speed; the ball is
// planar unless is3D is set.
TBallSettings Moving(TVector3 velocity, float speed, bool is3D = false) {
    TBallSettings s;
    s.Is3D = is3D;
    s.Radius = 10;
    s.Speed = speed;
    s.Velocity = velocity;
    s.Text = u"a";
    return s;
}

bool Finite(TVector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

TEST(Vector3, SetLengthKeepsDirectionAndGivesAZeroVectorADirection) {
    const TVector3 v = TVector3{3, 4, 0}.SetLength(10);
    EXPECT_FLOAT_EQ(v.x, 6);
    EXPECT_FLOAT_EQ(v.y, 8);
    for (bool planar : {false, true}) {
        // A zero vector has no direction, so SetLength picks one, keeping z at 0 when planar is
        // set.
        const TVector3 r = TVector3{}.SetLength(5, planar);
        EXPECT_TRUE(Finite(r));
        EXPECT_NEAR(r.Length(), 5, 1e-4);
        if (planar) {
            EXPECT_EQ(r.z, 0);
        }
    }
    EXPECT_EQ(TVector3{}.Unit(), TVector3{});
    EXPECT_EQ(TVector3(3, 4, 0).SetLength(0), TVector3{});
}

TEST(Vector3, Matrices) {
    const TMatrix4 id = IdentityMatrix();
    // Width 800, height 600, near 10 and far 110. The depth span of 100 gives a depth scale of
    // 1/100 and a depth offset of -10/100 in the bottom row.
    const TMatrix4 o = OrthoMatrixLH(800, 600, 10, 110);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(id[r][c], r == c ? 1.0f : 0.0f);
            float want = 0;
            if (r == 0 && c == 0) want = 2.0f / 800;
            if (r == 1 && c == 1) want = 2.0f / 600;
            if (r == 2 && c == 2) want = 1.0f / 100;
            if (r == 3 && c == 2) want = -10.0f / 100;
            if (r == 3 && c == 3) want = 1;
            EXPECT_FLOAT_EQ(o[r][c], want) << r << "," << c;
        }
    }
}

TEST(Ball, CreationFlattensA2DBallAndBuildsDrawingPairs) {
    TBallSettings s = Moving({1, 2, 3}, 5);
    s.Position = {1, 2, 3};
    // The nine colour values fill six pairs: pair 0 takes the first two values, pair 1 uses the
    // third for both ball and text, pairs 2 to 4 take the next six, and pair 5 repeats pair 2. The
    // value 0x0000FF comes out as 0xFFFF0000, with full alpha and red and blue exchanged.
    s.Colors = {0x0000FF, 0x00FF00, 0xFF0000, 1, 2, 3, 4, 5, 6};
    const TBall b(s);
    EXPECT_EQ(b.Position, (TVector3{1, 2, 0}));
    EXPECT_EQ(b.Velocity, (TVector3{1, 2, 0}));
    EXPECT_EQ(b.PriorText, u"a");
    EXPECT_EQ(b.ColorPairs[0], (TColorPair{0xFFFF0000, 0xFF00FF00}));
    EXPECT_EQ(b.ColorPairs[1], (TColorPair{0xFF0000FF, 0xFF0000FF}));
    EXPECT_EQ(b.ColorPairs[2], b.ColorPairs[5]);
    EXPECT_EQ(b.ColorPairs[2], (TColorPair{SystemColorToArgb(1), SystemColorToArgb(2)}));
    EXPECT_EQ(b.ColorPairs[4], (TColorPair{SystemColorToArgb(5), SystemColorToArgb(6)}));
    EXPECT_FALSE(b.ColorPair(6).has_value());
    EXPECT_FALSE(b.ColorPair(-1).has_value());
    // Only a 2-D ball has its depth cleared, so a 3-D ball keeps z = 3.
    s.Is3D = true;
    EXPECT_EQ(TBall(s).Position.z, 3);
}

TEST(Ball, DrawnPairFollowsStateUnlessHintColoursAreForced) {
    TBallSettings s;
    s.Colors = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    TBall b(s);
    // Each state selects its own pair by index, but hint colours force pair 0 in every state.
    for (int st = 0; st < TBall::PairCount; ++st) {
        b.State = static_cast<TBallState>(st);
        b.UseHintColors = false;
        EXPECT_EQ(b.DrawnPair(), b.ColorPairs[st]);
        b.UseHintColors = true;
        EXPECT_EQ(b.BallColor(), b.ColorPairs[0].Ball);
        EXPECT_EQ(b.TextColor(), b.ColorPairs[0].Text);
    }
}

TEST(Ball, MovesByVelocityAndHoldsItsSpeed) {
    TBall b(Moving({100, 0, 0}, 100));
    // Moving at 100 units a second for 0.5 s covers 50 units, and the start is kept as
    // PreviousPosition.
    b.Update(true, false, 0.5f);
    EXPECT_EQ(b.Position, (TVector3{50, 0, 0}));
    EXPECT_EQ(b.PreviousPosition, (TVector3{}));
    // A collision changed the velocity's length; fixed speed scales it back after the move.
    b.Velocity = {0, 300, 0};
    // The move uses the full 300-long velocity, giving 30 units in 0.1 s. Only after the move is
    // the length scaled back to the speed of 100.
    b.Update(true, false, 0.1f);
    EXPECT_FLOAT_EQ(b.Position.y, 30);
    EXPECT_FLOAT_EQ(b.Velocity.Length(), 100);
    // Without fixed speed, the longer velocity is left as it is.
    b.FixedSpeed = false;
    b.Velocity = {0, 300, 0};
    b.Update(true, false, 0.1f);
    EXPECT_FLOAT_EQ(b.Velocity.Length(), 300);
    // With move off nothing moves.
    const TVector3 at = b.Position;
    b.Update(false, true, 1);
    EXPECT_EQ(b.Position, at);
}

TEST(Ball, StillBallMovesOnlyDuringAKick) {
    TBall b(Moving({0, 0, 0}, 0, true));
    b.Position = {5, 5, 5};
    for (int i = 0; i < 10; ++i) b.Update(true, false, 0.1f);
    EXPECT_EQ(b.Position, (TVector3{5, 5, 5}));
    EXPECT_EQ(b.Velocity, (TVector3{}));

    // Kicking a still ball gives it a kick speed of 80 and a velocity of that length, with
    // PreviousPosition set one velocity behind.
    b.Kick();
    EXPECT_FLOAT_EQ(b.KickSpeed, 80);
    EXPECT_FLOAT_EQ(b.Velocity.Length(), 80);
    EXPECT_EQ(b.PreviousPosition, b.Position - b.Velocity);
    // Frame times of 1/8 s land exactly on 0: the kick must end there, not linger.
    TVector3 last = b.Position;
    for (int i = 0; i < 8; ++i) {
        b.Update(false, false, 0.125f);
        if (i < 7) {
            EXPECT_NE(b.Position, last) << i;
            EXPECT_GT(b.Speed, 0);
        }
        last = b.Position;
    }
    EXPECT_EQ(b.KickTime, 0);
    EXPECT_EQ(b.Speed, 0);
    // Once the kick has ended, the still ball stays put even with movement on.
    b.Update(true, false, 0.125f);
    EXPECT_EQ(b.Position, last);
}

TEST(Ball, KickSpeedFadesLinearlyToTheTargetSpeed) {
    TBall b(Moving({1, 0, 0}, 50, true));
    b.SetSpeed(50);
    b.Kick(); // 10 x 8 + 50
    // Each frame uses the kick time left at its start. After 0.25 s the speed is still the full
    // 130, and after another 0.25 s it is 50 + 0.75 x 80 = 110. The next 0.6 s runs past the end
    // of the kick, which leaves both the speed and the velocity length at the target of 50.
    b.Update(true, false, 0.25f);
    EXPECT_FLOAT_EQ(b.Speed, 130);
    b.Update(true, false, 0.25f);
    EXPECT_FLOAT_EQ(b.Speed, 50 + 0.75f * 80);
    b.Update(true, false, 0.6f);
    b.Update(true, false, 0.1f);
    EXPECT_EQ(b.KickTime, 0);
    EXPECT_EQ(b.Speed, 50);
    EXPECT_FLOAT_EQ(b.Velocity.Length(), 50);
}

TEST(Ball, SetSpeed) {
    TBall b(Moving({3, 4, 0}, 5));
    b.Position = {7, 7, 0};
    // A speed of 0 clears the velocity and pins PreviousPosition to the current place.
    b.SetSpeed(0);
    EXPECT_EQ(b.Velocity, (TVector3{}));
    EXPECT_EQ(b.PreviousPosition, b.Position);
    EXPECT_EQ(b.TargetSpeed, 0);
    // From a standstill a new speed needs a direction; it gets a random one, never NaN.
    b.SetSpeed(40);
    EXPECT_TRUE(Finite(b.Velocity));
    EXPECT_FLOAT_EQ(b.Velocity.Length(), 40);
    EXPECT_EQ(b.Velocity.z, 0);
    b.Update(true, false, 1);
    EXPECT_TRUE(Finite(b.Position));
}

TEST(Ball, AngleWrapsIntoMinusPiToPi) {
    struct Case {
        float angle, angularSpeed, dt, expected;
    };
    const Case cases[] = {
        {3.0f, 1.0f, 0.5f, 3.5f - 2 * Pi},
        {-3.0f, -1.0f, 0.5f, -3.5f + 2 * Pi},
        {0.0f, 2.0f, 0.5f, 1.0f},
        {Pi - 1, 1.0f, 1.0f, Pi},     // exactly pi stays
        {-Pi + 1, -1.0f, 1.0f, Pi},   // exactly -pi wraps to pi
    };
    for (const Case& c : cases) {
        TBallSettings s = Moving({1, 0, 0}, 1);
        s.Angle = c.angle;
        s.AngularSpeed = c.angularSpeed;
        TBall b(s);
        b.Update(true, true, c.dt);
        EXPECT_NEAR(b.Angle, c.expected, 1e-5) << c.angle << " " << c.angularSpeed;
        // With the second Update flag off, the angle does not change at all.
        TBall still(s);
        still.Update(true, false, c.dt);
        EXPECT_EQ(still.Angle, c.angle);
    }
}

TEST(Ball, RequestedStateShowsFromTheNextUpdateAndFoundMarkRunsOut) {
    TBall b(Moving({0, 0, 0}, 0));
    // The requested state is applied on the next Update, which also counts FoundMarkTime down by
    // dt.
    b.RequestedState = TBallState::bsHidden;
    b.FoundMarkTime = 0.3f;
    EXPECT_EQ(b.State, TBallState::bsNormal);
    b.Update(false, false, 0.2f);
    EXPECT_EQ(b.State, TBallState::bsHidden);
    EXPECT_EQ(b.PreviousState, TBallState::bsNormal);
    EXPECT_NEAR(b.FoundMarkTime, 0.1f, 1e-6);
    // The second frame takes the mark from 0.1 down to 0 rather than below it. PreviousState stays
    // bsNormal because the state did not change.
    b.Update(false, false, 0.2f);
    EXPECT_EQ(b.FoundMarkTime, 0);
    EXPECT_EQ(b.PreviousState, TBallState::bsNormal);
}

TEST(Ball, TakeContentKeepsKeyAndNumber) {
    TBallSettings s;
    s.Text = u"old";
    s.Key = 65;
    s.Number = 3;
    TBall b(s);
    TBallSettings o;
    o.Text = u"new";
    o.Key = 66;
    o.Colors = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const TBall other(o);
    // TakeContent copies the other ball's text and colour pairs and marks the content as changed,
    // while the ball keeps its own key and number.
    b.TakeContent(other);
    EXPECT_EQ(b.Text, u"new");
    EXPECT_EQ(b.PriorText, u"old");
    EXPECT_EQ(b.ColorPairs, other.ColorPairs);
    EXPECT_TRUE(b.ContentChanged);
    EXPECT_EQ(b.Key, 65);
    EXPECT_EQ(b.Number, 3);
}
