/*
 * Tests TBallsManager, which owns the balls of a stage inside a box centred on x and y, with depth
 * running from 0. Balls enter through AddBall, which places each one either at random or at the
 * place of a matching ball from the stage kept by ClearBalls. Step moves the balls, resolves pair
 * collisions, bounces them off the walls and re-sorts the draw order. Arrange either lays the
 * balls in a line or pushes overlaps apart. Line mode, the pool and the global wide-scan switch
 * change these paths, and one case checks the pair pass against a plain reference loop.
 */
#include "training/engine/BallsManager.h"

#include "shared/NumberUtil.h"
#include "shared/KeyNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace qx;

namespace {

const TVector3 Box{800, 600, 600};

TBallSettings Desc(float radius, float speed, const std::u16string& text = u"", bool main = false, bool is3D = false) {
    TBallSettings s;
    s.Radius = radius;
    s.Speed = speed;
    s.Text = text;
    s.IsMain = main;
    s.Is3D = is3D;
    return s;
}

// Places a ball by hand after AddBall drew its place.
TBall& Put(TBallsManager& m, TVector3 pos, TVector3 vel, float radius = 10, float speed = -1) {
    // The speed defaults to the velocity's length, and the ball is 3-D as soon as either vector
    // has depth. The drawn place is then overwritten, PreviousPosition included, so each case
    // starts exactly where it was given.
    TBall& b = m.AddBall(Desc(radius, speed < 0 ? vel.Length() : speed, u"", false, pos.z != 0 || vel.z != 0), true);
    b.Position = b.PreviousPosition = pos;
    b.Velocity = vel;
    return b;
}

float Dist(const TBall& a, const TBall& b) { return (a.Position - b.Position).Length(); }

// The pair pass written out as the plain double loop over the balls themselves.
void ReferenceCollide(std::vector<TBall>& balls) {
    for (size_t i = 0; i < balls.size(); ++i) {
        for (size_t j = i + 1; j < balls.size(); ++j) {
            TBall& a = balls[i];
            TBall& b = balls[j];
            const float dist = (a.Position - b.Position).Length();
            // Coincident centres give no direction, so the dist > 0 test skips them. Balls that
            // exactly touch, with dist equal to the radius sum, do not collide.
            if (dist > 0 && dist < a.Radius + b.Radius) {
                const TVector3 n = (b.Position - a.Position).Unit();
                // e is the closing speed along the line of centres. Ball a gives it up and ball b
                // takes it, which for equal masses swaps their normal components.
                const float e = a.Velocity.Dot(n) - b.Velocity.Dot(n);
                a.Velocity = a.Velocity - n * e;
                b.Velocity = b.Velocity + n * e;
                // Each ball is pushed back by the whole overlap, so the gap grows by twice l.
                // Centres 15 apart with radii of 10 end up 25 apart.
                const float l = a.Radius + b.Radius - dist;
                a.Position = a.Position - n * l;
                b.Position = b.Position + n * l;
            }
        }
    }
}

} // namespace

TEST(BallsManager, CornersAndLookups) {
    TBallsManager m(Box);
    EXPECT_EQ(m.MinCorner(), (TVector3{-400, -300, 0}));
    EXPECT_EQ(m.MaxCorner(), (TVector3{400, 300, 600}));
    // An empty manager answers index 0 with null in both lookups.
    EXPECT_EQ(m.Ball(0), nullptr);
    EXPECT_EQ(m.BallInDrawOrder(0), nullptr);

    struct BallCase {
        bool main, selected;
        uint16_t key;
    };
    const BallCase cases[] = {{false, false, 65}, {true, false, 66}, {true, true, 65}, {false, false, 66}, {true, false, 65}};
    for (const BallCase& s : cases) {
        TBall& b = m.AddBall(Desc(5, 0, u"", s.main), false);
        b.Selected = s.selected;
        b.Key = s.key;
    }
    EXPECT_EQ(m.MainCount(), 3);
    EXPECT_EQ(m.MainBall(0), m.Ball(1));
    EXPECT_EQ(m.MainBall(2), m.Ball(4));
    EXPECT_EQ(m.MainBall(3), nullptr);
    // MainOrdinal is a ball's rank among the main balls and -1 for any other ball. Selection does
    // not count, so ball 2, which is main and selected, still ranks 1, and MainCount is 3.
    const int ordinals[] = {-1, 0, 1, 1, 2};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m.MainOrdinal(i), ordinals[i]) << i;
    EXPECT_EQ(m.MainOrdinal(5), -1);
    // Selected balls are skipped.
    EXPECT_EQ(m.FindByKey(65), 0);
    m.Ball(0)->Selected = true;
    // With ball 0 selected, the next ball with key 65 is ball 2, which is also selected, so ball 4
    // is found.
    EXPECT_EQ(m.FindByKey(65), 4);
    EXPECT_EQ(m.FindByKey(67), -1);

    // Only an unfound main ball with key 253 holds the stage open.
    struct NoResponse {
        bool main, selected;
        uint16_t key;
        bool expected;
    };
    for (const NoResponse c : {NoResponse{true, false, NoResponseKey, true}, NoResponse{false, false, NoResponseKey, false},
                               NoResponse{true, true, NoResponseKey, false}, NoResponse{true, false, 252, false}}) {
        // Each case uses a fresh manager, so only that one ball decides the answer.
        TBallsManager k(Box);
        TBall& b = k.AddBall(Desc(5, 0, u"", c.main), false);
        b.Selected = c.selected;
        b.Key = c.key;
        EXPECT_EQ(k.HasNoResponseBall(), c.expected);
    }
}

