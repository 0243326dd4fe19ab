/*
 * Exercises what a player does with the things in its path: taking items from cells and objects,
 * reaching for them with the action key, dropping bombs and setting off marker cells. A test loads
 * a tiny text map whose characters stand for cell protos or objects, adjusts the shared room
 * state, presses keys, and then reads room, Grid, Tile, Mask and mob. The adjustments come after
 * the level has started, except the game mode, which is set between LoadMap and Start. Checks made
 * straight after a one-step press see the move just begun; those after about 40 steps see it
 * finished.
 */
#include "PlayerTestKit.h"
#include "Drovek.h"

using namespace ptest;

namespace {

// Walks the player at (1,1) one cell right onto the cell 'I' of proto p.
void TakeRight(uint16_t proto)
{
    // A fatal failure leaves only the function it occurs in, so callers wrap TakeRight in the same
    // macro to stop as well.
    ASSERT_NO_FATAL_FAILURE(Level({"#####", "#1I #", "#####"}, {{'I', proto}}));
    // With 10 points per unit a score reads directly as units: 20 means two.
    room.points = 10;
    Press({K_RIGHT}, 1, 0);
}

}  // namespace

// Digging happens on the first step of the move: the player has claimed the cell and emptied it
// before standing in it.
TEST(PlayerItems, EarthIsDugAway)
{
    ASSERT_NO_FATAL_FAILURE(TakeRight(41));
    uint32_t t = C(2, 1);
    EXPECT_EQ(Mask[t], SlotOf(PlayerObj()));
    EXPECT_EQ(Tile[t], 0);
    EXPECT_EQ(world::Count(A_Anim), 1);
    // lastmob is one past the last slot in use, so this expects the dust in the highest slot.
    CMobile* dust = &mob[lastmob - 1];
    EXPECT_EQ(dust->anim, 244);
    EXPECT_EQ(dust->param, 4);
    EXPECT_EQ(dust->step, -8);
}

TEST(PlayerItems, GemCellCountsAndScores)
{
    ASSERT_NO_FATAL_FAILURE(TakeRight(43));
    uint32_t t = C(2, 1);
    EXPECT_EQ(room.collected, 2u);
    EXPECT_EQ(room.needed, 8u) << "the quota of a new level is 10";
    EXPECT_EQ(room.score, 20u) << "(2 / 2 + 1) x 10";
    EXPECT_EQ(room.sound, 32u);
    EXPECT_EQ(Grid[t], 0);
    EXPECT_EQ(Tile[t], 0);
    world::Run(40);
    EXPECT_EQ(PlayerObj()->cell, t);
}

// The gem is worth more than is still needed, so the remainder has to stop at 0 instead of going
// below it.
TEST(PlayerItems, LastGemOpensTheExits)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#####", "#1I #", "#####"}, {{'I', 43}}));
    room.points = 10;
    room.needed = 2;
    // The amount is read from Grid at pickup, so overwriting it makes this gem count 3. The score
    // uses integer division: 3 / 2 + 1 = 2 units, or 20 points.
    Grid[C(2, 1)] = 3;
    Press({K_RIGHT}, 1, 0);
    EXPECT_EQ(room.needed, 0u);
    EXPECT_TRUE(room.gamestate & GS_EXITS);
    EXPECT_EQ(room.collected, 3u);
    EXPECT_EQ(room.score, 20u);
}

TEST(PlayerItems, TargetGameTakesGemsWithoutCounting)
{
    ASSERT_NO_FATAL_FAILURE(world::LoadMap({"#####", "#1I #", "#####"}, {{'I', 43}}));
    room.gamemode = 3;
    ASSERT_TRUE(world::Start());
    room.runflags |= RF_FASTRUN;
    // Cleared so that the check for 0 below proves the pickup set no sound.
    room.sound = 0;
    room.needed = 5;
    room.gamestate &= ~GS_EXITS;   // a level without targets would open its exits at once
    Press({K_RIGHT}, 1, 0);
    EXPECT_EQ(room.collected, 0u);
    EXPECT_EQ(room.score, 0u);
    EXPECT_EQ(room.needed, 5u);
    EXPECT_EQ(room.sound, 0u);
    // The claim shows that the gem did not simply block the way.
    EXPECT_EQ(Mask[C(2, 1)], SlotOf(PlayerObj()));
}

