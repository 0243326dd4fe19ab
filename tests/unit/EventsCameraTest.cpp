// The camera, the fixed-screen view and the scrolling of a paused game.
#include "EventsFixture.h"

using world::At;

namespace {

class Camera : public Flow {
protected:
    void SetUp() override
    {
        Flow::SetUp();
        std::vector<std::string> map(60, std::string(100, ' '));
        map[5][5] = '1';
        map[59] = std::string(100, '#');
        ASSERT_TRUE(world::BuildLevel(map));
        ASSERT_EQ(room.width, 100u + 2 - 26);
        ASSERT_EQ(room.height, 60u + 2 - 19);
        room.timeleft = 1001;   // odd after the decrement of a step: the camera follows
    }
    // Puts the view at (c, r) with offsets and moves the camera once towards (x, y).
    void From(int32_t c, int8_t dx, int32_t r, int8_t dy, uint32_t x, uint32_t y)
    {
        gui.viewx = c;
        gui.viewdx = dx;
        gui.viewy = r;
        gui.viewdy = dy;
        room.plr[0].viewcell = At(x, y);
        MoveCamera();
    }
};

}  // namespace

TEST_F(Camera, FollowsColumns)
{
    const struct {
        int32_t c;
        int8_t dx;
        uint32_t x;
        int32_t c2;
        int8_t dx2;
    } cases[] = {
        {10, 0, 25, 10, 1},    // right, from an even offset one pixel
        {10, 1, 28, 10, 3},    // far enough: two pixels from an odd offset
        {10, 1, 27, 10, 2},    // d 5: one pixel
        {10, 31, 25, 11, 0},   // a whole cell
        {10, 4, 50, 11, 5},    // d above 25: a cell at once
        {10, 4, 15, 10, 2},    // left, far: two pixels from an even offset
        {10, 5, 15, 10, 4},    // odd: one pixel
        {10, 4, 20, 10, 3},    // d -2: one pixel
        {10, 0, 20, 9, 31},    // into the cell before
        {10, 6, 5, 9, 4},      // d below -13: a cell at once
        {1, 0, 5, 1, 0},       // the left edge
        {10, 6, 22, 10, 5},    // on target: the offset comes back
        {76, 0, 99, 76, 0},    // the right edge
        {0, 0, 14, 0, 1},      // origin 0: only to the right
        {0, 3, 10, 0, 3},
    };
    for (const auto& k : cases) {
        From(k.c, k.dx, 20, 0, k.x, 29);
        EXPECT_EQ(gui.viewx, k.c2) << k.c << " " << (int)k.dx << " " << k.x;
        EXPECT_EQ(gui.viewdx, k.dx2) << k.c << " " << (int)k.dx << " " << k.x;
        EXPECT_EQ(gui.viewy, 20);
    }
}

TEST_F(Camera, FollowsRows)
{
    const struct {
        int32_t r;
        int8_t dy;
        uint32_t y;
        int32_t r2;
        int8_t dy2;
    } cases[] = {
        {10, 1, 24, 10, 3},    // d 5: two pixels
        {10, 1, 23, 10, 2},    // d 4: one
        {10, 4, 30, 11, 5},    // d above 9: a row at once
        {10, 4, 14, 10, 2},    // d -5: two pixels up
        {10, 4, 15, 10, 3},    // d -4: one
        {10, 6, 0, 9, 4},      // d below -9: a row at once
        {43, 0, 58, 43, 0},    // the lower edge
    };
    for (const auto& k : cases) {
        From(10, 0, k.r, k.dy, 22, k.y);
        EXPECT_EQ(gui.viewy, k.r2) << k.r << " " << (int)k.dy << " " << k.y;
        EXPECT_EQ(gui.viewdy, k.dy2) << k.r << " " << (int)k.dy << " " << k.y;
    }
}

TEST_F(Camera, SettlesWithTheTargetInColumnTwelveRowNine)
{
    gui.viewx = gui.viewy = 1;
    gui.viewdx = gui.viewdy = 0;
    room.plr[0].viewcell = At(60, 40);
    for (int i = 0; i < 3000; i++) MoveCamera();
    EXPECT_EQ(gui.viewx, 60 - 12);
    EXPECT_EQ(gui.viewy, 40 - 9);
    EXPECT_EQ(gui.viewdx, 0);
    EXPECT_EQ(gui.viewdy, 0);
}