TEST(BallsManager, NewBallsKeepADiameterFromTheWallsEvenInANarrowBox) {
    TBallsManager m(Box);
    for (int i = 0; i < 50; ++i) {
        // A 3-D ball of radius 20 is placed at least its diameter, 40, from each wall, and its
        // velocity gets the requested length.
        const TBall& b = m.AddBall(Desc(20, 100, u"", false, true), false);
        EXPECT_GE(b.Position.x, -400 + 40);
        EXPECT_LE(b.Position.x, 400 - 40);
        EXPECT_GE(b.Position.z, 40);
        EXPECT_LE(b.Position.z, 600 - 40);
        EXPECT_NEAR(b.Velocity.Length(), 100, 1e-3);
    }
    // A 30-wide box cannot keep that margin, but placement must still give a finite x, here within
    // ±25.
    TBallsManager narrow({30, 30, 30});
    const TBall& b = narrow.AddBall(Desc(20, 0), false);
    EXPECT_TRUE(std::isfinite(b.Position.x) && std::isfinite(b.Position.y));
    EXPECT_GE(b.Position.x, -25);
    EXPECT_LE(b.Position.x, 25);
}

TEST(BallsManager, WallsBounceOnEveryAxis) {
    struct Case {
        TVector3 pos, vel, wantPos, wantVel;
    };
    // Radius 10, dt 1, fixed speed.
    const Case cases[] = {
        {{385, 0, 0}, {10, 0, 0}, {390, 0, 0}, {-10, 0, 0}},
        {{-385, 0, 0}, {-10, 0, 0}, {-390, 0, 0}, {10, 0, 0}},
        {{0, 285, 0}, {0, 10, 0}, {0, 290, 0}, {0, -10, 0}},
        {{0, -285, 0}, {0, -10, 0}, {0, -290, 0}, {0, 10, 0}},
        {{0, 0, 15}, {0, 0, -10}, {0, 0, 10}, {0, 0, 10}},
        {{0, 0, 585}, {0, 0, 10}, {0, 0, 590}, {0, 0, -10}},
        {{0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {5, 0, 0}}, // a 2-D ball at depth 0 is no wall case
    };
    // A ball at 385 moving 10 reaches 395, past the limit of 400 - 10 = 390, so it is set to 390
    // and its x velocity flips. The floor case goes from 15 to 5 and is set back to 10 in the same
    // way.
    for (const Case& c : cases) {
        TBallsManager m(Box);
        Put(m, c.pos, c.vel);
        m.Step(false, true, false, 1);
        EXPECT_EQ(m.Ball(0)->Position, c.wantPos) << c.pos.x << "," << c.pos.y << "," << c.pos.z;
        EXPECT_EQ(m.Ball(0)->Velocity, c.wantVel);
    }
}

TEST(BallsManager, CollisionExchangesVelocityAlongTheLineOfCentres) {
    TBallsManager m(Box);
    Put(m, {0, 0, 0}, {100, 0, 0}, 10).FixedSpeed = false;
    Put(m, {15, 0, 0}, {-50, 0, 0}, 10).FixedSpeed = false;
    m.Step(true, false, false, 0);
    const TBall& a = *m.Ball(0);
    const TBall& b = *m.Ball(1);
    // In a head-on hit between equal masses the velocities swap, so 100 and -50 become -50 and
    // 100.
    EXPECT_EQ(a.Velocity, (TVector3{-50, 0, 0}));
    EXPECT_EQ(b.Velocity, (TVector3{100, 0, 0}));
    // Each is pushed back by the whole overlap of 5.
    EXPECT_EQ(a.Position, (TVector3{-5, 0, 0}));
    EXPECT_EQ(b.Position, (TVector3{20, 0, 0}));
}

// Equal masses, elastic: the sum of velocities and of squared speeds stay, and the
// components across the line of centres do not change.
TEST(BallsManager, ObliqueCollisionsConserveMomentumAndEnergy) {
    // A fixed seed makes the 50 random layouts the same on every run.
    SeedRandom(7);
    for (int k = 0; k < 50; ++k) {
        TBallsManager m(Box);
        const TVector3 pa{0, 0, 300};
        // Centres 2 to 19 apart with radii of 10 always overlap and never coincide, so every case
        // collides.
        const TVector3 pb = pa + TVector3::RandomDirection(RandomFloatBetween(2, 19));
        const TVector3 va = TVector3::RandomDirection(RandomFloatBetween(10, 200));
        const TVector3 vb = TVector3::RandomDirection(RandomFloatBetween(10, 200));
        Put(m, pa, va, 10).FixedSpeed = false;
        Put(m, pb, vb, 10).FixedSpeed = false;
        m.Step(true, false, false, 0);
        const TBall& a = *m.Ball(0);
        const TBall& b = *m.Ball(1);
        const TVector3 sum = a.Velocity + b.Velocity - (va + vb);
        EXPECT_NEAR(sum.Length(), 0, 1e-3);
        EXPECT_NEAR(a.Velocity.Dot(a.Velocity) + b.Velocity.Dot(b.Velocity), va.Dot(va) + vb.Dot(vb), 0.5);
        const TVector3 n = (pb - pa).Unit();
        const TVector3 tangentBefore = va - n * va.Dot(n);
        const TVector3 tangentAfter = a.Velocity - n * a.Velocity.Dot(n);
        EXPECT_NEAR((tangentAfter - tangentBefore).Length(), 0, 1e-3);
        // The push moves each ball by the overlap 20 - d, so the final distance is d + 2(20 - d) =
        // 20 + (20 - d).
        EXPECT_NEAR(Dist(a, b), 20 + (20 - (pb - pa).Length()), 1e-3);
    }
}

TEST(BallsManager, BallsAtTheSamePointNeverCollide) {
    TBallsManager m(Box);
    Put(m, {10, 10, 0}, {0, 0, 0}, 10, 0);
    Put(m, {10, 10, 0}, {0, 0, 0}, 10, 0);
    // Coincident balls have no line of centres, so neither ball is moved.
    m.Step(true, true, false, 0.1f);
    EXPECT_EQ(m.Ball(0)->Position, (TVector3{10, 10, 0}));
    EXPECT_EQ(m.Ball(1)->Position, (TVector3{10, 10, 0}));
}

TEST(BallsManager, NoCollisionsInLineMode) {
    TBallsManager m(Box);
    // Line mode is on, without side main balls and without keeping the layout for the same
    // content.
    m.SetLineMode(true, false, false);
    Put(m, {0, 0, 0}, {0, 0, 0}, 10, 0);
    Put(m, {5, 0, 0}, {0, 0, 0}, 10, 0);
    // The overlap of 15 is left as it is in line mode.
    m.Step(true, false, false, 0.1f);
    EXPECT_EQ(m.Ball(1)->Position, (TVector3{5, 0, 0}));
}

// The pair pass keeps the plain loop's order and results exactly, in dense 2-D and 3-D sets.
TEST(BallsManager, PairPassMatchesThePlainLoop) {
    SeedRandom(99);
    // SetWideScan sets a global switch and returns its old value. The guard restores that value
    // when the scope ends, including after a failed ASSERT.
    struct Restore {
        bool wide = TBallsManager::SetWideScan(true);
        ~Restore() { TBallsManager::SetWideScan(wide); }
    } restore;
    for (const auto& [is3D, wideScan] : {std::pair{false, true}, {true, true}, {false, false}, {true, false}}) {
        TBallsManager::SetWideScan(wideScan);
        TBallsManager m({300, 300, 300});
        for (int i = 0; i < 60; ++i) {
            TBallSettings s = Desc(RandomFloatBetween(8, 25), RandomFloatBetween(0, 300), u"", false, is3D);
            // Every other ball has fixed speed, so the rescale after a move is also covered.
            s.FixedSpeed = i % 2 == 0;
            m.AddBall(s, false);
        }
        int compared = 0, collided = 0;
        for (int frame = 0; frame < 30; ++frame) {
            std::vector<TBall> ref;
            // The reference copies each ball and moves it one frame with Update before the plain
            // pair loop runs. collided counts the balls whose velocity the loop changed.
            for (int i = 0; i < m.Count(); ++i) {
                ref.push_back(*m.Ball(i));
                ref.back().Update(true, false, 1.0f / 60);
            }
            const std::vector<TBall> moved = ref;
            ReferenceCollide(ref);
            for (size_t i = 0; i < ref.size(); ++i) collided += ref[i].Velocity != moved[i].Velocity;
            m.Step(true, true, false, 1.0f / 60);
            for (int i = 0; i < m.Count(); ++i) {
                // Compare before the walls moved anything: the walls only touch balls outside.
                const TBall& b = *m.Ball(i);
                // The box is 300 wide, so a ball is inside when its centre lies within 150 minus
                // its radius on x and y, and, for 3-D, within 0 to 300 in depth.
                const bool inside = std::abs(ref[i].Position.x) + b.Radius <= 150 &&
                                    std::abs(ref[i].Position.y) + b.Radius <= 150 &&
                                    (!is3D || (ref[i].Position.z - b.Radius >= 0 && ref[i].Position.z + b.Radius <= 300));
                if (!inside) continue;
                ASSERT_EQ(b.Position, ref[i].Position) << "frame " << frame << " ball " << i;
                ASSERT_EQ(b.Velocity, ref[i].Velocity) << "frame " << frame << " ball " << i;
                ++compared;
            }
        }
        // The thresholds make sure the dense sets really collided and that enough balls were
        // compared.
        EXPECT_GT(collided, 100);
        EXPECT_GT(compared, 600);
    }
}

TEST(BallsManager, DrawOrderIsDeepestFirstAndSetOrderAmongEqualDepths) {
    TBallsManager m(Box);
    const float depths[] = {100, 300, 0, 300, 200, 0};
    // All balls are 3-D, at depths 100, 300, 0, 300, 200 and 0. The draw order runs deepest first,
    // and the two 300s and the two 0s keep their index order, giving 1, 3, 4, 0, 2, 5.
    for (float z : depths) Put(m, {0, 0, z == 0 ? 0.0f : z}, {0, 0, 0}, 1, 0).Is3D = true;
    m.Step(false, false, false, 0);
    EXPECT_EQ(m.DrawOrder(), (std::vector<int>{1, 3, 4, 0, 2, 5}));
    EXPECT_EQ(m.BallInDrawOrder(0), m.Ball(1));
    // Depth changes re-sort from the previous order.
    m.Ball(2)->Position.z = 500;
    m.Ball(1)->Position.z = 50;
    m.Step(false, false, false, 0);
    // The new depths 100, 50, 500, 300, 200 and 0 give the order 2, 3, 4, 0, 1, 5.
    EXPECT_EQ(m.DrawOrder(), (std::vector<int>{2, 3, 4, 0, 1, 5}));

    // Distinct depths: the same order as the exchange sort over the whole list.
    SeedRandom(3);
    TBallsManager r(Box);
    for (int i = 0; i < 40; ++i) Put(r, {0, 0, RandomFloatBetween(20, 580)}, {0, 0, 0}, 1, 0);
    std::vector<int> order(40);
    for (int i = 0; i < 40; ++i) order[i] = i;
    // This exchange sort compares every pair of slots and swaps whenever the earlier slot is
    // deeper, which leaves the list deepest first.
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 40; ++j)
            if (r.Ball(order[i])->Position.z > r.Ball(order[j])->Position.z) std::swap(order[i], order[j]);
    std::set<float> distinct;
    for (int i = 0; i < 40; ++i) distinct.insert(r.Ball(i)->Position.z);
    // The two sorts may order ties differently, so all 40 depths must differ.
    ASSERT_EQ(distinct.size(), 40u);
    r.Step(false, false, false, 0);
    EXPECT_EQ(r.DrawOrder(), order);
}

