// Barriers, barrier ice and the gate switcher.
#include "CellTestKit.h"

using kit::Ask;
using kit::Place;
using world::At;

namespace {

// Follows a gate switch through its two stages. A moving object that asks H_Barrier or H_Barr2
// makes an A_BarrSw mobile with the gate family in param; when that switcher takes its turn, it
// flips the gates of its family and removes itself. Tests run the stages separately with Ask and
// Act, or together with world::Run. A gate's family is in Grid, while its state is in both Mask
// and Tile, which have to agree. Grid 43 and 44 are the barriers of families 0 and 1, and 45 is
// the ice that a barrier becomes while it holds an object.
class Gates : public ::testing::Test {
protected:
    const uint32_t mid = At(6, 4);
    void SetUp() override { kit::Level(kit::OpenRoom()); }
    int32_t Mover(int32_t d, uint32_t c, Actor a = A_Boulder)
    {
        // The direction d is a cell offset: 1 is right, -1 left, 128 down, and 0 leaves the object
        // without a move.
        int32_t n = Place(c, a, MF_ACTIVE | MF_PUSHLR, 1, 144);
        mob[n].movedir = d;
        return n;
    }
    // A gate of a family at c, closed or open.
    static void Gate(uint32_t c, unsigned family, bool closed)
    {
        Grid[c] = (uint8_t)(GRID_GATE0 + family);
        Mask[c] = closed ? MK_GATE : 0;
        // Tiles come in pairs per family. Family 0 is 74 closed and 75 open; family 1 gives 74 + 2
        // = 76 closed and 75 + 2 = 77 open.
        Tile[c] = (int16_t)(closed ? 74 + 2 * family : 75 + 2 * family);
    }
    static int Switchers() { return world::Count(A_BarrSw); }
};

}  // namespace

TEST_F(Gates, BarrierWithoutAGateAheadSwitchesAndSlides)
{
    const uint8_t barriers[2] = {43, 44};
    for (unsigned f = 0; f < 2; f++) {
        kit::Level(kit::OpenRoom());
        int32_t n = Mover(1, mid);
        Grid[mid] = barriers[f];
        int32_t last = lastmob;
        EXPECT_TRUE(Ask(f ? H_Barr2 : H_Barrier, n));
        EXPECT_EQ(mob[n].step, 1);
        EXPECT_EQ(mob[n].movedir, 1);
        EXPECT_EQ(Grid[mid], barriers[f]);
        ASSERT_EQ(lastmob, last + 1);
        const CMobile& sw = mob[last];
        EXPECT_EQ(sw.actor, A_BarrSw);
        EXPECT_EQ(sw.param, f);
        // The switcher stands in no cell of the room, so its cell is 0 and its family in param is
        // what it works from.
        EXPECT_EQ(sw.cell, 0u);
        EXPECT_EQ(sw.flags, MF_ACTIVE);
        EXPECT_EQ(room.sound, 4 + f);
    }
}

TEST_F(Gates, BarrierNextToAGateHoldsTheObjectOnIce)
{
    // Ahead or behind, as long as the gate is of the barrier's family.
    struct Case {
        int32_t gateAt;
        unsigned family;
        // The object moves right, so offsets 1 and -1 lie on its line of movement. The gate at 128
        // is below it, off that line, and does not hold it.
        bool holds;
    } cases[] = {{1, 0, true}, {-1, 0, true}, {1, 1, false}, {128, 0, false}};
    for (const Case& k : cases) {
        kit::Level(kit::OpenRoom());
        Gate(mid + k.gateAt, k.family, true);
        int32_t n = Mover(1, mid);
        mob[n].animdelta = 1;
        Grid[mid] = 43;
        EXPECT_TRUE(Ask(H_Barrier, n));
        EXPECT_EQ(Grid[mid] == 45, k.holds) << k.gateAt;
        EXPECT_EQ(mob[n].step == 0, k.holds);
        if (k.holds) {
            EXPECT_EQ(mob[n].animdelta, 0);
        }
    }
    // Without a direction there is nothing to slide, and the handler answers false.
    int32_t n = Mover(0, mid + 256);
    EXPECT_FALSE(Ask(H_Barrier, n));
}

