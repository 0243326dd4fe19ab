/*
 * Checks that link boxes, drawn as K, turn to flow stone on a death cell, vanish together when one
 * is killed, and sleep after a push.
 */
#include "CrateTestKit.h"

using namespace ptest;
using namespace ctest;

TEST(CrateLink, DeathCellTurnsALinkBoxIntoFlowStone)
{
    ASSERT_NO_FATAL_FAILURE(Box({"######", "# KD #", "######"}));
    Shove(C(2, 1), 1);
    ASSERT_TRUE(RunUntil(C(3, 1), A_FlowStone, 100));
    EXPECT_EQ(Grid[C(3, 1)], 0);
    CMobile* o = world::ObjectAt(C(3, 1));
    EXPECT_EQ(o->param, 254) << "it starts settled";
    EXPECT_EQ(Tile[C(3, 1)], 0);
}

TEST(CrateLink, KillingOneRemovesEveryLinkBox)
{
    ASSERT_NO_FATAL_FAILURE(Box({"#######", "# K K #", "#  K  #", "#######"}));
    ASSERT_EQ(world::Count(A_LinkBox), 3);
    // One box is flagged, yet all three must go within three steps. Their cells are checked 200
    // steps later, when they have to be free again.
    world::ObjectAt(C(2, 1))->flags |= MF_KILLED;
    world::Run(3);
    EXPECT_EQ(world::Count(A_LinkBox), 0);
    world::Run(200);
    EXPECT_EQ(Mask[C(2, 1)], 0);
    EXPECT_EQ(Mask[C(3, 2)], 0);
}

TEST(CrateLink, BoxAtRestSleeps)
{
    ASSERT_NO_FATAL_FAILURE(Box({"######", "# K  #", "######"}));
    Shove(C(2, 1), 1);
    world::Run(80);
    CMobile* o = world::ObjectAt(C(3, 1));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->flags, 0);
    EXPECT_EQ(o->movedir, 0);
}
