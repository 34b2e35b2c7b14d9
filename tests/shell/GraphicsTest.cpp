// The SDL drawing of quad lists, read back from the software renderer: colours, blending,
// texture orientation, and picking from geometry agreeing with a picking pass.

#include "shared/NumberUtil.h"
#include "training/shell/ContentTextures.h"
#include "training/shell/Graphics.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace qx;

namespace {

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_TRUE(g_.Init("Training"));
        view_.Width = g_.Width();
        view_.Height = g_.Height();
        view_.BoxHeight = static_cast<float>(g_.Height());
        view_.BoxDepth = static_cast<float>(g_.Height());
    }
    void TearDown() override {
        g_.Free();
        SDL_Quit();
    }
    uint32_t At(const std::vector<uint32_t>& px, int x, int y) const {
        return px[static_cast<size_t>(y) * g_.Width() + x] & 0xFFFFFFu;
    }

    TGraphics g_;
    TSceneView view_;
};

} // namespace

TEST_F(GraphicsTest, TintBlendAndOrientation) {
    // Left half red, right half blue, top row green: u = 0 must land on the screen's left.
    TBitmap32 bmp{4, 4, std::vector<uint32_t>(16)};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) bmp.Pixels[y * 4 + x] = y == 0 ? 0xFF00FF00u : x < 2 ? 0xFFFF0000u : 0xFF0000FFu;
    TTexture tex = g_.MakeTexture(bmp);
    ASSERT_TRUE(tex.Present());

    std::vector<TQuad> quads;
    TSceneResult r;
    TBallsManager none({1, 1, 1});
    view_.Phrase = {true, 0, 0, 0, false, 0, 0xFFFFFFFFu, {200, 200}};
    view_.ShowCountdown = 1;
    BuildSceneQuads(view_, none, r);
    ASSERT_EQ(r.Quads.size(), 1u);
    TQuad half = r.Quads[0];
    half.Color = 0x80FFFFFFu; // half transparent over the background
    g_.Clear(0xFF000000u);
    g_.Draw(r.Quads, [&](const TQuad&) { return TTextureRef{tex.Get(), {}}; });
    const int cx = g_.Width() / 2, cy = g_.Height() / 2;
    std::vector<uint32_t> px = g_.ReadBack();
    ASSERT_FALSE(px.empty());
    EXPECT_EQ(At(px, cx - 60, cy + 40), 0xFF0000u);
    EXPECT_EQ(At(px, cx + 60, cy + 40), 0x0000FFu);
    EXPECT_EQ(At(px, cx + 60, cy - 95), 0x00FF00u);
    EXPECT_EQ(At(px, cx + 150, cy), 0u); // outside the quad

    g_.Clear(0xFF000000u);
    g_.Draw(std::vector<TQuad>{half}, [&](const TQuad&) { return TTextureRef{tex.Get(), {}}; });
    px = g_.ReadBack();
    EXPECT_NEAR(static_cast<int>(At(px, cx - 60, cy + 40) >> 16), 128, 2);

    // A quad without texture is its colour alone; a missing texture draws nothing.
    TQuad flat = r.Quads[0];
    flat.Texture = TTextureId::None;
    flat.Color = 0xFF336699u;
    TQuad missing = r.Quads[0];
    missing.Texture = TTextureId::Phrase;
    g_.Clear(0xFF000000u);
    g_.Draw(std::vector<TQuad>{flat, missing}, [](const TQuad&) { return TTextureRef{}; });
    px = g_.ReadBack();
    EXPECT_EQ(At(px, cx, cy), 0x336699u);
}