TEST(BallsManager, ClearBallsKeepsOneStageBackAndEmptiesThePool) {
    TBallsManager m(Box);
    m.AddBall(Desc(5, 0, u"a"), false);
    m.AddPoolBall(Desc(5, 0, u"p"));
    EXPECT_EQ(m.PoolCount(), 1);
    // Keeping the stage moves the current balls into the previous list and empties both the pool
    // and the draw order.
    m.ClearBalls(true, false);
    EXPECT_EQ(m.Count(), 0);
    EXPECT_EQ(m.PoolCount(), 0);
    EXPECT_TRUE(m.DrawOrder().empty());
    ASSERT_EQ(m.PreviousCount(), 1);
    EXPECT_EQ(m.PreviousBall(0)->Text, u"a");
    // Without keeping, the previous stage is dropped as well.
    m.ClearBalls(false, false);
    EXPECT_EQ(m.PreviousCount(), 0);
}

TEST(BallsManager, CarryOverByIndex) {
    TBallsManager m(Box);
    const TVector3 places[] = {{-100, 10, 0}, {50, -20, 0}};
    for (const TVector3& p : places) Put(m, p, {30, 40, 0}, 10);
    m.Ball(1)->Angle = 1.5f;
    m.ClearBalls(true, false);
    // Ball i of the new stage takes the place of previous ball i. Ball a keeps the old direction
    // (30, 40) scaled to its speed of 100, giving (60, 80), and ball b keeps the angle 1.5.
    const TBall& a = m.AddBall(Desc(10, 100, u"x"), false);
    const TBall& b = m.AddBall(Desc(10, 0, u"y"), false);
    // There is no third previous ball, so ball c is placed at random.
    const TBall& c = m.AddBall(Desc(10, 20, u"z"), false);
    EXPECT_EQ(a.Position, places[0]);
    EXPECT_EQ(a.Velocity, (TVector3{60, 80, 0}));
    EXPECT_EQ(b.Position, places[1]);
    EXPECT_EQ(b.Angle, 1.5f);
    EXPECT_NE(c.Position, places[0]);
    EXPECT_NE(c.Position, places[1]);
    // With reset position every ball is placed anew.
    m.ClearBalls(true, false);
    EXPECT_NE(m.AddBall(Desc(10, 100, u"x"), true).Position, a.Position);
}

