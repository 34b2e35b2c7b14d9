// Stage phrases and priming texts: characters, presence, choice and motion.

#include "tests/engine/SessionTestSupport.h"

#include "training/engine/TextDisplay.h"

#include <gtest/gtest.h>

using namespace qx;
using namespace qxtest;

namespace {

// One main table per phrase table: a new cycle of the stage tables restarts the phrases.
TScenarioBuilder WithPhrases(const std::vector<std::vector<std::u16string>>& tables) {
    // Each phrase table gets its own M entry in the main list, so the cycle has one stage per
    // phrase table. With no tables, the list still holds one M.
    auto b = TScenarioBuilder::Simple(1, 1, 2);
    b.Sc.MainBalls.TableList.assign(std::max<size_t>(1, tables.size()), "M");
    for (size_t i = 0; i < tables.size(); ++i) {
        const std::string name = "P" + std::to_string(i);
        b.TextTable(name, tables[i]);
        b.Sc.StagePhrases.PhraseTableNames.push_back(name);
        b.Sc.StagePhrases.PhraseOrder.push_back(static_cast<int>(i));
    }
    return b;
}

// Characters shown, sampled at each frame where the shown character changes.
std::u16string CharTrace(TSessionRun& r, float seconds) {
    // last starts at "?" so the first sample is always written. The frame count is rounded, for
    // example 1.6 s at Dt 0.01 gives 160 frames.
    std::u16string trace;
    std::u16string last = u"?";
    const int frames = static_cast<int>(seconds / r.Dt + 0.5f);
    for (int i = 0; i < frames; ++i) {
        // A hidden character counts as empty and is written as ".".
        const std::u16string shown = r.T->Phrase().Chars.Visible ? r.T->Phrase().Chars.Char : u"";
        if (shown != last) trace += shown.empty() ? u"." : shown;
        last = shown;
        r.Frames(1);
    }
    return trace;
}

} // namespace

// At Dt 0.05 a 0.5 s character lasts ten frames, and 80 frames cover 4 s. Empty steps are skipped,
// so last keeps the previous character.
TEST(Phrases, SingleCharactersBackToBack) {
    auto b = WithPhrases({{u"abc"}});
    b.Set("P:iShowTime", "10000").Set("bPhraseBySingleChars", "1").Set("iPhraseBySingleCharsShowTime", "500")
        .Set("iPhraseBySingleCharsHideTime", "0");
    TSessionRun r(b.Sc);
    r.Dt = 0.05f;
    r.Begin();
    // The first character is already up after Begin, so the first change seen is to b.
    ASSERT_EQ(r.T->Phrase().Chars.Char, u"a");
    std::vector<std::u16string> seen;
    std::vector<float> at;
    std::u16string last = r.T->Phrase().Chars.Char;
    for (int i = 0; i < 80; ++i) {
        r.Frames(1);
        const std::u16string c = r.T->Phrase().Chars.Char;
        if (c != last && !c.empty()) {
            seen.push_back(c);
            at.push_back(r.T->Output().Elapsed);
        }
        if (!c.empty()) last = c;
    }
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen[0], u"b");
    EXPECT_EQ(seen[1], u"c");
    EXPECT_EQ(seen[2], u"a"); // a new pass from the first character
    // Each character holds 0.5 s; the end of a pass adds one empty step of the hide time (0).
    EXPECT_NEAR(at[1] - at[0], 0.5f, 0.051f);
    EXPECT_NEAR(at[2] - at[1], 0.5f, 0.101f);
}

TEST(Phrases, SingleCharactersWithGaps) {
    auto b = WithPhrases({{u"xy"}});
    b.Set("P:iShowTime", "10000").Set("bPhraseBySingleChars", "1").Set("iPhraseBySingleCharsShowTime", "300")
        .Set("iPhraseBySingleCharsHideTime", "200");
    TSessionRun r(b.Sc);
    r.Dt = 0.01f;
    r.Begin();
    // Each character is followed by a gap, and the pass restarts at x after y.
    EXPECT_EQ(CharTrace(r, 1.6f), u"x.y.x.");
}

