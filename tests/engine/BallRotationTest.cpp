/*
 * Tests how a ball's spin is chosen. RotationSign turns a direction mode into +1 or -1, drawing at
 * random for mode 1, and NewBallAngularSpeed combines the scenario flags with a common sign and
 * speed into one ball's angular speed.
 */
#include "training/engine/BallRotation.h"


#include <gtest/gtest.h>

#include <set>

using namespace qx;

TEST(BallRotation, SignByDirectionMode) {
    EXPECT_EQ(RotationSign(3), 1);
    EXPECT_EQ(RotationSign(2), -1);
    std::set<int> drawn;
    // Mode 1 draws a sign on each call, and 64 draws are expected to produce both signs.
    for (int i = 0; i < 64; ++i) drawn.insert(RotationSign(1));
    EXPECT_EQ(drawn, (std::set<int>{-1, 1}));
}

TEST(BallRotation, NewBallAngularSpeed) {
    struct Case {
        bool ownSign, dummyOther, ownSpeed, isMain;
        int direction;
        float expected; // with common sign -1 and common speed 2; own speeds lie in [4, 6]
    };
    const Case cases[] = {
        {false, false, false, true, 3, -2},
        {false, true, false, true, 3, -2},
        {false, true, false, false, 3, 2},
        {true, false, false, true, 3, 2},
        {true, true, false, false, 2, 2},
        {true, false, true, true, 2, -5},
        {false, true, true, false, 1, 5},
    };
    for (const Case& c : cases) {
        TScenarioParameters p{};
        p.RotationForEachSingleBall = c.ownSign;
        p.RotateDummyBallsToOtherDirection = c.dummyOther;
        p.RotationSpeedForEachSingleBall = c.ownSpeed;
        p.BallsRotationDirection = c.direction;
        p.MinRandomBallsRotationSpeed = 4;
        p.MaxRandomBallsRotationSpeed = 6;
        const float w = NewBallAngularSpeed(p, -1, 2, c.isMain);
        if (c.ownSpeed) {
            // An own speed is drawn from [4, 6], so the expected value only carries the sign. The
            // product is positive when the signs agree.
            EXPECT_GT(w * c.expected, 0) << &c - cases; // the sign
            EXPECT_GE(std::abs(w), 4);
            EXPECT_LE(std::abs(w), 6);
        } else {
            EXPECT_EQ(w, c.expected) << &c - cases;
        }
    }
}