TEST(PlayerItems, ItemCellsSetTheirBit)
{
    struct Case {
        uint16_t proto;
        uint32_t bit;
    };
    // The whole items word is compared with the bit, so a cell that set a second bit would fail
    // too.
    const Case cases[] = {{122, 0x20}, {123, 0x10}, {116, IB_SPEED}, {117, IB_NOTAKE}, {132, 0x8000},
                          {133, 0x10000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proto);
        ASSERT_NO_FATAL_FAILURE(TakeRight(c.proto));
        EXPECT_EQ(room.plr[0].items, c.bit);
        EXPECT_EQ(room.sound, 54u);
        EXPECT_EQ(Grid[C(2, 1)], 0);
    }
}

// Covers both outcomes: an ordinary run counts the checkpoint and adds an icon, while a run with
// checkretake set ends its replay there.
TEST(PlayerItems, CheckpointCountsOrHandsOver)
{
    ASSERT_NO_FATAL_FAILURE(TakeRight(130));
    EXPECT_EQ(room.checktaken, 1u);
    EXPECT_EQ(room.sound, 53u);
    // Fatal, because the loop below reads the first icon.
    ASSERT_EQ(room.iconcount, 1u);
    const int32_t icon[8] = {(int32_t)C(2, 1), 0, 400, 0, 0, 0, 480, 32};
    for (int i = 0; i < 8; i++) EXPECT_EQ(room.icons[0][i], icon[i]);
    EXPECT_EQ(world::Count(A_Anim), 1);

    ASSERT_NO_FATAL_FAILURE(Level({"#####", "#1I #", "#####"}, {{'I', 130}}));
    // One checkpoint is already counted, so the next one is the second and meets checkretake. That
    // clears checkretake, and checktaken still reads 1.
    room.checkretake = 2;
    room.checktaken = 1;
    Press({K_RIGHT}, 1, 0);
    EXPECT_TRUE(room.gamestate & GS_TAKEOVER) << "the re-simulated run reaches the last checkpoint";
    EXPECT_EQ(room.checkretake, 0u);
    EXPECT_EQ(room.checktaken, 1u);
}

TEST(PlayerItems, FreezeItemStopsTime)
{
    ASSERT_NO_FATAL_FAILURE(TakeRight(131));
    EXPECT_EQ(room.freezetimer, 2560u);
    EXPECT_EQ(room.sound, 33u);
}

// The order lists the protos laid in cells a to d, which the player crosses from left to right;
// the totals are for the whole walk.
struct LetterCase {
    std::vector<uint16_t> order;
    uint32_t score;
    uint32_t collected;
};

// Only the sequence 126, 127, 128, 129 earns the large reward here. It pays 25 units, of which 20
// / 2 + 1 = 11 belong to the 20 gems; the two shuffled orders pay 5 units.
TEST(PlayerItems, LettersPayForTheSet)
{
    const LetterCase cases[] = {
        {{126, 127, 128, 129}, 250, 20},
        {{127, 126, 128, 129}, 50, 10},
        {{126, 127, 129, 128}, 50, 10},
    };
    for (const LetterCase& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Level({"#######", "#1abcd#", "#######"},
                                      {{'a', c.order[0]}, {'b', c.order[1]}, {'c', c.order[2]}, {'d', c.order[3]}}));
        room.points = 10;
        // Kept above the largest reward, so the subtraction shows in full: 80 or 90 remain.
        room.needed = 100;
        // Forty steps outlast one move, so each letter is taken before the next key press.
        for (int i = 0; i < 4; i++) Press({K_RIGHT}, 1, 40);
        EXPECT_EQ(room.score, c.score);
        EXPECT_EQ(room.collected, c.collected);
        EXPECT_EQ(room.needed, 100 - c.collected);
        // Completing the set clears the letter bits, whether or not the order was right.
        EXPECT_EQ(room.plr[0].items & IB_LETTERSET, 0u);
    }
}