TEST_F(Gates, BarrierIsQuietForObjectsInQuietLevels)
{
    Grid[mid] = 43;
    room.quiet = 1;
    int32_t n = Mover(1, mid);
    room.sound = 0;
    Ask(H_Barrier, n);
    EXPECT_EQ(room.sound, 0u);
    // Quiet levels silence the handler for objects but not for players, so the same kind of hit is
    // heard here, as sound 5 for family 1.
    int32_t p = Mover(1, mid + 256, A_Player);
    Grid[mid + 256] = 44;
    Ask(H_Barr2, p);
    EXPECT_EQ(room.sound, 5u);
}

TEST_F(Gates, SwitcherOpensClosedGatesAndClosesOpenOnes)
{
    const uint32_t shut = At(3, 3), open = At(5, 3), held = At(7, 3), other = At(9, 3);
    Gate(shut, 0, true);
    Gate(open, 0, false);
    Gate(held, 0, false);
    Gate(other, 1, true);
    // Gate writes Mask, so the gates are set up before the objects; the other way round, the open
    // gate would wipe out the boulder standing in it.
    int32_t victim = Place(held, A_Boulder, 0x04, 1, 144);
    int32_t waiting = Place(shut - 128, A_Boulder, 0x04, 1, 144);
    int32_t sw = SpawnMobile(0, 0, 0, MF_ACTIVE, 0, 0, 0, A_BarrSw);
    kit::Act(sw);
    EXPECT_EQ(Switchers(), 0);
    EXPECT_EQ(Mask[open], MK_GATE);
    EXPECT_EQ(Tile[open], 74);
    // Closing does not wait for the cell to be empty. The gate takes over Mask at once, and the
    // boulder is told through MF_SILENT and eventcell that it has been crushed.
    EXPECT_EQ(Mask[held], MK_GATE);
    EXPECT_EQ(mob[victim].flags & MF_SILENT, MF_SILENT);
    EXPECT_EQ(mob[victim].eventcell, held);
    EXPECT_EQ(Tile[shut], 75);
    // The boulder waiting on the gate was woken and falls into it.
    EXPECT_EQ(Mask[shut], waiting);
    EXPECT_EQ(mob[waiting].step, 1);
    EXPECT_EQ(Mask[other], MK_GATE);   // the other family stays
    EXPECT_EQ(Tile[other], 76);
    // The crushed boulder removes itself at its next turn.
    world::Run(1);
    EXPECT_EQ(world::Count(A_Boulder), 1);
}

TEST_F(Gates, SwitcherOfFamilyOneUsesItsTiles)
{
    const uint32_t shut = At(3, 3), open = At(5, 3);
    Gate(shut, 1, true);
    Gate(open, 1, false);
    kit::Act(SpawnMobile(0, 0, 1, MF_ACTIVE, 0, 0, 0, A_BarrSw));
    EXPECT_EQ(Mask[shut], 0);
    EXPECT_EQ(Tile[shut], 77);
    EXPECT_EQ(Mask[open], MK_GATE);
    EXPECT_EQ(Tile[open], 76);
}

TEST_F(Gates, CancelledSwitcherOnlyGoes)
{
    const uint32_t shut = At(3, 3);
    Gate(shut, 0, true);
    // Adding 2 to the family marks a switcher as cancelled, so 2 stands for family 0 and 3 for
    // family 1.
    for (uint16_t p : {2, 3}) {
        int32_t sw = SpawnMobile(0, 0, p, MF_ACTIVE, 0, 0, 0, A_BarrSw);
        kit::Act(sw);
        EXPECT_EQ(Switchers(), 0);
        EXPECT_EQ(Mask[shut], MK_GATE);
    }
}

