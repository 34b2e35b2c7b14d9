/*
 * Tests the figures a protocol derives from its event records: click and key-response counts,
 * accuracy with a minimum of viewed balls, stage times, reaction times by kind, the missed share,
 * click intervals and whether the last stage was completed. Events are written as "time@name",
 * where the name is split on underscores and numbers use a comma decimal point. The parsed events
 * are cached, so the last tests check that the figures follow every way of changing, copying,
 * loading or clearing the results, and that the order in which the store keeps its entries does
 * not matter.
 */
#include "shared/TextUtil.h"
#include "shared/ProtocolEventRecords.h"
#include "shared/QuorixProtocol.h"
#include "tests/core/ProtocolTestSupport.h"

#include <gtest/gtest.h>

using namespace qx;
using qxtest::AddEvents;
using qxtest::ProtocolWith;

// Each case lists events as time and text, then the clicks, correct clicks, user key responses and
// correct key responses expected, and whether the protocol should report errors.
TEST(ProtocolStatistics, CountsAndErrors) {
    struct Case {
        const char* what;
        std::initializer_list<qxtest::TEv> events;
        int clicks, correct, sounds, correctSounds;
        bool errors;
    };
    // Key responses count only with "User" as the second field, so "Sound_Computer" is not
    // counted. Stage events are not clicks either. Errors means at least one wrong click or wrong
    // key response. The last case shows that leading separators and runs of separators are
    // skipped, just as GetField skips them.
    const Case cases[] = {
        {"nothing", {}, 0, 0, 0, 0, false},
        {"key responses only, all correct",
         {{1, "Sound_User_Correct_0,3"}, {2, "Sound_User_Correct_0,4"}, {3, "Sound_Computer_x"}},
         0,
         0,
         2,
         2,
         false},
        {"one wrong key response",
         {{1, "Sound_User_Correct_0,3"}, {2, "Sound_User_Incorrect_0"}},
         0,
         0,
         2,
         1,
         true},
        {"wrong click",
         {{1, "Click_0,5_Correct_2_0"}, {2, "Click_0,5_Incorrect_-1_0"}, {3, "Stage_0_End_3"}},
         2,
         1,
         0,
         0,
         true},
        {"leading separators and runs split like fields",
         {{1, "__Click__0,5___Correct_2_0"}},
         1,
         1,
         0,
         0,
         false},
    };
    for (const Case& c : cases) {
        const TQuorixProtocol p = ProtocolWith(c.events);
        EXPECT_EQ(p.GetClicksCount(), c.clicks) << c.what;
        EXPECT_EQ(p.GetCorrectClicksCount(), c.correct) << c.what;
        EXPECT_EQ(p.GetUserSoundsCount(), c.sounds) << c.what;
        EXPECT_EQ(p.GetCorrectUserSoundsCount(), c.correctSounds) << c.what;
        EXPECT_EQ(p.HasErrors(), c.errors) << c.what;
    }
}

// Accuracy is correct clicks over all clicks, here 3 / 4 = 0.75. When the minimum is larger than
// the viewed balls (20 > 16), the figure with the minimum drops to 0. A minimum equal to the count
// (16), a zero minimum or a missing one leaves 0.75.
TEST(ProtocolStatistics, AccuracyAppliesTheViewedMinimum) {
    struct Case {
        const char* minimum; // nullptr: not set
        float withMinimum;
    };
    // Two begun stages of 8 balls each (16 seen), three correct clicks of four.
    const Case cases[] = {{"20", 0.0f}, {"16", 0.75f}, {"0", 0.75f}, {nullptr, 0.75f}};
    for (const Case& c : cases) {
        TQuorixProtocol p;
        if (c.minimum) p.Parameters.SetValue("iMinimumTrainingViewedBallsCount", c.minimum);
        // Eight balls for the stage, of which two are main.
        qxtest::AddStageBalls(p, 8, 2);
        p.BeginStage(0);
        AddEvents(p, {{1, "Click_0,5_Correct_0_0"}, {2, "Click_0,5_Correct_1_0"}});
        p.EndStage(3, 3);
        // The second stage is begun but never ended, yet its 8 balls still count as viewed.
        qxtest::AddStageBalls(p, 8, 2);
        p.BeginStage(3);
        AddEvents(p, {{4, "Click_0,5_Correct_0_0"}, {5, "Click_0,5_Incorrect_5_0"}});
        EXPECT_EQ(p.GetViewedBallsCount(), 16);
        EXPECT_EQ(p.GetAccuracy(true), c.withMinimum) << (c.minimum ? c.minimum : "unset");
        // With false the minimum is ignored, so the plain ratio comes back for every case.
        EXPECT_EQ(p.GetAccuracy(false), 0.75f);
    }
    // With no clicks the result is 0, with no division by zero.
    const TQuorixProtocol none;
    EXPECT_EQ(none.GetAccuracy(true), 0);
    EXPECT_EQ(none.GetAccuracy(false), 0);
}

