// The invert timer and the upside-down flip of the level.
#include "EventsFixture.h"

using world::At;

namespace {

// Six rows of content: the edge row 7 makes H = 7, so rows r and 7 - r swap.
const std::vector<std::string> box = {
    "          ",
    "          ",
    "          ",
    "          ",
    "         1",
    "##########",
};

// Adds to the shared set-up two shortcuts: one brings on exactly one turn of the level, the other
// puts an object into a cell. In these levels the turn sends row r to row 7 - r and leaves the
// column alone.
class Invert : public Flow {
protected:
    // Puts the timer one above the turning point, so a single call counts it to 100 and turns the
    // level without running steps that would move objects. It may be called again for a second
    // turn, since it sets the timer afresh.
    void Flip()
    {
        room.inverttimer = 101;
        InvertTimer();
        ASSERT_EQ(room.inverttimer, 100u);
    }
    // Links the object both ways, cell in the object and object number in Mask, because the turn
    // has to move both together. The number returned stays valid after the turn; only the object's
    // cell changes.
    int32_t Spawn(uint32_t c, Actor a, int32_t dir, uint16_t param = 0, uint16_t anim = 0)
    {
        int32_t n = SpawnMobile(0, 0, param, 0, c, anim, dir, a);
        Mask[c] = (uint16_t)n;
        return n;
    }
};

}  // namespace

TEST_F(Invert, TimerFlipsAtOneHundred)
{
    ASSERT_TRUE(world::BuildLevel(box));
    int32_t n = Spawn(At(3, 2), A_Boulder, 0);
    room.inverttimer = 200;
    // A pause holds it: pauses are not recorded, so a replay could not follow.
    room.gamestate |= GS_PAUSED;
    world::Run(60);
    EXPECT_EQ(room.inverttimer, 200u);
    room.gamestate &= ~GS_PAUSED;
    // 200 - 99 = 101, one short of the turn, so the boulder must still be in row 2. The next step
    // reaches 100 and sends it to row 7 - 2 = 5.
    world::Run(99);
    EXPECT_EQ(mob[n].cell, At(3, 2));
    world::Run(1);
    EXPECT_EQ(room.inverttimer, 100u);
    EXPECT_EQ(mob[n].cell, At(3, 5));
    EXPECT_EQ(Mask[At(3, 5)], n);
    // 200 steps are more than the 100 left, so the unsigned timer must stop at 0 and not wrap
    // round to a new countdown.
    world::Run(200);
    EXPECT_EQ(room.inverttimer, 0u);
    EXPECT_EQ(Mask[At(3, 1)], MK_GATE);   // turned once only: the wall row stays on top
}

TEST_F(Invert, HeightFromTheSizeMarkerOrTheLowestOccupiedRow)
{
    const struct { uint32_t marker; uint32_t row, moved; } cases[] = {
        {0, 2, 5},       // no marker: the edge row 7
        {10, 2, 17},     // a marker in row 10 counts as row 19
        {40, 2, 38},     // in row 40 it is row 40
    };
    for (const auto& c : cases) {
        world::LoadMap(box);
        // The marker has to be in the map before the start, so loading and starting are separate
        // steps here. With H as the height row, row 2 goes to H - 2: 7 gives 5, 19 gives 17 and 40
        // gives 38.
        if (c.marker) Edt[At(12, c.marker)] = 144;
        ASSERT_TRUE(world::Start());
        int32_t n = Spawn(At(3, c.row), A_Boulder, 0);
        Flip();
        EXPECT_EQ(mob[n].cell, At(3, c.moved)) << c.marker;
    }
}

TEST_F(Invert, RowsSwapAroundTheMiddle)
{
    ASSERT_TRUE(world::BuildLevel(box));
    // Each row gets its own value, so a row that is copied over another instead of swapped shows
    // up: 201 in row 1 must end in row 6 while 206 comes up to row 1.
    for (uint32_t r = 1; r <= 6; r++) Tile[At(4, r)] = (int16_t)(200 + r);
    Flip();
    for (uint32_t r = 1; r <= 6; r++) EXPECT_EQ(Tile[At(4, 7 - r)], (int16_t)(200 + r)) << r;
    EXPECT_EQ(Tile[At(4, 7)], objproto[2].sprite);   // row H stays
}

