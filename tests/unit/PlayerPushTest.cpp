/*
 * Checks what happens when the player walks into an object: what may be pushed, in which
 * direction, and whether the player follows. The tests build a small map, hold keys with Press and
 * read the result. A push shows in two stages: after the first step Mask already names the new
 * owners of the claimed cells, while an object's own cell is compared after enough further steps
 * to finish the move. Several tests therefore note slots from Mask before pressing.
 */
#include "PlayerTestKit.h"

using namespace ptest;

namespace {

// 'Y' battery crate (single push), 'C' plain crate (row push), 'S' sticky
// crate, 'c' jump crate, 'K' link box, 'H' hiding cell.
const std::initializer_list<world::Glyph> crates = {
    {'Y', 115}, {'C', 100}, {'S', 99}, {'K', 212}, {'H', 40}, {'x', 108}, {'V', 84},
};

struct PushCase {
    const char* name;
    std::vector<std::string> map;
    uint16_t key;
    uint32_t sound;
};

}  // namespace

TEST(PlayerPush, SinglePushMovesTheObjectAndThePlayerFollows)
{
    const PushCase cases[] = {
        {"crate right", {"######", "#1Y  #", "######"}, K_RIGHT, 17},
        {"crate left", {"######", "#  Y1#", "######"}, K_LEFT, 17},
        {"crate down", {"###", "#1#", "#Y#", "# #", "###"}, K_DOWN, 17},
        {"crate up", {"###", "# #", "#Y#", "#1#", "###"}, K_UP, 17},
        {"boulder rolls", {"######", "#1o  #", "######"}, K_RIGHT, 28},
        {"balloon", {"######", "#1B  #", "######"}, K_RIGHT, 29},
    };
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Level(c.map, crates));
        CMobile* p = PlayerObj();
        // Rows lie 128 cells apart, columns 1. For "crate down" the crate is at t = start + 128
        // and must claim start + 256.
        int32_t d = c.key == K_UP ? -128 : c.key == K_DOWN ? 128 : c.key == K_LEFT ? -1 : 1;
        uint32_t start = p->cell, t = start + d;
        CMobile* o = Asleep(t);
        ASSERT_NE(o, nullptr);
        int32_t slot = SlotOf(o);
        // One step is enough for the sound and the claims. The walk needs the 70 steps below,
        // since at half speed a 33-step move takes about 66.
        Press({c.key}, 1, 0);
        EXPECT_EQ(room.sound, c.sound);
        EXPECT_GE(o->step, 1) << "an object after the player in the pass has moved on already";
        EXPECT_EQ(o->movedir, d);
        EXPECT_EQ(o->flags & (MF_ACTIVE | MF_HALF), MF_ACTIVE | MF_HALF);
        EXPECT_EQ(Mask[t + d], slot);
        EXPECT_EQ(Mask[t], SlotOf(p));
        EXPECT_TRUE(p->flags & MF_HALF) << "pushing walks at half speed";
        world::Run(70);
        EXPECT_EQ(p->cell, t);
        EXPECT_EQ(mob[slot].cell, t + d);
    }
}

TEST(PlayerPush, RollingObjectsTurnTheirSprite)
{
    ASSERT_NO_FATAL_FAILURE(Level({"######", "#  o1#", "######"}));
    CMobile* o = Asleep(C(3, 1));
    // Starting with the sparkle on makes both corrections visible: 144 - 16 + 7 gives 135, with a
    // delta of -1 for the roll to the left.
    o->anim = 144;
    o->flags |= MF_SPARKLE;
    Press({K_LEFT}, 1, 0);
    EXPECT_EQ(o->anim, 144 - 16 + 7) << "the sparkle ends, then the left turn";
    EXPECT_FALSE(o->flags & MF_SPARKLE);
    EXPECT_EQ(o->animdelta, -1);
}

TEST(PlayerPush, ConveyorBlockDoesNotRollWhenPushed)
{
    ASSERT_NO_FATAL_FAILURE(Level({"######", "#1V  #", "######"}, crates));
    CMobile* o = Asleep(C(2, 1));
    uint16_t anim = o->anim;
    Press({K_RIGHT}, 1, 0);
    EXPECT_EQ(room.sound, 17u);
    EXPECT_EQ(o->animdelta, 0);
    EXPECT_EQ(o->anim, anim);
}

