/*
 * Checks the 3 x 3 blast from the call that starts it to the cells it leaves behind. Ignite turns
 * the block into a starter; its call makes it the centre and spawns the pieces, which act on their
 * cells from the next step on. The explosion counts in movedir, and at 112 it leaves its
 * prototype, so a whole blast takes 113 world steps. The tests vary what lies beside the centre
 * and check Mask, Grid, Tile and the objects that remain. A_ExplodeNow is called directly where
 * the state before the pieces' first call matters.
 */
#include "BlastFixture.h"

using namespace blast;
using world::At;
using world::ObjectAt;

namespace {

class Blast3x3 : public BlastWorld {};

// The free room is five cells by three with the block in the middle, so a full blast fits inside
// the walls and leaves the outer column on each side untouched.
const std::vector<std::string> open = Level({
    "#######",
    "#     #",
    "#  x  #",
    "#     #",
    "#######",
});
const uint32_t centre = At(4, 5);

}  // namespace

TEST_F(Blast3x3, CentreAndEightPiecesWithTheirFirstFrames)
{
    Build(open);
    CMobile* b = Ignite(centre, 4);
    int32_t self = SlotOf(b);
    curmob = self;
    A_ExplodeNow(b);
    EXPECT_EQ(room.sound, SND_BLAST);
    EXPECT_EQ(b->actor, A_Explosion);
    EXPECT_EQ(b->anim, BLAST_CENTRE);
    EXPECT_EQ(b->flags, MF_ACTIVE);
    EXPECT_EQ(Mask[centre], MK_BUSY);
    EXPECT_EQ(world::Count(A_Explosion), 9);
    // Corners come first, then the direct neighbours. The frames lie in rows of 16 as the cells
    // lie in rows of 128: the cell above-left has 576, the one to its right 577, the one below it
    // 592.
    const struct { int32_t off; uint16_t anim; } order[8] = {
        {-129, 576}, {-127, 578}, {129, 610}, {127, 608},
        {128, 609}, {1, 594}, {-1, 592}, {-128, 577},
    };
    for (int i = 0; i < 8; i++) {
        // The block is the last object of the map, so the pieces take the slots right after it, in
        // the order they are made.
        const CMobile& p = mob[self + 1 + i];
        EXPECT_EQ(p.cell, centre + order[i].off) << i;
        EXPECT_EQ(p.anim, order[i].anim) << i;
        EXPECT_EQ(p.param, 4) << i;
        EXPECT_EQ(p.movedir, 0) << i;
        EXPECT_EQ(Mask[p.cell], 0) << "pieces take their cells on their first call";
    }
    room.sound = 0;
}

// The frame moves on by 3 for each 16 counts, and from count 48 a second set starts 48 frames
// higher. For the corner, whose base is 576, count 32 gives 576 + 3 + 6 = 585 and count 80 gives
// 576 + 48 + 6 = 630. The floor of the leftover shows from count 48 on.
TEST_F(Blast3x3, FramesByCounterAndTheLeftover)
{
    Build(open);
    Ignite(centre, 4);   // leaves walls
    // This step only sets the blast off; the counter reads 1 after the next one.
    world::Run(1);
    struct Frame {
        uint32_t count;
        uint16_t centre, corner;
        int16_t floor;
    };
    const Frame frames[] = {
        {1, 596, 579, 0},    {15, 596, 579, 0},   {16, 599, 582, 0},  {32, 602, 585, 0},
        {47, 602, 585, 0},   {48, 641, 624, 17},  {64, 644, 627, 17}, {80, 647, 630, 17},
        {96, 650, 633, 17},  {111, 650, 633, 17},
    };
    uint32_t done = 0;
    for (const Frame& f : frames) {
        world::Run(f.count - done);
        done = f.count;
        ASSERT_NE(ObjectAt(centre), nullptr) << f.count;
        EXPECT_EQ(ObjectAt(centre)->anim, f.centre) << f.count;
        EXPECT_EQ(ObjectAt(centre)->movedir, (int32_t)f.count);
        ASSERT_NE(ObjectAt(centre - 129), nullptr);
        EXPECT_EQ(ObjectAt(centre - 129)->anim, f.corner) << f.count;
        EXPECT_EQ(Tile[centre + 1], f.floor) << f.count;
    }
    world::Run(1);   // count 112: the nine cells become walls
    EXPECT_EQ(world::Count(A_Explosion), 0);
    for (int32_t d : {-129, -128, -127, -1, 0, 1, 127, 128, 129}) {
        EXPECT_EQ(Mask[centre + d], MK_WALL) << d;
        EXPECT_EQ(Tile[centre + d], 17) << d;
    }
    EXPECT_EQ(Mask[centre + 2], 0);
}