TEST_F(Invert, CellsTurnOverAndBackAgain)
{
    // Tile, mask and grid before the turn, then after it. The mask 2012 is shared by the turned
    // forms of 1999, 2002 and 2003, so the way back must find the old mask from the tile: 22 gives
    // 1999, 20 gives 2002. For tile 40 the mask and grid decide together: grid 8 becomes 9 under
    // mask 0 but stays under mask 2016.
    const struct {
        int16_t t;
        uint16_t m;
        uint8_t g;
        int16_t t2;
        uint16_t m2;
        uint8_t g2;
    } cases[] = {
        {16, 1999, 0, 22, 2012, 0}, {18, 2002, 0, 20, 2012, 0}, {19, 2003, 0, 21, 2012, 0},
        {17, 2012, 0, 17, 2012, 0}, {48, 0, 26, 49, 0, 27}, {30, 2004, 0, 31, 2005, 0},
        {98, 0, 0, 100, 0, 0}, {99, 0, 0, 101, 0, 0}, {121, 0, 0, 123, 0, 0},
        {122, 0, 0, 124, 0, 0}, {110, 0, 0, 111, 0, 0}, {125, 2002, 0, 126, 2003, 0},
        {112, 2002, 0, 118, 2012, 0}, {113, 2012, 0, 119, 2012, 0}, {114, 2003, 0, 120, 2012, 0},
        {40, 2014, 1, 39, 2014, 2}, {40, 2014, 79, 42, 2014, 80}, {40, 2016, 8, 40, 2016, 8},
        {40, 0, 8, 41, 0, 9}, {40, 0, 31, 41, 0, 30}, {40, 2019, 12, 40, 2019, 12},
        {40, 0, 79, 42, 0, 80}, {40, 0, 4, 40, 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        ASSERT_TRUE(world::BuildLevel(box));
        uint32_t a = At(5, 2), b = At(5, 5);
        Tile[a] = c.t;
        Mask[a] = c.m;
        Grid[a] = c.g;
        Flip();
        EXPECT_EQ(Tile[b], c.t2);
        EXPECT_EQ(Mask[b], c.m2);
        EXPECT_EQ(Grid[b], c.g2);
        // The second turn brings row 5 back to row 2, and all three values must be as they began.
        // A pair that works in one direction only fails here.
        Flip();
        EXPECT_EQ(Tile[a], c.t);
        EXPECT_EQ(Mask[a], c.m);
        EXPECT_EQ(Grid[a], c.g);
    }
}

TEST_F(Invert, ObjectsTurnWithTheLevel)
{
    ASSERT_TRUE(world::BuildLevel(box));
    const struct { Actor a; int32_t dir, dir2; uint16_t param, param2, anim2; } cases[] = {
        {A_Boulder, 128, -128, 0, 0, 0}, {A_Boulder, -256, 256, 0, 0, 0},
        {A_Boulder, 1, 1, 0, 0, 0}, {A_Boulder, -1, -1, 0, 0, 0},
        // Horizontal double steps stay (the bit flip would send them across rows).
        {A_Boulder, 2, 2, 0, 0, 0}, {A_Boulder, -2, -2, 0, 0, 0},
        // Other even values, counters too, have their high bits flipped.
        {A_Boulder, 16, 16 - 256, 0, 0, 0}, {A_Explosion, 32, 32 - 256, 0, 0, 0},
        {A_Anim, -64, 192, 0, 0, 0}, {A_Explosion, 33, 33, 0, 0, 0},
        {A_Elect, 256, -256, 0, 0, 0}, {A_Elect, 128, 128, 0, 0, 0}, {A_Elect, 16, 16, 0, 0, 0},
        {A_IceBlock, 0, 0, 1, 3, 6}, {A_IceBlock, 0, 0, 2, 2, 0},
        {A_Laser, 0, 0, 0x0080, 0xFF80, 1}, {A_Laser, 0, 0, 1, 1, 0},
    };
    std::vector<int32_t> made;
    // Ten objects to a row, in rows 1 and 2, so no two share a cell. Case 12 starts at (3, 2) and
    // must arrive at (3, 5), which is what 6 - i / 10 works out to below.
    for (uint32_t i = 0; i < sizeof cases / sizeof cases[0]; i++)
        made.push_back(Spawn(At(1 + i % 10, 1 + i / 10), cases[i].a, cases[i].dir, cases[i].param));
    // The goal is a cell number and not an object, so it has to be turned separately: row 3
    // becomes row 4.
    room.doggoal = At(7, 3);
    Flip();
    for (uint32_t i = 0; i < made.size(); i++) {
        const CMobile& m = mob[made[i]];
        SCOPED_TRACE(i);
        EXPECT_EQ(m.cell, At(1 + i % 10, 6 - i / 10));
        EXPECT_EQ(m.movedir, cases[i].dir2);
        EXPECT_EQ(m.param, cases[i].param2);
        EXPECT_EQ(m.anim, cases[i].anim2);
        EXPECT_TRUE(m.flags & MF_ACTIVE);
    }
    EXPECT_EQ(room.doggoal, At(7, 4));
    EXPECT_EQ(mob[0].cell, 0u);   // the empty slot stays where it is
}

TEST_F(Invert, TheViewTurnsOnTallLevels)
{
    std::vector<std::string> tall(40, "   ");
    tall[0] = "1  ";
    tall[39] = "###";
    ASSERT_TRUE(world::BuildLevel(tall));
    ASSERT_EQ(room.height, 40u + 2 - 19);
    gui.viewy = 5;
    gui.viewdy = 7;
    // The height of 23 mirrors the view row, 23 - 5 = 18, and the offset inside the cell is
    // mirrored within 0 to 31, 31 - 7 = 24. Both must turn, or the picture would jump by part of a
    // cell.
    Flip();
    EXPECT_EQ(gui.viewy, 23 - 5);
    EXPECT_EQ(gui.viewdy, 31 - 7);
    // A level that fits the view keeps it.
    ASSERT_TRUE(world::BuildLevel(box));
    gui.viewy = 1;
    gui.viewdy = 0;
    Flip();
    EXPECT_EQ(gui.viewy, 1);
    EXPECT_EQ(gui.viewdy, 0);
}

TEST_F(Invert, BeamTilesFadeBeforeTheFlip)
{
    ASSERT_TRUE(world::BuildLevel(box));
    // With the beam bit set, this tile must be replaced by the one its grid value gives before the
    // rows swap. Otherwise the beam tile would be carried to row 5 and stay there. The bit itself
    // survives the turn.
    Tile[At(2, 2)] = 3;
    room.gamestate |= GS_BEAM;
    Flip();
    EXPECT_EQ(Tile[At(2, 5)], (int16_t)GridTile(Grid[At(2, 5)]));
    EXPECT_TRUE(room.gamestate & GS_BEAM);
}