TEST(BallsManager, CarryOverByTextTakesEachPreviousBallOnce) {
    TBallsManager m(Box);
    // Same-content line mode lets a new ball take the place of a previous ball with the same text.
    m.SetLineMode(true, false, true);
    const char16_t* texts[] = {u"A", u"B", u"C"};
    std::vector<TVector3> places;
    for (int i = 0; i < 3; ++i) {
        TBall& b = m.AddBall(Desc(10, 0, texts[i]), false);
        b.Position = {static_cast<float>(i * 100), 0, 0};
        places.push_back(b.Position);
    }
    m.ClearBalls(true, true);
    // Reset position does not stop a match by text.
    EXPECT_EQ(m.AddBall(Desc(10, 0, u"C"), true).Position, places[2]);
    EXPECT_EQ(m.AddBall(Desc(10, 0, u"A"), false).Position, places[0]);
    // A second "A" cannot take the same place; by index it gets previous ball 2, taken too,
    // so it is placed at random.
    const TBall& again = m.AddBall(Desc(10, 0, u"A"), false);
    EXPECT_NE(again.Position, places[0]);
    EXPECT_NE(again.Position, places[2]);
    // Only previous balls 0 and 2 were matched, so only they are marked taken.
    EXPECT_TRUE(m.PreviousBall(0)->Taken && m.PreviousBall(2)->Taken);
    EXPECT_FALSE(m.PreviousBall(1)->Taken);
}