// Each correct click moves to the next table's first text. The fourth stage wraps to table 0 and
// shows "one" again, not "uno". Table 0 has colour table C0. Table 1 names an absent one and falls
// back to dwFontColor.
TEST(Phrases, TablesInOrderFirstTextsAndColours) {
    auto b = WithPhrases({{u"one", u"uno"}, {u"two"}, {u"three"}});
    b.ColorTable("C0", {0x0000FF});
    b.Sc.StagePhrases.PhraseColorTableNames = {"C0", "missing"};
    TSessionRun r(b.Sc);
    r.Begin();
    std::vector<std::u16string> texts;
    for (int s = 0; s < 4; ++s) {
        texts.push_back(r.T->Phrase().Chars.Text);
        if (s == 0) {
            // 0x0000FF becomes 0xFFFF0000: red and blue swap and full alpha is added, while the
            // event keeps the table value 255.
            EXPECT_EQ(r.T->Phrase().Color, 0xFFFF0000u) << "colour-table colours in drawing form";
        }
        if (s == 1) {
            EXPECT_EQ(r.T->Phrase().Color, 0xFF0000FFu) << "no colour table: dwFontColor";
        }
        r.Click(r.MainIndex());
        // Two frames after the click let the next stage come up before the next sample.
        r.Frames(2);
    }
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"one", u"two", u"three", u"one"}));
    const auto ev = r.EventsOf<TPhraseEvent>();
    ASSERT_FALSE(ev.empty());
    EXPECT_EQ(ev[0].Table, 0);
    EXPECT_EQ(ev[0].Phrase, 0);
    EXPECT_EQ(ev[0].Color, 255u);
}

TEST(Phrases, MissingTableGivesAnEmptyPhraseAndIndexMinusOne) {
    auto b = TScenarioBuilder::Simple(1, 1, 2);
    b.Sc.StagePhrases.PhraseTableNames = {"absent"};
    b.Sc.StagePhrases.PhraseOrder = {0};
    b.Set("P:iShowTime", "1000");
    TSessionRun r(b.Sc);
    r.Begin();
    EXPECT_TRUE(r.T->Phrase().Chars.Text.empty());
    const auto ev = r.EventsOf<TPhraseEvent>();
    ASSERT_EQ(ev.size(), 1u);
    // The name is in the phrase-table list (index 0); its text table is missing.
    EXPECT_EQ(ev[0], (TPhraseEvent{.ShowTime = 1, .Table = 0, .Phrase = -1, .Color = 0xFF0000u}));
    // The 1000 show period still runs out with no text, so ShowCountdown is 0 after 1.2 s.
    r.Seconds(1.2f);
    EXPECT_EQ(r.T->Output().ShowCountdown, 0);
}

// Mode 0 is always present. Mode 2 waits the delay, shows for the present time and shows again
// later. Mode 3 shows only at the start, for the present time.
TEST(Priming, PresentModes) {
    struct Case {
        const char* mode;
        // Presence sampled at these training times (s) after the countdown.
        std::vector<std::pair<float, bool>> samples;
    };
    const Case cases[] = {
        {"0", {{0.5f, true}, {4.5f, true}, {9.0f, true}}},
        {"2", {{1.0f, false}, {3.9f, false}, {4.2f, true}, {4.9f, true}, {5.2f, false}, {8.5f, true}, {9.2f, false}}},
        {"3", {{0.5f, true}, {1.2f, false}, {5.0f, false}}},
    };
    for (const auto& c : cases) {
        auto b = TScenarioBuilder::Simple(1, 1, 2);
        b.TextTable("Prime", {u"hello"});
        b.Set("bPrimingMode", "1").Set("sPrimingTextTable", "Prime").Set("iPrimingPresentMode", c.mode)
            .Set("iPrimingPresentDelay", "4000").Set("iPrimingPresentTime", "1000");
        TSessionRun r(b.Sc);
        r.Dt = 0.01f;
        r.Begin();
        for (const auto& [time, present] : c.samples) {
            while (r.T->Output().Elapsed + r.Dt / 2 < time) r.Frames(1);
            EXPECT_EQ(r.T->Priming().Presence > 0, present) << "mode " << c.mode << " at " << time;
        }
        EXPECT_EQ(r.T->Priming().Chars.Text, u"hello");
    }
}

// In mode 1 nothing shows before a response. The correct click, with its one frame, both shows the
// priming text and advances it from a to b.
TEST(Priming, CorrectPickModeShowsAfterACorrectResponse) {
    auto b = TScenarioBuilder::Simple(3, 1, 4);
    b.TextTable("Prime", {u"a", u"b", u"c"});
    b.Set("bPrimingMode", "1").Set("sPrimingTextTable", "Prime").Set("iPrimingPresentMode", "1")
        .Set("iPrimingPresentTime", "1000").Set("iPrimingNextStringMode", "2");
    TSessionRun r(b.Sc);
    r.Begin();
    r.Frames(5);
    EXPECT_EQ(r.T->Priming().Presence, 0);
    EXPECT_EQ(r.T->Priming().Chars.Text, u"a");
    r.Click(r.MainIndex());
    EXPECT_GT(r.T->Priming().Presence, 0);
    EXPECT_EQ(r.T->Priming().Chars.Text, u"b");
}

