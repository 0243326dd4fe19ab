/*
 * Puts explosive blocks and chain openers into small maps and checks when they go off, what they
 * turn into and what they leave in Mask and Grid. A test builds a map and sets event bits, a Grid
 * value or a step by hand. It then calls one behaviour directly, which shows the state right after
 * that call, or runs whole steps with world::Run, which measures delays. A negative step is a
 * delay that counts up to 0, and the call after that acts. Mask ties a cell to the slot of its
 * object, so several tests end by checking that nothing stale stays there.
 */
#include "BlastFixture.h"

using namespace blast;
using world::At;
using world::ObjectAt;

namespace {

// Adds a stopwatch to the shared fixture. GoesOff returns max + 1 when the blast never comes, so
// with a limit of 100 a missed blast reads as 101 and fails the comparison with the expected step.
class ExplosiveBlock : public BlastWorld {
protected:
    // The step (counted from 1) in which the block at c becomes the blast centre.
    uint32_t GoesOff(uint32_t c, uint32_t max)
    {
        // only a fresh centre shows this frame; pieces never do
        return StepsUntil([c] {
            // Slots are counted from 1, because a Mask value of 0 means a free cell and so cannot
            // name an object; lastmob is one past the last slot in use.
            for (int i = 1; i < lastmob; i++)
                if (mob[i].actor == A_Explosion && mob[i].cell == c && mob[i].anim == BLAST_CENTRE)
                    return true;
            return false;
        }, max);
    }
};

}  // namespace

// Each event bit must turn the block into a delayed starter. RunAt makes just one call, so step
// still holds the full starting delay: -35 after a kill and -15 after the other events.
TEST_F(ExplosiveBlock, EventsLightTheFuse)
{
    struct Case {
        uint16_t event;
        int8_t delay;
    };
    const Case cases[] = {
        {MF_LIGHTHIT, -15}, {MF_HIT, -15}, {MF_HEAVYHIT, -15}, {MF_KILLED, -35}, {MF_SILENT, -15},
    };
    for (const Case& k : cases) {
        // The block turns into another actor in each case, so the map is built afresh.
        Build(Level({"#####", "# x #", "#####"}));
        uint32_t c = At(3, 4);
        CMobile* b = ObjectAt(c);
        b->flags |= k.event;
        b->eventcell = c;
        b->param = 3;   // a burning fuse does not matter once hit
        RunAt(c);
        EXPECT_EQ(b->actor, A_ExplodeNow) << k.event;
        EXPECT_EQ(b->step, k.delay) << k.event;
        // An exact comparison: the event bit and the push bits of the resting block must both be
        // gone, or the starter would carry them into its countdown.
        EXPECT_EQ(b->flags, MF_ACTIVE);
        EXPECT_EQ(b->anim, BLAST_SMALL);
        EXPECT_EQ(b->param, 0);
        EXPECT_EQ(b->movedir, 0);
        EXPECT_EQ(Mask[c], MK_BUSY) << "a resting block marks its own cell busy";
    }
}

TEST_F(ExplosiveBlock, GoesOffWhenItsDelayHasRunOut)
{
    Build(Level({"#######", "#  x  #", "#######"}));
    uint32_t c = At(4, 4);
    Kill(c);
    // one step lights the fuse, 35 count it down, the next blasts
    EXPECT_EQ(GoesOff(c, 100), 37u);
    EXPECT_EQ(world::Count(A_Explosion), 3) << "walls above and below";
}

// The fuse is lit in step 1 and marks the cell busy, so the second blast finds no slot in Mask and
// cannot hit the block again.
TEST_F(ExplosiveBlock, HitDuringTheDelayChangesNothing)
{
    Build(Level({"#######", "#  x  #", "#######"}));
    uint32_t c = At(4, 4);
    ObjectAt(c)->flags |= MF_LIGHTHIT;
    ObjectAt(c)->eventcell = c;
    // After five steps the fuse has counted 4 of its 15 steps, so 12 more are due: 5 + 12 = 17.
    world::Run(5);
    // a second blast over the cell kills what holds it: the busy mark
    int32_t other = Blast(c, BLAST_SMALL, 0);
    ASSERT_NE(other, 0);
    uint32_t more = GoesOff(c, 100);
    EXPECT_EQ(5 + more, 17u) << "1 + 15 + 1 steps, as if nothing had happened";
}

