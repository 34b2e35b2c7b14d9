/*
 * Checks how BuildSceneQuads turns a ball manager and a TSceneView into an ordered list of
 * textured, coloured screen quads, and how PickBall and BuildPickQuads find the topmost ball under
 * a pixel. Each test adds balls with Put and calls Order so the manager sorts its draw order. It
 * then builds a view with View and inspects the quads: their texture kinds in sequence, corner
 * positions, texture coordinates and colours. The same result object is reused across calls, so
 * each build must replace the previous quads.
 */
#include "training/shell/SceneQuads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace qx;

namespace {

// The box height and depth given to each TBallsManager and to View are both H, so the scene box is
// 800 wide, 600 high and 600 deep.
constexpr int W = 800, H = 600;

// Is3D follows the z given, so a ball placed at z 0 is a flat ball.
TBall& Put(TBallsManager& m, int number, TVector3 p, float r) {
    TBallSettings s;
    s.Number = number;
    s.Radius = r;
    s.Is3D = p.z != 0;
    TBall& b = m.AddBall(s, true);
    b.Position = p;
    b.Number = number;
    // Every pair differs, so a wrong pair choice shows up in a colour check. Shift binds tighter
    // than the bitwise or, so pair i has ball colour 0xFF000000 plus 0x10 × (i + 1) and the same
    // value moved into the green byte as its text colour. For example, pair 2 is ball 0xFF000030
    // with text 0xFF003000.
    for (int i = 0; i < TBall::PairCount; ++i)
        b.ColorPairs[static_cast<size_t>(i)] = {0xFF000000u | static_cast<uint32_t>(0x10 * (i + 1)),
                                                0xFF000000u | static_cast<uint32_t>(0x10 * (i + 1)) << 8};
    b.RendererSlots[1] = number;
    return b;
}

// HintBorderFactor 1.5 makes a border 1.5 times the radius on each side; a radius of 10 gives a
// 30-pixel-wide border quad.
TSceneView View(bool mode3D = false) {
    TSceneView v;
    v.Width = W;
    v.Height = H;
    v.BoxHeight = H;
    v.BoxDepth = H;
    v.Balls3DMode = mode3D;
    v.HintBorderFactor = 1.5f;
    return v;
}

// Sorts the draw order by depth without moving anything.
void Order(TBallsManager& m) { m.Step(false, false, false, 0); }

// Lists the textures in quad order, so a test can compare the whole draw sequence at once.
std::vector<TTextureId> Kinds(const TSceneResult& r) {
    std::vector<TTextureId> k;
    for (const TQuad& q : r.Quads) k.push_back(q.Texture);
    return k;
}

} // namespace

TEST(SceneQuads, MappingVertexOrderAndTexCoords) {
    TBallsManager m({W, H, H});
    Put(m, 0, {100, 50, 0}, 20);
    Order(m);
    TSceneResult r;
    BuildSceneQuads(View(), m, r);
    // A plain 2-D ball gives its body quad first, then its content quad.
    ASSERT_EQ(Kinds(r), (std::vector{TTextureId::Ball, TTextureId::Content}));
    const TQuad& body = r.Quads[0];
    // Scene x grows to the left, y downwards: (x1, y1) = (80, 30) -> (320, 330).
    const float expected[4][4] = {{320, 330, 1, 0}, {320, 370, 1, 1}, {280, 330, 0, 0}, {280, 370, 0, 1}};
    // The ball's centre maps to (400 − 100, 300 + 50) = (300, 350), so a radius of 20 spans
    // 280–320 across and 330–370 down. The corners run (x1, y1), (x1, y2), (x2, y1), (x2, y2) in
    // scene terms.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(body.Corners[i].X, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(body.Corners[i].Y, expected[i][1]) << i;
        EXPECT_EQ(body.Corners[i].U, expected[i][2]) << i;
        EXPECT_EQ(body.Corners[i].V, expected[i][3]) << i;
    }
    // u = 0 at the screen's left edge, v = 0 at the top: upright and unmirrored.
    EXPECT_LT(body.Corners[2].X, body.Corners[0].X);
    EXPECT_LT(body.Corners[0].Y, body.Corners[1].Y);
}

