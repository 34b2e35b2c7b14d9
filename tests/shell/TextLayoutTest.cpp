/*
 * Tests of the ball-text helpers: line splitting at U+00FF, fitted and fixed layouts, point sizes,
 * the alpha rule, character colours and case folding. It then covers the content-texture list
 * whose entries balls share through RendererSlots[1], the generated pictures, and agreement
 * between measured widths and drawn pictures.
 */
#include "training/shell/ContentTextures.h"
#include "training/shell/Pictures.h"
#include "training/shell/SceneQuads.h"
#include "training/shell/TextLayout.h"
#include "training/shell/TextMeasure.h"
#include "training/shell/TextRenderer.h"
#include "shared/FontCheck.h"
#include "shared/TextCodec.h"

#include "shared/NumberUtil.h"

#include <gtest/gtest.h>

using namespace qx;

TEST(TextLayout, SplitAtFFAndFittedSizes) {
    using L = std::vector<std::u16string>;
    // U+00FF ends a line: a trailing one adds no empty line, leading ones give empty lines, a lone
    // one gives one empty line, and empty text gives none.
    EXPECT_EQ(SplitTextLines(u"ab\u00FFcd"), (L{u"ab", u"cd"}));
    EXPECT_EQ(SplitTextLines(u"ab\u00FF"), (L{u"ab"}));
    EXPECT_EQ(SplitTextLines(u"\u00FF\u00FFx"), (L{u"", u"", u"x"}));
    EXPECT_EQ(SplitTextLines(u"\u00FF"), (L{u""}));
    EXPECT_TRUE(SplitTextLines(u"").empty());

    // Fitted layout: width is 100 × 1.2 = 120, and each line is centred with the half dropped, so
    // (120 − 100) / 2 = 10 and (120 − 51) / 2 = 34.5 → 34.
    const TTextLayout t = LayoutText({100, 51}, 30, -1, -1);
    EXPECT_EQ(t.Width, 120);
    EXPECT_EQ(t.Height, 66); // 1 × 30 + 36
    EXPECT_EQ(t.Top, 33 - 30);
    EXPECT_EQ(t.Left, (std::vector<int>{10, 34}));
    // A fixed width of 185 is kept; the 87-high line starts at 92 − 43, and (185 − 50) / 2 = 67.5
    // gives 67.
    const TTextLayout fixed = LayoutText({50}, 87, 185, 185);
    EXPECT_EQ(fixed.Width, 185);
    EXPECT_EQ(fixed.Top, 92 - 43);
    EXPECT_EQ(fixed.Left[0], 67);
    EXPECT_EQ(LayoutText({5}, 10, -1, -1).Width, 6);     // round(6.0)
    EXPECT_EQ(LayoutText({25}, 10, -1, -1).Width, 30);
    EXPECT_EQ(LayoutText({15}, 10, -1, -1).Width, 18);

    // Both values agree with points × 4 / 3 rounded to the nearest: 86.7 → 87 and 266.7 → 267.
    EXPECT_EQ(PointsToPixels(65), 87);
    EXPECT_EQ(PointsToPixels(200), 267);
    EXPECT_EQ(PointsToPixels(0), PointsToPixels(DefaultFontPoints));
}

TEST(TextLayout, AlphaRuleAndCharacterColours) {
    // Alpha follows the colour alone: nonzero RGB becomes fully opaque and zero RGB fully clear,
    // whatever alpha came in.
    uint32_t px[] = {0x00000000u, 0x00010000u, 0x00FFFFFFu, 0x7F000000u};
    ApplyTextAlpha(px, 4);
    EXPECT_EQ(px[0], 0u);
    EXPECT_EQ(px[1], 0xFF010000u);
    EXPECT_EQ(px[2], 0xFFFFFFFFu);
    EXPECT_EQ(px[3], 0u); // only the colour counts

    const std::vector<uint32_t> two = {1, 2};
    // With the list on and no randomness, colours repeat in order. With the list off, all take the
    // default 9, and so does an empty list even when random.
    EXPECT_EQ(CharacterColors(3, true, two, false, 9), (std::vector<uint32_t>{1, 2, 1}));
    EXPECT_EQ(CharacterColors(3, false, two, false, 9), (std::vector<uint32_t>(3, 9)));
    EXPECT_EQ(CharacterColors(2, true, {}, true, 9), (std::vector<uint32_t>(2, 9)));
    SeedRandom(12345);
    const auto random = CharacterColors(64, true, two, true, 9);
    EXPECT_NE(std::count(random.begin(), random.end(), 1u), 0);
    EXPECT_EQ(std::count(random.begin(), random.end(), 1u) + std::count(random.begin(), random.end(), 2u), 64);

    EXPECT_TRUE(SameTextIgnoringCase(u"Ёлка Ab", u"ёЛКА aB"));
    EXPECT_FALSE(SameTextIgnoringCase(u"ab", u"abc"));
    EXPECT_FALSE(SameTextIgnoringCase(u"е", u"ё"));
}