// An absent priming table with single-character display gives an empty text, and a click still
// passes the stage.
TEST(Priming, MissingTableShowsNothingAndTheTrainingRuns) {
    auto b = TScenarioBuilder::Simple(1, 1, 2);
    b.Set("bPrimingMode", "1").Set("sPrimingTextTable", "absent").Set("bPrimingTextBySingleChars", "1")
        .Set("iPrimingTextBySingleCharsShowTime", "100");
    TSessionRun r(b.Sc);
    r.Begin();
    EXPECT_TRUE(r.T->Priming().Chars.Text.empty());
    r.Click(r.MainIndex());
    r.Frames(3);
    EXPECT_EQ(r.T->Output().PassedStages, 1) << "an empty priming text never holds the stages back";
}

// Four characters of 0.5 s each, with 0.1 s gaps, take about 2.4 s. The next stage waits for the
// pass, so five frames after the click nothing has passed. Three more seconds cover the whole
// pass.
TEST(Priming, SingleCharacterPassHoldsTheNextStage) {
    auto b = TScenarioBuilder::Simple(1, 1, 2);
    b.TextTable("Prime", {u"abcd"});
    b.Set("bPrimingMode", "1").Set("sPrimingTextTable", "Prime").Set("bPrimingTextBySingleChars", "1")
        .Set("iPrimingTextBySingleCharsShowTime", "500").Set("iPrimingTextBySingleCharsHideTime", "100")
        .Set("iPrimingNextStringMode", "0");
    TSessionRun r(b.Sc);
    r.Dt = 0.01f;
    r.Begin();
    r.Click(r.MainIndex());
    r.Frames(5);
    EXPECT_EQ(r.T->Output().PassedStages, 0);
    EXPECT_NE(r.T->Phase(), TStagePhase::spRunning);
    r.Seconds(3);
    EXPECT_EQ(r.T->Output().PassedStages, 1);
}

// Table M<i> holds text M followed by letter a+i, and priming texts a, b, c match them by table
// index. Random main order with seven stages covers more than two cycles, so the priming text must
// follow the drawn table, not the stage count.
TEST(Priming, AlignedWithStagesAcrossCycles) {
    TScenarioBuilder b;
    for (int i = 0; i < 3; ++i) b.BallTable("M" + std::to_string(i), 1, u"M" + std::u16string(1, char16_t(u'a' + i)));
    b.BallTable("D", 1, u"D");
    b.Sc.MainBalls.TableList = {"M0", "M1", "M2"};
    b.Sc.MainBalls.RandomOrder = true;
    b.Sc.DummyBalls.TableList = {"D"};
    b.TextTable("Prime", {u"a", u"b", u"c", u"d"});
    b.Set("iBallsCount", "2").Set("bPrimingMode", "1").Set("sPrimingTextTable", "Prime")
        .Set("iPrimingNextStringMode", "3");
    TSessionRun r(b.Sc);
    r.Begin();
    for (int s = 0; s < 7; ++s) {
        // Table M<x> carries text "M<x>", its priming text is the same letter.
        EXPECT_EQ(r.T->Priming().Chars.Text, r.T->Balls().MainBall(0)->Text.substr(1, 1)) << "stage " << s;
        r.Click(r.MainIndex());
        r.Frames(2);
    }
}

// MotionVelocity negates the speed for Reverse and gives either sign for Random. With these
// settings PlaceText sets Vx to +100 and Vy to -50.
TEST(TextMotion, VelocityModesAndWrap) {
    EXPECT_EQ(MotionVelocity(TTextDirection::Reverse, 10), -10);
    EXPECT_EQ(MotionVelocity(TTextDirection::Forward, 10), 10);
    EXPECT_EQ(std::abs(MotionVelocity(TTextDirection::Random, 10)), 10);
    TTextMotion m;
    TTextMotionParameters p{};
    p.PositionMode = TTextPlace::Centre;
    p.HorizontalMode = TTextDirection::Reverse;
    p.HorizontalSpeed = 100;
    p.VerticalMode = TTextDirection::Forward;
    p.VerticalSpeed = 50;
    const TVector3 lo{-100, -50, 0}, hi{100, 50, 0};
    EXPECT_FALSE(PlaceText(m, p, lo, hi));
    EXPECT_EQ(m.Vx, 100);
    EXPECT_EQ(m.Vy, -50);
    // The renderer reports a 20-wide text touching the right side: it re-enters at the left.
    m.Rect = {80, -5, 100, 5};
    MoveText(m, 0.1f, lo, hi);
    // The 20-wide rect touches the right bound of 100, so the centre re-enters at -100 + 10 = -90.
    EXPECT_EQ(m.X, -90);
    // Moving down with its top on the lower side: it re-enters at the top.
    m.Rect = {0, -50, 20, -40};
    MoveText(m, 0.1f, lo, hi);
    // The 10-high rect touches the lower bound, so the centre re-enters at 50 - 5 = 45.
    EXPECT_EQ(m.Y, 45);
}