TEST(SceneQuads, ColoursAndFlagsChooseWhatIsDrawn) {
    struct Case {
        const char* name;
        bool marked, hinted, useHint, hideAll;
        TBallState state;
        float foundMark;
        std::vector<TTextureId> kinds;
        int pair; // expected colour pair of body and content
    };
    using T = TTextureId;
    // As these cases show, a marked or hinted ball gains a BallStencil border before its body. A
    // hidden ball loses its content unless it is marked. A found ball with a FoundMarkTime draws a
    // Mark in place of its content. HideAllBalls drops the body but keeps the border and the
    // content.
    const Case cases[] = {
        {"plain normal", false, false, false, false, TBallState::bsNormal, 0, {T::Ball, T::Content}, 2},
        {"incorrect", false, false, false, false, TBallState::bsIncorrect, 0, {T::Ball, T::Content}, 3},
        {"hint colours", false, false, true, false, TBallState::bsIncorrect, 0, {T::Ball, T::Content}, 0},
        {"hidden hides content", false, false, false, false, TBallState::bsHidden, 0, {T::Ball}, 1},
        {"marked hidden shows content", true, false, false, false, TBallState::bsHidden, 0,
         {T::BallStencil, T::Ball, T::Content}, 2},
        {"hinted with hint colours uses Correct", false, true, true, false, TBallState::bsLast, 0,
         {T::BallStencil, T::Ball, T::Content}, 2},
        {"found mark", false, false, false, false, TBallState::bsFound, 0.5f, {T::Ball, T::Mark}, 5},
        {"hide all keeps border and content", true, false, false, true, TBallState::bsNormal, 0,
         {T::BallStencil, T::Content}, 2},
    };
    for (const Case& c : cases) {
        TBallsManager m({W, H, H});
        TBall& b = Put(m, 3, {0, 0, 0}, 10);
        b.Marked = c.marked;
        b.Hinted = c.hinted;
        b.UseHintColors = c.useHint;
        b.State = b.RequestedState = c.state;
        b.FoundMarkTime = c.foundMark;
        b.HintBorderColor = 0xFFABCDEF;
        // The angle turns the content quad, so its corners 0 and 2 no longer share a Y as they do
        // in the unturned mapping test; the Mark quad is checked to stay upright.
        b.Angle = 0.5f;
        Order(m);
        TSceneView v = View();
        v.HideAllBalls = c.hideAll;
        TSceneResult r;
        BuildSceneQuads(v, m, r);
        ASSERT_EQ(Kinds(r), c.kinds) << c.name;
        // The colour pair that the case expects the builder to pick for the body, content and mark
        // quads.
        const TColorPair& pair = b.ColorPairs[static_cast<size_t>(c.pair)];
        for (const TQuad& q : r.Quads) {
            if (q.Texture == T::BallStencil) {
                EXPECT_EQ(q.Color, 0xFFABCDEFu) << c.name;
                EXPECT_FLOAT_EQ(q.Corners[3].X - q.Corners[0].X, -30) << c.name; // half size r × 1.5
            }
            if (q.Texture == T::Ball) {
                EXPECT_EQ(q.Color, pair.Ball) << c.name;
            }
            if (q.Texture == T::Content || q.Texture == T::Mark) {
                EXPECT_EQ(q.Color, pair.Text) << c.name;
            }
            if (q.Texture == T::Content) {
                EXPECT_EQ(q.Content, 3);
                EXPECT_NE(q.Corners[0].Y, q.Corners[2].Y) << "content turns with the ball: " << c.name;
            }
            if (q.Texture == T::Mark) {
                EXPECT_EQ(q.Corners[0].Y, q.Corners[2].Y) << c.name;
            }
        }
    }
}

