/*
 * Exercises how the player moves: timing, key priority, facing, and which cells refuse, admit,
 * carry across or kill it. The tests load small maps, drive the keys through Press or directly
 * through the key table, and compare the player object with Mask, which records who holds a cell.
 * An ordinary move claims its target on the first step, changes cell halfway and releases the old
 * cell on arrival, so the number of steps run before a check matters. Ports and doors carry the
 * player two cells, and the action key works on the neighbouring cell without a walk.
 */
#include "PlayerTestKit.h"
#include "Config.h"
#include "Drovek.h"

using namespace ptest;

namespace {

// One free cell on every side of the player, so a single move in any of the four directions
// succeeds.
const std::vector<std::string> open5 = {
    "#####",
    "#   #",
    "# 1 #",
    "#   #",
    "#####",
};

// d is the change in cell index, with rows 128 apart. The facing is the low four bits of anim at
// rest: a multiple of 4, leaving the lowest two bits for the walking frame.
struct WalkCase {
    uint16_t key;
    int32_t d;
    uint16_t facing;
};

}  // namespace

TEST(PlayerMove, WalksFourWaysAndFaces)
{
    const WalkCase cases[] = {
        {K_UP, -128, 8}, {K_DOWN, 128, 12}, {K_LEFT, -1, 0}, {K_RIGHT, 1, 4},
    };
    for (const WalkCase& w : cases) {
        SCOPED_TRACE(w.key);
        ASSERT_NO_FATAL_FAILURE(Level(open5));
        CMobile* p = PlayerObj();
        uint32_t start = p->cell;
        Press({w.key}, 1, 0);
        EXPECT_EQ(p->step, 1);
        EXPECT_EQ(p->movedir, w.d);
        // The target is claimed before the player's cell changes, which keeps it reserved during
        // the first half of the move.
        EXPECT_EQ(Mask[start + w.d], SlotOf(p));
        EXPECT_EQ(p->anim & 15, w.facing);
        world::Run(8);
        EXPECT_EQ(p->anim & 3, 1) << "the walking frame advances every 8 steps";
        world::Run(40);
        EXPECT_EQ(p->cell, start + w.d);
        EXPECT_EQ(Mask[start], 0);
        EXPECT_EQ(p->movedir, 0);
        EXPECT_EQ(p->anim & 15, w.facing) << "at rest the frame bits are cleared";
    }
}

// Follows the step counter through one move. Run 1 sets it to 1, run 18 changes the cell and
// leaves it at -15, run 33 brings it to 0, and run 34 arrives and starts the next move.
TEST(PlayerMove, MoveTakesThirtyTwoSteps)
{
    ASSERT_NO_FATAL_FAILURE(Level({"######", "#1   #", "######"}));
    CMobile* p = PlayerObj();
    uint32_t start = p->cell;
    // Written to the table directly so that the key stays down across the separate runs; it has to
    // be released by hand at the end.
    KeyTable()[K_RIGHT] = 1;
    world::Run(17);
    EXPECT_EQ(p->cell, start);
    world::Run(1);
    EXPECT_EQ(p->cell, start + 1);
    EXPECT_EQ(p->step, -15);
    world::Run(15);
    EXPECT_EQ(p->step, 0);
    world::Run(1);
    EXPECT_EQ(p->step, 1) << "the held key starts the next move at once";
    EXPECT_EQ(p->movedir, 1);
    KeyTable()[K_RIGHT] = 0;
}

// The initializer_list only refers to its elements, so a case must not be copied out of its table
// and outlive it. A d of 0 means the keys produce no move.
struct PairCase {
    std::initializer_list<uint16_t> keys;
    int32_t d;
};