TEST(PlayerItems, LettersInTheTargetGameScoreWithoutCounting)
{
    ASSERT_NO_FATAL_FAILURE(world::LoadMap({"#######", "#1abcd#", "#######"},
                                           {{'a', 126}, {'b', 127}, {'c', 128}, {'d', 129}}));
    room.gamemode = 3;
    ASSERT_TRUE(world::Start());
    room.points = 10;
    room.score = 0;
    for (int i = 0; i < 4; i++) Press({K_RIGHT}, 1, 40);
    EXPECT_EQ(room.score, 140u) << "25 units less the gem's 11, which is not paid here";
    EXPECT_EQ(room.collected, 0u);
}

// The gem is worth 20 points, and 9990 + 20 = 10010 would pass the limit.
TEST(PlayerItems, ScoreStopsAt9999)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#####", "#1I #", "#####"}, {{'I', 43}}));
    room.points = 10;
    room.score = 9990;
    Press({K_RIGHT}, 1, 0);
    EXPECT_EQ(room.score, 9999u);
}

TEST(PlayerItems, CollectibleObjectsAreTaken)
{
    ASSERT_NO_FATAL_FAILURE(Level({"######", "#1*k #", "######"}));
    room.points = 10;
    // The pointer is kept because taking the gem turns this same object into the animation.
    CMobile* gem = Asleep(C(2, 1));
    int32_t key = Mask[C(3, 1)];
    Asleep(C(3, 1));
    Press({K_RIGHT}, 1, 0);
    EXPECT_EQ(gem->actor, A_Anim);
    EXPECT_EQ(gem->param, 1);
    EXPECT_EQ(gem->anim & 7, 0);
    EXPECT_EQ(room.collected, 1u);
    // One gem gives 1 / 2 + 1 = 1 unit, so 10 points.
    EXPECT_EQ(room.score, 10u);
    EXPECT_EQ(Mask[C(2, 1)], SlotOf(PlayerObj()));
    world::Run(40);
    CMobile* p = PlayerObj();
    EXPECT_EQ(p->cell, C(2, 1));
    EXPECT_EQ(world::Count(A_Emerald), 0) << "the animation has gone";
    Press({K_RIGHT}, 1, 40);
    EXPECT_EQ(room.plr[0].items, 0x400u);
    EXPECT_EQ(p->cell, C(3, 1));
    (void)key;
}

TEST(PlayerItems, HeldKeyOrNoTakeMeansPushing)
{
    // 0x400 is the bit this key itself would set, so a second one cannot be taken.
    const uint32_t items[] = {0x400, IB_NOTAKE};
    for (uint32_t it : items) {
        SCOPED_TRACE(it);
        ASSERT_NO_FATAL_FAILURE(Level({"######", "#1k  #", "######"}));
        room.plr[0].items = it;
        CMobile* key = Asleep(C(2, 1));
        // Longer than the usual 40 steps, to cover the push and the player's own step after it.
        Press({K_RIGHT}, 1, 70);
        EXPECT_EQ(key->actor, A_Key);
        EXPECT_EQ(key->cell, C(3, 1)) << "pushed instead";
        EXPECT_EQ(PlayerObj()->cell, C(2, 1));
    }
}

