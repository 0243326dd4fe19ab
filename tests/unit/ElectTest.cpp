/*
 * Tests the wiring of levels: pulses are mobiles run by A_Elect that switch the cell they act on
 * and may pass on to the next. The tests build a small map, put pulses on chosen cells, run some
 * steps and read the shared arrays. Bit 0 of Tile is the on state of wires and nodes, Grid holds
 * the kind of cell, and Mask holds what blocks or occupies it. Junctions and teleporters work out
 * their state from their input wires, not from the value the pulse carries.
 */
#include "CrateTestKit.h"
#include "GamExtraElect.h"
#include "GameGrid.h"

using namespace ptest;
using namespace ctest;

namespace {

// A pulse carrying v that acts on cell c in the next step.
CMobile* PulseAt(uint32_t c, uint16_t v, int32_t md = 0)
{
    // The result points into the mob table, so subtracting mob from it gives the slot back.
    int32_t n = SpawnPulse(c, v, md);
    mob[n].step = 0;
    return &mob[n];
}

// Wires and nodes keep their on state in the lowest tile bit, which is why tests can switch a wire
// on with |= 1.
bool Live(uint32_t c) { return Tile[c] & 1; }

}  // namespace

TEST(Elect, ButtonSendsOnThenOffDownItsWire)
{
    // A fatal assertion inside a helper leaves only the helper. This wrapper makes the test stop
    // as well when the map could not be built.
    ASSERT_NO_FATAL_FAILURE(Box({"###", "#@#", "#v#", "#v#", "# #", "###"}));
    PulseAt(C(1, 1), 1);
    world::Run(60);
    EXPECT_TRUE(Live(C(1, 1)));
    EXPECT_TRUE(Live(C(1, 2)));
    EXPECT_TRUE(Live(C(1, 3)));
    EXPECT_EQ(world::Count(A_Elect), 0) << "the pulse ends on the floor beyond";
    PulseAt(C(1, 1), 0);
    world::Run(60);
    EXPECT_FALSE(Live(C(1, 1)));
    EXPECT_FALSE(Live(C(1, 2)));
    EXPECT_FALSE(Live(C(1, 3)));
}

TEST(Elect, PulseCrossesAnotherWireOnlyWhenItsLineGoesOn)
{
    // The '^' at column 3 belongs to another wire. With an 'r' beyond it the pulse goes across and
    // lights column 4; in the second map a wall follows, so the pulse ends before the crossing.
    ASSERT_NO_FATAL_FAILURE(Box({"######", "#@r^r#", "######"}));
    PulseAt(C(1, 1), 1);
    world::Run(80);
    EXPECT_TRUE(Live(C(2, 1)));
    EXPECT_FALSE(Live(C(3, 1))) << "the crossing keeps its own state";
    EXPECT_TRUE(Live(C(4, 1)));
    ASSERT_NO_FATAL_FAILURE(Box({"#####", "#@r^#", "#####"}));
    PulseAt(C(1, 1), 1);
    world::Run(80);
    EXPECT_FALSE(Live(C(3, 1)));
    EXPECT_EQ(world::Count(A_Elect), 0);
}

TEST(Elect, JunctionsCombineTheirInputs)
{
    // Expected results: 'A' needs both inputs on, 'O' at least one, 'X' exactly one, and 'N' is on
    // only while both are off.
    struct Case {
        char node;
        bool left, top, on;
    } cases[] = {
        {'A', false, false, false}, {'A', true, false, false}, {'A', true, true, true},
        {'O', false, false, false}, {'O', false, true, true}, {'O', true, true, true},
        {'X', false, false, false}, {'X', true, false, true}, {'X', true, true, false},
        {'N', false, false, true}, {'N', true, false, false}, {'N', true, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(1, k.node) + (k.left ? " left" : "") + (k.top ? " top" : ""));
        std::string row = "#r?v#";
        // The node replaces the '?'. Its inputs are the 'r' on its left and the 'v' above it; the
        // 'v' below is its output.
        row[2] = k.node;
        ASSERT_NO_FATAL_FAILURE(Box({"#####", "# v #", row, "# v #", "#####"}));
        world::Run(1);
        // Setting the bits directly sends no pulse, so the node learns of its inputs only when the
        // pulse below makes it look.
        if (k.left) Tile[C(1, 2)] |= 1;
        if (k.top) Tile[C(2, 1)] |= 1;
        // Carries the opposite of the expected state, so a node that simply copied the value would
        // fail in all twelve cases.
        PulseAt(C(2, 2), (uint16_t)!k.on);
        world::Run(1);
        EXPECT_EQ(Live(C(2, 2)), k.on) << "the value carried plays no part";
        EXPECT_EQ(Mask[C(2, 2)], MK_WALL);
        world::Run(40);
        EXPECT_EQ(Live(C(2, 3)), k.on) << "its output follows";
    }
}