TEST(BallsManager, LineLayoutSpacingAndCentring) {
    struct Case {
        int n;
        float radius, boxWidth;
    };
    // Five balls of radius 10 need 5 x 21 = 105 of the 800 width, so their centres lie 21 apart,
    // at -42, -21, 0, 21 and 42. Eight balls of radius 100 would need 1680, so the width caps the
    // spacing at 800 / 8 = 100, with centres from -350 to 350.
    for (const Case c : {Case{5, 10, 800}, Case{1, 10, 800}, Case{8, 100, 800}}) {
        TBallsManager m({c.boxWidth, 600, 600});
        m.SetLineMode(true, false, false);
        for (int i = 0; i < c.n; ++i) m.AddBall(Desc(c.radius, 50), false);
        m.Arrange();
        const float spacing = std::min(c.n * 2.1f * c.radius, c.boxWidth) / c.n;
        std::vector<float> xs;
        for (int i = 0; i < c.n; ++i) {
            EXPECT_EQ(m.Ball(i)->Position.y, 0);
            EXPECT_EQ(m.Ball(i)->PreviousPosition, m.Ball(i)->Position);
            xs.push_back(m.Ball(i)->Position.x);
        }
        std::sort(xs.begin(), xs.end());
        for (int i = 0; i < c.n; ++i) EXPECT_NEAR(xs[i], (i - (c.n - 1) / 2.0f) * spacing, 1e-3) << c.n << " " << i;
    }
    TBallsManager empty(Box);
    empty.SetLineMode(true, true, true);
    // Arranging an empty manager with every line flag on must leave it empty.
    empty.Arrange();
    EXPECT_EQ(empty.Count(), 0);
}