// The three waits follow one another, each counted from the end of the one before, so c goes off
// 111 steps after a was killed.
TEST_F(ExplosiveBlock, ChainReactionGoesOffInOrder)
{
    // c is two cells from a: only b's blast reaches it
    Build(Level({"#########", "# xxx   #", "#########"}));
    const uint32_t a = At(3, 4), b = At(4, 4), c = At(5, 4);
    Kill(a);
    EXPECT_EQ(GoesOff(a, 100), 37u);
    // caught by the piece's first call in the next step, then 35 steps of delay
    EXPECT_EQ(GoesOff(b, 100), 37u);
    EXPECT_EQ(GoesOff(c, 100), 37u);
    // Longer than a blast lasts, so that no explosion is left when the cells are checked for stale
    // marks.
    world::Run(200);
    EXPECT_EQ(world::Count(A_Explosion), 0);
    EXPECT_EQ(world::Count(A_Explosv), 0);
    for (uint32_t x = 2; x <= 7; x++) EXPECT_EQ(Mask[At(x, 4)], 0) << x;
}

// Over a cell with Grid 47 the block becomes a delayed small blast that carries PROTO_CHANGER as
// its leftover. Step reads -24 after the first call, 24 steps bring it to 0, and the one after
// that blasts.
TEST_F(ExplosiveBlock, ChangerCellMakesAPlusOfChangers)
{
    Build(Level({"#######", "#     #", "#  x  #", "#     #", "#######"}));
    uint32_t c = At(4, 5);
    Grid[c] = 47;
    ObjectAt(c)->flags |= MF_ACTIVE;
    world::Run(1);
    CMobile* b = ObjectAt(c);
    EXPECT_EQ(b->actor, A_ExplodeSml);
    EXPECT_EQ(b->step, -24);
    EXPECT_EQ(b->param, PROTO_CHANGER);
    EXPECT_EQ(world::Count(A_Explosion), 0);
    world::Run(24);
    EXPECT_EQ(b->actor, A_ExplodeSml) << "it waits out its delay";
    world::Run(1);
    EXPECT_EQ(world::Count(A_Explosion), 5);
    EXPECT_EQ(ObjectAt(c)->anim, BLAST_SMALL);
    EXPECT_EQ(Mask[c], SlotOf(b)) << "the small blast keeps its own cell";
    world::Run(113);
    EXPECT_EQ(world::Count(A_Explosion), 0);
    // The centre and its four direct neighbours; a row is 128 cells, so -128 and 128 are the cells
    // above and below. The diagonals checked afterwards must stay untouched.
    for (int32_t d : {0, -1, 1, -128, 128}) {
        EXPECT_EQ(Grid[c + d], 47) << d;
        EXPECT_EQ(Tile[c + d], -455) << d;
        EXPECT_EQ(Mask[c + d], 0) << d;
    }
    for (int32_t d : {-129, -127, 127, 129}) EXPECT_EQ(Grid[c + d], 0) << d;
}

// Runs the starter by hand on both sides of its deadline: with step -3 the call only counts, with
// step 0 it blasts.
TEST_F(ExplosiveBlock, SmallBlastStartsWithSoundAndSparesNothingBeyond)
{
    Build(Level({"#####", "# x #", "#####"}));
    uint32_t c = At(3, 4);
    CMobile* b = ObjectAt(c);
    b->actor = A_ExplodeSml;
    b->param = PROTO_CHANGER;
    b->step = -3;
    RunAt(c);
    EXPECT_EQ(b->actor, A_ExplodeSml) << "nothing while counting down";
    b->step = 0;
    // The starter is now moving right and holds two cells. The target cell must be turned from its
    // slot to busy, while its own cell keeps the slot.
    b->movedir = 1;
    Mask[c + 1] = (uint16_t)SlotOf(b);
    RunAt(c);
    EXPECT_EQ(room.sound, SND_SMALLBLAST);
    EXPECT_EQ(b->actor, A_Explosion);
    EXPECT_EQ(b->movedir, 0);
    EXPECT_EQ(Mask[c + 1], MK_BUSY);
    EXPECT_EQ(Mask[c], SlotOf(b));
    EXPECT_EQ(world::Count(A_Explosion), 3) << "left and right; walls above and below";
    // The fixture's SetUp and TearDown leave room.sound alone, so the test clears the sound it
    // caused.
    room.sound = 0;
}

