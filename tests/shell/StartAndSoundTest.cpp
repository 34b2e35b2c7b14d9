#include "shared/FileUtil.h"
#include "training/shell/FrameClock.h"
#include "training/shell/FrameStatistics.h"
#include "training/shell/HandBack.h"
#include "training/shell/SoundExercise.h"
#include "training/shell/StartArguments.h"
#include "tests/support/TestSupport.h"

#include "shared/ItemData.h"

#include <gtest/gtest.h>

#include <deque>

using namespace qx;
using qxtest::W;

TEST(StartArguments, NameFromFirstArgumentAndScenarioPath) {
    struct Case {
        std::vector<const char*> argv;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {{"Kinetra"}, std::nullopt},
        {{"Kinetra", "Память@Тест"}, W("Память@Тест")},
        {{"Kinetra", "\"Память@Тест 1\"", "ignored"}, W("Память@Тест 1")},
        {{"Kinetra", "\"a\"b\"c\""}, "a"},
        {{"Kinetra", ""}, ""},
        {{"Kinetra", "--window", "Память@Тест"}, W("Память@Тест")},
        {{"Kinetra", "--trial", "--window", "\"Память@Тест 1\""}, W("Память@Тест 1")},
        {{"Kinetra", "--window"}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScenarioNameFromArguments(static_cast<int>(c.argv.size()), c.argv.data()), c.name) << c.argv.size();
    // Options count only before the name: a launcher's scenario is never a trial or a window.
    const struct {
        std::vector<const char*> argv;
        bool window, trial;
    } options[] = {
        {{"Kinetra", "Память@Тест"}, false, false},
        {{"Kinetra", "--window", "Память@Тест"}, true, false},
        {{"Kinetra", "--trial", "--window", "x"}, true, true},
        {{"Kinetra", "x", "--window", "--trial"}, false, false},
    };
    for (const auto& o : options) {
        const TStartOptions got = StartOptionsFromArguments(static_cast<int>(o.argv.size()), o.argv.data());
        EXPECT_EQ(got.Window, o.window) << o.argv.size();
        EXPECT_EQ(got.Trial, o.trial) << o.argv.size();
    }

    EXPECT_EQ(ScenarioPathFor("/s", W("Тест 1.2")), W("/s/Тест 1.2.qxs"));
    EXPECT_EQ(ScenarioPathFor("/s/", "a.qxs"), "/s/a.qxs");
    EXPECT_EQ(ScenarioPathFor("", "a"), "a.qxs");
    // A name cannot lead out of the scenarios folder.
    EXPECT_EQ(ScenarioPathFor("/s/", "../x"), "/s/.._x.qxs");
    EXPECT_EQ(ScenarioPathFor("/s/", ".."), "/s/__.qxs");
}

TEST(HandBack, OutcomeCharactersAndSingleWrite) {
    EXPECT_EQ(HandBackText(TOutcome::Finished, "p.qxp"), "+p.qxp");
    EXPECT_EQ(HandBackText(TOutcome::Interrupted, ""), "-");
    EXPECT_EQ(HandBackText(TOutcome::Failed, "x"), "!x");
    EXPECT_EQ(HandBackText(TOutcome::None, ""), "!");

    std::vector<std::string> written;
    THandBack h([&](std::string_view t) { written.emplace_back(t); });
    EXPECT_TRUE(h.SetOutcome(TOutcome::Interrupted));
    EXPECT_FALSE(h.SetOutcome(TOutcome::Finished)); // the first reason stands
    h.Write("a.qxp");
    h.Write("b.qxp");
    EXPECT_EQ(written, std::vector<std::string>{"-a.qxp"});

    // A failing writer still counts as the one write and does not escape.
    THandBack failing([](std::string_view) { throw FileWriteError("disk full"); });
    failing.SetOutcome(TOutcome::Failed);
    EXPECT_NO_THROW(failing.Write(""));
    EXPECT_TRUE(failing.Written());
}

namespace {

// The exercise with both sounds on, and a running session past its countdown.
struct FakeSession : TSoundExercise {
    TFrameOutput Out;
    FakeSession() {
        PlayComputerSound = PlayUserSound = true;
        ComputerSoundInterval = 2000;
        Out.Running = true;
    }
};

TSoundAnswer JudgeSoundAnswer(FakeSession& s, int key, uint32_t now) {
    return qx::JudgeSoundAnswer(s, s.Out, key, now);
}

} // namespace

TEST(SoundExercise, AnswersWithinTheWindowAlternateKeys) {
    FakeSession s;
    const uint32_t t0 = 5'000'000;
    EXPECT_FALSE(JudgeSoundAnswer(s, ShiftKey, t0 - 10).Judged) << "no sound to answer yet";
    ASSERT_TRUE(ComputerSoundDue(s, s.Out, t0)); // the first frame: the clock is far above the interval
    EXPECT_FALSE(ComputerSoundDue(s, s.Out, t0 + 1999));

    TSoundAnswer a = JudgeSoundAnswer(s, ShiftKey, t0 + 1500);
    EXPECT_TRUE(a.Judged && a.Correct && a.PlayUserSound);
    EXPECT_EQ(EncodeEvent(a.Event()), "Sound_User_Correct_1,5");
    EXPECT_EQ(s.ExpectedAnswerKey, 2);

    a = JudgeSoundAnswer(s, SpaceKey, t0 + 1600); // a second press before the next sound
    EXPECT_TRUE(a.Judged && !a.Correct && !a.PlayUserSound);
    EXPECT_EQ(EncodeEvent(a.Event()), "Sound_User_Incorrect_1,6");
    EXPECT_EQ(s.ExpectedAnswerKey, 2);

    ASSERT_TRUE(ComputerSoundDue(s, s.Out, t0 + 2000));
    a = JudgeSoundAnswer(s, SpaceKey, t0 + 2000 + 1995); // late: the window ends at 1990
    EXPECT_FALSE(a.Correct);
    EXPECT_EQ(EncodeEvent(a.Event()), "Sound_User_Incorrect_1,995");
    EXPECT_EQ(s.ExpectedAnswerKey, 2);

    ASSERT_TRUE(ComputerSoundDue(s, s.Out, t0 + 4000));
    a = JudgeSoundAnswer(s, ShiftKey, t0 + 4100); // Shift while Space is expected
    EXPECT_TRUE(a.Judged && !a.Correct && !a.PlayUserSound);
    ASSERT_TRUE(ComputerSoundDue(s, s.Out, t0 + 6000));
    a = JudgeSoundAnswer(s, SpaceKey, t0 + 6000 + 1990); // the window's last millisecond
    EXPECT_TRUE(a.Correct);
}

TEST(SoundExercise, WhenAnswersAreNotJudgedOrNotRecorded) {
    FakeSession s;
    ComputerSoundDue(s, s.Out, 100000);
    FakeSession fresh = s;
    fresh.Out.Responded = false; // answered before any click: judged and recorded all the same
    TSoundAnswer a = JudgeSoundAnswer(fresh, ShiftKey, 100010);
    EXPECT_TRUE(a.Judged && a.Correct && a.PlayUserSound);

    const auto notJudged = [](FakeSession f, int key) { return !JudgeSoundAnswer(f, key, 100010).Judged; };
    FakeSession phrase = s;
    phrase.Out.ShowCountdown = 0.5f;
    FakeSession stopped = s;
    stopped.Out.Running = false;
    FakeSession silent = s;
    silent.PlayUserSound = false;
    EXPECT_TRUE(notJudged(phrase, SpaceKey));
    EXPECT_TRUE(notJudged(stopped, SpaceKey));
    EXPECT_TRUE(notJudged(silent, SpaceKey));
    EXPECT_TRUE(notJudged(s, 65));
    FakeSession off = s;
    off.PlayComputerSound = false;
    EXPECT_FALSE(ComputerSoundDue(off, off.Out, 900000));

    // An interval of 5 ms leaves an answer window of 0 ms.
    FakeSession fast;
    fast.ComputerSoundInterval = 5;
    ComputerSoundDue(fast, fast.Out, 7000);
    FakeSession same = fast;
    EXPECT_TRUE(JudgeSoundAnswer(same, ShiftKey, 7000).Correct);
    EXPECT_FALSE(JudgeSoundAnswer(fast, ShiftKey, 7001).Correct);

    // The clock wraps between the sound and the answer.
    FakeSession wrap;
    ASSERT_TRUE(ComputerSoundDue(wrap, wrap.Out, 0xFFFFFF00u));
    a = JudgeSoundAnswer(wrap, ShiftKey, 0x100u);
    EXPECT_TRUE(a.Correct);
    EXPECT_EQ(a.AnswerMs, 512u);
}

// The start countdown and a stage phrase hold the sound back; the interval counts from
// their end, so the first sound comes when it can be answered.
TEST(SoundExercise, NoSoundBeforeTheStageTakesAnswers) {
    struct Case {
        const char* name;
        float startCountdown, showCountdown;
    };
    for (const Case c : {Case{"start countdown", 2.5f, 0}, Case{"stage phrase", 0, 1.0f}}) {
        FakeSession s;
        s.Out.StartCountdown = c.startCountdown;
        s.Out.ShowCountdown = c.showCountdown;
        for (uint32_t t = 1'000'000; t <= 1'010'000; t += 16) ASSERT_FALSE(ComputerSoundDue(s, s.Out, t)) << c.name;
        EXPECT_FALSE(JudgeSoundAnswer(s, ShiftKey, 1'010'000).Judged) << c.name;
        s.Out.StartCountdown = s.Out.ShowCountdown = 0;
        EXPECT_FALSE(ComputerSoundDue(s, s.Out, 1'010'000 + 1999)) << c.name;
        EXPECT_TRUE(ComputerSoundDue(s, s.Out, 1'010'000 + 2000)) << c.name;
        EXPECT_TRUE(JudgeSoundAnswer(s, ShiftKey, 1'012'100).Correct) << c.name;
    }
}

TEST(FrameClock, WaitsForTheClockToMoveAndSurvivesTheWrap) {
    std::deque<uint32_t> ticks = {0xFFFFFFFEu, 0xFFFFFFFEu, 0xFFFFFFFEu, 0xFFFFFFFFu, 0xFFFFFFFFu, 3u};
    TFrameClock clock([&] {
        const uint32_t t = ticks.front();
        if (ticks.size() > 1) ticks.pop_front();
        return t;
    });
    clock.Restart();
    EXPECT_EQ(clock.NextFrame(), 1u); // two reads of the same value are waited out
    EXPECT_EQ(clock.NextFrame(), 4u); // across the wrap
    EXPECT_EQ(clock.Current(), 3u);
}

TEST(FrameStatistics, CountsDroppedAndLongest) {
    TFrameStatistics st;
    for (int i = 0; i < 97; ++i) st.Add(16);
    st.Add(17);
    st.Add(26);
    st.Add(300);
    EXPECT_EQ(st.FrameCount(), 100u);
    EXPECT_EQ(st.MedianMs(), 16u);
    EXPECT_EQ(st.LongestMs(), 300u);
    EXPECT_EQ(st.DroppedCount(60), 2u);  // above 25 ms
    EXPECT_EQ(st.DroppedCount(30), 1u);  // above 50 ms
    EXPECT_EQ(st.DroppedCount(0), 2u);   // unknown rate: above 1.5 × the median 16 ms
    TItemData results;
    st.WriteResults(results, 60);
    EXPECT_EQ(results.GetInt("FrameCount", 0), 100);
    EXPECT_EQ(results.GetInt("DroppedFrameCount", 0), 2);
    EXPECT_DOUBLE_EQ(results.GetFloat("LongestFrameTime", 0), 0.3);
    EXPECT_EQ(TFrameStatistics().DroppedCount(0), 0u);
}

TEST(FrameStatistics, UnknownRateJudgesByTheMovingScene) {
    // Three seconds of cheap countdown frames, then the balls at 40 ms a frame with a few
    // longer ones: only those are dropped, however many countdown frames came first.
    TFrameStatistics st;
    for (int i = 0; i < 1000; ++i) st.Add(3, false);
    for (int i = 0; i < 75; ++i) st.Add(i % 25 == 0 ? 70 : 40, true);
    EXPECT_EQ(st.MedianMs(), 3u);
    EXPECT_EQ(st.MovingMedianMs(), 40u);
    EXPECT_EQ(st.DroppedCount(0), 3u);
    EXPECT_EQ(st.DroppedCount(60), 75u); // a known rate judges every frame by it
    EXPECT_EQ(st.LongestMs(), 70u);
}