TEST_F(Blast3x3, LeavesFreeCellsAndWakesTheirNeighbours)
{
    Build(open);
    Ignite(centre);
    // It sits two rows above the centre, just outside the blast, and sleeps. The explosion below
    // it must wake it on leaving, or an object would go on resting on a cell that has become free.
    CMobile* sleeper = &mob[SpawnMobile(0, 0, 0, 0, centre - 256, 0, 0, A_DynaBomb)];
    Mask[centre - 256] = (uint16_t)SlotOf(sleeper);
    world::Run(113);
    EXPECT_EQ(world::Count(A_Explosion), 0);
    for (int32_t d : {-129, -128, -127, -1, 0, 1, 127, 128, 129}) EXPECT_EQ(Mask[centre + d], 0) << d;
    EXPECT_TRUE(world::ObjectAt(centre - 256)->flags & MF_ACTIVE);
}

namespace {

// One kind of cell beside the centre: whether the blast goes in, and what Mask holds there once it
// is over. A cell that stops the blast keeps the mark it had.
struct Neighbour {
    char glyph;
    bool entered;
    uint16_t maskAfter;
};

}  // namespace

TEST_F(Blast3x3, WhatABlastEntersAndWhatStopsIt)
{
    const Neighbour cases[] = {
        {'w', true, 0},            // wall that blasts destroy
        {'~', true, 0},            // soft wall
        {'g', true, 0},            // glass
        {'^', true, 0},            // pointed
        {'r', true, 0},            // rounded
        {'v', true, 0},            // busy scenery
        {'t', true, 0},            // takeable cell
        {'E', true, 0},            // closed exit
        {'o', true, 0},            // an object
        {'#', false, MK_GATE},     // indestructible wall
        {'X', false, MK_ROCK},     // rock
        {'@', false, MK_HIDE},     // hiding cell
        {'l', false, MK_DOOR},     // lock
    };
    for (const Neighbour& n : cases) {
        std::string row = "#  x";
        row += n.glyph;
        row += " #";
        Build(Level({"#######", row, "#######"}));
        uint32_t c = At(4, 4), side = At(5, 4);
        uint16_t before = Mask[side];
        Ignite(c);
        world::Run(1);
        EXPECT_EQ(world::Count(A_Explosion), n.entered ? 3 : 2) << "walls above and below; " << n.glyph;
        // The pieces were made in the first step; their first call, in this one, takes the cell
        // and hits what is in it.
        world::Run(1);
        if (n.entered) {
            ASSERT_NE(ObjectAt(side), nullptr) << n.glyph;
            EXPECT_EQ(ObjectAt(side)->actor, A_Explosion) << n.glyph;
            // Mask values from 1 to MOB_LIMIT - 1 are object slots; the other kinds are static
            // marks or a free cell.
            if (before >= 1 && before < MOB_LIMIT) {
                // Killed, the boulder has removed itself.
                EXPECT_EQ(world::Count(A_Boulder), 0) << n.glyph;
            }
        } else {
            EXPECT_EQ(Mask[side], before) << n.glyph;
        }
        // With the two steps above this makes 113, the whole length of the blast.
        world::Run(111);
        EXPECT_EQ(Mask[side], n.maskAfter) << n.glyph;
    }
}