TEST(PlayerPush, SinglePushNeedsAFreeCellBehind)
{
    // Behind the crate are in turn a hiding cell, a second battery crate and a wall. The second
    // crate blocks because 'Y' is pushed singly and forms no row.
    const char* behind[] = {"#1YH #", "#1YY #", "#1Yw #"};
    for (const char* row : behind) {
        SCOPED_TRACE(row);
        ASSERT_NO_FATAL_FAILURE(Level({"######", row, "######"}, crates));
        CMobile* p = PlayerObj();
        uint32_t start = p->cell;
        Press({K_RIGHT}, 1, 40);
        EXPECT_EQ(p->cell, start);
        EXPECT_EQ(world::ObjectAt(start + 1)->cell, start + 1);
    }
}

namespace {
// A pushable kind that never falls asleep (a resting crate would).
void StaysAwake(CMobile*) {}
}  // namespace

TEST(PlayerPush, AwakeObjectsCannotBePushed)
{
    ASSERT_NO_FATAL_FAILURE(Level({"######", "#1Y  #", "######"}, crates));
    CMobile* o = world::ObjectAt(C(2, 1));
    // The flag alone would not do: the crate's own actor could clear it during the run, and the
    // crate would become pushable.
    o->actor = StaysAwake;
    o->flags |= MF_ACTIVE;
    CMobile* p = PlayerObj();
    Press({K_RIGHT}, 1, 40);
    EXPECT_EQ(p->cell, C(1, 1));
    EXPECT_EQ(o->cell, C(2, 1));
}

TEST(PlayerPush, VerticalPushNeedsTheUpDownFlag)
{
    ASSERT_NO_FATAL_FAILURE(Level({"###", "# #", "#o#", "#1#", "###"}));
    CMobile* o = Asleep(C(1, 2));
    CMobile* p = PlayerObj();
    // The cell above the boulder is free, so its kind alone refuses; the crate in the first test
    // goes up from the same arrangement.
    Press({K_UP}, 1, 40);
    EXPECT_EQ(o->cell, C(1, 2)) << "a boulder does not go up";
    EXPECT_EQ(p->cell, C(1, 3));
}

TEST(PlayerPush, SidewaysObjectGoesDownFromAClosedTrap)
{
    ASSERT_NO_FATAL_FAILURE(Level({"###", "#1#", "#o#", "# #", "###"}));
    CMobile* o = Asleep(C(1, 2));
    CMobile* p = PlayerObj();
    Press({K_DOWN}, 1, 40);
    EXPECT_EQ(o->cell, C(1, 2)) << "not down from plain floor";
    // Only the floor under the boulder changes between the two presses, so the trap must be what
    // lets it go down.
    Grid[C(1, 2)] = 60;
    Press({K_DOWN}, 1, 70);
    EXPECT_EQ(o->cell, C(1, 3));
    EXPECT_EQ(p->cell, C(1, 2));
}

TEST(PlayerPush, RowOfCratesMovesAsOne)
{
    ASSERT_NO_FATAL_FAILURE(Level({"########", "#1CCC  #", "########"}, crates));
    CMobile* p = PlayerObj();
    // Slots are read before the press, as afterwards the same cells name other objects: column 3
    // goes from b to a.
    int32_t a = Mask[C(2, 1)], b = Mask[C(3, 1)], c = Mask[C(4, 1)];
    Press({K_RIGHT}, 1, 0);
    EXPECT_EQ(room.sound, 18u);
    EXPECT_EQ(Mask[C(5, 1)], c);
    EXPECT_EQ(Mask[C(4, 1)], b);
    EXPECT_EQ(Mask[C(3, 1)], a);
    EXPECT_EQ(Mask[C(2, 1)], SlotOf(p));
    world::Run(70);
    EXPECT_EQ(mob[a].cell, C(3, 1));
    EXPECT_EQ(mob[c].cell, C(5, 1));
    EXPECT_EQ(p->cell, C(2, 1));
}

