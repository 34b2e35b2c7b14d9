// Placing pictures on atlas pages: where each goes, when a page is full, what a freed
// place is good for, and the texture coordinates a quad addresses it by.

#include "training/shell/AtlasPacker.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qx;

TEST(AtlasPacker, FillsShelvesThenOverflowsIntoASecondPage) {
    // 20 × 20 with one texel of border: 22-texel cells, two to a row and two rows on 64².
    TAtlasPacker p(64, 1);
    const struct {
        int Page, X, Y;
    } expected[] = {{0, 1, 1}, {0, 23, 1}, {0, 1, 23}, {0, 23, 23}, {1, 1, 1}, {1, 23, 1}};
    for (const auto& e : expected) {
        const std::optional<TAtlasSlot> s = p.Add(20, 20);
        ASSERT_TRUE(s);
        EXPECT_EQ(*s, (TAtlasSlot{e.Page, e.X, e.Y, 20, 20}));
    }
    EXPECT_EQ(p.PageCount(), 2);
    EXPECT_EQ(p.UsedCount(), 6);
    // A much lower picture takes a shelf of its own in the room left on the first page.
    EXPECT_EQ(p.Add(8, 8), (TAtlasSlot{0, 1, 45, 8, 8}));
    // Larger than a page with its border: no place, no page made for it.
    EXPECT_FALSE(p.Add(63, 10));
    EXPECT_EQ(p.PageCount(), 2);
    EXPECT_EQ(p.Add(62, 62), (TAtlasSlot{2, 1, 1, 62, 62}));
}

TEST(AtlasPacker, TextureCoordinatesCoverExactlyTheSlot) {
    TAtlasPacker p(64, 1);
    std::vector<TAtlasSlot> slots;
    for (int i = 0; i < 3; ++i) slots.push_back(*p.Add(20, 10));
    for (const TAtlasSlot& s : slots) {
        const TAtlasUV uv = p.UV(s);
        EXPECT_FLOAT_EQ(uv.U0, s.X / 64.0f);
        EXPECT_FLOAT_EQ(uv.V0, s.Y / 64.0f);
        EXPECT_FLOAT_EQ(uv.U1, (s.X + 20) / 64.0f);
        EXPECT_FLOAT_EQ(uv.V1, (s.Y + 10) / 64.0f);
        EXPECT_FLOAT_EQ(uv.U(0.5f), (s.X + 10) / 64.0f);
    }
    EXPECT_EQ(slots[2], (TAtlasSlot{0, 1, 13, 20, 10}));
}

TEST(AtlasPacker, AFreedPlaceServesTheNextPictureOfItsSize) {
    TAtlasPacker p(64, 1);
    std::vector<TAtlasSlot> stage;
    for (int i = 0; i < 4; ++i) stage.push_back(*p.Add(20, 20));
    // A new stage: the old contents go, as many new ones come, and the page does not grow.
    for (const TAtlasSlot& s : stage) p.Free(s);
    EXPECT_EQ(p.UsedCount(), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p.Add(20, 20)->Page, 0);
    EXPECT_EQ(p.PageCount(), 1);
    // A freed place of another size is not cut up: the picture goes to fresh room.
    p.Free(stage[0]);
    const TAtlasSlot small = *p.Add(10, 10);
    EXPECT_NE(small, stage[0]);
    EXPECT_EQ(small, (TAtlasSlot{0, 45, 1, 10, 10}));
    EXPECT_EQ(p.Add(20, 20), stage[0]);
}