TEST(Elect, NodesWithoutInputsStartOn)
{
    // With no input wire there is no input that is off, so 'A' starts on just as 'N' does, and no
    // pulse is needed for it.
    ASSERT_NO_FATAL_FAILURE(Box({"#####", "#N A#", "#####"}));
    EXPECT_TRUE(Live(C(1, 1)));
    EXPECT_TRUE(Live(C(3, 1)));
    EXPECT_EQ(Mask[C(1, 1)], MK_WALL);
    EXPECT_EQ(world::Count(A_Elect), 0);
}

TEST(Elect, SettledJunctionSendsNothing)
{
    ASSERT_NO_FATAL_FAILURE(Box({"#####", "# N #", "# v #", "#####"}));
    ASSERT_TRUE(Live(C(2, 1)));
    world::Run(40);
    // The node is on and works out on again. Only a change is passed on, so no pulse may be left
    // after the step.
    PulseAt(C(2, 1), 0);
    world::Run(1);
    EXPECT_EQ(world::Count(A_Elect), 0);
}

TEST(Elect, ArrowRunTurnsRoundAndBack)
{
    ASSERT_NO_FATAL_FAILURE(Box({"###", "#R#", "#R#", "#R#", "###"}));
    for (int round = 0; round < 2; round++) {
        // One pulse on the middle arrow turns the whole run in a single step. It carries 0 both
        // times, yet the run turns and turns back, so the value does not choose the direction.
        PulseAt(C(1, 2), 0);
        world::Run(1);
        for (uint32_t y = 1; y <= 3; y++) {
            EXPECT_EQ(Grid[C(1, y)], round == 0 ? 9 : 8);
            EXPECT_EQ(Tile[C(1, y)], round == 0 ? 449 : 448);
        }
    }
}

TEST(Elect, LocksPortsAndTrapsSwitch)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#######", "#1Lpt #", "#######"},
                                  {{'L', 58}, {'p', 53}, {'t', 146}}));
    PulseAt(C(2, 1), 0);
    PulseAt(C(3, 1), 0);
    // The trap follows the value: on gives grid 62, off gives 61 further down. Lock and port react
    // to a pulse that carries 0.
    PulseAt(C(4, 1), 1);
    world::Run(1);
    EXPECT_EQ(Grid[C(2, 1)], 11);
    EXPECT_EQ(Tile[C(2, 1)], 37);
    EXPECT_EQ(Grid[C(3, 1)], 8) << "the port now lets through to the right";
    EXPECT_EQ(Tile[C(3, 1)], -43);
    EXPECT_EQ(Grid[C(4, 1)], 62);
    EXPECT_EQ(Tile[C(4, 1)], 134);
    PulseAt(C(4, 1), 0);
    world::Run(1);
    EXPECT_EQ(Grid[C(4, 1)], 61);
    EXPECT_EQ(Tile[C(4, 1)], -459);
}

TEST(Elect, GateOpensAndClosingCrushes)
{
    ASSERT_NO_FATAL_FAILURE(Box({"######", "# ## #", "######"}));
    // The two walls between the spaces are turned into one gate, two cells wide, by writing both
    // arrays. A pulse on one cell must open and close both.
    for (uint32_t x = 2; x <= 3; x++) {
        Grid[C(x, 1)] = GRID_GATE0;
        Mask[C(x, 1)] = MK_GATE;
    }
    PulseAt(C(2, 1), 1);
    world::Run(1);
    EXPECT_EQ(Mask[C(2, 1)], 0);
    EXPECT_EQ(Mask[C(3, 1)], 0);
    EXPECT_EQ(Tile[C(3, 1)], (int16_t)GridTile(GRID_GATE0));
    int32_t o = SpawnMobile(0, 0, 0, 0x0E, C(3, 1), 93, 0, A_Safe);
    // Mask holds the object's slot number, which ties the object to the cell the gate is about to
    // close on.
    Mask[C(3, 1)] = (uint16_t)o;
    PulseAt(C(2, 1), 0);
    world::Run(3);
    EXPECT_EQ(Mask[C(2, 1)], MK_GATE);
    EXPECT_EQ(Mask[C(3, 1)], MK_GATE);
    EXPECT_EQ(world::Count(A_Safe), 0) << "crushed";
}