// Opposite keys cancel before priority is decided: up, down and left together go left, whereas up
// and left go up.
TEST(PlayerMove, VerticalKeysComeFirstAndPairsCancel)
{
    const PairCase cases[] = {
        {{K_UP, K_LEFT}, -128},
        {{K_UP, K_DOWN, K_LEFT}, -1},
        {{K_LEFT, K_RIGHT}, 0},
        {{K_UP, K_DOWN}, 0},
        {{K_DOWN, K_RIGHT}, 128},
    };
    for (const PairCase& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Level(open5));
        CMobile* p = PlayerObj();
        uint32_t start = p->cell;
        Press(c.keys, 1, 40);
        EXPECT_EQ(p->cell, start + c.d);
    }
}

TEST(PlayerMove, PlayerTwoHasItsOwnKeys)
{
    ASSERT_NO_FATAL_FAILURE(Level({
        "#######",
        "#     #",
        "# 1 2 #",
        "#     #",
        "#######",
    }));
    // The flag comes from loading a map with both players on it.
    EXPECT_TRUE(room.runflags & RF_TWOPLAYERS);
    CMobile* one = PlayerObj(0);
    CMobile* two = PlayerObj(1);
    uint32_t a = one->cell, b = two->cell;
    Press({'W'}, 1, 40);
    EXPECT_EQ(one->cell, a);
    EXPECT_EQ(two->cell, b - 128);
    Press({'X'}, 1, 40);
    EXPECT_EQ(two->cell, b);
    // Down wins over left here as well, so player two moves one row and no column.
    Press({'S', 'A'}, 1, 40);
    EXPECT_EQ(two->cell, b + 128) << "S is a second down key";
    Press({'D'}, 1, 40);
    EXPECT_EQ(two->cell, b + 129);
    // An arrow key moves player one only; player two has to stay where it was.
    Press({K_UP}, 1, 40);
    EXPECT_EQ(one->cell, a - 128);
    EXPECT_EQ(two->cell, b + 129);
}

// The player holding the focus flag copies its position into its record, both as its own cell and
// as the cell to view.
TEST(PlayerMove, ViewFocusWritesThePlayerRecord)
{
    ASSERT_NO_FATAL_FAILURE(Level(open5));
    CMobile* p = PlayerObj();
    EXPECT_TRUE(p->param & PB_FOCUS);
    Press({K_DOWN}, 1, 40);
    EXPECT_EQ(room.plr[0].viewcell, p->cell);
    EXPECT_EQ(room.plr[0].cell, p->cell);
}

// message is the expected value of the GS_MESSAGE bits, 0 where the cell refuses silently.
struct BlockCase {
    char ch;
    uint16_t proto;
    uint32_t message;
};

TEST(PlayerMove, SolidCellsBlockAndKeepTheFacing)
{
    const BlockCase cases[] = {
        {'w', 4, 0}, {'#', 2, 0}, {'g', 10, 0}, {'X', 0, 0}, {'E', 254, 10},
        {'F', 256, 0},   // the closed bonus exit says nothing
        {'b', 3, 0}, {'<', 29, 0},
    };
    cfg.hard = 0;   // the hard rules would make the closed exit a switch
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.proto);
        std::string row = "#1";
        row += c.ch;
        row += "#";
        ASSERT_NO_FATAL_FAILURE(Level({"####", row, "####"}, {{c.ch, c.proto}}));
        // Cleared so that a message found below comes from this key press.
        room.gamestate = 0;
        CMobile* p = PlayerObj();
        uint32_t start = p->cell;
        Press({K_RIGHT}, 1, 0);
        EXPECT_EQ(p->cell, start);
        EXPECT_EQ(p->step, 0);
        EXPECT_EQ(p->movedir, 0);
        // The refused player still turns to face right, although neither its step nor its
        // direction of movement starts.
        EXPECT_EQ(p->anim & 15, 4);
        EXPECT_EQ(room.gamestate & GS_MESSAGE, c.message);
    }
}