// The marker's Grid value 91 must outlive both the explosion and the wall it leaves, while the
// centre's own Grid ends at 0.
TEST_F(Blast3x3, MarkerCellsKeepTheirGrid)
{
    Build(Level({"#######", "#  xm #", "#######"}));
    uint32_t marker = At(5, 4);
    ASSERT_EQ(Grid[marker], 91);
    Ignite(At(4, 4), 4);
    world::Run(113);
    EXPECT_EQ(Grid[marker], 91);
    EXPECT_EQ(Mask[marker], MK_WALL) << "scenery without a Grid of its own keeps the marker";
    EXPECT_EQ(Tile[marker], 17);
    EXPECT_EQ(Grid[At(4, 4)], 0);
}

TEST_F(Blast3x3, OtherGridValuesAreCleared)
{
    Build(Level({"#######", "#  x  #", "#######"}));
    Grid[At(5, 4)] = 8;     // an arrow
    Grid[At(4, 4)] = 54;    // the centre's own cell
    Ignite(At(4, 4));
    world::Run(2);
    EXPECT_EQ(Grid[At(5, 4)], 0);
    EXPECT_EQ(Grid[At(4, 4)], 0);
}

namespace {

// What a hiding wall must leave: an object running the given actor, or, with a null actor, only a
// static mark in Mask.
struct Hidden {
    char glyph;
    Actor actor;
    uint16_t mask;
};

}  // namespace

TEST_F(Blast3x3, HidingWallsGiveUpWhatTheyHide)
{
    const Hidden cases[] = {
        {'H', A_Emerald, 0},
        {'C', A_Rotaright, 0},
        {'W', nullptr, MK_WALL},
    };
    for (const Hidden& h : cases) {
        std::string row = "#  x";
        row += h.glyph;
        row += " #";
        Build(Level({"#######", row, "#######"}));
        uint32_t side = At(5, 4);
        // The blast is given no leftover of its own, so whatever appears beside it comes from the
        // hiding wall.
        Ignite(At(4, 4));
        world::Run(113);
        if (h.actor) {
            ASSERT_NE(ObjectAt(side), nullptr) << h.glyph;
            EXPECT_EQ(ObjectAt(side)->actor, h.actor) << h.glyph;
            EXPECT_TRUE(ObjectAt(side)->flags & MF_ACTIVE) << h.glyph;
            EXPECT_EQ(ObjectAt(side)->cell, side);
        } else {
            EXPECT_EQ(Mask[side], h.mask) << h.glyph;
        }
    }
}

// Grid 71 at the centre outranks the leftover: the centre becomes a hiding cell again, while the
// pieces leave walls as prototype 4 asks.
TEST_F(Blast3x3, HidingCellCentreLeavesAHidingCell)
{
    Build(open);
    Grid[centre] = 71;
    Ignite(centre, 4);
    world::Run(113);
    EXPECT_EQ(Mask[centre], MK_HIDE);
    EXPECT_EQ(Grid[centre], 71);
    EXPECT_EQ(Tile[centre], 8);
    EXPECT_EQ(Mask[centre + 1], MK_WALL);
}

// A starter in mid-move owns two cells, and both must lose its slot. Its movedir must go back to 0
// as well, since the explosion counts in that field and would otherwise start with 1.
TEST_F(Blast3x3, MovingStarterMarksBothCellsBusy)
{
    Build(open);
    CMobile* b = Ignite(centre);
    b->movedir = 1;
    Mask[centre + 1] = (uint16_t)SlotOf(b);
    curmob = SlotOf(b);
    A_ExplodeNow(b);
    EXPECT_EQ(Mask[centre], MK_BUSY);
    EXPECT_EQ(Mask[centre + 1], MK_BUSY);
    EXPECT_EQ(Mask[centre - 1], 0);
    EXPECT_EQ(b->movedir, 0);
    world::Run(113);
    EXPECT_EQ(Mask[centre + 1], 0) << "the piece took the busy cell over";
    room.sound = 0;
}

