#include "training/shell/FrameLog.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

using namespace qx;

// What the scripted trainee reads of a frame: where each ball is, what it shows and in
// which colours, and how far its text reaches on the screen.
TEST(FrameLog, BallsAsTheFrameShowsThem) {
    TBallsManager m({800, 600, 600});
    const auto put = [&](int n, TVector3 p, TBallState state, bool marked) -> TBall& {
        TBallSettings s;
        s.Number = n;
        s.Radius = 46;
        s.Text = u"Ж";
        TBall& b = m.AddBall(s, true);
        b.Position = p;
        b.Number = n;
        b.IsMain = n == 0;
        b.State = b.RequestedState = state;
        b.Marked = marked;
        b.ColorPairs[2] = {0xFFFF9000u, 0xFF000000u};
        b.ColorPairs[1] = {0xFF3060FFu, 0xFF3060FFu};
        b.RendererSlots[1] = n;
        return b;
    };
    put(0, {100, 50, 0}, TBallState::bsHidden, true); // a ringed target: its Correct pair and its text
    put(1, {-100, 0, 0}, TBallState::bsHidden, false); // hidden: no text
    put(2, {0, 0, 0}, TBallState::bsNormal, false).FoundMarkTime = 0.5f; // the found mark instead of the text
    m.Step(false, false, false, 0);
    TSceneView v;
    v.Width = 800;
    v.Height = 600;
    std::vector<TPickDisc> discs;
    BuildPickDiscs(v, m, discs);
    TFrameLog log;
    int inks = 0;
    const auto line = nlohmann::json::parse(log.Line({&v, &m, &discs, 0xFF101018u, 1.5f, 2, false, true},
                                                     [&](const std::u16string&) {
                                                         ++inks;
                                                         return TInkReach{46, 40};
                                                     }));
    EXPECT_EQ(line["stages"], 2);
    EXPECT_EQ(line["signal"], true);
    EXPECT_EQ(line["background"], "#101018");
    ASSERT_EQ(line["balls"].size(), 3u);
    for (const auto& b : line["balls"]) {
        const int n = b["n"];
        SCOPED_TRACE(n);
        EXPECT_EQ(b["main"], n == 0);
        EXPECT_EQ(b.contains("text"), n == 0);
        EXPECT_EQ(b.contains("mark"), n == 2);
        EXPECT_EQ(b["ball"].get<std::string>(), n == 1 ? "#3060FF" : "#FF9000");
        if (n == 0) {
            EXPECT_EQ(b["ring"], true);
            EXPECT_EQ(b["textColor"], "#000000");
            EXPECT_FLOAT_EQ(b["x"].get<float>(), 300); // scene x grows to the left
            // Picture pixels to the screen: the disc's 92 picture pixels are its radius.
            EXPECT_NEAR(b["inkReach"].get<double>(), 46 * b["r"].get<double>() / BallDiscRadius, 1e-3);
        }
    }
    log.Line({&v, &m, &discs, 0xFF101018u, 1.6f, 2, false, false}, [&](const std::u16string&) {
        ++inks;
        return TInkReach{};
    });
    EXPECT_EQ(inks, 1) << "a text is measured once";
}

TEST(FrameLog, InkReachOfAText) {
    TBitmap32 bmp{10, 10, std::vector<uint32_t>(100, 0)};
    EXPECT_EQ(InkReachOf(bmp).Height, 0);
    bmp.Pixels[2 * 10 + 5] = 0xFFFFFFFFu; // row 2
    bmp.Pixels[7 * 10 + 9] = 0x80FFFFFFu; // row 7, far right: half covered counts
    bmp.Pixels[9 * 10 + 0] = 0x7FFFFFFFu; // less than half: the eye does not see it
    const TInkReach ink = InkReachOf(bmp);
    EXPECT_EQ(ink.Height, 6);
    EXPECT_FLOAT_EQ(ink.Reach, std::hypot(4.5f, 2.5f));
}
