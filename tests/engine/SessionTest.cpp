// The training session driven on simulated frames and presses.

#include "tests/engine/SessionTestSupport.h"

#include "shared/TextUtil.h"
#include "shared/KeyNames.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace qx;
using namespace qxtest;

namespace {

} // namespace

// Begin(false) keeps the start countdown running. The key press and left click queued below must
// be dropped rather than held, since no click event appears after the countdown ends.
TEST(SessionCountdown, NothingMovesAndPressesAreDropped) {
    auto b = TScenarioBuilder::Simple(1, 2, 3);
    TSessionRun r(b.Sc);
    r.Begin(false);
    ASSERT_TRUE(r.T->Output().Running);
    std::vector<TVector3> before;
    for (int i = 0; i < r.T->Balls().Count(); ++i) before.push_back(r.T->Balls().Ball(i)->Position);
    // The arguments are: mouse press, button (0 for left, 1 for right), key press, and key code.
    r.T->HandleInput(false, 0, true, 'A');
    r.T->HandleInput(true, 0, false, 0);
    // 179 frames leave the countdown running and 3 more end it, so at this Dt the countdown ends
    // between 180 and 182 frames.
    for (int i = 0; i < 179; ++i) r.T->Update(r.MainIndex(), r.Dt);
    EXPECT_GT(r.T->Output().StartCountdown, 0);
    EXPECT_EQ(r.T->Output().Elapsed, 0);
    for (int i = 0; i < r.T->Balls().Count(); ++i) {
        EXPECT_EQ(r.T->Balls().Ball(i)->Position.x, before[i].x);
        EXPECT_EQ(r.T->Balls().Ball(i)->Position.y, before[i].y);
    }
    r.Frames(3, r.MainIndex());
    EXPECT_EQ(r.T->Output().StartCountdown, 0);
    EXPECT_GT(r.T->Output().Elapsed, 0);
    EXPECT_TRUE(r.EventsOf<TClickEvent>().empty());
    EXPECT_EQ(r.T->ClicksCount(), 0);
}

TEST(SessionStages, WaitForStartClickFreezesBallsButNotTime) {
    auto b = TScenarioBuilder::Simple(1, 2, 3);
    // Through Set, the switch value "1" is stored as "true".
    b.Set("bStartStageAfterClick", "1");
    TSessionRun r(b.Sc);
    r.Begin();
    ASSERT_TRUE(r.T->Output().WaitingForStartClick);
    const TVector3 p0 = r.T->Balls().Ball(0)->Position;
    // Training time runs while the balls and the stage clock stay still.
    r.Seconds(1);
    EXPECT_NEAR(r.T->Output().Elapsed, 1.0f, 0.02f);
    EXPECT_EQ(r.T->Balls().Ball(0)->Position.x, p0.x);
    EXPECT_EQ(r.T->StageElapsed(), 0);
    // A left click during the wait is held and evaluated after the start.
    const int main = r.MainIndex();
    // Both presses are queued before one Update. Only one click event results, and it is the left
    // press.
    r.T->HandleInput(true, 0, false, 0);
    r.T->HandleInput(true, 2, false, 0);
    // This update ends the wait. The held left click is judged in the following update, against
    // the main ball passed to Update.
    r.T->Update(main, r.Dt);
    EXPECT_FALSE(r.T->Output().WaitingForStartClick);
    r.T->Update(main, r.Dt);
    const auto clicks = r.EventsOf<TClickEvent>();
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(Judged(clicks[0]), (TJudged{TVerdict::Correct, main, 0}));
}

// Clicks during a phrase display: dropped unless early responses are allowed.
TEST(SessionResponses, EarlyClicks) {
    // allowEarly sets bAllowEarlyClick. clickEvents and clicks are the recorded events and the
    // counted responses expected after one main click and one right click.
    struct Case {
        bool allowEarly;
        size_t clickEvents;
        int clicks;
    };
    for (const Case c : {Case{false, 0, 0}, Case{true, 1, 1}}) {
        auto b = TScenarioBuilder::Simple(2, 2, 4);
        // The "P:" prefix sends iShowTime to the phrase settings, so the phrase is shown for 2000
        // ms before responses would normally start.
        b.Set("P:iShowTime", "2000").Set("bAllowEarlyClick", c.allowEarly ? "1" : "0");
        TSessionRun r(b.Sc);
        r.Begin();
        ASSERT_GT(r.T->Output().ShowCountdown, 0);
        r.Frames(10);
        r.Click(r.MainIndex());
        // Without bEndStageByMouseClick the right click does not end the stage, so the phase stays
        // spRunning in both cases.
        r.RightClick();
        EXPECT_EQ(r.EventsOf<TClickEvent>().size(), c.clickEvents) << c.allowEarly;
        EXPECT_EQ(r.T->ClicksCount(), c.clicks);
        EXPECT_EQ(r.T->Phase(), TStagePhase::spRunning);
        // An allowed early click also cuts the phrase display short.
        if (c.allowEarly) EXPECT_EQ(r.T->Output().ShowCountdown, 0);
        else EXPECT_GT(r.T->Output().ShowCountdown, 0);
    }
}