// The piece gives up on its first call, so after two steps only the centre and the left piece
// remain and the block still holds its cell.
TEST_F(Blast3x3, IceBlocksAndLaserObjectsAreSpared)
{
    Build(Level({"#######", "#  xi #", "#######"}));
    uint32_t ice = At(5, 4);
    CMobile* block = ObjectAt(ice);
    Ignite(At(4, 4));
    world::Run(2);
    EXPECT_EQ(ObjectAt(ice), block);
    EXPECT_FALSE(block->flags & MF_KILLED);
    EXPECT_EQ(world::Count(A_Explosion), 2) << "the piece over the resting block was cancelled";
    world::Run(111);
    EXPECT_EQ(ObjectAt(ice)->actor, A_IceBlock);
}

TEST_F(Blast3x3, SlidingIceBlockShowsTheBlastAndKeepsGoing)
{
    Build(Level({"########", "#  xi  #", "########"}));
    uint32_t ice = At(5, 4);
    CMobile* block = ObjectAt(ice);
    int32_t slot = SlotOf(block);
    // Puts the block in mid-move to the right, holding both cells. The piece then shows over the
    // cell being left, but its leftover is set to 0, so no wall appears there although the centre
    // leaves one.
    block->step = 8;
    block->movedir = 1;
    block->flags |= MF_ACTIVE;
    Mask[ice + 1] = (uint16_t)slot;
    Ignite(At(4, 4), 4);
    world::Run(2);
    EXPECT_EQ(world::Count(A_Explosion), 3) << "centre, left and over the block";
    EXPECT_FALSE(mob[slot].flags & MF_KILLED);
    // Searched by cell in the table, since Mask may still name the block here.
    CMobile* over = nullptr;
    for (int i = 1; i < lastmob; i++)
        if (mob[i].actor == A_Explosion && mob[i].cell == ice) over = &mob[i];
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->param, 0) << "it will leave nothing";
    // The right-hand piece starts with 594 and has counted once: 594 + 3.
    EXPECT_EQ(over->anim, 597);
    world::Run(111);
    EXPECT_EQ(Mask[ice], 0);
    EXPECT_EQ(Mask[At(4, 4)], MK_WALL);
}

// Only the starter is called, so the rubies beside it are hit by that call and not by the pieces.
// Each gets its offset from the centre in param; the one at the corner keeps its 7.
TEST_F(Blast3x3, RubiesAreSentAwayFromTheCentre)
{
    Build(open);
    const int32_t offs[4] = {128, 1, -1, -128};
    int32_t rubies[4];
    for (int i = 0; i < 4; i++) {
        rubies[i] = SpawnMobile(0, 0, 7, 0, centre + offs[i], 0, 0, A_Ruby);
        Mask[centre + offs[i]] = (uint16_t)rubies[i];
    }
    int32_t corner = SpawnMobile(0, 0, 7, 0, centre - 129, 0, 0, A_Ruby);
    Mask[centre - 129] = (uint16_t)corner;
    CMobile* b = Ignite(centre);
    curmob = SlotOf(b);
    A_ExplodeNow(b);
    for (int i = 0; i < 4; i++) {
        // The cast reads the 16 bits as signed, so that 65408 compares equal to -128.
        EXPECT_EQ((int16_t)mob[rubies[i]].param, offs[i]);
        EXPECT_TRUE(mob[rubies[i]].flags & MF_KILLED);
    }
    EXPECT_EQ(mob[corner].param, 7);
    EXPECT_FALSE(mob[corner].flags & MF_KILLED);
    room.sound = 0;
}

// The pieces still take the starter's param and leave walls; only the centre is replaced by the
// amethyst.
TEST_F(Blast3x3, AmethystStarterLeavesAnAmethystInTheCentre)
{
    Build(open);
    CMobile* b = Ignite(centre, 4);
    b->actor = A_ExplodeAmeth;
    world::Run(113);
    ASSERT_NE(ObjectAt(centre), nullptr);
    EXPECT_EQ(ObjectAt(centre)->actor, A_Amethyst);
    EXPECT_EQ(Mask[centre + 1], MK_WALL);
}