TEST(PlayerPush, RowEndingInAWallOrHidingCellStays)
{
    // The third row has a free cell after the boulder and still stays, so a boulder cannot end a
    // row of crates.
    const char* rows[] = {"#1CCCw#", "#1CCCH#", "#1CCo #"};
    for (const char* row : rows) {
        SCOPED_TRACE(row);
        ASSERT_NO_FATAL_FAILURE(Level({"#######", row, "#######"}, crates));
        CMobile* p = PlayerObj();
        Press({K_RIGHT}, 1, 70);
        EXPECT_EQ(p->cell, C(1, 1));
        EXPECT_EQ(world::ObjectAt(C(2, 1))->cell, C(2, 1));
    }
}

TEST(PlayerPush, ActionRowPushLeavesThePlayer)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#######", "#1CC  #", "#######"}, crates));
    CMobile* p = PlayerObj();
    int32_t a = Mask[C(2, 1)];
    Press({K_RIGHT, K_RETURN}, 1, 70);
    EXPECT_EQ(p->cell, C(1, 1));
    EXPECT_EQ(mob[a].cell, C(3, 1));
}

TEST(PlayerPush, JumpCrateIsJumpedOverOrPushed)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#######", "#1c   #", "#######"}));
    CMobile* p = PlayerObj();
    // A free cell behind the crate makes this a jump: the move spans two cells, from column 1 to
    // 3, and the landing cell is claimed in the first step.
    Press({K_RIGHT}, 1, 0);
    EXPECT_EQ(room.sound, 24u);
    EXPECT_EQ(p->movedir, 2);
    EXPECT_EQ(Mask[C(3, 1)], SlotOf(p));
    world::Run(40);
    EXPECT_EQ(p->cell, C(3, 1));
    EXPECT_EQ(world::ObjectAt(C(2, 1))->actor, A_Safe) << "the crate stays";

    ASSERT_NO_FATAL_FAILURE(Level({"#######", "#1cY  #", "#######"}, crates));
    p = PlayerObj();
    int32_t jump = Mask[C(2, 1)];
    Asleep(C(3, 1));
    Press({K_RIGHT}, 1, 70);
    EXPECT_EQ(p->cell, C(1, 1)) << "a battery crate cannot head a row";
    // With the flag the blocking crate may join a row: it makes way to column 4, the jump crate
    // takes 3 and the player 2.
    mob[Mask[C(3, 1)]].flags |= MF_ROWPUSH;
    Press({K_RIGHT}, 1, 70);
    EXPECT_EQ(p->cell, C(2, 1)) << "with a free cell further on it is pushed";
    EXPECT_EQ(mob[jump].cell, C(3, 1));
}

TEST(PlayerPush, FreezeMovesTheObjectButNotThePlayer)
{
    ASSERT_NO_FATAL_FAILURE(Level({"######", "#1Y  #", "######"}, crates));
    room.freezetimer = 500;
    CMobile* p = PlayerObj();
    int32_t o = Mask[C(2, 1)];
    Press({K_RIGHT}, 1, 0);
    EXPECT_EQ(Mask[C(3, 1)], o);
    EXPECT_EQ(p->movedir, 0);
    EXPECT_EQ(p->step, 0);
    EXPECT_EQ(Mask[C(1, 1)], SlotOf(p));
    EXPECT_EQ(world::Count(A_Explosion), 1) << "a puff marks the claimed cell";
}

TEST(PlayerPush, RowPushDuringAFreezeKeepsThePlayersCell)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#######", "#1CC  #", "#######"}, crates));
    room.freezetimer = 500;
    CMobile* p = PlayerObj();
    Press({K_RIGHT}, 1, 0);
    EXPECT_EQ(p->movedir, 0);
    world::Run(80);
    EXPECT_EQ(p->cell, C(1, 1));
    EXPECT_EQ(Mask[C(1, 1)], SlotOf(p)) << "spending the move in place must not free the cell";
}