// Viewed balls add up over all begun stages, 3 + 4 + 5 = 12, the open third stage included. Stage
// count and stage times take only the two ended stages. The first EndStage argument is the stage
// time, 2 and 4, so the average is 3.
TEST(ProtocolStatistics, TrainingBrokenOffInTheThirdStage) {
    TQuorixProtocol p;
    qxtest::AddStageBalls(p, 3, 1);
    p.BeginStage(0);
    p.EndStage(2, 2);
    qxtest::AddStageBalls(p, 4, 1);
    p.BeginStage(2);
    p.EndStage(4, 6);
    qxtest::AddStageBalls(p, 5, 1);
    p.BeginStage(6);
    p.AddEvent("Click_0,5_Correct_0_0", 7);
    EXPECT_EQ(p.GetViewedBallsCount(), 12);
    EXPECT_EQ(p.GetStagesCount(), 2);
    EXPECT_EQ(p.GetAverageStageTime(), 3.0f);
    EXPECT_EQ(p.GetMinimumStageTime(), 2.0f);
    EXPECT_EQ(p.GetMaximumStageTime(), 4.0f);
    EXPECT_EQ(TQuorixProtocol().GetAverageStageTime(), 0);
}

// Correct clicks carry reaction times 0, 0,7 and 0,5. The average counts the zero, (0 + 0.7 + 0.5)
// / 3, while the minimum skips it and gives 0.5. Wrong clicks are 1.5 and 0.25, with average
// 0.875. The "Other" click belongs to neither kind.
TEST(ProtocolStatistics, ClickTimesPerKind) {
    const TQuorixProtocol p = ProtocolWith({{1, "Click_0_Correct_1_0"},
                                            {2, "Click_0,7_Correct_1_0"},
                                            {3, "Click_0,5_Correct_1_0"},
                                            {4, "Click_1,5_Incorrect_-1_0"},
                                            {5, "Click_0,25_Incorrect_3_0"},
                                            {6, "Click_9_Other_3_0"}});
    // A reaction time of 0 is "none yet", never the minimum.
    EXPECT_FLOAT_EQ(p.GetMinimumClickTime(true), 0.5f);
    EXPECT_FLOAT_EQ(p.GetAverageClickTime(true), 1.2f / 3);
    EXPECT_FLOAT_EQ(p.GetMaximumClickTime(true), 0.7f);
    EXPECT_FLOAT_EQ(p.GetMinimumClickTime(false), 0.25f);
    EXPECT_FLOAT_EQ(p.GetAverageClickTime(false), 0.875f);
    EXPECT_FLOAT_EQ(p.GetMaximumClickTime(false), 1.5f);
    // Even when the first correct click has time zero, the minimum is the first non-zero time.
    const TQuorixProtocol zeroFirst =
        ProtocolWith({{1, "Click_0_Correct_1_0"}, {2, "Click_0,7_Correct_1_0"}});
    EXPECT_FLOAT_EQ(zeroFirst.GetMinimumClickTime(true), 0.7f);
    // With no clicks every click-time figure is 0.
    const TQuorixProtocol none;
    EXPECT_EQ(none.GetMinimumClickTime(true), 0);
    EXPECT_EQ(none.GetAverageClickTime(false), 0);
    EXPECT_EQ(none.GetMaximumClickTime(true), 0);
}