// With the action key the gem is taken but its cell is not claimed. The player pauses from step
// -10 instead of moving, and 20 further steps outlast that pause.
TEST(PlayerItems, ActionTakesFromAfar)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#####", "#1I #", "#####"}, {{'I', 43}}));
    CMobile* p = PlayerObj();
    Press({K_RIGHT, K_RETURN}, 1, 0);
    EXPECT_EQ(room.collected, 2u);
    EXPECT_EQ(Mask[C(2, 1)], 0);
    EXPECT_EQ(p->step, -10);
    world::Run(20);
    EXPECT_EQ(p->cell, C(1, 1));
}

TEST(PlayerItems, ReachingTheQuotaClosesTheShops)
{
    ASSERT_NO_FATAL_FAILURE(Level({"######", "#1I $#", "######"}, {{'I', 43}, {'$', 213}}));
    // The gem's 2 meets this quota exactly. It is separate from needed, which counts down to open
    // the exits.
    room.quota = 2;
    Press({K_RIGHT}, 1, 0);
    uint32_t shop = C(4, 1);
    EXPECT_TRUE(room.runflags & RF_COLLECTED);
    EXPECT_EQ(Grid[shop], 0);
    EXPECT_EQ(Tile[shop], 66);
    EXPECT_EQ(world::Count(A_Anim), 1);
}

// The bomb goes into the cell the player is leaving, so a drop needs a move to go with it.
TEST(PlayerItems, DroppingLeavesABomb)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#####", "#1  #", "#####"}));
    room.plr[0].carried = 2;
    CMobile* p = PlayerObj();
    Press({K_BACK}, 1, 0);
    EXPECT_EQ(room.plr[0].carried, 2u) << "only with a direction";
    Press({K_RIGHT, K_BACK}, 1, 0);
    EXPECT_EQ(room.plr[0].carried, 1u);
    EXPECT_EQ(room.sound, 59u);
    CMobile* bomb = world::ObjectAt(C(1, 1));
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->actor, A_LitBomb);
    EXPECT_EQ(bomb->param, 3);
    EXPECT_EQ(bomb->anim, 140);
    world::Run(40);
    EXPECT_EQ(p->cell, C(2, 1));
    // Arrival normally clears the Mask of the cell left behind, which here would cut the bomb off
    // from its cell.
    EXPECT_EQ(Mask[C(1, 1)], SlotOf(bomb)) << "the bomb keeps its cell";
}

TEST(PlayerItems, DynaBombsCarryThePlayerNumber)
{
    ASSERT_NO_FATAL_FAILURE(world::LoadMap({"#######", "#1   2#", "#######"}));
    // Mode 5 turns the dropped bomb into a dyna bomb.
    room.gamemode = 5;
    ASSERT_TRUE(world::Start());
    room.plr[1].carried = 1;
    Press({'A', K_CTRL}, 1, 0);
    CMobile* bomb = world::ObjectAt(C(5, 1));
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->actor, A_DynaBomb);
    // 3 is the value an ordinary dropped bomb has; 128 is added for player two.
    EXPECT_EQ(bomb->param, 3 + 128);
}

TEST(PlayerItems, DropInAHidingCellKeepsItHiding)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#####", "#1H #", "#####"}, {{'H', 40}}));
    Press({K_RIGHT}, 1, 40);
    room.plr[0].carried = 1;
    Press({K_RIGHT, K_BACK}, 1, 0);
    EXPECT_EQ(world::Count(A_LitBomb), 1);
    // The cell keeps its hiding mark instead of the bomb's slot, so the bomb is looked for by
    // actor above.
    EXPECT_EQ(Mask[C(2, 1)], MK_HIDE);
}

TEST(PlayerItems, StrippingCellTakesItems)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#####", "#1I #", "#####"}, {{'I', 150}}));
    // Only 0x40000 is stripped; the other two bits must survive.
    room.plr[0].items = 0x40000 | 0x400 | 0x80000;
    CMobile* p = PlayerObj();
    p->actor = A_PlayerProt;
    Press({K_RIGHT}, 1, 40);
    EXPECT_EQ(room.plr[0].items, 0x400u | 0x80000u);
    EXPECT_EQ(room.sound, 52u);
    EXPECT_EQ(p->actor, A_Player);
}