TEST_F(Camera, StandsOnEvenTimeAndWithF6)
{
    room.timeleft = 1000;
    From(10, 0, 10, 0, 40, 40);
    EXPECT_EQ(gui.viewx, 10);
    EXPECT_EQ(gui.viewdx, 0);
    room.timeleft = 1001;
    Key(KEY_F6) = 1;
    From(10, 0, 10, 0, 40, 40);
    EXPECT_EQ(gui.viewdx, 0);
    Key(KEY_F6) = 0;
    // In a step the time is counted first, so every other step follows.
    room.timeleft = 1002;
    gui.DrawGame(0);
    int32_t c = gui.viewx, dx = gui.viewdx, r = gui.viewy, dy = gui.viewdy;
    EXPECT_TRUE(c != 10 || dx != 0 || r != 10 || dy != 0);
    gui.DrawGame(0);
    EXPECT_EQ(gui.viewx, c);
    EXPECT_EQ(gui.viewdx, dx);
    EXPECT_EQ(gui.viewy, r);
    EXPECT_EQ(gui.viewdy, dy);
}

TEST_F(Camera, TwoPlayerTargets)
{
    room.runflags |= RF_TWOPLAYERS;
    room.plr[1].viewcell = At(60, 29);
    const struct { uint32_t viewplr; uint32_t one; int8_t dx; } cases[] = {
        {0, At(22, 29), 0}, {1, At(22, 29), 1}, {2, At(22, 29), 1}, {1, 0, 1},
    };
    for (const auto& c : cases) {
        viewplr = c.viewplr;
        gui.viewx = 10;
        gui.viewy = 20;
        gui.viewdx = gui.viewdy = 0;
        room.plr[0].viewcell = c.one;
        MoveCamera();
        EXPECT_EQ(gui.viewdx, c.dx) << c.viewplr;
        EXPECT_EQ(room.plr[0].viewcell, c.one);
    }
    viewplr = 0;
}

TEST_F(Camera, FixedScreens)
{
    room.runflags |= RF_FIXED;
    room.timeleft = 1000;   // no following: only the screen rule
    const struct { uint32_t x, y; int32_t c, c2; uint32_t centre; } cases[] = {
        {30, 5, 1, 1, At(38, 10)},      // difference 25: it scrolls there
        {60, 5, 1, 51, At(63, 10)},     // difference 50: it jumps
        {10, 25, 51, 1, At(13, 29)},
    };
    for (const auto& c : cases) {
        gui.viewx = c.c;
        room.plr[0].viewcell = At(c.x, c.y);
        MoveCamera();
        EXPECT_EQ(gui.viewx, c.c2) << c.x;
        EXPECT_EQ(room.plr[0].viewcell, c.centre) << c.x;
    }
}

TEST_F(Camera, PausedScrolling)
{
    room.gamestate |= GS_PAUSED;
    const struct {
        uint16_t key;
        int32_t c;
        int8_t dx;
        int32_t c2;
        int8_t dx2;
    } cases[] = {
        {KEY_RIGHT, 10, 0, 10, 2}, {KEY_RIGHT, 10, 3, 10, 4}, {KEY_RIGHT, 10, 30, 11, 0},
        {KEY_RIGHT, 10, 31, 11, 0}, {KEY_RIGHT, 76, 0, 76, 0}, {KEY_LEFT, 10, 4, 10, 2},
        {KEY_LEFT, 10, 3, 10, 2}, {KEY_LEFT, 10, 0, 9, 30}, {KEY_LEFT, 1, 0, 1, 0},
    };
    for (const auto& k : cases) {
        gui.viewx = k.c;
        gui.viewdx = k.dx;
        Press(k.key);
        EXPECT_EQ(gui.viewx, k.c2) << k.key << " " << k.c << " " << (int)k.dx;
        EXPECT_EQ(gui.viewdx, k.dx2) << k.key << " " << k.c << " " << (int)k.dx;
    }
    gui.viewy = 10;
    gui.viewdy = 0;
    Press(KEY_DOWN);
    EXPECT_EQ(gui.viewdy, 2);
    Press(KEY_UP);
    EXPECT_EQ(gui.viewdy, 0);
    // Fixed-screen levels scroll sideways only, up to column 76 on the top screens.
    room.runflags |= RF_FIXED;
    Press(KEY_DOWN);
    EXPECT_EQ(gui.viewdy, 0);
    gui.viewy = 1;
    gui.viewx = 75;
    gui.viewdx = 30;
    Press(KEY_RIGHT);
    EXPECT_EQ(gui.viewx, 76);
    gui.viewy = 5;
    gui.viewdx = 0;
    Press(KEY_RIGHT);
    EXPECT_EQ(gui.viewdx, 0);
    EXPECT_TRUE(room.gamestate & GS_PAUSED);
}
