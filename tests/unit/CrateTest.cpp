/*
 * Checks the crate kinds through pushes, changer cells, death cells, removal, battery pulses and
 * targets. Most tests put one crate in a small map, start it with Shove or a key press, run the
 * world and compare the object's actor and param with a table. The battery tests also search the
 * mob array for the pulses a crate sends out.
 */
#include "CrateTestKit.h"
#include "GamExtraElect.h"

using namespace ptest;
using namespace ctest;

TEST(Crate, PushedCrateComesToRestAsleep)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#######", "#1P   #", "#######"}, kit));
    Press({K_RIGHT}, 1, 80);
    CMobile* o = world::ObjectAt(C(3, 1));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->actor, A_Safe);
    EXPECT_EQ(o->movedir, 0);
    EXPECT_EQ(o->flags, 0x000E);
}

TEST(Crate, ChangerCellTurnsKinds)
{
    // The glyph put on the map and what it must be after crossing the changer. A crate can become
    // a link box or an ice block, and K, a link box, becomes a crate.
    struct Case {
        char glyph;
        Actor kind;
        uint16_t param, anim;
    } cases[] = {
        {'P', A_Safe, 3, 84}, {'J', A_Safe, 0, 93}, {'S', A_LinkBox, 1, 47},
        {'Y', A_IceBlock, 2, 140}, {'K', A_Safe, 1, 82},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.glyph);
        std::string row = "# ?=  #";
        row[2] = k.glyph;
        ASSERT_NO_FATAL_FAILURE(Box({"#######", row, "#######"}));
        // From column 2 the crate crosses the changer in column 3 and must end in column 4.
        Shove(C(2, 1), 1);
        world::Run(140);
        CMobile* o = world::ObjectAt(C(4, 1));
        ASSERT_NE(o, nullptr) << "it moves on off the changer";
        EXPECT_EQ(o->actor, k.kind);
        EXPECT_EQ(o->param, k.param);
        EXPECT_EQ(o->anim, k.anim);
    }
}

TEST(Crate, ChangerWithNoWayOnLeavesTheCrateAsleep)
{
    ASSERT_NO_FATAL_FAILURE(Box({"######", "# P=w#", "######"}));
    Shove(C(2, 1), 1);
    world::Run(80);
    CMobile* o = world::ObjectAt(C(3, 1));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->param, 3);
    EXPECT_EQ(o->movedir, 0);
    // Bits within 0x001E may stay set; a flag outside them fails the test.
    EXPECT_EQ(o->flags & ~0x001E, 0);
}

TEST(Crate, DeathCellBlowsItUpLeavingItsRemains)
{
    struct Case {
        char glyph;
        // The param of the explosion, which differs by kind: 1 for P, but 4 for S.
        uint16_t left;
    } cases[] = {{'P', 1}, {'S', 4}, {'Y', 41}, {'J', 40}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.glyph);
        std::string row = "# ?D #";
        row[2] = k.glyph;
        ASSERT_NO_FATAL_FAILURE(Box({"######", row, "######"}));
        Shove(C(2, 1), 1);
        ASSERT_TRUE(RunUntil(C(3, 1), A_Explosion, 100));
        CMobile* o = world::ObjectAt(C(3, 1));
        EXPECT_EQ(o->param, k.left);
        EXPECT_EQ(o->anim, 248);
        EXPECT_EQ(room.sound, 15u);
    }
}

TEST(Crate, KilledCrateGoes)
{
    ASSERT_NO_FATAL_FAILURE(Box({"#####", "# P #", "#####"}));
    CMobile* o = world::ObjectAt(C(2, 1));
    o->flags |= MF_KILLED;
    world::Run(1);
    // Unlike an ice block, a killed crate is removed and frees its cell.
    EXPECT_EQ(world::Count(A_Safe), 0);
    EXPECT_EQ(Mask[C(2, 1)], 0);
}

TEST(Crate, BatteryCratePulsesFromItsNewAndOldCell)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#######", "#vvvvv#", "#1Y   #", "#######"}, kit));
    for (uint32_t x = 1; x <= 5; x++) Tile[C(x, 1)] |= 1;
    Press({K_RIGHT}, 1, 0);
    CMobile* crate = world::ObjectAt(C(3, 2));
    ASSERT_NE(crate, nullptr);
    int pulses = 0;
    // Stops after the first step that shows a pulse, or after 100 steps. All pulses of that step
    // are counted, so a second one would fail the final check.
    for (uint32_t i = 0; i < 100 && !pulses; i++) {
        world::Run(1);
        for (int32_t j = 1; j < lastmob; j++) {
            const CMobile& p = mob[j];
            if (p.actor != A_Elect) continue;
            pulses++;
            EXPECT_EQ(p.cell, C(3, 2)) << "the off pulse from the old cell ends at once on the floor";
            EXPECT_EQ(p.param, 1);
            EXPECT_EQ(p.movedir, 256);
            EXPECT_EQ(p.step, -16);
        }
    }
    EXPECT_EQ(pulses, 1);
}

TEST(Crate, KilledBatteryCrateSendsOffPulses)
{
    ASSERT_NO_FATAL_FAILURE(Box({"#####", "#rY #", "#####"}));
    Tile[C(1, 1)] |= 1;
    world::ObjectAt(C(2, 1))->flags |= MF_KILLED;
    world::Run(1);
    EXPECT_EQ(world::Count(A_Safe), 0);
    // Must stop the test on failure: the search below has no end of its own and relies on a pulse
    // being there.
    ASSERT_EQ(world::Count(A_Elect), 1);
    int32_t i = 1;
    while (mob[i].actor != A_Elect) i++;
    CMobile& p = mob[i];
    // The pulse leaves on the side away from r, into column 3, and its param 0 marks it as an off
    // pulse.
    EXPECT_EQ(p.cell, C(3, 1));
    EXPECT_EQ(p.movedir, 2);
    EXPECT_EQ(p.param, 0);
}

TEST(Crate, TargetReachedByIceWinsPushOntoTargets)
{
    ASSERT_NO_FATAL_FAILURE(Box({"######", "# PIt#", "######"}));
    room.gamemode = 3;
    room.needed = 1;
    Shove(C(2, 1), 1);
    // The crate is pushed onto the ice in column 3 and slides to the target in column 4. The loop
    // ends as soon as needed drops from 1 to 0, so the sound is read in that same step.
    for (int i = 0; i < 100 && room.needed; i++) world::Run(1);
    EXPECT_EQ(room.needed, 0u);
    EXPECT_EQ(room.gamestate & GS_PHASE, GS_WON);
    EXPECT_EQ(room.sound, 38u);
}