// While the player is inside, Mask holds the hiding mark and not its slot, so code that looks for
// the player through Mask will not find it there. Leaving restores MK_HIDE, where an ordinary cell
// would go back to 0.
TEST(PlayerMove, HidingCellHoldsThePlayerAndReturns)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#####", "#1H #", "#####"}, {{'H', 40}}));
    CMobile* p = PlayerObj();
    uint32_t h = C(2, 1);
    Press({K_RIGHT}, 1, 0);
    EXPECT_EQ(Mask[h], MK_HIDING);
    world::Run(40);
    EXPECT_EQ(p->cell, h);
    EXPECT_EQ(Mask[h], MK_HIDING);
    Press({K_RIGHT}, 1, 40);
    EXPECT_EQ(p->cell, h + 1);
    EXPECT_EQ(Mask[h], MK_HIDE) << "the cell left behind is a hiding cell again";
}

TEST(PlayerMove, DeadlyFloorsNeedTheirItem)
{
    struct Case {
        uint16_t proto;
        uint32_t item;
    };
    const Case cases[] = {{149, IB_DEATHWALK}, {161, IB_CHANGEWALK}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proto);
        ASSERT_NO_FATAL_FAILURE(Level({"#####", "#1D #", "#####"}, {{'D', c.proto}}));
        CMobile* p = PlayerObj();
        uint32_t start = p->cell;
        Press({K_RIGHT}, 1, 40);
        EXPECT_EQ(p->cell, start) << "refused without the item";
        // Given in the same level after the refusal, so the item is the only thing that differs
        // between the two tries.
        room.plr[0].items |= c.item;
        Press({K_RIGHT}, 1, 40);
        EXPECT_EQ(p->cell, start + 1);
        EXPECT_TRUE(IsPlayer(*p)) << "with the item the floor is harmless";
    }
}

// A deadly floor is refused at the start of a move, so the arrival check can only be reached by
// changing the floor once the move is under way.
TEST(PlayerMove, ArrivingOnADeathFloorKills)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#####", "#1  #", "#####"}));
    CMobile* p = PlayerObj();
    // The slot is kept because the object in it changes its actor when the player dies.
    int32_t slot = SlotOf(p);
    uint32_t t = p->cell + 1;
    Press({K_RIGHT}, 1, 0);
    Grid[t] = 56;   // the floor changes under the moving player
    // With the press this makes 33 steps, which brings the counter to 0. Arrival, and with it the
    // check of the floor, falls on the next step.
    world::Run(32);
    EXPECT_EQ(mob[slot].actor, A_Player);
    world::Run(1);
    EXPECT_TRUE(mob[slot].flags & MF_KILLED) << "arrival marks the death";
    EXPECT_EQ(mob[slot].step, 0) << "and the player does not walk on";
    world::Run(1);
    EXPECT_EQ(mob[slot].actor, A_ExplodeNow);
    EXPECT_EQ(mob[slot].cell, t);
    EXPECT_TRUE(room.runflags & RF_RESTART);
}

// A fast move begins at -15, the point an ordinary move reaches just after changing cell, and so
// runs only the second half. It arrives on step 17 instead of 34.
TEST(PlayerMove, SpeedItemHalvesTheMove)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#####", "#1  #", "#####"}));
    CMobile* p = PlayerObj();
    uint32_t start = p->cell;
    room.plr[0].items |= IB_SPEED;
    Press({K_RIGHT}, 1, 0);
    EXPECT_EQ(p->cell, start + 1) << "the cell changes at once";
    EXPECT_EQ(p->step, -15);
    // Twice the normal 1 while the fast move lasts.
    EXPECT_EQ(p->movedir, 2);
    EXPECT_EQ(Mask[start], 0);
    EXPECT_EQ(Mask[start + 1], SlotOf(p));
    world::Run(15);
    EXPECT_EQ(p->step, 0);
    world::Run(1);
    EXPECT_EQ(p->movedir, 0) << "arrival halves the double step";
    EXPECT_EQ(p->param & (PB_DOUBLE | PB_SPEEDMOVE), 0);
}