TEST(BallsManager, LineSideMainBallsTakeTheEnds) {
    // The two main balls among seven must end at the two ends of the line; ten rounds repeat the
    // random layout.
    for (int round = 0; round < 10; ++round) {
        TBallsManager m(Box);
        m.SetLineMode(true, true, false);
        for (int i = 0; i < 7; ++i) m.AddBall(Desc(10, 0, u"", i == 2 || i == 5), false);
        m.Arrange();
        std::vector<std::pair<float, bool>> line;
        for (int i = 0; i < 7; ++i) line.push_back({m.Ball(i)->Position.x, m.Ball(i)->IsMain});
        std::sort(line.begin(), line.end());
        EXPECT_TRUE(line.front().second && line.back().second) << round;
    }
}

// The line is laid out again unless the same content flag keeps it: same count, no
// random place, main balls not at the sides.
TEST(BallsManager, LineRelayoutRules) {
    struct Case {
        bool sideMain, sameContent;
        int secondCount;
        bool keeps;
    };
    // Only the first case keeps the old line: it has same content, the same count and no side main
    // balls.
    const Case cases[] = {
        {false, true, 4, true},
        {false, false, 4, false},
        {true, true, 4, false},
        {false, true, 5, false},
    };
    SeedRandom(11);
    for (const Case& c : cases) {
        TBallsManager m(Box);
        m.SetLineMode(true, c.sideMain, c.sameContent);
        const char16_t* texts[] = {u"a", u"b", u"c", u"d", u"e"};
        for (int i = 0; i < 4; ++i) m.AddBall(Desc(10, 0, texts[i], i == 0), false);
        m.Arrange();
        // Shift the line so that a new layout is visible.
        for (int i = 0; i < 4; ++i) m.Ball(i)->Position.y = 77;
        m.ClearBalls(true, c.sameContent);
        for (int i = 0; i < c.secondCount; ++i) m.AddBall(Desc(10, 0, texts[i], i == 0), false);
        m.Arrange();
        for (int i = 0; i < c.secondCount; ++i)
            EXPECT_EQ(m.Ball(i)->Position.y, c.keeps ? 77.0f : 0.0f) << c.sideMain << c.sameContent << c.secondCount;
    }
}

TEST(BallsManager, RelaxationPushesOverlapsApartAndInsideTheWalls) {
    SeedRandom(5);
    TBallsManager m(Box);
    // A clump in the middle and one pressed against the right wall.
    for (int i = 0; i < 8; ++i) {
        const float x = i < 4 ? 0.0f : 390.0f;
        // Four balls of radius 20 within 8 of the centre overlap one another, and four near x =
        // 390 reach past the right wall at 400. Every other ball has speed 0.
        Put(m, {x + RandomFloatBetween(-8, 8), RandomFloatBetween(-8, 8), 0}, {0, 0, 0}, 20, i % 2 ? 0.0f : 50.0f);
    }
    m.Arrange();
    for (int i = 0; i < m.Count(); ++i) {
        const TBall& b = *m.Ball(i);
        // After Arrange, each ball is inside the right wall and at least one diameter, 40, from
        // every other ball, allowing 0.01 for rounding.
        EXPECT_LE(b.Position.x + b.Radius, 400) << i;
        for (int j = i + 1; j < m.Count(); ++j) EXPECT_GE(Dist(b, *m.Ball(j)), 40 - 0.01f) << i << "," << j;
        // Relaxation keeps each ball's speed, and a still ball gains no velocity from being
        // pushed.
        if (i % 2) {
            EXPECT_EQ(b.Speed, 0);
            EXPECT_EQ(b.Velocity, (TVector3{}));
        } else {
            EXPECT_EQ(b.Speed, 50);
        }
    }
}