TEST(SessionResponses, EarlyCorrectClickWithHintAsErrorCountsAsIncorrect) {
    auto b = TScenarioBuilder::Simple(2, 2, 4);
    // The main ball is picked while the phrase is still shown. Under these settings the pick is
    // judged incorrect and the stage fails.
    b.Set("P:iShowTime", "2000").Set("bAllowEarlyClick", "1").Set("bShowHint", "1").Set("bHintAsError", "1")
        .Set("iShowHintDelay", "5000");
    TSessionRun r(b.Sc);
    r.Begin();
    r.Frames(5);
    r.Click(r.MainIndex());
    const auto clicks = r.EventsOf<TClickEvent>();
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(clicks[0].IsIncorrect());
    EXPECT_FALSE(r.T->StageSuccess());
}

TEST(SessionResponses, HintAsErrorFailsStageButRemovesTheBall) {
    auto b = TScenarioBuilder::Simple(2, 2, 4);
    b.Set("bShowHint", "1").Set("bHintAsError", "1").Set("iShowHintDelay", "500");
    TSessionRun r(b.Sc);
    r.Begin();
    // 0.6 s is past the 500 ms hint delay, so exactly one hint has been recorded, and it is marked
    // as an error.
    r.Seconds(0.6f);
    const auto hints = r.EventsOf<THintEvent>();
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0], (THintEvent{.Error = true}));
    r.Frames(1); // the requested hint state is taken in the next step
    const int main = r.MainIndex();
    ASSERT_EQ(r.T->Balls().Ball(main)->State, TBallState::bsHint);
    // Simple(2, 2, 4) gives two main balls. Picking the hinted one still takes it out of play, so
    // MainCount falls from 2 to 1, but the verdict is Incorrect.
    r.Click(main);
    const auto clicks = r.EventsOf<TClickEvent>();
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(Judged(clicks[0]), (TJudged{TVerdict::Incorrect, main, 0}));
    EXPECT_TRUE(r.T->Balls().Ball(main)->Selected);
    EXPECT_FALSE(r.T->Balls().Ball(main)->IsMain);
    EXPECT_FALSE(r.T->StageSuccess());
    EXPECT_EQ(r.T->Balls().MainCount(), 1);
}

TEST(SessionResponses, StageTimeOut) {
    struct Case {
        const char* name;
        int mainKey;      // key of the main ball
        bool failed;      // stage fails
        bool forcedEvent; // "Click_..._Incorrect_-1_253" recorded
    };
    for (const Case c : {Case{"plain", 0, true, true}, Case{"no-response main ball", NoResponseKey, false, false}}) {
        TScenarioBuilder b;
        b.BallTable("M", 1, u"M", c.mainKey).BallTable("D", 2, u"D");
        b.Sc.MainBalls.TableList = {"M"};
        b.Sc.DummyBalls.TableList = {"D"};
        // Three balls come from one main entry and two dummies. The 1000 ms stage limit is passed
        // by the 1.1 s run below.
        b.Set("iBallsCount", "3").Set("bStageUseTimeLimit", "1").Set("iStageMaxTime", "1000");
        TSessionRun r(b.Sc);
        r.Begin();
        // In the plain case, the time-out records a forced Incorrect response with no ball and
        // NoResponseKey. With a no-response main ball, waiting is the expected behaviour and
        // nothing is recorded.
        r.Seconds(1.1f);
        EXPECT_TRUE(r.StageEnded(0)) << c.name;
        const auto clicks = r.EventsOf<TClickEvent>();
        ASSERT_EQ(clicks.size(), c.forcedEvent ? 1u : 0u) << c.name;
        if (c.forcedEvent) {
            EXPECT_EQ(Judged(clicks[0]), (TJudged{TVerdict::Incorrect, TClickEvent::NoBall, NoResponseKey}));
        }
        EXPECT_EQ(r.T->ClicksCount(), 0) << "a forced response is not counted";
        EXPECT_EQ(r.T->Output().PassedStages, c.failed ? 1 : 1) << "no repeat: the next stage comes either way";
        EXPECT_TRUE(r.StageBegan(1)) << c.name;
    }
}

TEST(SessionResponses, NoResponseBallMakesEveryResponseIncorrect) {
    TScenarioBuilder b;
    // The only main entry carries NoResponseKey.
    b.BallTable("M", 1, u"M", NoResponseKey).BallTable("D", 2, u"D");
    b.Sc.MainBalls.TableList = {"M"};
    b.Sc.DummyBalls.TableList = {"D"};
    b.Set("iBallsCount", "3");
    TSessionRun r(b.Sc);
    r.Begin();
    // Even a pick of the main ball is judged Incorrect and recorded with NoBall. The key field is
    // 0 because the response came from the mouse.
    r.Click(r.MainIndex());
    const auto clicks = r.EventsOf<TClickEvent>();
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(Judged(clicks[0]), (TJudged{TVerdict::Incorrect, TClickEvent::NoBall, 0}));
}

