// The time-line picture's geometry and colour rules, without widgets.

#include "viewer/TimeLineGeometry.h"

#include "shared/TextCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace qx;

namespace {

constexpr int W = 809, H = 500;

TEST(TimeLineGeometry, ScaleAndScrollMoveTheAxis) {
    const TTimeLineGeometry fit(W, H, 100, 50, 120);
    const float w = W - 20;
    // At 100 % the whole training fits and the scroll bar has nothing to move.
    EXPECT_FLOAT_EQ(fit.X(0), 10);
    EXPECT_FLOAT_EQ(fit.X(120), 10 + w);
    EXPECT_EQ(TTimeLineGeometry::ScrollExtra(W, 100), 0);
    EXPECT_EQ(TTimeLineGeometry::ScrollExtra(W, 50), 0); // below 100 counts as 100
    EXPECT_EQ(TTimeLineGeometry::ScrollExtra(W, 200), W - 20);

    constexpr int F = TTimeLineGeometry::ScrollFine;
    struct {
        int Position;
        float Shift;
    } const cases[] = {
        {0, 0}, {10 * F, std::nearbyint(10.0f / 91 * w)}, {45 * F, std::nearbyint(45.0f / 91 * w)}, {91 * F, w}};
    for (const auto& c : cases) {
        const TTimeLineGeometry g(W, H, 200, c.Position, 120);
        EXPECT_FLOAT_EQ(g.X(0), 10 - c.Shift) << c.Position;
        EXPECT_FLOAT_EQ(g.X(60), 10 + w - c.Shift) << c.Position;
        // The time under a pixel is the inverse of the axis.
        EXPECT_NEAR(g.TimeAt(g.X(37.5f)), 37.5f, 1e-3) << c.Position;
    }
    // The thumb's last position shows the end of the training at the right edge.
    const TTimeLineGeometry end(W, H, 200, TTimeLineGeometry::ScrollPositions, 120);
    EXPECT_FLOAT_EQ(end.X(120), 10 + w);
    EXPECT_FLOAT_EQ(end.ClampedTimeAt(W + 500), 120);
    EXPECT_FLOAT_EQ(end.ClampedTimeAt(-1500), 0);
}

TEST(TimeLineGeometry, EveryPartOfALongTrainingIsReachableAtAnyZoom) {
    const float w = W - 20;
    for (int scale : {200, 1000, 9200, 9300, 10000}) {
        SCOPED_TRACE(scale);
        const int page = TTimeLineGeometry::ScrollPageFor(W, scale);
        const int arrow = std::max(1, page / 10);
        // Walking the thumb by arrow steps, no part of the axis is skipped: each step moves
        // at most a tenth of the picture, a page at most the picture.
        float last = TTimeLineGeometry(W, H, scale, 0, 240).Offset();
        for (int p = arrow; p <= TTimeLineGeometry::ScrollPositions; p += arrow) {
            const float offset = TTimeLineGeometry(W, H, scale, p, 240).Offset();
            ASSERT_LE(offset - last, w / 10 + 1) << p;
            last = offset;
        }
        EXPECT_LE(TTimeLineGeometry(W, H, scale, page, 240).Offset(), w + 1);
        // The end stays where it was decided: the last position shows the training's end.
        const TTimeLineGeometry end(W, H, scale, TTimeLineGeometry::ScrollPositions, 240);
        EXPECT_NEAR(end.X(240), 10 + w, 1);
    }
}

TEST(TimeLineGeometry, SelectionCountsTheClicksInsideIt) {
    const std::vector<TClickTime> clicks = {{1, true}, {2, false}, {2, true}, {5, true}};
    const struct {
        float lo, hi;
        int clicks, correct;
    } cases[] = {{1, 2, 3, 2}, {2, 2, 2, 1}, {2.5f, 4.9f, 0, 0}, {0, 10, 4, 3}, {5, 5, 1, 1}, {5.01f, 9, 0, 0}};
    for (const auto& c : cases) {
        const TClickCount n = ClicksWithin(clicks, c.lo, c.hi);
        EXPECT_EQ(n.Clicks, c.clicks) << c.lo << ".." << c.hi;
        EXPECT_EQ(n.Correct, c.correct) << c.lo << ".." << c.hi;
    }
    EXPECT_EQ(SelectionText(2.5f, {3, 2}), RoundTo2Text(2.5) + qx::Win1251(" сек, кликов: 3, верных: 2"));
}

TEST(TimeLineGeometry, ReactionTimesBeyondTheVisibleLimit) {
    TTimeLineGeometry g(W, H, 100, 0, 300);
    g.SetReactionScale(75, 2, 60);
    const float half = (H - 20) / 2.0f;
    EXPECT_FLOAT_EQ(g.K(), 60);
    // 75 s stands 5 px above half the height; its label sits where 60 s would.
    EXPECT_FLOAT_EQ(g.BarHeight(75), half + 5);
    EXPECT_FLOAT_EQ(g.BarHeight(60), half);
    EXPECT_FLOAT_EQ(g.BarHeight(30), half / 2);
    EXPECT_EQ(g.LabelRect(100, 75, 20, 13).Top, g.LabelRect(100, 60, 20, 13).Top);
    EXPECT_EQ(g.LabelRect(100, 60, 20, 13).Top, static_cast<int>(std::nearbyint(g.Y0() - half)) - 12);
    // The wrong clicks' maximum decides K when it is larger.
    g.SetReactionScale(1, 4, 60);
    EXPECT_FLOAT_EQ(g.K(), 4);
    EXPECT_FLOAT_EQ(g.BarHeight(2), half / 2);
    // K 0 (no clicks measured) draws the reaction time itself.
    g.SetReactionScale(0, 0, 60);
    EXPECT_FLOAT_EQ(g.BarHeight(0.5f), 0.5f * half);
}

TEST(TimeLineGeometry, LabelsKeepClearOfEveryLabelDrawn) {
    TTimeLineGeometry g(W, H, 100, 0, 100);
    g.SetReactionScale(1, 0, 60);
    TLabelPlacer placer;
    EXPECT_TRUE(placer.NextIsWhite());
    // Two clicks a pixel apart: only the first label shows.
    EXPECT_TRUE(placer.Place(g.LabelRect(100, 1, 24, 13)));
    EXPECT_FALSE(placer.NextIsWhite());
    EXPECT_FALSE(placer.Place(g.LabelRect(101, 1, 24, 13)));
    // Closer than a full label width but farther than half of it: still overlapping.
    EXPECT_FALSE(placer.Place(g.LabelRect(118, 1, 24, 13)));
    // Far enough: drawn, and the colour goes back to white.
    EXPECT_TRUE(placer.Place(g.LabelRect(130, 1, 24, 13)));
    EXPECT_TRUE(placer.NextIsWhite());
    // The same x at a very different height keeps clear too.
    EXPECT_TRUE(placer.Place(g.LabelRect(130, 0.1f, 24, 13)));
    // Clear of the last one drawn (low) but over the one before it (high): not drawn.
    EXPECT_FALSE(placer.Place(g.LabelRect(140, 1, 24, 13)));
    // Out of time order, over the first one drawn: not drawn either.
    EXPECT_FALSE(placer.Place(g.LabelRect(95, 1, 30, 13)));

    EXPECT_TRUE(RectsTouch({0, 0, 10, 10}, {10, 0, 20, 10})); // touching edges count
    EXPECT_FALSE(RectsTouch({0, 0, 10, 10}, {11, 0, 20, 10}));
    EXPECT_FALSE(RectsTouch({0, 0, 10, 10}, {0, 11, 10, 20}));
}

TEST(TimeLineGeometry, HintAndClickColours) {
    const TMarkColours gray{{128, 128, 128}, {255, 255, 255}}, olive{{128, 128, 0}, {255, 255, 0}},
        purple{{128, 0, 128}, {255, 0, 255}}, maroon{{128, 0, 0}, {255, 0, 0}};
    struct {
        const char* Hint;
        bool Allowed;
        TMarkColours Expected;
    } const cases[] = {
        {"ShowHint", true, gray},           {"ShowHint_Early", true, olive},       {"ShowHint_x_Early", true, olive},
        {"ShowHint_Early", false, gray},    {"ShowHint_Early_Error", true, purple}, {"ShowHint_Error_Early", true, purple},
        {"ShowHint_Early_Error", false, maroon}, {"ShowHint_Error", false, maroon}, {"ShowHint_Error", true, maroon},
        {"ShowHint_early_error", true, gray},
    };
    for (const auto& c : cases) {
        const TEvent hint = DecodeEvent(c.Hint);
        EXPECT_EQ(HintColours(std::get<THintEvent>(hint), c.Allowed), c.Expected) << c.Hint << "/" << c.Allowed;
    }

    const TMarkColours hit{{128, 0, 0}, {200, 0, 0}}, miss{{50, 0, 0}, {100, 0, 0}};
    struct {
        const char* Click;
        TMarkColours Expected;
    } const clicks[] = {{"Click_1_Correct_-1_0", {{0, 128, 0}, {0, 255, 0}}},
                        {"Click_1_Incorrect_3_0", hit},
                        {"Click_1_Incorrect_-1_0", miss},
                        {"Click_1_Incorrect", miss}};
    for (const auto& c : clicks) {
        const TEvent click = DecodeEvent(c.Click);
        EXPECT_EQ(ClickColours(std::get<TClickEvent>(click)), c.Expected) << c.Click;
    }

    TMarkColours c;
    EXPECT_TRUE(EventMarkColours(DecodeEvent("MoveStop"), c));
    EXPECT_EQ(c, (TMarkColours{{25, 50, 25}, {50, 100, 50}}));
    for (const char* none : {"Stage_0_Begin", "Stage_0_End_1", "ShowHint", "ballsize_1", "Click_1_Correct_0_0"})
        EXPECT_FALSE(EventMarkColours(DecodeEvent(none), c)) << none;
}

TEST(TimeLineGeometry, SoundTicksStayInsideThePicture) {
    // A 1 ms interval over an hour at 100 %: only the ticks that land on the picture.
    const TTimeLineGeometry g(W, H, 10000, 45, 3600);
    int64_t first = 0, last = -1;
    g.SoundTicks(0.001f, first, last);
    ASSERT_LE(first, last);
    EXPECT_LT(last - first, 100000);
    EXPECT_LE(g.X(static_cast<float>(first) * 0.001f), 0.5f);
    EXPECT_GE(g.X(static_cast<float>(first + 2) * 0.001f), 0.0f);
    EXPECT_GE(g.X(static_cast<float>(last) * 0.001f), W - 1.0f);

    // Every multiple below T at 100 %, the one at T itself left out.
    const TTimeLineGeometry fit(W, H, 100, 0, 10);
    fit.SoundTicks(2.5f, first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 3);
    fit.SoundTicks(0, first, last);
    EXPECT_GT(first, last);
    fit.SoundTicks(NAN, first, last);
    EXPECT_GT(first, last);
}

TEST(TimeLineGeometry, NumbersAsTheyAreWritten) {
    EXPECT_EQ(RoundTo2Text(1.234), "1,23");
    EXPECT_EQ(RoundTo2Text(0.125), "0,12"); // halves to even
    EXPECT_EQ(RoundTo2Text(0.375), "0,38");
    EXPECT_EQ(RoundTo2Text(2), "2");
    EXPECT_EQ(RoundTo2Text(INFINITY), "0");
    EXPECT_FLOAT_EQ(FieldNumber("0,75"), 0.75f);
    EXPECT_FLOAT_EQ(FieldNumber("1.5"), 1.5f);
    EXPECT_FLOAT_EQ(FieldNumber("abc"), 0);
    EXPECT_FLOAT_EQ(FieldNumber("inf"), 0);
}

} // namespace