TEST(ContentTextures, SharedPerTextAndCaseRulesOfTheRebuilds) {
    // Texts a, b, a and A give one entry per exactly equal text, so balls 0 and 2 share slot 0 and
    // A gets slot 2.
    TBallsManager m({800, 600, 600});
    const std::u16string texts[] = {u"a", u"b", u"a", u"A"};
    for (int i = 0; i < 4; ++i) {
        TBallSettings s;
        s.Radius = 10;
        s.Text = texts[i];
        m.AddBall(s, true);
    }
    int made = 0;
    TContentTextures<int> list;
    const auto make = [&](const std::u16string&) { return ++made; };
    list.RebuildAll(m, make);
    EXPECT_EQ(list.Count(), 3); // "a", "b", "A": exact comparison
    EXPECT_EQ(m.Ball(0)->RendererSlots[1], 0);
    EXPECT_EQ(m.Ball(2)->RendererSlots[1], 0);
    EXPECT_EQ(m.Ball(3)->RendererSlots[1], 2);

    // Only flagged balls are redone: "B" reuses the "b" entry ignoring case and makes nothing,
    // while "c" makes a fourth entry at slot 3.
    m.Ball(1)->Text = u"B";
    m.Ball(1)->ContentChanged = true;
    m.Ball(2)->Text = u"c";
    m.Ball(2)->ContentChanged = true;
    list.RebuildChanged(m, make);
    EXPECT_EQ(m.Ball(1)->RendererSlots[1], 1); // reuses "b" without regard to case
    EXPECT_EQ(m.Ball(2)->RendererSlots[1], 3);
    EXPECT_FALSE(m.Ball(1)->ContentChanged);
    EXPECT_EQ(made, 4);
    EXPECT_EQ(*list.At(3), 4);
    EXPECT_EQ(list.At(4), nullptr);
    EXPECT_EQ(list.At(-1), nullptr);
}

TEST(Pictures, SizesAndLooks) {
    const TBitmap32 ball = MakeBallPicture(), stencil = MakeBallStencilPicture();
    const TBitmap32 shadow = MakeShadowPicture(), plate = MakeRoundCornersPicture();
    EXPECT_EQ(ball.Width, 185);
    EXPECT_EQ(ball.Height, 185);
    EXPECT_EQ(plate.Width, 1024);
    EXPECT_EQ(plate.Height, 256);
    // Hard-edged discs of the same shape; the stencil pure white.
    for (size_t i = 0; i < ball.Pixels.size(); ++i) {
        // Ball alpha is only 0 or 255, and the stencil is opaque white exactly where the ball is
        // opaque.
        const uint32_t a = ball.Pixels[i] >> 24;
        ASSERT_TRUE(a == 0 || a == 255);
        ASSERT_EQ(stencil.Pixels[i], a ? 0xFFFFFFFFu : 0u);
    }
    const auto grey = [](uint32_t p) { return static_cast<int>(p & 0xFF); };
    EXPECT_NEAR(grey(ball.At(92, 92)), 180, 10);
    EXPECT_NEAR(grey(ball.At(92, 183)), 130, 5);
    EXPECT_GT(grey(ball.At(92, 40)), grey(ball.At(92, 150))); // lit from the top
    EXPECT_EQ(ball.At(0, 0), 0u);
    EXPECT_EQ(ball.At(92, 0) >> 24, 255u);
    EXPECT_NEAR(static_cast<int>(shadow.At(92, 92) >> 24), 200, 2);
    EXPECT_EQ(shadow.At(92, 92) & 0xFFFFFFu, 0u);
    EXPECT_EQ(shadow.At(0, 0), 0u);
    EXPECT_EQ(plate.At(0, 0), 0u);
    EXPECT_EQ(plate.At(12, 12), 0xFFFFFFFFu);
    EXPECT_EQ(plate.At(512, 0), 0xFFFFFFFFu);
}

// The authoring checks measure ball texts without a renderer; the widths must be those the
// training program draws with: a fitted picture is the widest line × 1.2.
TEST(TextMeasure, WidthsAreThoseOfTheDrawnPictures) {
    // Each text drawn fitted must be the measured line width and height times 1.2, rounded half to
    // even.
    qx::RegisterExtraFontFolders();
    qx::TTextRenderer renderer;
    qx::TTextMeasure measure;
    ASSERT_TRUE(renderer.Ready());
    for (const std::u16string text : {u"1", u"ДОМ", u"КОШКА", u"ЖЁЛТЫЙ"}) {
        const auto bmp = renderer.RenderText(-1, -1, qx::BallTextPoints(), "Tahoma", text);
        ASSERT_TRUE(bmp.has_value());
        const int w = measure.LineWidth("Tahoma", qx::BallTextPoints(), text);
        EXPECT_EQ(bmp->Width, static_cast<int>(qx::RoundHalfEven(w * 1.2))) << qx::Utf16ToUtf8(text);
        EXPECT_EQ(bmp->Height, static_cast<int>(qx::RoundHalfEven(measure.LineHeight("Tahoma", qx::BallTextPoints()) * 1.2)));
    }
}