TEST_F(Gates, ObjectWaitsOneStepWhileTheGateOpensThenSlidesThrough)
{
    // Arrow, barrier, closed gate of its family, floor; a wall row below.
    kit::Level({"#######", "#>|G..#", "#######", "#1#####", "#######"},
               {{'>', 138}, {'|', 196}, {'G', 20}});
    int32_t n = Place(At(2, 2), A_Boulder, MF_ACTIVE, 1, 144);
    // One step starts the slide and 32 more carry the boulder across the cell.
    world::Run(33);
    ASSERT_EQ(mob[n].cell, At(3, 2));
    ASSERT_EQ(Mask[At(4, 2)], MK_GATE);
    world::Run(1);   // the barrier holds it and makes a switcher
    EXPECT_EQ(Grid[At(3, 2)], 45);
    EXPECT_EQ(mob[n].step, 0);
    EXPECT_EQ(Switchers(), 1);
    world::Run(1);   // the switcher opens the gate; the boulder slides into it
    EXPECT_EQ(Switchers(), 0);
    EXPECT_EQ(Tile[At(4, 2)], 75);
    // The held cell turns back from ice into its barrier as the boulder leaves, so it can switch
    // again for the next object.
    EXPECT_EQ(Grid[At(3, 2)], 43);
    EXPECT_EQ(Mask[At(4, 2)], n);
    EXPECT_EQ(mob[n].movedir, 1);
    world::Run(32);
    EXPECT_EQ(mob[n].cell, At(4, 2));
}

TEST_F(Gates, TwoHitsInOneStepSwitchTwice)
{
    const uint32_t shut = At(3, 6);
    Gate(shut, 0, true);
    Grid[At(5, 2)] = 43;
    Grid[At(9, 2)] = 43;
    Ask(H_Barrier, Mover(1, At(5, 2)));
    Ask(H_Barrier, Mover(-1, At(9, 2)));
    EXPECT_EQ(Switchers(), 2);
    world::Run(1);
    EXPECT_EQ(Switchers(), 0);
    // Outside a freeze the hits are not merged. The first switcher opens the gate and the second
    // closes it again, so the tile goes 74, 75, 74.
    EXPECT_EQ(Mask[shut], MK_GATE);
    EXPECT_EQ(Tile[shut], 74);
}

TEST_F(Gates, HitsDuringAFreezeToggleOneSwitcher)
{
    const uint32_t shut = At(3, 6);
    Gate(shut, 0, true);
    room.freezetimer = 500;
    room.sound = 0;
    Grid[At(5, 2)] = 43;
    int32_t a = Mover(1, At(5, 2));
    EXPECT_TRUE(Ask(H_Barrier, a));
    EXPECT_EQ(mob[a].step, 1);   // no hold during a freeze: it slides
    ASSERT_EQ(Switchers(), 1);
    int32_t sw = lastmob - 1;
    EXPECT_EQ(mob[sw].param, 0);
    // A family-1 hit makes its own switcher; a second family-0 hit toggles the first.
    Grid[At(9, 2)] = 44;
    Ask(H_Barr2, Mover(1, At(9, 2)));
    EXPECT_EQ(Switchers(), 2);
    Grid[At(5, 5)] = 43;
    Ask(H_Barrier, Mover(1, At(5, 5)));
    EXPECT_EQ(Switchers(), 2);
    // The second hit finds the waiting family 0 switcher and changes its param from 0 to 2 instead
    // of adding another. The two hits cancel out, as they do without a freeze.
    EXPECT_EQ(mob[sw].param, 2);
    EXPECT_EQ(room.sound, 0u);
    // The switchers wait for the freeze to end; the cancelled one changes nothing.
    world::Run(1);
    EXPECT_EQ(Switchers(), 2);
    room.freezetimer = 0;
    world::Run(1);
    EXPECT_EQ(Switchers(), 0);
    EXPECT_EQ(Mask[shut], MK_GATE);
}

TEST_F(Gates, FullTableMakesNoSwitcherButTheObjectMovesOn)
{
    Grid[mid] = 43;
    int32_t n = Mover(1, mid);
    // The mover must have its record before the table is filled, or there would be no object to
    // ask with.
    kit::FillTable();
    EXPECT_TRUE(Ask(H_Barrier, n));
    EXPECT_EQ(Switchers(), 0);
    EXPECT_EQ(mob[n].step, 1);
}