// A fast move clears the cell behind it at once, in the same step in which the bomb is dropped
// there. The bomb's claim must survive that.
TEST(PlayerMove, SpeedMoveLeavesADroppedBombItsCell)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#####", "#1  #", "#####"}));
    CMobile* p = PlayerObj();
    uint32_t start = p->cell;
    room.plr[0].items |= IB_SPEED;
    room.plr[0].carried = 1;
    Press({K_RIGHT, K_BACK}, 1, 40);
    CMobile* bomb = world::ObjectAt(start);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->actor, A_LitBomb);
    EXPECT_EQ(p->cell, start + 1);
}

// crosses tells whether the port lets the player through when it pushes in the direction of key.
struct PortCase {
    uint16_t proto;
    uint16_t key;
    bool crosses;
};

TEST(PlayerMove, OneWayPortsAllowTheirDirections)
{
    const PortCase cases[] = {
        {55, K_DOWN, true}, {55, K_UP, true}, {55, K_LEFT, false}, {55, K_RIGHT, false},
        {51, K_UP, true}, {51, K_DOWN, false}, {54, K_RIGHT, true}, {53, K_RIGHT, false},
        {53, K_LEFT, true}, {57, K_LEFT, true}, {56, K_UP, false},
    };
    for (const PortCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.proto << " key " << c.key);
        // The port stands on all four sides, so whichever key is pressed meets it, with a free
        // cell beyond.
        ASSERT_NO_FATAL_FAILURE(Level({
            "#######",
            "#     #",
            "#  P  #",
            "# P1P #",
            "#  P  #",
            "#     #",
            "#######",
        }, {{'P', c.proto}}));
        CMobile* p = PlayerObj();
        uint32_t start = p->cell;
        int32_t d = c.key == K_UP ? -128 : c.key == K_DOWN ? 128 : c.key == K_LEFT ? -1 : 1;
        Press({c.key}, 1, 0);
        if (!c.crosses) {
            EXPECT_EQ(p->step, 0);
            continue;
        }
        EXPECT_EQ(room.sound, 24u);
        // Crossing is a single move of two cells: the far cell is claimed, and the port between
        // keeps its own mark throughout.
        EXPECT_EQ(p->movedir, 2 * d);
        EXPECT_EQ(Mask[start + 2 * d], SlotOf(p));
        world::Run(40);
        EXPECT_EQ(p->cell, start + 2 * d);
        EXPECT_EQ(Mask[start + d], MK_PORT);
        EXPECT_EQ(Mask[start], 0);
    }
}

// Port 57 does let the player go right, as the next test shows, so it is the wall behind it that
// refuses the move.
TEST(PlayerMove, PortNeedsTheCellBeyond)
{
    ASSERT_NO_FATAL_FAILURE(Level({"######", "#1Pw #", "######"}, {{'P', 57}}));
    CMobile* p = PlayerObj();
    uint32_t start = p->cell;
    Press({K_RIGHT}, 1, 40);
    EXPECT_EQ(p->cell, start);
}

TEST(PlayerMove, PortIntoAHidingCellKeepsIt)
{
    ASSERT_NO_FATAL_FAILURE(Level({"######", "#1PH #", "######"}, {{'P', 57}, {'H', 40}}));
    CMobile* p = PlayerObj();
    uint32_t h = C(3, 1);
    Press({K_RIGHT}, 1, 40);
    EXPECT_EQ(p->cell, h);
    // After a port crossing the cell reads MK_HIDE, whereas walking into a hiding cell leaves
    // MK_HIDING.
    EXPECT_EQ(Mask[h], MK_HIDE);
}

struct DoorCase {
    uint16_t proto;
    uint32_t items;
    bool passes;
};