TEST(PlayerPush, ActionPushOffABatterySpawner)
{
    ASSERT_NO_FATAL_FAILURE(Level({"######", "#1Y  #", "######"}, crates));
    Grid[C(2, 1)] = 111;
    CMobile* p = PlayerObj();
    int32_t o = Mask[C(2, 1)];
    // The action push keeps the player in column 1. On a plain push he would claim column 2
    // himself, where the spawner's new crate is expected.
    Press({K_RIGHT, K_RETURN}, 1, 0);
    EXPECT_EQ(Mask[C(3, 1)], o);
    CMobile* fresh = world::ObjectAt(C(2, 1));
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(SlotOf(fresh), o);
    EXPECT_EQ(fresh->param, 2) << "a battery crate takes the cell";
    EXPECT_EQ(p->cell, C(1, 1));
}

TEST(PlayerPush, StickyCrateResistsAnActionPush)
{
    ASSERT_NO_FATAL_FAILURE(Level({"######", "#1S  #", "######"}, crates));
    CMobile* p = PlayerObj();
    Press({K_RIGHT, K_RETURN}, 1, 70);
    EXPECT_EQ(world::ObjectAt(C(2, 1))->cell, C(2, 1));
    Press({K_RIGHT}, 1, 70);
    EXPECT_EQ(p->cell, C(2, 1)) << "a plain push moves it";
}

TEST(PlayerPush, NoTakeArmsAPushedExplosive)
{
    ASSERT_NO_FATAL_FAILURE(Level({"######", "#1x  #", "######"}, crates));
    room.plr[0].items = IB_NOTAKE;
    CMobile* o = world::ObjectAt(C(2, 1));
    Press({K_RIGHT}, 1, 0);
    EXPECT_EQ(o->param, 2);
}

TEST(PlayerPush, WaitingDogIsCalledInsteadOfPushed)
{
    ASSERT_NO_FATAL_FAILURE(Level({"######", "#1d  #", "######"}));
    CMobile* dog = world::ObjectAt(C(2, 1));
    dog->flags = 0;
    // High byte 1 is the command, low byte 7 the carried item. Walking into the dog changes the
    // command to 5 and keeps the 7.
    dog->param = 0x100 | 7;
    CMobile* p = PlayerObj();
    Press({K_RIGHT}, 1, 0);
    EXPECT_EQ(dog->param, 0x500 | 7);
    EXPECT_TRUE(dog->flags & MF_ACTIVE);
    EXPECT_EQ(p->movedir, 0);
    EXPECT_EQ(p->step, 0);
}

TEST(PlayerPush, TargetsCountInTheTargetGame)
{
    // Level would leave no point between loading and starting at which to set the mode, and the
    // two targets must be counted in needed right after Start.
    ASSERT_NO_FATAL_FAILURE(world::LoadMap({"#######", "#1Y TT#", "#######"}, crates));
    room.gamemode = 3;
    ASSERT_TRUE(world::Start());
    room.runflags |= RF_FASTRUN;
    EXPECT_EQ(room.needed, 2u);
    int32_t crate = Mask[C(2, 1)];
    // A resting crate sleeps again; the pushes here do not wait for that.
    auto push = [&] {
        mob[crate].flags &= ~MF_ACTIVE;
        Press({K_RIGHT}, 1, 70);
    };
    push();
    push();
    EXPECT_EQ(mob[crate].cell, C(4, 1));
    EXPECT_EQ(room.needed, 1u) << "on a target";
    // Leaving column 4 gives one back and entering column 5 takes one off, so the count stays 1.
    push();
    EXPECT_EQ(room.needed, 1u) << "off one target, onto the next";
    EXPECT_EQ(room.gamestate & GS_WON, 0u);
    // The target under the crate is removed so that leaving it gives nothing back, and the wall in
    // column 6 becomes a free target. The last push then only takes off: 1 - 1 = 0.
    Grid[C(5, 1)] = 0;
    Grid[C(6, 1)] = 61;
    Mask[C(6, 1)] = 0;
    push();
    EXPECT_EQ(room.needed, 0u);
    EXPECT_TRUE(room.gamestate & GS_WON) << "the last target filled wins";
}