// Grid 58 turns the block into a small explosion within the one call, with no starter and no delay
// in between. The Grid value is gone once the explosion has ended.
TEST_F(ExplosiveBlock, MeltingCellMakesItVanishAlone)
{
    Build(Level({"#######", "#  x  #", "#######"}));
    uint32_t c = At(4, 4);
    Grid[c] = 58;
    CMobile* b = ObjectAt(c);
    b->flags |= MF_ACTIVE;
    RunAt(c);
    EXPECT_EQ(room.sound, SND_MELT);
    EXPECT_EQ(b->actor, A_Explosion);
    EXPECT_EQ(b->anim, BLAST_SMALL);
    EXPECT_EQ(b->flags, MF_ACTIVE);
    world::Run(113);
    EXPECT_EQ(world::Count(A_Explosion), 0);
    EXPECT_EQ(Mask[c], 0);
    EXPECT_EQ(Grid[c], 0) << "the cell lost its handler";
    EXPECT_EQ(world::Count(A_Explosv), 0);
    room.sound = 0;
}

// Takes one block through its resting states. A call at rest puts it to sleep and tells the object
// above to look again. With a burning fuse, param 2 drops to 1, and the next call gives the block
// a killed event on its own cell.
TEST_F(ExplosiveBlock, RestingFuseAndSettling)
{
    Build(Level({"#####", "# o #", "# x #", "#####"}));
    uint32_t c = At(3, 5);
    CMobile* b = ObjectAt(c);
    CMobile* above = ObjectAt(c - 128);
    b->flags |= MF_ACTIVE;
    RunAt(c);
    EXPECT_EQ(b->flags, MF_PUSHLR | MF_PUSHUD) << "at rest it sleeps";
    EXPECT_TRUE(above->flags & MF_LOOK);
    b->param = 2;
    RunAt(c);
    EXPECT_EQ(b->param, 1);
    EXPECT_FALSE(b->flags & MF_KILLED);
    RunAt(c);
    EXPECT_TRUE(b->flags & MF_KILLED);
    EXPECT_EQ(b->eventcell, c);
    EXPECT_EQ(b->actor, A_Explosv) << "it blows up on its next call";
    // Overwriting the flags also removes the killed event, so with step 5 the next call takes the
    // path of a block in mid-move instead of lighting the starter.
    b->flags = MF_ACTIVE | MF_LOOK;
    b->step = 5;
    RunAt(c);
    EXPECT_EQ(b->flags, MF_ACTIVE) << "moving: the look-again bit is dropped";
}

TEST_F(ExplosiveBlock, HitInTheCellItMovesToLeavesNoStaleIndex)
{
    Build(Level({"######", "# x  #", "######"}));
    uint32_t c = At(3, 4);
    CMobile* b = ObjectAt(c);
    int32_t slot = SlotOf(b);
    b->step = 5;
    b->movedir = 1;
    Mask[c + 1] = MK_BUSY;   // a blast took the cell it moves to
    b->flags |= MF_KILLED;
    b->eventcell = c + 1;
    RunAt(c);
    EXPECT_EQ(b->cell, c + 1);
    EXPECT_EQ(Mask[c], MK_BUSY);
    // The whole grid is searched, since a slot left in some cell would lead later lookups to an
    // object that is not there.
    for (uint32_t i = 0; i < (uint32_t)CELLS; i++) EXPECT_NE(Mask[i], slot) << i;
}

namespace {

class Chain : public BlastWorld {};

}  // namespace