TEST(PlayerMove, DoorsLetKeyHoldersThrough)
{
    // Doors 62, 63 and 64 go with key bits 0x400, 0x800 and 0x1000, and the master bit also opens
    // 62. Door 49 accepts 0x2000 or 0x400.
    const DoorCase cases[] = {
        {62, 0x400, true}, {62, 0x800, false}, {62, IB_MASTER, true}, {63, 0x800, true},
        {64, 0x1000, true}, {64, 0, false}, {49, 0x2000, true}, {49, 0x400, true}, {49, 0, false},
    };
    for (const DoorCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.proto << " items " << c.items);
        ASSERT_NO_FATAL_FAILURE(Level({"######", "#1D  #", "######"}, {{'D', c.proto}}));
        room.plr[0].items = c.items;
        CMobile* p = PlayerObj();
        uint32_t start = p->cell;
        Press({K_RIGHT}, 1, 0);
        if (c.passes) {
            EXPECT_EQ(room.sound, 23u);
        }
        world::Run(40);
        // A door is crossed like a port, so the player ends two cells on and never rests in the
        // doorway.
        EXPECT_EQ(p->cell, c.passes ? start + 2 : start);
        EXPECT_EQ(room.plr[0].items, c.items) << "a door does not use up the key";
        EXPECT_EQ(Mask[start + 1], MK_DOOR);
    }
}

struct LockCase {
    uint16_t proto;
    uint32_t items;
    uint32_t left;   // item bits after the try
    bool opens;
};

// Unlike a door, a lock disappears and takes its key with it. The matching key goes first: lock 58
// with 0x400 and the master spends 0x400 and leaves the master, which is spent only when it is
// alone.
TEST(PlayerMove, LocksUseUpTheirKey)
{
    const LockCase cases[] = {
        {58, 0x400 | 0x800, 0x800, true},
        {58, IB_MASTER, 0, true},
        {58, 0x400 | IB_MASTER, IB_MASTER, true},
        {59, 0x400, 0x400, false},
        {60, 0x1000, 0, true},
        {50, 0x400 | 0x2000 | IB_MASTER | 0x10, 0x10, true},
        {50, 0x10, 0x10, false},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.proto << " items " << c.items);
        ASSERT_NO_FATAL_FAILURE(Level({"#####", "#1L #", "#####"}, {{'L', c.proto}}));
        // Both words are set alike, since opening a lock has to remove the key from the shown
        // items too.
        room.plr[0].items = room.plr[0].shownitems = c.items;
        CMobile* p = PlayerObj();
        uint32_t t = p->cell + 1;
        Press({K_RIGHT}, 1, 0);
        EXPECT_EQ(room.plr[0].items, c.left);
        EXPECT_EQ(room.plr[0].shownitems, c.left);
        if (!c.opens) {
            EXPECT_EQ(Mask[t], MK_DOOR);
            continue;
        }
        EXPECT_EQ(room.sound, 22u);
        EXPECT_EQ(Grid[t], 0);
        EXPECT_EQ(Tile[t], 0);
        EXPECT_EQ(Mask[t], SlotOf(p));
        EXPECT_EQ(world::Count(A_Anim), 1);
        world::Run(40);
        EXPECT_EQ(p->cell, t);
    }
}

TEST(PlayerMove, ActionOpensALockFromAfar)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#####", "#1L #", "#####"}, {{'L', 58}}));
    room.plr[0].items = 0x400;
    CMobile* p = PlayerObj();
    uint32_t start = p->cell;
    Press({K_RIGHT, K_RETURN}, 1, 0);
    // The lock is gone but the cell is unclaimed, because the player stays where it is and only
    // pauses.
    EXPECT_EQ(Mask[start + 1], 0);
    EXPECT_EQ(p->step, -10);
    EXPECT_EQ(p->movedir, 0);
    world::Run(40);
    EXPECT_EQ(p->cell, start);
}

TEST(PlayerMove, SwitchCellsPauseThePlayer)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#####", "#1S #", "#####"}, {{'S', 198}}));
    CMobile* p = PlayerObj();
    uint32_t t = p->cell + 1;
    Press({K_RIGHT}, 1, 0);
    EXPECT_EQ(p->step, -10);
    EXPECT_EQ(p->movedir, 0);
    EXPECT_EQ(p->animdelta, 0);
    EXPECT_EQ(room.gamestate & GS_MESSAGE, 0u);
    Grid[t] = 66;   // the hard option's guarded exit
    // Outlasts the pause that started at -10; before that the player would not be ready for the
    // next key press.
    world::Run(20);
    Press({K_RIGHT}, 1, 0);
    EXPECT_EQ(room.gamestate & GS_MESSAGE, 9u);
}