TEST_F(GraphicsTest, GeometryPickingMatchesAPickingPass) {
    TTexture stencil = g_.MakeTexture(MakeBallStencilPicture());
    for (const bool mode3D : {false, true}) {
        TBallsManager balls({static_cast<float>(g_.Width()), static_cast<float>(g_.Height()),
                             static_cast<float>(g_.Height())});
        SeedRandom(7);
        for (int i = 0; i < 40; ++i) {
            TBallSettings s;
            s.Number = i;
            s.Radius = RandomFloatBetween(15, 60);
            s.Is3D = mode3D;
            balls.AddBall(s, true);
        }
        balls.Step(false, false, false, 0);
        view_.Balls3DMode = mode3D;
        std::vector<TQuad> pick;
        BuildPickQuads(view_, balls, pick);
        g_.Clear(0xFF000000u);
        g_.Draw(pick, [&](const TQuad&) { return TTextureRef{stencil.Get(), {}}; });
        const std::vector<uint32_t> px = g_.ReadBack();
        ASSERT_FALSE(px.empty());
        const TScreenMapping m(view_.Width, view_.Height, mode3D);
        // Near a disc's rim the filtered stencil blends greys; compare away from every rim.
        const auto nearRim = [&](int x, int y) {
            for (int i = 0; i < balls.Count(); ++i) {
                const TBall& b = *balls.Ball(i);
                const float s = m.Scale(b.Position.z);
                const float d = std::hypot(x + 0.5f - m.ScreenX(b.Position.x, b.Position.z),
                                           y + 0.5f - m.ScreenY(b.Position.y, b.Position.z));
                if (std::fabs(d - b.Radius * s * 92 / 92.5f) < 2.5f) return true;
            }
            return false;
        };
        int compared = 0, hits = 0;
        for (int y = 0; y < view_.Height; y += 3)
            for (int x = 0; x < view_.Width; x += 3) {
                if (nearRim(x, y)) continue;
                const int readBack = static_cast<int>(At(px, x, y) & 0xFF) - 1;
                ASSERT_EQ(PickBall(view_, balls, x, y), readBack) << x << "," << y << (mode3D ? " 3-D" : "");
                ++compared;
                hits += readBack >= 0;
            }
        EXPECT_GT(hits, 500);
        EXPECT_GT(compared, 10000);
    }
}

namespace {

// A content picture whose opaque stripes reach every edge, so a neighbour read through
// filtering would show; with a margin, they keep that far from the left and top edges and
// twice as far from the others, as a text leaves its picture's margins transparent.
TBitmap32 StripedContent(uint32_t colour, int phase, int margin = 0) {
    TBitmap32 b{185, 185, std::vector<uint32_t>(185 * 185)};
    for (int y = margin; y < 185 - 2 * margin; ++y)
        for (int x = margin; x < 185 - 2 * margin; ++x)
            b.Pixels[y * 185 + x] = ((x + y + phase) / 9) % 3 == 0 ? colour : 0;
    return b;
}

TBall& PutBall(TBallsManager& m, int number, TVector3 p, float r, float angle, int content) {
    TBallSettings s;
    s.Number = number;
    s.Radius = r;
    s.Is3D = true;
    TBall& b = m.AddBall(s, true);
    b.Position = p;
    b.Angle = angle;
    for (int i = 0; i < TBall::PairCount; ++i)
        b.ColorPairs[static_cast<size_t>(i)] = {0xFF000000u | (0x203040u * (i + 1) + 0x111111u * number),
                                                0xFF000000u | (0xE0C0A0u - 0x101010u * i)};
    b.RendererSlots[1] = content;
    return b;
}

} // namespace