// Follows a chain along a row and one cell down. A link waits from step -20, so it acts on its
// 21st call and only then makes the links beyond it.
TEST_F(Chain, DissolvesSoftWallsHidingWallsAndCrates)
{
    Build(Level({"########", "#~~H~S #", "#~######", "########"}));
    const uint32_t first = At(2, 4);
    int32_t o = SpawnMobile(0, 0, 0, MF_ACTIVE, first, 0, 0, A_Opener);
    // The cell still holds the soft wall in Mask and not the opener's slot, so the opener is
    // called through its slot, with curmob set first as RunAt does.
    curmob = o;
    A_Opener(&mob[o]);
    EXPECT_EQ(room.sound, SND_CHAIN);
    room.sound = 0;
    EXPECT_EQ(mob[o].actor, A_Explosion);
    EXPECT_EQ(mob[o].anim, BLAST_CHAIN);
    EXPECT_EQ(Mask[first], o);
    // the links below and to the right
    ASSERT_EQ(world::Count(A_Opener), 2);
    EXPECT_EQ(ObjectAt(first + 1)->actor, A_Opener);
    EXPECT_EQ(ObjectAt(first + 1)->step, -20);
    EXPECT_EQ(ObjectAt(first + 128)->actor, A_Opener);
    EXPECT_EQ(Grid[first + 1], 0);
    // one link per 21 steps along the row: x = 3 runs at step 21, H at 42, x = 5 at 63
    auto isBlast = [](uint32_t c) {
        return [c] { return ObjectAt(c) && ObjectAt(c)->actor == A_Explosion; };
    };
    EXPECT_EQ(StepsUntil(isBlast(At(3, 4)), 100), 21u);
    EXPECT_EQ(ObjectAt(At(4, 4))->actor, A_Opener);
    EXPECT_EQ(ObjectAt(At(4, 4))->param, 76) << "the hiding wall's prototype";
    EXPECT_EQ(StepsUntil(isBlast(At(4, 4)), 100), 21u);
    EXPECT_EQ(StepsUntil(isBlast(At(5, 4)), 100), 21u);
    CMobile* crate = ObjectAt(At(6, 4));
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->actor, A_Opener) << "the resting crate joined the chain";
    // The crate keeps its own slot, whose turn comes later in the same pass, so one count is gone
    // already. A newly spawned link is first called in the next step.
    EXPECT_EQ(crate->step, -19) << "counted once already in the same pass";
    world::Run(200);
    EXPECT_EQ(world::Count(A_Explosion), 0);
    ASSERT_NE(ObjectAt(At(4, 4)), nullptr);
    EXPECT_EQ(ObjectAt(At(4, 4))->actor, A_Emerald);
    for (uint32_t x : {2u, 3u, 5u, 6u}) EXPECT_EQ(Mask[At(x, 4)], 0) << x;
    EXPECT_EQ(Mask[At(2, 5)], 0);
    EXPECT_EQ(Mask[At(7, 4)], 0);
}

// The wall on the left and the awake crate on the right both stay, although a 3 x 3 blast would
// destroy such a wall. The opener itself still explodes, so no opener is left after one step.
TEST_F(Chain, PassesOverWhatItCannotDissolve)
{
    Build(Level({"#######", "#w~S  #", "#######"}));
    CMobile* crate = ObjectAt(At(4, 4));
    crate->flags |= MF_ACTIVE;   // an awake crate is not taken
    SpawnMobile(0, 0, 0, MF_ACTIVE, At(3, 4), 0, 0, A_Opener);
    world::Run(1);
    EXPECT_EQ(world::Count(A_Opener), 0);
    EXPECT_EQ(Mask[At(2, 4)], MK_WALL);
    world::Run(200);
    EXPECT_EQ(crate->actor, A_Safe);
    EXPECT_EQ(Mask[At(3, 4)], 0);
}

// The opener is spawned with param 0 and must pick up 76 from the hiding wall under it, clear the
// cell's Grid and put its own slot into Mask.
TEST_F(Chain, StartedOnAHidingWallTakesItsPrototype)
{
    Build(Level({"#####", "# H #", "#####"}));
    uint32_t c = At(3, 4);
    int32_t o = SpawnMobile(0, 0, 0, MF_ACTIVE, c, 0, 0, A_Opener);
    curmob = o;
    A_Opener(&mob[o]);
    EXPECT_EQ(mob[o].param, 76);
    EXPECT_EQ(Grid[c], 0);
    EXPECT_EQ(Mask[c], o);
    room.sound = 0;
}