TEST(PlayerMove, ActionKeyActsOncePerPress)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#######", "#1Y   #", "#######"}, {{'Y', 115}}));
    CMobile* p = PlayerObj();
    uint32_t start = p->cell;
    // Both keys stay down for 150 steps, long enough for several pushes if the action key
    // repeated.
    KeyTable()[K_RIGHT] = KeyTable()[K_RETURN] = 1;
    world::Run(150);
    EXPECT_EQ(p->cell, start) << "an action move does not walk, not even into the freed cell";
    CMobile* crate = world::ObjectAt(start + 2);
    ASSERT_NE(crate, nullptr) << "pushed once, one cell";
    EXPECT_EQ(crate->actor, A_Safe);
    EXPECT_EQ(world::ObjectAt(start + 3), nullptr);
    KeyTable()[K_RETURN] = 0;
    world::Run(MOVE);
    EXPECT_EQ(p->cell, start + 1) << "without the action key it walks again";
    KeyTable()[K_RIGHT] = 0;
}

// The first press pushes the crate and the player stays. In the second, Shift is ignored, so the
// player simply walks into the freed cell.
TEST(PlayerMove, ShiftActsOnlyOutsideTwoPlayerRuns)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#######", "#1Y   #", "#######"}, {{'Y', 115}}));
    CMobile* p = PlayerObj();
    uint32_t start = p->cell;
    Press({K_RIGHT, K_SHIFT}, 1, 40);
    EXPECT_EQ(p->cell, start);
    EXPECT_NE(world::ObjectAt(start + 2), nullptr);
    // Set by hand on a map with one player, so that nothing but the flag changes between the two
    // presses.
    room.runflags |= RF_TWOPLAYERS;
    Press({K_RIGHT, K_SHIFT}, 1, 80);
    EXPECT_EQ(p->cell, start + 1) << "in a two-player run Shift is player two's";
}

TEST(PlayerMove, TrailGameKeepsGoingAndDiesWhenStopped)
{
    ASSERT_NO_FATAL_FAILURE(world::LoadMap({
        "#####",
        "#   #",
        "#   #",
        "#   #",
        "# 1 #",
        "#####",
    }));
    // The mode has to be in place before Start, which sets the player moving.
    room.gamemode = 6;
    ASSERT_TRUE(world::Start());
    CMobile* p = PlayerObj();
    int32_t slot = SlotOf(p);
    uint32_t start = p->cell;
    // The level starts the player moving up without a claim, so the steps
    // run here without the harness's move invariant.
    for (int i = 0; i < 33; i++) gui.DrawGame(0);
    EXPECT_EQ(p->cell, start - 128);
    EXPECT_EQ(Mask[start], MK_GATE) << "the cell left behind is trail";
    EXPECT_EQ(Grid[start], 4);
    // The trail tile is the direction value plus 0x207. For up that is 4 + 0x207 = 0x20b, the same
    // tile the player shows below.
    EXPECT_EQ(Tile[start], 4 + 0x207);
    EXPECT_EQ(p->movedir, -128) << "not turned, it goes on";
    EXPECT_EQ(Tile[p->cell], 0x20b);
    KeyTable()[K_DOWN] = 1;
    world::Run(33);
    KeyTable()[K_DOWN] = 0;
    EXPECT_EQ(p->cell, start - 256) << "it cannot turn into its own trail";
    // This third move brings the player to the top row, start - 384, still alive; only the next
    // one meets the wall.
    world::Run(33);
    EXPECT_EQ(mob[slot].actor, A_Player);
    world::Run(40);
    // its blast may already have gone off
    EXPECT_TRUE(mob[slot].actor == A_ExplodeNow || mob[slot].actor == A_Explosion)
        << "stopped by the wall, it dies";
}