TEST(SessionResponses, SelectionByOrder) {
    auto b = TScenarioBuilder::Simple(2, 1, 3);
    b.Set("bSelectBallsByOrder", "1");
    TSessionRun r(b.Sc);
    r.Begin();
    // MainIndex follows ball-list order, so the test expects the required order to match that
    // order.
    const int first = r.MainIndex(0), second = r.MainIndex(1);
    r.Click(second);
    // A wrong pick leaves both targets in play.
    EXPECT_TRUE(r.EventsOf<TClickEvent>().back().IsIncorrect());
    EXPECT_EQ(r.T->Balls().MainCount(), 2);
    r.Click(first);
    EXPECT_TRUE(r.EventsOf<TClickEvent>().back().IsCorrect());
    EXPECT_EQ(r.T->Balls().MainCount(), 1);
}

TEST(SessionResponses, KeyResponseFindsTheBallByKey) {
    TScenarioBuilder b;
    // The main entries get keys 'A' and 'B'. The dummy gets 0, so it has no key.
    b.BallTable("M", 2, u"M", 'A').BallTable("D", 1, u"D");
    b.Sc.MainBalls.TableList = {"M"};
    b.Sc.DummyBalls.TableList = {"D"};
    b.Set("iBallsCount", "3");
    TSessionRun r(b.Sc);
    r.Begin();
    // 'B' matches main entry 1. The judged record holds that ball and key 66, the code of 'B'.
    r.T->HandleInput(false, 0, true, 'B');
    r.T->Update(r.DummyIndex(), r.Dt); // the mouse position does not matter
    const auto clicks = r.EventsOf<TClickEvent>();
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(Judged(clicks[0]), (TJudged{TVerdict::Correct, 1, 66}));
    // Modifiers and Space are no response.
    r.KeyPress(32);
    r.KeyPress(160);
    r.KeyPress(16);
    EXPECT_EQ(r.T->ClicksCount(), 1);
}

TEST(SessionLimits, ResponseLimitEndsAfterTheResponseIsRecorded) {
    auto b = TScenarioBuilder::Simple(3, 1, 4);
    // With the limit active, two responses of any verdict end the training.
    b.Set("bMaxClicksCountUnlimited", "0").Set("iMaxClicksCount", "2");
    TSessionRun r(b.Sc);
    r.Begin();
    r.Click(r.MainIndex());
    EXPECT_TRUE(r.T->Output().Running);
    // The limiting response is the wrong pick, and it is still recorded before the training stops.
    r.Click(r.DummyIndex());
    EXPECT_FALSE(r.T->Output().Running);
    EXPECT_EQ(r.EventsOf<TClickEvent>().size(), 2u);
    // Reaching the limit is a normal finish, not a cancellation.
    EXPECT_FALSE(r.T->Protocol().IsCancelled());
}

TEST(SessionLimits, TimeLimitFinishesNotCancelled) {
    auto b = TScenarioBuilder::Simple(3, 1, 4);
    // Judged by the checks below, dwTrainingTime is in seconds.
    b.Set("dwTrainingTime", "2");
    TSessionRun r(b.Sc);
    r.Begin();
    // 2.5 s of frames are asked for, but Frames stops at the end of the 2 s limit, so Elapsed ends
    // just past 2 s.
    r.Seconds(2.5f);
    EXPECT_FALSE(r.T->Output().Running);
    EXPECT_GE(r.T->Output().Elapsed, 2.0f);
    EXPECT_LT(r.T->Output().Elapsed, 2.05f);
    EXPECT_FALSE(r.T->Protocol().IsCancelled());
}

