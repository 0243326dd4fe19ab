/*
 * Runs flow stone, drawn as F, in small closed maps and checks how it hardens, spreads, falls and
 * uses its budget. Each test builds a map with Box, sets room.flowbudget before the first step,
 * advances the world with Run and then reads objects and cell tables. C(x, y) counts columns and
 * rows of the drawn map from 0.
 */
#include "CrateTestKit.h"

using namespace ptest;
using namespace ctest;

TEST(CrateFlow, EnclosedStoneHardensIntoAGem)
{
    ASSERT_NO_FATAL_FAILURE(Box({"###", "#F#", "###"}));
    room.flowbudget = 100;
    world::Run(2);
    CMobile* o = world::ObjectAt(C(1, 1));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->param, 254);
    EXPECT_EQ(Tile[C(1, 1)], 28);
    // One stone in place costs one unit: 100 - 1 = 99.
    EXPECT_EQ(room.flowbudget, 99u);
    world::Run(2000);
    o = world::ObjectAt(C(1, 1));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->actor, A_Emerald);
}

TEST(CrateFlow, StoneSpreadsIntoFreeSpace)
{
    ASSERT_NO_FATAL_FAILURE(Box({"#####", "#F  #", "#####"}));
    room.flowbudget = 100;
    world::Run(1500);
    // Some of the three cells may have hardened by now, so stones and gems are counted together.
    EXPECT_GE(world::Count(A_FlowStone) + world::Count(A_Emerald), 3) << world::Dump();
    world::Run(4000);
    EXPECT_EQ(world::Count(A_Emerald), 3) << "the full mass hardens ring by ring";
}

TEST(CrateFlow, UsedUpBudgetTurnsEverythingIntoSoftGround)
{
    ASSERT_NO_FATAL_FAILURE(Box({"#####", "#F  #", "#####"}));
    // Two units are too few for the three free cells, so the mass cannot fill them and harden into
    // gems.
    room.flowbudget = 2;
    world::Run(3000);
    EXPECT_EQ(world::Count(A_FlowStone), 0);
    EXPECT_EQ(room.flowbudget, 0u);
    EXPECT_EQ(Mask[C(1, 1)], MK_SOFT);
    EXPECT_EQ(Mask[C(2, 1)], MK_SOFT);
}

TEST(CrateFlow, FallsThroughItemsButNotObjects)
{
    ASSERT_NO_FATAL_FAILURE(Box({"###", "#F#", "#e#", "# #", "#P#", "###"}));
    // The item must have a picture to begin with, or the zero expected below would prove nothing.
    ASSERT_GT(Tile[C(1, 2)], 1);
    room.flowbudget = 100;
    world::Run(70);
    EXPECT_EQ(Grid[C(1, 2)], 0) << "the item is lost";
    EXPECT_EQ(Tile[C(1, 2)], 0) << "and its picture";
    CMobile* o = world::ObjectAt(C(1, 3));
    ASSERT_NE(o, nullptr) << world::Dump();
    EXPECT_EQ(o->actor, A_FlowStone);
    world::Run(20);
    EXPECT_EQ(o->cell, C(1, 3)) << "it rests on the crate";
    EXPECT_EQ(o->param, 254);
}

TEST(CrateFlow, RemovalGivesBackTheBudget)
{
    ASSERT_NO_FATAL_FAILURE(Box({"###", "#F#", "###"}));
    room.flowbudget = 10;
    world::Run(2);
    world::ObjectAt(C(1, 1))->flags |= MF_KILLED;
    world::Run(1);
    // The stone took one unit when it settled, and its removal returns that unit.
    EXPECT_EQ(room.flowbudget, 10u);
    EXPECT_EQ(world::Count(A_FlowStone), 0);
}

TEST(CrateFlow, RunsRepeatExactly)
{
    uint64_t h[2];
    // Both rounds start alike, so state carried over from the first would show up as a different
    // hash.
    for (uint64_t& x : h) {
        srand(7);  // gems sparkle at random
        ASSERT_NO_FATAL_FAILURE(Box({"#######", "#F    #", "# xx  #", "#  K  #", "#######"}));
        room.flowbudget = 5;
        room.flowturn = 0;  // the start phase, which the harness skips, clears it
        world::Run(3008);  // a whole number of sparkle rounds  // a whole number of sparkle rounds
        x = world::Hash();
    }
    EXPECT_EQ(h[0], h[1]);
}
