/*
 * Checks how ice blocks slide, react in stacks, survive being killed and change kind. Blocks are
 * set moving by the player, drawn as 1, or directly with Shove; the tests then run a number of
 * steps and look at where the block is and what it has become.
 */
#include "CrateTestKit.h"

using namespace ptest;
using namespace ctest;

TEST(CrateIce, PushedBlockSlidesUntilBlocked)
{
    // The same run with and without a death cell in column 4; both must end in column 6, in front
    // of the w.
    const char* rows[] = {"#1x    w#", "#1x D  w#"};
    for (const char* r : rows) {
        SCOPED_TRACE(r);
        ASSERT_NO_FATAL_FAILURE(Box({"#########", r, "#########"}));
        Press({K_RIGHT}, 1, 400);
        CMobile* o = world::ObjectAt(C(6, 1));
        ASSERT_NE(o, nullptr) << world::Dump();
        EXPECT_EQ(o->actor, A_IceBlock) << "death cells do not harm it";
        EXPECT_EQ(o->flags, 0x001C);
        EXPECT_EQ(o->movedir, 0);
    }
}

TEST(CrateIce, SlidesAtHalfSpeed)
{
    ASSERT_NO_FATAL_FAILURE(Box({"#########", "# x     #", "#########"}));
    Shove(C(2, 1), 1);
    world::Run(32);
    CMobile* o = world::ObjectAt(C(3, 1));
    ASSERT_NE(o, nullptr);
    // The checks fall at steps 32, 72 and 112. With 64 steps a move, a block in column 3 by step
    // 32 enters column 4 by step 96, between the last two. At double speed it would be there by
    // step 64 and fail at 72.
    world::Run(40);
    EXPECT_EQ(o->cell, C(3, 1)) << "a half-speed move takes 64 steps";
    world::Run(40);
    EXPECT_EQ(o->cell, C(4, 1));
}

TEST(CrateIce, StacksMeltOrLeaveTheMasterKey)
{
    struct Case {
        std::vector<std::string> map;
        int blasts;
        // A zero skips the check of the param.
        uint16_t middle;   // param of the blast at row 2, 0 when none
    } cases[] = {
        {{"###", "#x#", "#y#", "#u#", "###"}, 3, 92},
        {{"###", "# #", "#x#", "#u#", "###"}, 2, 0},
        {{"###", "#u#", "#y#", "#x#", "###"}, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.map[2]);
        ASSERT_NO_FATAL_FAILURE(Box(k.map));
        world::Run(3);
        EXPECT_EQ(world::Count(A_Explosion), k.blasts);
        CMobile* m = world::ObjectAt(C(1, 2));
        if (k.middle) {
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->param, k.middle);
        }
    }
}

TEST(CrateIce, KilledBlockKeepsItsCell)
{
    ASSERT_NO_FATAL_FAILURE(Box({"#####", "# x #", "#####"}));
    CMobile* o = world::ObjectAt(C(2, 1));
    int32_t slot = (int32_t)(o - mob);
    // A wrong value is planted, so the check below shows that the block writes its own slot number
    // back.
    Mask[C(2, 1)] = MK_BUSY;
    o->flags |= MF_KILLED;
    world::Run(1);
    EXPECT_EQ(Mask[C(2, 1)], slot);
    EXPECT_EQ(o->flags & MF_EVENTS, 0);
}

TEST(CrateIce, ChangerSwapsBlocksAndMakesBatteryCrates)
{
    struct Case {
        char glyph;
        Actor kind;
        uint16_t param;
    } cases[] = {{'x', A_IceBlock, 3}, {'u', A_IceBlock, 1}, {'y', A_Safe, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.glyph);
        std::string row = "# ?=   w#";
        row[2] = k.glyph;
        ASSERT_NO_FATAL_FAILURE(Box({"#########", row, "#########"}));
        Shove(C(2, 1), 1);
        world::Run(400);
        int found = 0;
        // The kinds may come to rest in different columns, so all from the changer to the w are
        // searched. Exactly one object must turn up: none lost, none doubled.
        for (uint32_t x = 3; x <= 6; x++) {
            CMobile* o = world::ObjectAt(C(x, 1));
            if (!o) continue;
            found++;
            EXPECT_EQ(o->actor, k.kind);
            EXPECT_EQ(o->param, k.param);
        }
        EXPECT_EQ(found, 1);
    }
}

TEST(CrateIce, BlockedOnTheChangerItRestsAsAnIceBlockAgain)
{
    // Pushed onto the changer against a wall, with the player behind it: the
    // battery crate it becomes cannot leave, and turns back into the block.
    room.runflags = RF_EDITOR;
    ASSERT_TRUE(world::BuildLevel({"######", "#1y=w#", "######"}, {{'y', 96}, {'=', 161}}));
    KeyTable()[275] = 1;
    world::Run(40);
    KeyTable()[275] = 0;
    world::Run(200);
    // At(4, 2) is the changer, which is column 3, row 1 of the drawn map when counted from 0.
    CMobile* o = world::ObjectAt(world::At(4, 2));
    ASSERT_TRUE(o);
    EXPECT_STREQ(world::NameOf(o->actor), "A_IceBlock");
    EXPECT_EQ(o->param, 2);
    EXPECT_EQ(o->anim, 140);
    EXPECT_EQ(o->movedir, 0);
    EXPECT_EQ(o->step, 0);
    EXPECT_FALSE(o->flags & MF_ACTIVE) << "it sleeps";
    // The flags outlive the test, so they are cleared for those that follow.
    room.runflags = 0;
}