// The share is wrong clicks with no ball (ball -1 or no ball field) over all wrong clicks; correct
// clicks are left out of both counts. Case one: 2 of 3. Case two: the fieldless click and the
// click on ball 2 give 1 / 2. Case three has no wrong click, so the share is 0.
TEST(ProtocolStatistics, MissedClicksShare) {
    struct Case {
        std::initializer_list<qxtest::TEv> events;
        float share;
    };
    const Case cases[] = {
        {{{1, "Click_0,5_Incorrect_-1_0"}, {2, "Click_0,5_Incorrect_-1_0"}, {3, "Click_0,5_Incorrect_4_0"}},
         2.0f / 3},
        // No ball number at all counts as missed; correct clicks are not counted.
        {{{1, "Click_0,5_Incorrect"}, {2, "Click_0,5_Correct_-1_0"}, {3, "Click_0,5_Incorrect_2_0"}}, 0.5f},
        {{{1, "Click_0,5_Correct_-1_0"}}, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ProtocolWith(c.events).GetMissedClicksShare(), c.share);
}

// Intervals run from the previous click, starting at time 0. The mean is the sum of non-negative
// intervals over the click count. The harmonic mean is the number of positive intervals over the
// sum of their reciprocals. For clicks at 2, 2 and 5 the intervals are 2, 0 and 3: the mean is 5 /
// 3, and the harmonic mean is 2 / (1/2 + 1/3) = 2.4. For 5, 3 and 6, the click at 3 is skipped,
// leaving 5 and 1: the mean is 6 / 3 = 2 and the harmonic mean is 2 / 1.2.
TEST(ProtocolStatistics, ClickIntervals) {
    struct Case {
        std::initializer_list<qxtest::TEv> events;
        float mean, harmonic;
    };
    const Case cases[] = {
        {{}, 0, 0},
        // Equal times: the mean takes the zero interval, the harmonic mean skips it.
        {{{2, "Click_1_Correct_1_0"}, {2, "Click_1_Correct_1_0"}, {5, "Click_1_Correct_1_0"}},
         5.0f / 3,
         2.4f},
        // Other events do not move "previous".
        {{{1, "MoveStop"}, {4, "Click_1_Incorrect_-1_0"}, {4.5f, "ShowHint"}, {6, "Click_1_Correct_1_0"}},
         3,
         8.0f / 3},
        // A click before the previous one is skipped too and leaves "previous" where it was.
        {{{5, "Click_1_Correct_1_0"}, {3, "Click_1_Correct_1_0"}, {6, "Click_1_Correct_1_0"}},
         2,
         2.0f / 1.2f},
        {{{0, "Click_1_Correct_1_0"}}, 0, 0},
    };
    for (const Case& c : cases) {
        const TQuorixProtocol p = ProtocolWith(c.events);
        EXPECT_FLOAT_EQ(p.GetMeanClickInterval(), c.mean);
        EXPECT_FLOAT_EQ(p.GetHarmonicClickInterval(), c.harmonic);
    }
}

// The last begun stage counts as completed only when it has ended and its correct clicks reach its
// number of main balls. What earlier stages did makes no difference.
TEST(ProtocolStatistics, IsLastStageCompletedComparesTheLastBegunStage) {
    // Each stage: balls recorded (of which main), begun, clicks, maybe ended.
    struct Stage {
        int main;
        int correctClicks;
        bool ended;
    };
    struct Case {
        const char* what;
        std::vector<Stage> stages;
        bool completed;
    };
    const Case cases[] = {
        {"no stage", {}, false},
        {"ended with all main balls found", {{2, 2, true}}, true},
        {"ended with more found than main", {{1, 2, true}}, true},
        {"ended short of the main balls", {{2, 1, true}}, false},
        {"earlier stage short, last complete", {{2, 0, true}, {1, 1, true}}, true},
        {"earlier complete, last short", {{1, 1, true}, {3, 2, true}}, false},
        {"last still open", {{1, 1, true}, {1, 1, false}}, false},
    };
    for (const Case& c : cases) {
        TQuorixProtocol p;
        float t = 0;
        for (const Stage& s : c.stages) {
            // Four balls a stage, of which s.main are main; the one wrong click added below never
            // counts toward completion.
            qxtest::AddStageBalls(p, 4, s.main);
            // t grows by one at each step, so every event comes later than the one before.
            p.BeginStage(t += 1);
            for (int i = 0; i < s.correctClicks; ++i)
                p.AddEvent("Click_0,5_Correct_0_0", t += 1);
            p.AddEvent("Click_0,5_Incorrect_-1_0", t += 1);
            if (s.ended) p.EndStage(1, t += 1);
        }
        EXPECT_EQ(p.IsLastStageCompleted(), c.completed) << c.what;
    }
    // Clicks after the stage ended do not count for it.
    TQuorixProtocol late;
    qxtest::AddStageBalls(late, 3, 1);
    late.BeginStage(1);
    late.EndStage(1, 2);
    late.AddEvent("Click_0,5_Correct_0_0", 3);
    EXPECT_FALSE(late.IsLastStageCompleted());
}

// The figures must not depend on where the store keeps the events: a loaded file may
// hold them in any order.
TEST(ProtocolStatistics, EventsStoredOutOfOrderGiveTheSameFigures) {
    TQuorixProtocol ordered;
    qxtest::AddStageBalls(ordered, 4, 2);
    ordered.BeginStage(1);
    AddEvents(ordered,
              {{2, "Click_0,5_Correct_0_0"}, {3, "Click_0,7_Correct_1_0"}, {4, "Click_0,2_Incorrect_-1_0"}});
    ordered.EndStage(4, 5);

    // Copying the results entries from the last one back gives a store that holds the same names
    // and values in reverse order.
    TQuorixProtocol shuffled;
    const auto& entries = ordered.Results.Entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        shuffled.Results.SetValue(it->Name, it->Value);

    EXPECT_EQ(shuffled.GetClicksCount(), 3);
    EXPECT_EQ(shuffled.GetViewedBallsCount(), ordered.GetViewedBallsCount());
    EXPECT_FLOAT_EQ(shuffled.GetMeanClickInterval(), ordered.GetMeanClickInterval());
    EXPECT_FLOAT_EQ(shuffled.GetHarmonicClickInterval(), ordered.GetHarmonicClickInterval());
    EXPECT_TRUE(shuffled.IsLastStageCompleted());
    // The whole report, event lines included, must come out the same as for the store in order.
    EXPECT_EQ(shuffled.CsvReport(), ordered.CsvReport());
    int visited = 0;
    // Events are visited by ascending index, whatever the order of the stored entries.
    shuffled.VisitEvents([&](int i, float time, std::string_view name) {
        EXPECT_EQ(i, visited++);
        EXPECT_EQ(time, ordered.GetEvent(i).Time);
        EXPECT_EQ(name, ordered.GetEvent(i).Name);
    });
    EXPECT_EQ(visited, ordered.GetEventsCount());
}

// TTextFields splits a text once and must give the same field as GetField for each index below
// MaxFields. The texts cover empty ones, text made only of separators, runs of separators, a
// trailing separator and a text with thirteen fields.
TEST(ProtocolStatistics, FieldSplitMatchesGetField) {
    const char* texts[] = {"",
                           "_",
                           "a",
                           "a_b",
                           "__a__b_",
                           "Click_0,5_Correct_-1_0",
                           "a___b",
                           "_x_y_z_w_v_",
                           "Stage_0_End_2,5",
                           "a_b_c_d_e_f_g_h_i_j_k_l_m"};
    for (const char* text : texts)
        for (int k = 0; k < protocolevents::TTextFields::MaxFields; ++k)
            EXPECT_EQ(protocolevents::TTextFields(text, '_')[k], GetField(text, "_", "", k))
                << text << " " << k;
}

// The parsed events are kept between calls; every way of changing the results must show.
TEST(ProtocolStatistics, FiguresFollowEveryChangeOfTheResults) {
    TQuorixProtocol p = ProtocolWith({{1, "Click_0,5_Correct_1_0"}});
    qxtest::AddStageBalls(p, 3, 1);
    p.BeginStage(2);
    EXPECT_EQ(p.GetClicksCount(), 1);
    EXPECT_EQ(p.GetViewedBallsCount(), 3);

    p.AddEvent("Click_0,5_Incorrect_-1_0", 3);
    EXPECT_EQ(p.GetClicksCount(), 2);
    EXPECT_FLOAT_EQ(p.GetMissedClicksShare(), 1.0f);
    // Writing an event record straight into the store, here a non-click, must drop the cached
    // click from the count.
    p.Results.SetValue("Event_0", "1@MoveStop");
    EXPECT_EQ(p.GetClicksCount(), 1);
    // Writing the ball count straight into the store must also update the viewed balls.
    p.Results.SetInt("Stage_0_BallsCount", 5);
    EXPECT_EQ(p.GetViewedBallsCount(), 5);

    // The copy keeps its own cache, so an event added to it leaves p at one click.
    TQuorixProtocol copy = p;
    copy.AddEvent("Click_0,5_Correct_1_0", 4);
    EXPECT_EQ(copy.GetClicksCount(), 2);
    EXPECT_EQ(p.GetClicksCount(), 1);

    const TQuorixProtocol other =
        ProtocolWith({{1, "Click_1_Correct_1_0"}, {2, "Click_1_Correct_1_0"}, {3, "Click_1_Correct_1_0"}});
    EXPECT_EQ(other.GetClicksCount(), 3);
    // Assigning a whole store, an empty store or a whole protocol, loading bytes and Clear must
    // each refresh the figures.
    p.Results = other.Results;
    EXPECT_EQ(p.GetClicksCount(), 3);
    p.Results = TItemData();
    EXPECT_EQ(p.GetClicksCount(), 0);
    p = copy;
    EXPECT_EQ(p.GetClicksCount(), 2);
    const std::vector<uint8_t> bytes = TQuorixProtocol(other).SaveToBytes();
    ASSERT_TRUE(p.LoadFromBytes(bytes.data(), bytes.size()));
    EXPECT_EQ(p.GetClicksCount(), 3);
    p.Clear();
    EXPECT_EQ(p.GetClicksCount(), 0);
}
