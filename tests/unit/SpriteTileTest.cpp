/*
 * Checks how CSprite turns its blit calls into single backend blits, and how a chain of sprite
 * records is filled. The fixture puts a recording backend into the global Screen, so a call on the
 * sprite shows up as entries in rec.blits that the tests read back by index. That index is the
 * call order, so a test has to clear the list or count from its start.
 */
#include <gtest/gtest.h>
#include "RecordingScreen.h"

namespace {

class SpriteTest : public ::testing::Test {
protected:
    RecordingScreen rec;
    CSprite tile;
    ScreenBackend* saved = nullptr;

    void SetUp() override {
        saved = Screen.backend;
        Screen.backend = &rec;
        Screen.video = rec.OpenVideo(800, 600, false);
        tile.surface = rec.NewSurface(64, 64, false);
    }
    void TearDown() override {
        // The surfaces came from rec, so they are released while it is still installed. The saved
        // backend goes back last, since rec dies with the fixture and Screen does not.
        tile.Destroy();
        rec.FreeSurface(Screen.video);
        Screen.video = nullptr;
        Screen.backend = saved;
    }
};

struct Piece {
    int x, y, w, h;
};

TEST_F(SpriteTest, TiledColumnsAndRowsAreCut) {
    tile.BlitTiled(10, 20, 5, 6, 100, 50, 32, 32);
    // Column by column, top to bottom: 100 wide gives 3 x 32 and a rest of 4, 50 high gives 32 and
    // a rest of 18.
    const Piece want[] = {
        {10, 20, 32, 32}, {10, 52, 32, 18}, {42, 20, 32, 32}, {42, 52, 32, 18},
        {74, 20, 32, 32}, {74, 52, 32, 18}, {106, 20, 4, 32}, {106, 52, 4, 18},
    };
    ASSERT_EQ(rec.blits.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); i++) {
        const BlitRecord& b = rec.blits[i];
        EXPECT_EQ(b.dx, want[i].x) << i;
        EXPECT_EQ(b.dy, want[i].y) << i;
        EXPECT_EQ(b.from.w, want[i].w) << i;
        EXPECT_EQ(b.from.h, want[i].h) << i;
        EXPECT_EQ(b.from.x, 5);
        EXPECT_EQ(b.from.y, 6);
        EXPECT_FALSE(b.keyed);
        EXPECT_EQ(b.dst, Screen.video);
    }
}

TEST_F(SpriteTest, TiledExactFitAndEmptySizes) {
    tile.BlitTiled(0, 0, 0, 0, 32, 32, 32, 32);
    ASSERT_EQ(rec.blits.size(), 1u);
    EXPECT_EQ(rec.blits[0].from.w, 32);
    rec.blits.clear();
    const int sizes[][4] = {{0, 10, 8, 8}, {10, 0, 8, 8}, {-5, 10, 8, 8}, {10, 10, 0, 8}, {10, 10, 8, -1}};
    for (const auto& s : sizes) tile.BlitTiled(0, 0, 0, 0, s[0], s[1], s[2], s[3]);
    EXPECT_TRUE(rec.blits.empty());
}

TEST_F(SpriteTest, ColourKeyChangesOnlyWhenNeeded) {
    tile.Blit(0, 0, 0, 0, 8, 8);
    EXPECT_EQ(rec.keyChanges, 0);
    tile.BlitTr(0, 0, 0, 0, 8, 8);
    EXPECT_EQ(rec.keyChanges, 1);
    // The key is still set from the call before, so the count stays at 1.
    tile.BlitTr(0, 0, 0, 0, 8, 8);
    EXPECT_EQ(rec.keyChanges, 1);
    EXPECT_TRUE(rec.blits[2].keyed);
    tile.Blit(0, 0, 0, 0, 8, 8);
    EXPECT_EQ(rec.keyChanges, 2);
    EXPECT_FALSE(rec.blits[3].keyed);
}

TEST_F(SpriteTest, BlitToIsOpaque) {
    CSprite target;
    target.surface = rec.NewSurface(16, 16, false);
    tile.BlitTr(0, 0, 0, 0, 8, 8);
    tile.BlitTo(1, 2, 3, 4, 5, 6, &target);
    const BlitRecord& b = rec.blits.back();
    EXPECT_FALSE(b.keyed);
    EXPECT_EQ(b.dst, target.surface);
    EXPECT_EQ(b.dx, 1);
    EXPECT_EQ(b.from.h, 6);
    target.Destroy();
}

TEST_F(SpriteTest, PositionsBecomeSixteenBit) {
    tile.Blit(70000, -3, 0, 0, 8, 8);
    // 70000 - 65536 = 4464.
    EXPECT_EQ(rec.blits[0].dx, (int16_t)70000);
    EXPECT_EQ(rec.blits[0].dy, -3);
}

TEST_F(SpriteTest, ListReusesEmptyRecords) {
    CSprite head;
    GfxSurface* a = rec.NewSurface(1, 1, false);
    GfxSurface* b = rec.NewSurface(1, 1, false);
    GfxSurface* c = rec.NewSurface(1, 1, false);
    EXPECT_EQ(head.AddToList(a), &head);
    CSprite* second = head.AddToList(b);
    ASSERT_NE(second, &head);
    EXPECT_EQ(head.next, second);
    // Destroy empties the record but leaves it linked, so the next AddToList fills it again.
    second->Destroy();
    EXPECT_EQ(head.AddToList(c), second);
    EXPECT_EQ(second->next, nullptr);
    delete second;
    head.next = nullptr;
}

}  // namespace
