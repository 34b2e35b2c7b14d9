// Stage composition: counts, content rules and the errors they lead to.

#include "tests/engine/SessionTestSupport.h"

#include "training/engine/StageComposer.h"
#include "shared/NumberUtil.h"

#include <gtest/gtest.h>

#include <set>

using namespace qx;
using namespace qxtest;

namespace {

// Texts-with-colours groups: main texts "MT", dummy texts "DT", colours "MC" / "DC".
TScenarioBuilder TextGroups(const std::vector<std::u16string>& mainTexts, const std::vector<std::u16string>& dummyTexts,
                            int ballsCount) {
    // Group kind 0 selects the texts-with-colours form described above. Each colour table holds
    // two colours, so a differing text colour is always available.
    TScenarioBuilder b;
    b.Sc.MainBalls.GroupKind = 0;
    b.Sc.DummyBalls.GroupKind = 0;
    b.TextTable("MT", mainTexts).TextTable("DT", dummyTexts);
    b.ColorTable("MC", {0x0000FF, 0x00FF00}).ColorTable("DC", {0xFF0000, 0x00FFFF});
    b.Sc.MainBalls.TextTable = "MT";
    b.Sc.MainBalls.ColorTable = "MC";
    b.Sc.DummyBalls.TextTable = "DT";
    b.Sc.DummyBalls.ColorTable = "DC";
    b.Set("iBallsCount", std::to_string(ballsCount));
    return b;
}

// Appends one character after u'0' to the prefix. It stays a digit only for n up to 10, which is
// the largest n used (d0..d9).
std::vector<std::u16string> Texts(const char16_t* prefix, int n) {
    std::vector<std::u16string> v;
    for (int i = 0; i < n; ++i) v.push_back(prefix + std::u16string(1, char16_t(u'0' + i)));
    return v;
}

struct TCounts {
    int main = 0, dummy = 0;
};

// Tallies the balls of the current stage into main and dummy by IsMain.
TCounts CountBalls(const TQuorixTraining& t) {
    TCounts c;
    for (int i = 0; i < t.Balls().Count(); ++i) (t.Balls().Ball(i)->IsMain ? c.main : c.dummy)++;
    return c;
}

} // namespace

// Seven entries with count 5 give five main balls and no dummies in either count mode. Three main
// texts with count 8 leave five places for dummies. Mode 2 fills a six-ball stage from one dummy
// entry by repeating it four times. Without the mode setting, named mode 1 here, short tables
// leave the stage smaller than the count.
TEST(StageComposer, CountRules) {
    struct Case {
        const char* name;
        TScenarioBuilder b;
        int main, dummy;
    };
    auto sevenOfFive = TScenarioBuilder::Simple(7, 4, 5);
    auto sevenOfFiveMode2 = TScenarioBuilder::Simple(7, 4, 5);
    sevenOfFiveMode2.Set("iBallsCountMode", "2");
    auto fillUpMode2 = TScenarioBuilder::Simple(2, 1, 6);
    fillUpMode2.Set("iBallsCountMode", "2");
    std::vector<Case> cases = {
        {"7 entries, count 5", sevenOfFive, 5, 0},
        {"7 entries, count 5, mode 2", sevenOfFiveMode2, 5, 0},
        {"3 main, 10 dummy texts, count 8", TextGroups(Texts(u"m", 3), Texts(u"d", 10), 8), 3, 5},
        {"mode 2 fills with repeated dummies", fillUpMode2, 2, 4},
        {"fewer than the count, mode 1", TScenarioBuilder::Simple(2, 1, 6), 2, 1},
    };
    // Every case has one main table, so the protocol's total equals the main balls on this first
    // stage.
    for (auto& c : cases) {
        TSessionRun r(c.b.Sc);
        r.Begin();
        ASSERT_FALSE(r.T->Output().Failed) << c.name;
        const TCounts n = CountBalls(*r.T);
        EXPECT_EQ(n.main, c.main) << c.name;
        EXPECT_EQ(n.dummy, c.dummy) << c.name;
        EXPECT_EQ(r.T->Protocol().GetTotalMainBallsCount(), c.main) << c.name;
    }
}

// Main ball i carries text Mi, so entries M5 and M6 never reach the stage.
TEST(StageComposer, SevenEntriesTakeTheFirstFiveInTableOrder) {
    auto b = TScenarioBuilder::Simple(7, 1, 5);
    TSessionRun r(b.Sc);
    r.Begin();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r.T->Balls().MainBall(i)->Text, u"M" + std::u16string(1, char16_t(u'0' + i)));
}

TEST(StageComposer, DummyTextsExcludeMainTexts) {
    // Dummy texts d0..d4 plus two that are main texts: never shown on a dummy ball.
    auto texts = Texts(u"d", 5);
    // The dummy list reads d0 m0 d1 d2 d3 d4 m1. Nine balls minus two main leaves seven dummies,
    // which must repeat the five d texts.
    texts.insert(texts.begin() + 1, u"m0");
    texts.push_back(u"m1");
    for (bool random : {false, true}) {
        auto b = TextGroups(Texts(u"m", 2), texts, 9);
        // TextTables[1] is DT because MT was added first. Both orders are checked so the exclusion
        // cannot depend on positions.
        b.Sc.TextTables[1].Table.SetRandomOrder(random);
        b.Sc.DummyBalls.ExcludeMainTexts = true;
        TSessionRun r(b.Sc);
        r.Begin();
        ASSERT_FALSE(r.T->Output().Failed);
        EXPECT_EQ(CountBalls(*r.T).dummy, 7);
        for (int i = 0; i < r.T->Balls().Count(); ++i) {
            const TBall* ball = r.T->Balls().Ball(i);
            if (!ball->IsMain) {
                EXPECT_EQ(ball->Text[0], u'd') << random;
            }
        }
    }
}