TEST(Elect, OnlyAnOnPulseSetsOffARestingBomb)
{
    ASSERT_NO_FATAL_FAILURE(Box({"#####", "# b #", "#####"}));
    CMobile* b = world::ObjectAt(C(2, 1));
    // Taking away MF_ACTIVE puts the bomb at rest.
    b->flags &= ~MF_ACTIVE;
    PulseAt(C(2, 1), 0);
    world::Run(1);
    EXPECT_FALSE(b->flags & MF_HIT);
    EXPECT_EQ(world::Count(A_Elect), 0);
    PulseAt(C(2, 1), 1);
    // Run the pulse alone, so the bomb's own answer does not hide the hit.
    curmob = lastmob - 1;
    // The pulse was spawned last, so its slot is lastmob - 1, and curmob names it while its actor
    // runs.
    mob[curmob].actor(&mob[curmob]);
    EXPECT_TRUE(b->flags & MF_HIT);
    EXPECT_EQ(b->eventcell, C(2, 1));
}

TEST(Elect, TeleporterTakesPowerFromItsInputs)
{
    ASSERT_NO_FATAL_FAILURE(Box({"#####", "#rG #", "#####"}));
    EXPECT_EQ(Tile[C(2, 1)], 128) << "its one input is off";
    Tile[C(1, 1)] |= 1;
    // Carries 0, but the input wire is on, so the tile goes from 128 to 512.
    PulseAt(C(2, 1), 0);
    world::Run(1);
    EXPECT_EQ(Tile[C(2, 1)], 512);
    EXPECT_EQ(world::Count(A_Elect), 0);
}

TEST(Elect, PulsePassesBatteryCrate)
{
    ASSERT_NO_FATAL_FAILURE(Box({"#######", "#@rYr #", "#######"}));
    PulseAt(C(1, 1), 1);
    world::Run(80);
    EXPECT_TRUE(Live(C(4, 1)));
    // One that does not travel would stay on the crate for ever.
    PulseAt(C(3, 1), 1);
    world::Run(1);
    EXPECT_EQ(world::Count(A_Elect), 0);
}

TEST(Elect, BatteryCrateDrivesTheWireItIsPushedAlong)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#######", "#vvvvv#", "#1Y   #", "#vvvvv#", "#######"}, kit));
    // Power comes from the lit wire above the crate's path. The wire cell below its starting place
    // is lit by hand, so that its switching off can be seen.
    for (uint32_t x = 1; x <= 5; x++) Tile[C(x, 1)] |= 1;
    Tile[C(2, 3)] |= 1;
    Press({K_RIGHT}, 1, 100);
    EXPECT_FALSE(Live(C(2, 3))) << "the cell it left is switched off";
    EXPECT_TRUE(Live(C(3, 3))) << "the pulse passes the crate onto the wire below";
}

TEST(Elect, FullTableRelaySwitchesButSendsNothing)
{
    ASSERT_NO_FATAL_FAILURE(Box({"###", "#@#", "#v#", "###"}));
    CMobile* p = PulseAt(C(1, 1), 1);
    int32_t slot = (int32_t)(p - mob);
    while (lastmob < MOB_LIMIT) SpawnMobile(-100, 0, 0, 0, C(1, 1), 0, 0, A_Anim);
    curmob = slot;
    // The table is full at this point. The button must still switch, but there is no slot for the
    // pulse that would go on down the wire.
    A_Elect(&mob[slot]);
    EXPECT_TRUE(Live(C(1, 1)));
    EXPECT_EQ(lastmob, MOB_LIMIT - 1) << "the pulse ended and nothing was made";
    // Drops the filler objects, which would otherwise remain in the shared table.
    lastmob = 1;
}

TEST(Elect, CircuitRunsRepeatExactly)
{
    std::vector<int16_t> tiles[2];
    std::vector<uint16_t> masks[2];
    for (int run = 0; run < 2; run++) {
        ASSERT_NO_FATAL_FAILURE(Box({"########", "#@rrOv #", "#  rN  #", "#   vRb#", "########"}));
        PulseAt(C(1, 1), 1);
        world::Run(640);
        // Copies are needed because the second Box overwrites the shared arrays.
        tiles[run].assign(Tile, Tile + CELLS);
        masks[run].assign(Mask, Mask + CELLS);
    }
    EXPECT_EQ(tiles[0], tiles[1]);
    EXPECT_EQ(masks[0], masks[1]);
}