TEST(SceneQuads, BordersBeforeBodiesAndDepthOrder) {
    TBallsManager m({W, H, H});
    Put(m, 0, {0, 0, 0}, 10).Hinted = true;
    Put(m, 1, {50, 0, 0}, 10).Marked = true;
    Order(m);
    TSceneResult r;
    BuildSceneQuads(View(), m, r);
    using T = TTextureId;
    // Both borders come before either body, rather than each border sitting just before its own
    // ball.
    EXPECT_EQ(Kinds(r), (std::vector{T::BallStencil, T::BallStencil, T::Ball, T::Content, T::Ball, T::Content}));

    // In 3-D the deeper ball is drawn first, shadows before everything, each smaller with depth.
    TBallsManager d({W, H, H});
    Put(d, 0, {0, 100, 50}, 20);
    Put(d, 1, {0, -100, 400}, 20);
    Order(d);
    BuildSceneQuads(View(true), d, r);
    ASSERT_EQ(Kinds(r), (std::vector{T::Shadow, T::Shadow, T::Ball, T::Content, T::Ball, T::Content}));
    EXPECT_EQ(r.Quads[2].Content, -1);
    EXPECT_EQ(r.Quads[3].Content, 1);
    const TScreenMapping map(W, H, true);
    // The expected perspective scale at depth 400, written out from the screen size. The width of
    // each ball quad is then its diameter of 40 times the scale at its depth.
    const float s400 = 1.0f / (1.0f + (800.0f / 600.0f) * 400.0f / (600.0f - 17075.0f / 192.0f));
    EXPECT_NEAR(map.Scale(400), s400, 1e-6);
    EXPECT_NEAR(r.Quads[2].Corners[0].X - r.Quads[2].Corners[2].X, 40 * s400, 1e-3);
    EXPECT_NEAR(r.Quads[4].Corners[0].X - r.Quads[4].Corners[2].X, 40 * map.Scale(50), 1e-3);
    // Shadow of the lower ball (y = 100): f = (600 + 100) / 1200, darker and larger.
    const TQuad& lowShadow = r.Quads[1];
    EXPECT_EQ(lowShadow.Color >> 24, 149u);
    // The shadows follow the draw order, so Quads[0] belongs to ball 1 at y = −100. Its alpha
    // matches round(255 × f) with f = 500/1200: 106.25 gives 106, and for ball 0, 255 × 700/1200 =
    // 148.75 gives 149.
    EXPECT_EQ(r.Quads[0].Color >> 24, 106u);
    EXPECT_EQ(lowShadow.Color & 0xFFFFFFu, 0xFFFFFFu);

    // 2-D mode: depth changes nothing and no shadows are drawn.
    BuildSceneQuads(View(false), d, r);
    // r still holds the 3-D quads before this build; finding no shadow at all shows that the build
    // replaced them instead of appending.
    const std::vector<TTextureId> flat = Kinds(r);
    EXPECT_EQ(std::count(flat.begin(), flat.end(), T::Shadow), 0);
    // In 2-D mode the deeper ball keeps its full diameter of 2 × 20.
    EXPECT_FLOAT_EQ(r.Quads[0].Corners[0].X - r.Quads[0].Corners[2].X, 40);
}

TEST(SceneQuads, ShadowFloorQuadIsCutAtDepthZero) {
    TBallsManager m({W, H, H});
    Put(m, 0, {0, 0, 5}, 20);
    Order(m);
    // Half size 20 × 1.1 = 22 reaches below depth 0 (the set keeps balls a radius deep).
    const float z = m.Ball(0)->Position.z;
    ASSERT_LT(z, 22);
    TSceneResult r;
    BuildSceneQuads(View(true), m, r);
    ASSERT_EQ(r.Quads[0].Texture, TTextureId::Shadow);
    const TQuad& s = r.Quads[0];
    const TScreenMapping map(W, H, true);
    EXPECT_NEAR(s.Corners[0].Y, H / 2.0f + 300 * map.Scale(0), 1e-3); // near edge at depth 0
    // The shadow quad is 44 high, and the part below depth 0 is cut from the picture rather than
    // squeezed. If z were 20, the near edge would start at V = 2/44.
    EXPECT_NEAR(s.Corners[0].V, (22 - z) / 44.0f, 1e-5);
    EXPECT_EQ(s.Corners[1].V, 1);
}

TEST(SceneQuads, AQuadIsCutToThePartOfItsPictureThatShows) {
    TBallsManager m({W, H, H});
    Put(m, 0, {30, -20, 0}, 40).Angle = 0.6f;
    Put(m, 1, {0, 0, 5}, 20);
    Order(m);
    TSceneResult r;
    BuildSceneQuads(View(true), m, r);
    const TQuad* floor = nullptr;
    const TQuad* turned = nullptr;
    for (const TQuad& q : r.Quads) {
        // A shadow whose corner 0 has a V other than 0 is one that was cut at depth 0.
        if (q.Texture == TTextureId::Shadow && q.Corners[0].V != 0) floor = &q;
        if (q.Texture == TTextureId::Content && q.Content == 0) turned = &q;
    }
    ASSERT_TRUE(floor && turned);
    // A sub-rectangle of texture space: U from 0.25 to 0.75 and V from 0.5 to 0.625.
    const TPictureBox box{0.25f, 0.5f, 0.75f, 0.625f};
    TQuad cut;
    ASSERT_TRUE(CutQuadToBox(*turned, box, cut));
    // Each new corner lies where the old quad showed that point of the picture.
    const auto at = [&](float u, float v) {
        const TQuadVertex* c[4];
        // The corners are indexed by their own texture coordinates, V × 2 + U. The mapping from
        // picture to screen then goes from corner (0, 0) along the u = 1 and v = 1 edges, whatever
        // order the quad lists them in.
        for (const TQuadVertex& k : turned->Corners) c[static_cast<int>(k.V) * 2 + static_cast<int>(k.U)] = &k;
        return std::pair{c[0]->X + u * (c[1]->X - c[0]->X) + v * (c[2]->X - c[0]->X),
                         c[0]->Y + u * (c[1]->Y - c[0]->Y) + v * (c[2]->Y - c[0]->Y)};
    };
    for (size_t i = 0; i < 4; ++i) {
        const TQuadVertex& k = cut.Corners[i];
        // Each cut corner keeps its slot and takes the box edge on the same side that its old
        // corner had.
        EXPECT_EQ(k.U, turned->Corners[i].U == 0 ? box.U0 : box.U1);
        EXPECT_EQ(k.V, turned->Corners[i].V == 0 ? box.V0 : box.V1);
        const auto [x, y] = at(k.U, k.V);
        EXPECT_NEAR(k.X, x, 1e-3);
        EXPECT_NEAR(k.Y, y, 1e-3);
    }
    EXPECT_EQ(cut.Color, turned->Color);
    // A floor cut at depth 0 is no parallelogram showing the whole picture: left whole.
    EXPECT_FALSE(CutQuadToBox(*floor, box, cut));
}