TEST(StageComposer, ExclusionLeavingNothingIsASessionError) {
    // Both dummy texts are main texts, so the exclusion leaves no candidate and Begin reports the
    // failure through Output rather than stopping the test.
    auto b = TextGroups(Texts(u"m", 3), Texts(u"m", 2), 8);
    b.Sc.DummyBalls.ExcludeMainTexts = true;
    TSessionRun r(b.Sc);
    r.Begin();
    EXPECT_TRUE(r.T->Output().Failed);
    // Without the exclusion the same tables make a stage.
    b.Sc.DummyBalls.ExcludeMainTexts = false;
    TSessionRun ok(b.Sc);
    ok.Begin();
    EXPECT_FALSE(ok.T->Output().Failed);
}

TEST(StageComposer, TextColourDiffersFromBallColour) {
    // SeedRandom before each build makes each shuffle repeatable, and five seeds cover several
    // colour orders.
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        SeedRandom(seed);
        auto b = TextGroups(Texts(u"m", 2), Texts(u"d", 6), 8);
        // Two shuffled colours: the one other colour is found wherever the shuffle put it.
        b.Sc.ColorTables[0].Table.SetRandomOrder(true);
        b.Sc.ColorTables[1].Table.SetRandomOrder(true);
        b.Sc.MainBalls.TextColorDiffers = true;
        b.Sc.DummyBalls.TextColorDiffers = true;
        TSessionRun r(b.Sc);
        r.Begin();
        ASSERT_FALSE(r.T->Output().Failed);
        for (int i = 0; i < r.T->Balls().Count(); ++i) {
            const TBall* ball = r.T->Balls().Ball(i);
            EXPECT_NE(ball->ColorPairs[2].Ball, ball->ColorPairs[2].Text) << seed << " ball " << i;
        }
    }
    // One colour only: no differing colour exists for the main balls.
    auto b = TextGroups(Texts(u"m", 2), Texts(u"d", 6), 8);
    // With one main colour there is nothing but the ball colour left for the text, so
    // TextColorDiffers makes the stage fail.
    b.Sc.ColorTables[0].Table.Clear();
    b.Sc.ColorTables[0].Table.Add(0x123456);
    b.Sc.MainBalls.TextColorDiffers = true;
    TSessionRun r(b.Sc);
    r.Begin();
    EXPECT_TRUE(r.T->Output().Failed);
}

// Three one-entry main tables against a single dummy table: the sync setting repeats D0 to match
// the main list, and the cycle has one stage per main table.
TEST(StageComposer, DummySyncResizesTheDummyList) {
    TScenarioBuilder b;
    for (int i = 0; i < 3; ++i) b.BallTable("M" + std::to_string(i), 1, u"M");
    b.BallTable("D0", 1, u"Dx");
    b.Sc.MainBalls.TableList = {"M0", "M1", "M2"};
    b.Sc.DummyBalls.TableList = {"D0"};
    b.Set("iBallsCount", "2").Set("bDummySyncWithMain", "1");
    TSessionRun r(b.Sc);
    r.Begin();
    EXPECT_EQ(r.T->Composer().DummyGroup().TableList, (std::vector<std::string>{"D0", "D0", "D0"}));
    EXPECT_EQ(r.T->StageCycleLength(), 3);
}

// M gives 5 (capped by the count of 5) and N gives 3. The absent table adds nothing to the total.
TEST(StageComposer, TotalMainBalls) {
    auto b = TScenarioBuilder::Simple(7, 1, 5);
    b.BallTable("N", 3, u"N");
    b.Sc.MainBalls.TableList = {"M", "N", "missing"};
    // The missing table makes the cycle fail at its turn, not the total.
    TSessionRun r(b.Sc);
    r.Begin();
    EXPECT_EQ(r.T->Protocol().GetTotalMainBallsCount(), 5 + 3);
    // With one main ball per stage the total becomes 3, one for each listed table, the absent one
    // included.
    b.Set("bOneMainBallOnStage", "1");
    TSessionRun one(b.Sc);
    one.Begin();
    EXPECT_EQ(one.T->Protocol().GetTotalMainBallsCount(), 3);
}

// The filtered choice starts one after the ball's position, moved back by the excluded
// candidates before it: with d0 m0 d1 d2 and m0 excluded the dummies read d1 d1 d2 d0.
TEST(StageComposer, FilteredChoicePositions) {
    auto b = TextGroups({u"m0"}, {u"d0", u"m0", u"d1", u"d2"}, 5);
    b.Sc.DummyBalls.ExcludeMainTexts = true;
    TSessionRun r(b.Sc);
    r.Begin();
    ASSERT_FALSE(r.T->Output().Failed);
    // Dummy texts are joined in ball index order, each followed by a space.
    std::u16string texts;
    for (int i = 0; i < r.T->Balls().Count(); ++i)
        if (!r.T->Balls().Ball(i)->IsMain) texts += r.T->Balls().Ball(i)->Text + u" ";
    EXPECT_EQ(texts, u"d1 d1 d2 d0 ");
}
