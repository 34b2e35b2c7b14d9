// The SDL drawing of quad lists, read back from the software renderer: colours, blending,
// texture orientation, and picking from geometry agreeing with a picking pass.

#include "shared/NumberUtil.h"
#include "training/shell/Graphics.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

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
    g_.Draw(r.Quads, [&](const TQuad&) { return tex.Get(); });
    const int cx = g_.Width() / 2, cy = g_.Height() / 2;
    std::vector<uint32_t> px = g_.ReadBack();
    ASSERT_FALSE(px.empty());
    EXPECT_EQ(At(px, cx - 60, cy + 40), 0xFF0000u);
    EXPECT_EQ(At(px, cx + 60, cy + 40), 0x0000FFu);
    EXPECT_EQ(At(px, cx + 60, cy - 95), 0x00FF00u);
    EXPECT_EQ(At(px, cx + 150, cy), 0u); // outside the quad

    g_.Clear(0xFF000000u);
    g_.Draw(std::vector<TQuad>{half}, [&](const TQuad&) { return tex.Get(); });
    px = g_.ReadBack();
    EXPECT_NEAR(static_cast<int>(At(px, cx - 60, cy + 40) >> 16), 128, 2);

    // A quad without texture is its colour alone; a missing texture draws nothing.
    TQuad flat = r.Quads[0];
    flat.Texture = TTextureId::None;
    flat.Color = 0xFF336699u;
    TQuad missing = r.Quads[0];
    missing.Texture = TTextureId::Phrase;
    g_.Clear(0xFF000000u);
    g_.Draw(std::vector<TQuad>{flat, missing}, [](const TQuad&) { return static_cast<SDL_Texture*>(nullptr); });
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
        g_.Draw(pick, [&](const TQuad&) { return stencil.Get(); });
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