TEST(SceneQuads, CountdownReplacesTheScene) {
    TBallsManager m({W, H, H});
    Put(m, 0, {0, 0, 0}, 10);
    Order(m);
    TSceneView v = View();
    v.StartCountdown = 2.25f;
    v.Countdown = {100, 200};
    TSceneResult r;
    BuildSceneQuads(v, m, r);
    // While the start countdown runs, the ball is not drawn; only the countdown quad is.
    ASSERT_EQ(r.Quads.size(), 1u);
    const TQuad& q = r.Quads[0];
    EXPECT_EQ(q.Texture, TTextureId::Countdown);
    EXPECT_EQ(q.Color, 0xB3FFFFFFu); // alpha round(255 × (0.6 + 0.4 × 0.25)) = 179: never faded out
    // At 2.25 s the countdown picture is drawn at 1.275 times its size, 127.5 by 255.
    EXPECT_FLOAT_EQ(q.Corners[0].X - q.Corners[2].X, 100 * 1.275f);
    EXPECT_FLOAT_EQ(q.Corners[1].Y - q.Corners[0].Y, 200 * 1.275f);
    // CountdownNumber rounds up: 2.25 gives 3, 2.0 stays 2, and 0.01 gives 1.
    EXPECT_EQ(CountdownNumber(2.25f), 3);
    EXPECT_EQ(CountdownNumber(2.0f), 2);
    EXPECT_EQ(CountdownNumber(0.01f), 1);
}

TEST(SceneQuads, CentreBallPrimingAndPhrase) {
    TBallsManager m({W, H, H});
    TSceneView v = View();
    v.CenterBallSize = 8;
    v.CenterBallColor = 0xFF112233;
    v.Priming = {true, 10, 20, 0, true, 0x80000000u, 0xFFFFFFFFu, {40, 20}};
    TSceneResult r;
    BuildSceneQuads(v, m, r);
    using T = TTextureId;
    // The centre ball comes first in its own colour. Next is an untextured quad in the priming's
    // first colour (0x80000000), then the priming text.
    ASSERT_EQ(Kinds(r), (std::vector{T::Ball, T::None, T::Priming}));
    EXPECT_EQ(r.Quads[0].Color, 0xFF112233u);
    EXPECT_EQ(r.Quads[1].Color, 0x80000000u);
    EXPECT_TRUE(r.PrimingDrawn);
    // The priming at (10, 20) with size 40 × 20 is centred there: −10 to 30 across and 10 to 30
    // down.
    EXPECT_EQ(r.PrimingRect, (TRectI{-10, 10, 30, 30}));

    // A showing phrase hides the centre ball and the priming text.
    v.ShowCountdown = 1;
    v.Phrase = {true, 0, 0, 0, true, 0xFF0000FFu, 0xFFFF0000u, {60, 30}};
    BuildSceneQuads(v, m, r);
    // The phrase's rounded-corner background is drawn in its first colour, with the phrase text on
    // top.
    EXPECT_EQ(Kinds(r), (std::vector{T::RoundCorners, T::Phrase}));
    EXPECT_EQ(r.Quads[0].Color, 0xFF0000FFu);
    EXPECT_EQ(r.PhraseRect, (TRectI{-30, -15, 30, 15}));

    // Just placed at random: nothing drawn, the rectangle reported, the flag consumed.
    v.PhrasePlacedAtRandom = true;
    // Moving the phrase to X = 100 shifts its 60-wide rectangle to 70–130.
    v.Phrase.X = 100;
    BuildSceneQuads(v, m, r);
    EXPECT_TRUE(r.Quads.empty());
    EXPECT_TRUE(r.PlacedAtRandomConsumed);
    EXPECT_EQ(r.PhraseRect, (TRectI{70, -15, 130, 15}));

    // A phrase without texture does not hide the others.
    v.Phrase.Size = {};
    // An empty size means the phrase has no texture.
    v.PhrasePlacedAtRandom = false;
    BuildSceneQuads(v, m, r);
    EXPECT_EQ(Kinds(r), (std::vector{T::Ball, T::None, T::Priming}));

    // A turned text: the rectangle holds the quad's turned corners.
    v.Priming.Angle = static_cast<float>(M_PI / 2);
    v.Priming.DrawBackground = false;
    BuildSceneQuads(v, m, r);
    EXPECT_EQ(r.PrimingRect, (TRectI{0, 0, 20, 40}));
}