TEST(PlayerItems, MessageCellsShowTheirText)
{
    room.runflags = 0;   // a demo would hide the text, a replay clear it at once
    ASSERT_NO_FATAL_FAILURE(Level({"#####", "#1M #", "#####"}, {{'M', 203}}));
    // Set beforehand to show that a new message cancels a pending clear.
    room.gamestate = GS_CLEARMSG;
    Press({K_RIGHT}, 1, 40);
    // The level events have shown message 3 (the level's third text), held.
    EXPECT_TRUE(str == StrTable[5] || oldstr == StrTable[5]);
    EXPECT_EQ(room.gamestate & (GS_MESSAGE | GS_CLEARMSG), 0u);
    EXPECT_TRUE(room.gamestate & GS_HOLDMSG);
    // Wiped so that the clear flag seen next can only come from leaving the cell.
    room.gamestate = 0;
    Press({K_RIGHT}, 1, 40);
    EXPECT_TRUE(room.gamestate & GS_CLEARMSG) << "leaving the cell clears the message";
}

// The first marker stores the cell of the goal marker elsewhere on the map, and the second resets
// the goal to 0.
TEST(PlayerItems, MarkersSetTheDogGoal)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#######", "#1gc  #", "#    G#", "#######"},
                                  {{'g', 277}, {'c', 286}, {'G', 269}}));
    Press({K_RIGHT}, 1, 40);
    EXPECT_EQ(room.doggoal, C(5, 2));
    Press({K_RIGHT}, 1, 40);
    EXPECT_EQ(room.doggoal, 0u);
}

// Entering one release cell empties both release cells and both gates, yet only one creature comes
// out.
TEST(PlayerItems, GateReleaseLetsOutAGateCreature)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#######", "#1r  #", "# NrN #", "#######"},
                                  {{'r', 285}, {'N', 288}}));
    Press({K_RIGHT}, 1, 40);
    EXPECT_EQ(Grid[C(2, 1)], 0);
    EXPECT_EQ(Grid[C(3, 2)], 0);
    EXPECT_EQ(Grid[C(2, 2)], 0);
    EXPECT_EQ(Grid[C(4, 2)], 0);
    EXPECT_EQ(world::Count(A_Neather), 1);
    CMobile* n = nullptr;
    for (int32_t i = 1; i < lastmob; i++)
        if (mob[i].actor == A_Neather) n = &mob[i];
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->cell, C(2, 2)) << "the first closed gate in cell order";
    // The gate mark stays in Mask although the creature now stands there.
    EXPECT_EQ(Mask[C(2, 2)], MK_GATE);
    EXPECT_EQ(n->anim, 427);
}

TEST(PlayerItems, FloorAroundTheArrivalPointsAtThePlayer)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#####", "#   #", "#1  #", "#   #", "#####"}));
    Press({K_RIGHT}, 1, 40);
    uint32_t c = C(2, 2);
    // Rows are 128 cells apart, so this is the cell above. The values give directions: 4 up, 5
    // down, 6 left, 7 right, each towards the player.
    EXPECT_EQ(Grid[c - 128], 5);
    EXPECT_EQ(Grid[c + 128], 4);
    EXPECT_EQ(Grid[c - 1], 7);
    EXPECT_EQ(Grid[c + 1], 6);
}

TEST(PlayerItems, BatterySpawnerFillsTheCellLeftBehind)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#####", "#1  #", "#####"}));
    // Written by hand after loading, since the map character of this cell is already used for the
    // player.
    Grid[C(1, 1)] = 111;
    Press({K_RIGHT}, 1, 40);
    CMobile* crate = world::ObjectAt(C(1, 1));
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->actor, A_Safe);
    EXPECT_EQ(crate->param, 2);
    EXPECT_EQ(crate->anim, 96);
}