TEST_F(GraphicsTest, AtlasDrawingMatchesOneTexturePerPicture) {
    for (const bool mode3D : {false, true}) {
        const float w = static_cast<float>(g_.Width()), h = static_cast<float>(g_.Height());
        TBallsManager balls({w, h, h});
        // Overlapping, turned, shrunk and enlarged balls; one marked, one hinted, one found.
        PutBall(balls, 0, {0, 0, 0}, 60, 0.3f, 0);
        PutBall(balls, 1, {40, 30, mode3D ? 120.0f : 0}, 45, -1.1f, 1).Marked = true;
        PutBall(balls, 2, {-150, -60, mode3D ? 300.0f : 0}, 70, 2.0f, 2).Hinted = true;
        PutBall(balls, 3, {180, 100, 0}, 25, 0, 0).FoundMarkTime = 1;
        PutBall(balls, 4, {-60, 120, mode3D ? 40.0f : 0}, 12, 0.7f, 1);
        PutBall(balls, 5, {250, -150, 0}, 110, 0.1f, -1); // no content
        view_.Balls3DMode = mode3D;
        view_.HintBorderFactor = 1.3f;
        view_.CenterBallSize = 15;
        view_.CenterBallColor = 0xFFFF8000u;
        view_.Priming = {true, -200, 150, 0.2f, true, 0xC0204080u, 0xFFFFFFFFu, {60, 30}};
        TSceneResult scene;
        BuildSceneQuads(view_, balls, scene);

        const TBitmap32 pictures[] = {MakeBallPicture(), MakeBallStencilPicture(), MakeShadowPicture(),
                                      StripedContent(0xFFFFFFFFu, 0), StripedContent(0xFFFF0000u, 1),
                                      StripedContent(0xFF00FFFFu, 2, 40), StripedContent(0xFF80FF80u, 3, 1),
                                      StripedContent(0xFFFFFF00u, 4)};
        // Today's way: a texture per picture, drawn quad by quad where the texture changes.
        std::vector<TTexture> own;
        for (const TBitmap32& b : pictures) own.push_back(g_.MakeTexture(b));
        // The atlas; the white block stands in for untextured quads.
        std::vector<TAtlasImage> packed;
        for (const TBitmap32& b : pictures) packed.push_back(g_.Atlas().Add(b));
        const TAtlasImage white = g_.Atlas().Add(TBitmap32{2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu)});
        ASSERT_TRUE(white.Present());
        const auto index = [](const TQuad& q) {
            switch (q.Texture) {
            case TTextureId::Ball: return 0;
            case TTextureId::BallStencil: return 1;
            case TTextureId::Shadow: return 2;
            case TTextureId::Mark: return 3;
            case TTextureId::Content: return 4 + q.Content;
            case TTextureId::Priming: return 7;
            default: return -1;
            }
        };
        const uint64_t before = g_.GeometryCalls();
        g_.Clear(0xFF102030u);
        g_.Draw(scene.Quads, [&](const TQuad& q) {
            const int i = index(q);
            return i < 0 ? TTextureRef{} : TTextureRef{own[static_cast<size_t>(i)].Get(), {}};
        });
        const uint64_t oldCalls = g_.GeometryCalls() - before;
        const std::vector<uint32_t> reference = g_.ReadBack();
        g_.Clear(0xFF102030u);
        g_.Draw(scene.Quads, [&](const TQuad& q) {
            const int i = index(q);
            return i < 0 ? white.Ref() : packed[static_cast<size_t>(i)].Ref();
        });
        const uint64_t newCalls = g_.GeometryCalls() - before - oldCalls;
        const std::vector<uint32_t> atlas = g_.ReadBack();
        ASSERT_EQ(reference.size(), atlas.size());
        ASSERT_FALSE(atlas.empty());
        EXPECT_EQ(newCalls, 1u);
        EXPECT_GT(oldCalls, 10u);
        int differing = 0, worst = 0;
        for (size_t i = 0; i < atlas.size(); ++i) {
            if (reference[i] == atlas[i]) continue;
            ++differing;
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(static_cast<int>((reference[i] >> shift) & 0xFF) -
                                                 static_cast<int>((atlas[i] >> shift) & 0xFF)));
        }
        // Texture coordinates on a large page round differently, so a few texels come from the
        // next one over inside a picture: a shade apart. Order, tint, blending or a read
        // across a picture's edge would show as far larger steps.
        EXPECT_LE(worst, 2) << (mode3D ? "3-D" : "2-D");
        EXPECT_LT(differing, static_cast<int>(atlas.size() / 1000)) << (mode3D ? "3-D" : "2-D");
    }
}

TEST_F(GraphicsTest, ContentsOfARebuiltStageTakeBackTheirPlaces) {
    const float w = static_cast<float>(g_.Width()), h = static_cast<float>(g_.Height());
    TBallsManager balls({w, h, h});
    for (int i = 0; i < 12; ++i) {
        TBallSettings s;
        s.Radius = 20;
        s.Text = i == 11 ? u"" : std::u16string(1, static_cast<char16_t>(u'a' + i % 5));
        balls.AddBall(s, true);
    }
    // An empty text draws nothing: it gets no place and no content quad.
    const auto make = [&](const std::u16string& t) {
        return t.empty() ? TAtlasImage() : g_.Atlas().Add(StripedContent(0xFFFFFFFFu, static_cast<int>(t[0])));
    };
    TContentTextures<TAtlasImage> contents;
    contents.RebuildAll(balls, make);
    EXPECT_EQ(g_.Atlas().UsedCount(), 5);
    EXPECT_EQ(balls.Ball(11)->RendererSlots[1], -1);
    EXPECT_EQ(balls.Ball(7)->RendererSlots[1], 2);
    const int pages = g_.Atlas().PageCount();
    for (int stage = 0; stage < 50; ++stage) {
        for (int i = 0; i < 11; ++i) balls.Ball(i)->Text = std::u16string(1, static_cast<char16_t>(u'A' + (i + stage) % 11));
        contents.RebuildAll(balls, make);
        ASSERT_EQ(g_.Atlas().UsedCount(), 11);
    }
    EXPECT_EQ(g_.Atlas().PageCount(), pages);
    contents.Clear();
    EXPECT_EQ(g_.Atlas().UsedCount(), 0);
}