TEST(Picking, TopmostDiscInDrawOrder) {
    TBallsManager m({W, H, H});
    Put(m, 0, {0, 0, 0}, 50);
    Put(m, 1, {-40, 0, 0}, 50); // drawn later, overlaps ball 0 on the right of the screen
    Order(m);
    const TSceneView v = View();
    // Ball 0 sits at screen x 400 and ball 1 at 400 + 40 = 440, because scene x grows to the left.
    EXPECT_EQ(PickBall(v, m, 400, 300), 1); // inside both: the later one
    EXPECT_EQ(PickBall(v, m, 370, 300), 0); // only ball 0
    EXPECT_EQ(PickBall(v, m, 400, 100), -1);
    // Pixels outside 0 to W − 1 pick nothing.
    EXPECT_EQ(PickBall(v, m, -1, 300), -1);
    EXPECT_EQ(PickBall(v, m, W, 300), -1);
    // The disc edge: radius 50 × 92/92.5.
    EXPECT_EQ(PickBall(v, m, 400 + 88, 300), 1);
    // The pixel at 488 is 48 from ball 1's centre at 440, inside the disc radius 50 × 92/92.5 ≈
    // 49.73. The pixel at 490 is 50 away, so it is outside that disc even though it is on the
    // ball's radius.
    EXPECT_EQ(PickBall(v, m, 440 + 50, 300), -1);

    // The picking quads agree: grey = number + 1, in draw order.
    std::vector<TQuad> pick;
    BuildPickQuads(v, m, pick);
    ASSERT_EQ(pick.size(), 2u);
    // Each channel holds the ball number plus one: ball 0 gives 0x01 and ball 1 gives 0x02.
    EXPECT_EQ(pick[0].Color, 0xFF010101u);
    EXPECT_EQ(pick[1].Color, 0xFF020202u);
}

TEST(Picking, PerspectiveAndNumbersWithoutGrey) {
    TBallsManager m({W, H, H});
    Put(m, 7, {0, 0, 500}, 60);
    Order(m);
    // Order left the depth at 500, so the scale computed below matches the one the picker uses.
    ASSERT_EQ(m.Ball(0)->Position.z, 500);
    const TSceneView v = View(true);
    const TScreenMapping map(W, H, true);
    const float s = map.Scale(500), cx = map.ScreenX(0, 500);
    const float rad = 60 * s * 92 / 92.5f;
    EXPECT_EQ(PickBall(v, m, static_cast<int>(cx + rad - 2), 300), 7);
    EXPECT_EQ(PickBall(v, m, static_cast<int>(cx + rad + 2), 300), -1);
    EXPECT_EQ(PickBall(View(false), m, static_cast<int>(cx + rad + 2), 300), 7); // 2-D: full size

    // A ball numbered 255 or more is never reported as another ball, and covers those below.
    TBallsManager many({W, H, H});
    Put(many, 0, {0, 0, 0}, 50);
    Put(many, 256, {0, 0, 0}, 50);
    Order(many);
    // Ball 256 is drawn over ball 0, and the picker reports −1 rather than 0.
    EXPECT_EQ(PickBall(View(), many, 400, 300), -1);
    Put(many, 254, {0, 0, 0}, 50);
    Order(many);
    // 254 + 1 = 255 still fits in one byte of grey, so ball 254 is reported.
    EXPECT_EQ(PickBall(View(), many, 400, 300), 254);
}