// Saving: at least 1 s and at least one response; the no-response event of a stage that
// timed out counts, so a trainee who pressed nothing still leaves a protocol.
TEST(SessionLimits, ProtocolSavedOnlyForARealTraining) {
    // seconds is the total training time. click means one main pick at the start. saved means a
    // protocol file is expected.
    struct Case {
        float seconds;
        bool click;
        bool saved;
        bool stageLimit = false; // 500 ms stages
    };
    for (const Case c : {Case{0.5f, true, false}, Case{2.0f, false, false}, Case{2.0f, true, true},
                         Case{2.0f, false, true, true}}) {
        const std::string dir = MakeTempDir("protocols");
        auto b = TScenarioBuilder::Simple(3, 1, 4);
        if (c.stageLimit) b.Set("bStageUseTimeLimit", "1").Set("iStageMaxTime", "500");
        TSessionRun r(b.Sc, dir);
        r.Begin();
        if (c.click) r.Click(r.MainIndex());
        // The click has already advanced one frame, so only the remainder is run and the total
        // comes to c.seconds.
        r.Seconds(c.seconds - r.T->Output().Elapsed);
        // Finish(true) ends the training as cancelled, yet a protocol that qualifies is still
        // written.
        r.T->Finish(true);
        EXPECT_FALSE(r.T->Output().Running);
        EXPECT_TRUE(r.T->Protocol().IsCancelled());
        // 2 s of 500 ms stages time out several times, and each time-out leaves a no-response
        // record.
        if (c.stageLimit) EXPECT_GE(r.T->Protocol().GetClicksCount(), 3) << "the timed-out stages are recorded";
        else EXPECT_EQ(r.T->Protocol().Results.GetInt("PassedStagesCount", -1), 0);
        EXPECT_NEAR(r.T->Protocol().Results.GetFloat("TrainingTime", -1), c.seconds, 0.02);
        // An empty file name means no protocol was written.
        EXPECT_EQ(!r.T->Protocol().GetFileName().empty(), c.saved) << c.seconds << " " << c.click;
        int files = 0;
        // Exactly one regular file is expected in the fresh directory when the protocol is saved,
        // and none otherwise.
        for (auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file() ? 1 : 0;
        EXPECT_EQ(files, c.saved ? 1 : 0);
        if (c.saved) {
            TQuorixProtocol back;
            // Reloading the file checks that the responses, user name and scenario name survive a
            // round trip.
            ASSERT_TRUE(back.LoadFromFile(dir + r.T->Protocol().GetFileName()));
            EXPECT_EQ(back.GetClicksCount(), r.T->Protocol().GetClicksCount());
            EXPECT_EQ(back.UserName, "Tester");
            EXPECT_EQ(back.ScenarioName, "Session");
        }
        r.T->Finish(false); // a second Finish does nothing
        EXPECT_TRUE(r.T->Protocol().IsCancelled());
    }
}

TEST(SessionErrors, ConvertErrorImpossibleStagesAndTooManyBallsFailTheTraining) {
    struct Case {
        const char* name;
        // edit changes a valid Simple scenario into one that must fail, and error is the expected
        // failure.
        std::function<void(TScenarioBuilder&)> edit;
        TSessionError error;
    };
    const std::vector<Case> cases = {
        {"bad number", [](TScenarioBuilder& b) { b.Set("iBallsSize", "big"); }, TSessionError::UnreadableNumber},
        {"no balls (count 0)", [](TScenarioBuilder& b) { b.Set("iBallsCount", "0"); }, TSessionError::StageNotBuilt},
        {"missing main table", [](TScenarioBuilder& b) { b.Sc.MainBalls.TableList = {"nope"}; },
         TSessionError::StageNotBuilt},
        {"missing dummy table", [](TScenarioBuilder& b) { b.Sc.DummyBalls.TableList = {"nope"}; },
         TSessionError::StageNotBuilt},
        {"empty main list", [](TScenarioBuilder& b) { b.Sc.MainBalls.TableList.clear(); },
         TSessionError::StageNotBuilt},
        {"count mode 2 short", [](TScenarioBuilder& b) {
             b.Set("iBallsCountMode", "2");
             b.Sc.DummyBalls.TableList.clear();
         }, TSessionError::StageNotBuilt},
        {"count mode 2 at 2^31-1", [](TScenarioBuilder& b) { b.Set("iBallsCountMode", "2").Set("iBallsCount", "2147483647"); },
         TSessionError::TooManyBalls},
        {"one ball beyond the bound", [](TScenarioBuilder& b) { b.Set("iBallsCount", std::to_string(MaxBallsCount + 1)); },
         TSessionError::TooManyBalls},
        {"extra balls may grow beyond it", [](TScenarioBuilder& b) {
             // The start count stays valid, but growing by one ball a step toward a maximum past
             // the bound already fails at load.
             b.Set("iBallsCountIncreaseStep", "1").Set("iBallsCountMax", std::to_string(MaxBallsCount + 1));
         }, TSessionError::TooManyBalls},
    };
    for (const auto& c : cases) {
        auto b = TScenarioBuilder::Simple(1, 2, 3);
        c.edit(b);
        TSessionRun r(b.Sc);
        // The failure shows right after Begin. One more frame then stops the run, and no protocol
        // is written.
        r.Begin();
        EXPECT_TRUE(r.T->Output().Failed) << c.name;
        EXPECT_EQ(r.T->Error(), c.error) << c.name;
        EXPECT_NE(std::string(SessionErrorText(c.error)), "") << c.name;
        r.Frames(1);
        EXPECT_FALSE(r.T->Output().Running) << c.name;
        EXPECT_TRUE(r.T->Protocol().GetFileName().empty());
    }
}

TEST(SessionErrors, TheBallBoundCountsExtraBallsOnlyWhenTheyCanGrow) {
    struct Case {
        int32_t count, increaseStep, countMax;
        bool beyond;
    };
    // The arguments are count, increaseStep and countMax. With increaseStep 0 the maximum is
    // ignored, so MaxBallsCount*5 is not beyond the bound. With a positive step, the maximum is
    // checked against MaxBallsCount.
    for (const Case c : {Case{MaxBallsCount, 0, 0, false}, Case{MaxBallsCount + 1, 0, 0, true},
                         Case{10, 0, MaxBallsCount * 5, false}, Case{10, 2, MaxBallsCount, false},
                         Case{10, 2, MaxBallsCount + 1, true}})
        EXPECT_EQ(BallsBeyondBound(c.count, c.increaseStep, c.countMax), c.beyond)
            << c.count << " " << c.increaseStep << " " << c.countMax;
    // A stage within the bound runs.
    auto b = TScenarioBuilder::Simple(1, 2, 3);
    // Growth up to exactly MaxBallsCount stays within the bound.
    b.Set("iBallsCountIncreaseStep", "1").Set("iBallsCountMax", std::to_string(MaxBallsCount));
    TSessionRun r(b.Sc);
    r.Begin();
    r.Frames(2);
    EXPECT_TRUE(r.T->Output().Running);
    EXPECT_EQ(r.T->Error(), TSessionError::None);
}

// Sizes below zero draw nothing rather than negative radii; the training still runs.
TEST(SessionErrors, SizesBelowZeroGiveNoNegativeRadii) {
    // Each case lists name/value settings. The second case starts at size 40 and shrinks by 100
    // after each pick down to a minimum of -200, so the size would drop below zero.
    const std::vector<std::vector<std::pair<std::string, std::string>>> cases = {
        {{"iBallsSize", "-100"}},
        {{"iBallsSize", "40"}, {"bDecreaseBallsSize", "1"}, {"iDecreaseBallsSizeClickCount", "1"},
         {"iDecreaseBallsSizeStep", "100"}, {"iMinBallsSize", "-200"}},
        {{"iHintBorderSize", "-300"}, {"bShowCenterBall", "1"}, {"iCenterBallSize", "-100"}},
    };
    for (const auto& c : cases) {
        auto b = TScenarioBuilder::Simple(2, 2, 4);
        for (const auto& [name, value] : c) b.Set(name, value);
        TSessionRun r(b.Sc);
        r.Begin();
        // Two main picks finish the stage of Simple(2, 2, 4), and they also apply the size
        // decrease twice.
        for (int pick = 0; pick < 2; ++pick) r.Click(r.MainIndex());
        r.Frames(2);
        EXPECT_TRUE(r.T->Output().Running) << c[0].first;
        for (int i = 0; i < r.T->Balls().Count(); ++i) EXPECT_GE(r.T->Balls().Ball(i)->Radius, 0) << c[0].first;
        // HintBorderFactor and CenterBallSize, derived from the negative settings, must also stay
        // at zero or above.
        EXPECT_GE(r.T->Params().HintBorderFactor, 0) << c[0].first;
        EXPECT_GE(r.T->Params().CenterBallSize, 0) << c[0].first;
    }
}

TEST(SessionStages, RepeatedStageKeepsTablesPhraseAndPriming) {
    TScenarioBuilder b;
    b.BallTable("M", 1, u"M").BallTable("N", 1, u"N").BallTable("D", 2, u"D");
    b.Sc.MainBalls.TableList = {"M", "N"};
    b.Sc.DummyBalls.TableList = {"D"};
    // The phrase tables give one phrase per stage in PhraseOrder. The priming table supplies
    // successive strings, which advance only when a stage moves on.
    b.TextTable("P1", {u"first"}).TextTable("P2", {u"second"}).TextTable("Prime", {u"alpha", u"beta", u"gamma"});
    b.Sc.StagePhrases.PhraseTableNames = {"P1", "P2"};
    b.Sc.StagePhrases.PhraseOrder = {0, 1};
    b.Set("iBallsCount", "3").Set("bRepeatStageOnErrors", "1").Set("bPrimingMode", "1")
        .Set("sPrimingTextTable", "Prime").Set("iPrimingNextStringMode", "1");
    TSessionRun r(b.Sc);
    r.Begin();
    EXPECT_EQ(r.T->Phrase().Chars.Text, u"first");
    EXPECT_EQ(r.T->Priming().Chars.Text, u"alpha");
    // Fail the stage, then find its main ball.
    r.Click(r.DummyIndex());
    r.Click(r.MainIndex());
    r.Frames(2);
    EXPECT_EQ(r.T->Output().PassedStages, 0);
    EXPECT_EQ(r.T->StageIndex(), 0);
    // The repeat keeps table M, and with it the text "M0".
    EXPECT_EQ(r.T->Balls().MainBall(0)->Text, u"M0");
    EXPECT_EQ(r.T->Phrase().Chars.Text, u"first");
    EXPECT_EQ(r.T->Priming().Chars.Text, u"alpha");
    // A passed stage moves on.
    r.Click(r.MainIndex());
    r.Frames(2);
    EXPECT_EQ(r.T->Output().PassedStages, 1);
    // Moving on takes the next main table N, the next phrase and the next priming string.
    EXPECT_EQ(r.T->Balls().MainBall(0)->Text, u"N0");
    EXPECT_EQ(r.T->Phrase().Chars.Text, u"second");
    EXPECT_EQ(r.T->Priming().Chars.Text, u"beta");
    EXPECT_EQ(r.EventsOf<TPhraseEvent>().size(), 1u) << "no display: only the load records it";
}

TEST(SessionStages, FourMainTablesAndTwoDummyTablesCycle) {
    TScenarioBuilder b;
    for (int i = 0; i < 4; ++i) b.BallTable("M" + std::to_string(i), 1, u"M" + std::u16string(1, char16_t(u'a' + i)));
    b.BallTable("D0", 1, u"Dx").BallTable("D1", 1, u"Dy");
    b.Sc.MainBalls.TableList = {"M0", "M1", "M2", "M3"};
    b.Sc.DummyBalls.TableList = {"D0", "D1"};
    b.Set("iBallsCount", "2");
    TSessionRun r(b.Sc);
    r.Begin();
    // The cycle length is 4 here, the number of main tables, while the two dummy tables alternate
    // within it.
    EXPECT_EQ(r.T->StageCycleLength(), 4);
    std::u16string seen;
    for (int stage = 0; stage < 6; ++stage) {
        const TBall* dummy = r.T->Balls().Ball(r.DummyIndex());
        // Each stage adds one letter from its main table and one from its dummy table. For
        // example, "Ma0" gives 'a' and "Dx0" gives 'x'. Six stages give a x, b y, c x, d y, a x, b
        // y, so the mains return to M0 at stage 4.
        seen += r.T->Balls().MainBall(0)->Text.substr(1, 1) + dummy->Text.substr(1, 1);
        r.Click(r.MainIndex());
        r.Frames(2);
    }
    EXPECT_EQ(seen, u"axbycxdyaxby");
}

TEST(SessionStages, DefaultHidingNeverHidesContent) {
    auto b = TScenarioBuilder::Simple(2, 2, 4);
    TSessionRun r(b.Sc);
    r.Begin();
    r.Frames(5);
    for (int i = 0; i < r.T->Balls().Count(); ++i) EXPECT_NE(r.T->Balls().Ball(i)->State, TBallState::bsHidden);
    // With hiding on and no delay, contents hide at once and responses count.
    b.Set("iHideBallsContentMode", "1");
    TSessionRun h(b.Sc);
    h.Begin();
    h.Frames(2);
    for (int i = 0; i < h.T->Balls().Count(); ++i) EXPECT_EQ(h.T->Balls().Ball(i)->State, TBallState::bsHidden);
    h.Click(h.MainIndex());
    EXPECT_EQ(h.EventsOf<TClickEvent>().size(), 1u);
}

TEST(SessionProtocol, BallRecordsAndIncorrectBallHoldSystemColours) {
    TScenarioBuilder b;
    // Group kind 0 is used with separate text and colour tables instead of ball tables.
    b.Sc.MainBalls.GroupKind = 0;
    b.Sc.DummyBalls.GroupKind = 0;
    b.TextTable("MT", {u"A"}).TextTable("DT", {u"B"}).ColorTable("MC", {0x0000FF}).ColorTable("DC", {0x00FF00});
    b.Sc.MainBalls.TextTable = "MT";
    b.Sc.MainBalls.ColorTable = "MC";
    b.Sc.DummyBalls.TextTable = "DT";
    b.Sc.DummyBalls.ColorTable = "DC";
    b.Set("iBallsCount", "2");
    TSessionRun r(b.Sc);
    r.Begin();
    const int d = r.DummyIndex();
    // A red table entry shows red on the ball.
    EXPECT_EQ(r.T->Balls().Ball(r.MainIndex())->BallColor(), 0xFFFF0000u);
    EXPECT_EQ(r.T->Balls().Ball(d)->BallColor(), 0xFF00FF00u);
    r.Click(d);
    const auto& res = r.T->Protocol().Results;
    const std::string prefix = "Stage_0_IncorrectBall_" + std::to_string(d);
    // Both colour fields hold the dummy's table value 0x00FF00 written in decimal (65280), not the
    // converted ball colour.
    EXPECT_EQ(res.GetValue(prefix + "_Colors"), "BallColor_65280_TextColor_65280");
    EXPECT_EQ(UnpackWideText(res.GetValue(prefix + "_Text")), u"B");
    EXPECT_EQ(res.GetInt("Stage_0_BallsCount", 0), 2);
}

TEST(SessionStages, EndingByRightClickAndWaitingForIt) {
    struct Case {
        const char* name;
        // timeOut, endShowDelay and after are explained by their own comments.
        bool timeOut;       // end by the stage time limit instead of a right click
        float endShowDelay; // ms of "iStageEndShowIncorrectBallsDelay"
        TStagePhase after;  // phase right after the end
    };
    const Case cases[] = {
        {"right click", false, 0, TStagePhase::spEnded},
        {"time-out waits for a right click", true, 0, TStagePhase::spEndedWaitClick},
        {"time-out, end display", true, 500, TStagePhase::spEndedWaitClick},
    };
    for (const auto& c : cases) {
        auto b = TScenarioBuilder::Simple(2, 2, 4);
        // The stage ends either by a right click or by the 1000 ms limit.
        // iStageEndShowIncorrectBallsDelay takes whole milliseconds, so the float is cast to int.
        b.Set("bEndStageByMouseClick", "1").Set("bStageUseTimeLimit", "1").Set("iStageMaxTime", "1000")
            .Set("iStageEndShowIncorrectBallsDelay", std::to_string(static_cast<int>(c.endShowDelay)));
        TSessionRun r(b.Sc);
        r.Begin();
        if (c.timeOut) {
            r.Seconds(1.02f);
        } else {
            r.Seconds(0.2f);
            // The right click comes 0.2 s in, well before the limit, and no ball is under the
            // pointer.
            r.T->HandleInput(true, 1, false, 0);
            r.T->Update(-1, r.Dt);
        }
        ASSERT_EQ(r.T->Phase(), c.after) << c.name;
        if (c.endShowDelay > 0) {
            for (int i = 0; i < r.T->Balls().Count(); ++i)
                if (r.T->Balls().Ball(i)->IsMain) {
                    // With an end display, each main ball is asked to take the bsLast state.
                    EXPECT_EQ(r.T->Balls().Ball(i)->RequestedState, TBallState::bsLast);
                }
        }
        if (c.after == TStagePhase::spEnded) {
            // After a right-click end, one frame is enough for the next stage to begin.
            r.Frames(1);
            EXPECT_TRUE(r.StageBegan(1)) << c.name;
            continue;
        }
        // After a time-out, the stage stays in spEndedWaitClick for 2 s more until the right click
        // below.
        r.Seconds(2);
        EXPECT_FALSE(r.StageBegan(1)) << c.name << ": waits for a right click";
        r.RightClick();
        EXPECT_TRUE(r.StageBegan(1)) << c.name;
        EXPECT_EQ(r.T->Output().PassedStages, 1) << "without repeating, a failed stage counts as passed";
    }
}

TEST(SessionResponses, HintAfterAnErrorClickAndNextBallModes) {
    struct Case {
        int nextBallsMode;
        int hintedBalls;
    };
    // In mode 1 only one main ball is hinted. In mode 0 all three main balls of Simple(3, 2, 5)
    // are hinted.
    for (const Case c : {Case{1, 1}, Case{0, 3}}) {
        auto b = TScenarioBuilder::Simple(3, 2, 5);
        // The 5000 ms delay keeps the timed hint from appearing, so only the error click can start
        // a hint.
        b.Set("bShowHint", "1").Set("iShowHintDelay", "5000").Set("bShowHintAterErrorClick", "1")
            .Set("iShowNextBallsMode", std::to_string(c.nextBallsMode));
        TSessionRun r(b.Sc);
        r.Begin();
        r.Frames(2);
        EXPECT_TRUE(r.EventsOf<THintEvent>().empty());
        // The hint event recorded for an error click has default fields, so Error is false.
        r.Click(r.DummyIndex());
        EXPECT_EQ(r.EventsOf<THintEvent>(), std::vector<THintEvent>{THintEvent{}});
        int hinted = 0;
        for (int i = 0; i < r.T->Balls().Count(); ++i) hinted += r.T->Balls().Ball(i)->Hinted ? 1 : 0;
        EXPECT_EQ(hinted, c.hintedBalls);
        // A second error renews the hint without recording it again.
        r.Click(r.DummyIndex());
        EXPECT_EQ(r.EventsOf<THintEvent>().size(), 1u);
        // With the hint showing, only a hinted ball is correct.
        r.Frames(1);
        int hintedMain = -1;
        for (int i = 0; i < r.T->Balls().Count(); ++i)
            if (r.T->Balls().Ball(i)->State == TBallState::bsHint) hintedMain = i;
        ASSERT_GE(hintedMain, 0);
        r.Click(hintedMain);
        EXPECT_TRUE(r.EventsOf<TClickEvent>().back().IsCorrect());
    }
}

// As written, a hint without a delay never started, so no pick could be correct: now it
// shows at the first frame of the stage's responses and again after every correct pick.
TEST(SessionResponses, HintWithoutDelayShowsAtOnce) {
    // A zero delay and a negative delay must behave the same.
    for (const char* delay : {"0", "-500"}) {
        auto b = TScenarioBuilder::Simple(2, 2, 4);
        b.Set("bShowHint", "1").Set("iShowHintDelay", delay).Set("P:iShowTime", "1000");
        TSessionRun r(b.Sc);
        r.Begin();
        // The 1000 ms phrase display is still on at 0.5 s. By 1.1 s the responses have started and
        // the hint is shown.
        r.Seconds(0.5f);
        EXPECT_TRUE(r.EventsOf<THintEvent>().empty()) << "not during the phrase, delay " << delay;
        r.Seconds(0.6f);
        ASSERT_EQ(r.EventsOf<THintEvent>().size(), 1u) << delay;
        // Simple(2, 2, 4) has two main balls. Each correct pick is followed by one frame, so the
        // next hint's state is applied before the search.
        for (int pick = 0; pick < 2; ++pick) {
            int hinted = -1;
            for (int i = 0; i < r.T->Balls().Count(); ++i)
                if (r.T->Balls().Ball(i)->IsMain && r.T->Balls().Ball(i)->State == TBallState::bsHint) hinted = i;
            ASSERT_GE(hinted, 0) << "pick " << pick << ", delay " << delay;
            r.Click(hinted);
            EXPECT_TRUE(r.EventsOf<TClickEvent>().back().IsCorrect()) << delay;
            r.Frames(1);
        }
        // The two picks give two hints in all and pass the stage.
        EXPECT_EQ(r.EventsOf<THintEvent>().size(), 2u) << "one hint a target, delay " << delay;
        EXPECT_EQ(r.T->Output().PassedStages, 1) << delay;
    }
}

TEST(SessionResponses, ContentHidingGatesResponsesAndTimesThemFromTheHiding) {
    auto b = TScenarioBuilder::Simple(2, 2, 4);
    b.Set("iHideBallsContentMode", "1").Set("iHideBallsContentDelay", "1000");
    TSessionRun r(b.Sc);
    // Small steps keep the timing checks within 0.03 s. Begin still skips the countdown in its own
    // 0.5 s steps.
    r.Dt = 0.01f;
    r.Begin();
    r.Seconds(0.5f);
    // The contents are hidden only after 1000 ms, so this pick at 0.5 s is not counted.
    r.Click(r.MainIndex());
    EXPECT_EQ(r.T->ClicksCount(), 0) << "before the content is hidden";
    r.Seconds(0.6f);
    EXPECT_EQ(r.EventsOf<THideContentEvent>().size(), 1u);
    r.Frames(1);
    EXPECT_EQ(r.T->Balls().Ball(0)->State, TBallState::bsHidden);
    r.Seconds(0.3f);
    r.Click(r.MainIndex());
    ASSERT_EQ(r.T->ClicksCount(), 1);
    // Timed from the hiding at 1 s, not from the stage start.
    EXPECT_NEAR(r.T->ReactionTime(), r.T->Output().Elapsed - 1.0f, 0.03f);
    // The correct pick shows the content again and restarts the countdown.
    r.Frames(1);
    EXPECT_EQ(r.T->Balls().Ball(r.MainIndex())->State, TBallState::bsNormal);
    // The countdown restarts from the full 1000 ms delay, so it is still above 0.9 s one frame
    // later.
    EXPECT_GT(r.T->HideCountdown(), 0.9f);
}

TEST(SessionResponses, Marks) {
    auto b = TScenarioBuilder::Simple(3, 2, 5);
    // Every main ball is marked for the first 1000 ms of the stage, and no dummy is.
    b.Set("iStageBeginShowCorrectBallsDelay", "1000");
    TSessionRun r(b.Sc);
    r.Begin();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(r.T->Balls().Ball(r.MainIndex(i))->Marked);
    EXPECT_FALSE(r.T->Balls().Ball(r.DummyIndex())->Marked);
    r.Seconds(1.05f);
    for (int i = 0; i < r.T->Balls().Count(); ++i) EXPECT_FALSE(r.T->Balls().Ball(i)->Marked);

    struct Case {
        int mode;
        int markedMain, markedDummies;
    };
    // With a 500 ms mark time, mode 1 marks one remaining main ball, mode 2 marks both remaining
    // main balls, and mode 3 also marks both dummies.
    for (const Case c : {Case{1, 1, 0}, Case{2, 2, 0}, Case{3, 2, 2}}) {
        auto m = TScenarioBuilder::Simple(3, 2, 5);
        m.Set("iCorrectBallClickMode", std::to_string(c.mode)).Set("iCorrectBallClickShowTime", "500");
        TSessionRun s(m.Sc);
        s.Begin();
        s.Seconds(0.6f); // the opening marks are over
        // The marks are cleared by hand so only the marks set by the pick below are counted.
        for (int i = 0; i < s.T->Balls().Count(); ++i) s.T->Balls().Ball(i)->Marked = false;
        // The second main ball: in mode 1 the first one gets the mark (picking the first would
        // mark the picked ball, whose mark is then cleared).
        const int picked = s.MainIndex(1);
        s.Click(picked);
        int mains = 0, dummies = 0;
        for (int i = 0; i < s.T->Balls().Count(); ++i) {
            const TBall* ball = s.T->Balls().Ball(i);
            if (!ball->Marked) continue;
            (ball->IsMain ? mains : dummies)++;
        }
        // The picked ball itself never keeps a mark.
        EXPECT_FALSE(s.T->Balls().Ball(picked)->Marked) << c.mode;
        EXPECT_EQ(mains, c.markedMain) << c.mode;
        EXPECT_EQ(dummies, c.markedDummies) << c.mode;
    }
}
