/*
 * Checks what moves along with the player: sticky crates and the objects behind them, groups of
 * link boxes, and objects pulled with the action key. Each test lays out a map, notes the slots in
 * Mask, presses keys and compares who has claimed which cell. A move claims its target in Mask on
 * its first tick, while the mobile's own cell changes when the move ends, so checks right after
 * the key press read Mask and step, and later ones read cell. Slots and pointers belong to one
 * level and are fetched again after each Level call.
 */
#include "PlayerTestKit.h"

using namespace ptest;

namespace {

// These glyphs add to the built-in ones; 'o', 'w', '#' and the player digits need no entry here.
const std::initializer_list<world::Glyph> kinds = {
    {'Y', 115}, {'C', 100}, {'S', 99}, {'K', 212}, {'V', 84},
};

}  // namespace

TEST(PlayerDrag, StickyCrateFollowsAndABoulderBehindIt)
{
    ASSERT_NO_FATAL_FAILURE(Level({"########", "# oS1  #", "########"}, kinds));
    CMobile* p = PlayerObj();
    int32_t sticky = Mask[C(3, 1)], boulder = Mask[C(2, 1)];
    // The boulder has to sleep, since the drag passes over awake objects.
    Asleep(C(2, 1));
    Press({K_RIGHT}, 1, 0);
    EXPECT_EQ(room.sound, 44u);
    EXPECT_EQ(Mask[C(4, 1)], sticky) << "the crate claims the cell the player leaves";
    EXPECT_EQ(Mask[C(3, 1)], boulder);
    EXPECT_EQ(mob[boulder].animdelta, 1) << "the boulder rolls";
    EXPECT_TRUE(p->flags & MF_HALF);
    // A half-speed move takes 64 steps, so 70 more ticks finish it: the player goes from column 4
    // to 5, the crate from 3 to 4 and the boulder from 2 to 3.
    world::Run(70);
    EXPECT_EQ(p->cell, C(5, 1));
    EXPECT_EQ(mob[sticky].cell, C(4, 1));
    EXPECT_EQ(mob[boulder].cell, C(3, 1));
}

TEST(PlayerDrag, VerticalDragNeedsTheUpDownFlag)
{
    // A conveyor block lacks the up-down flag and, resting on the wall, stays behind.
    const char* behind[] = {"V", "Y"};
    for (const char* b : behind) {
        SCOPED_TRACE(b);
        ASSERT_NO_FATAL_FAILURE(Level({"###", "# #", "#1#", "#S#", std::string("#") + b + "#", "###"}, kinds));
        int32_t last = Mask[C(1, 4)];
        Asleep(C(1, 4));
        Press({K_UP}, 1, 70);
        EXPECT_EQ(world::ObjectAt(C(1, 2))->actor, A_Safe) << "the sticky crate follows";
        bool follows = b[0] == 'Y';
        // The sticky crate leaves row 3 for row 2, which frees row 3 for the object on row 4. 'Y'
        // moves up into it, 'V' stays on row 4.
        EXPECT_EQ(mob[last].cell, follows ? C(1, 3) : C(1, 4));
    }
}

TEST(PlayerDrag, AwakeStickyCrateStaysButSlowsThePlayer)
{
    ASSERT_NO_FATAL_FAILURE(Level({"######", "#S1  #", "######"}, kinds));
    world::ObjectAt(C(1, 1))->flags |= MF_ACTIVE;
    CMobile* p = PlayerObj();
    room.plr[0].items |= IB_SPEED;
    Press({K_RIGHT}, 1, 0);
    EXPECT_EQ(world::ObjectAt(C(1, 1))->step, 0);
    EXPECT_TRUE(p->flags & MF_HALF);
    // After one tick the step reads -15 for the speed move but 1 for an ordinary start, which is
    // how these tests tell the two apart.
    EXPECT_EQ(p->step, -15) << "nothing was dragged, so the speed move runs";
}

TEST(PlayerDrag, SpeedPlayerDraggingWalksAtHalfSpeed)
{
    ASSERT_NO_FATAL_FAILURE(Level({"######", "#S1  #", "######"}, kinds));
    CMobile* p = PlayerObj();
    room.plr[0].items |= IB_SPEED;
    Press({K_RIGHT}, 1, 0);
    EXPECT_EQ(p->step, 1);
    EXPECT_EQ(p->movedir, 1);
    // After 21 ticks the 64-step move is still under way, so cell keeps its old value; the 50
    // ticks that follow carry it past 64.
    world::Run(20);
    EXPECT_EQ(p->cell, C(2, 1)) << "a half-speed move takes 64 steps";
    world::Run(50);
    EXPECT_EQ(p->cell, C(3, 1));
}

TEST(PlayerDrag, NothingIsDraggedDuringAFreeze)
{
    ASSERT_NO_FATAL_FAILURE(Level({"######", "#S1  #", "######"}, kinds));
    room.freezetimer = 1000;
    CMobile* p = PlayerObj();
    Press({K_RIGHT}, 1, 40);
    // Arriving within 41 ticks also shows that the player was not slowed, since a half-speed move
    // would need 64.
    EXPECT_EQ(p->cell, C(3, 1));
    EXPECT_EQ(world::ObjectAt(C(1, 1))->step, 0);
}

TEST(PlayerDrag, ChainStopsAtABatterySpawner)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#######", "#SS1  #", "#######"}, kinds));
    // The spawner lies under the nearer crate. When that crate moves from column 2 to 3, a new
    // crate fills column 2 at once, so the farther crate at column 1 finds its way taken.
    Grid[C(2, 1)] = 111;
    int32_t far = Mask[C(1, 1)], near = Mask[C(2, 1)];
    Press({K_RIGHT}, 1, 0);
    EXPECT_EQ(Mask[C(3, 1)], near);
    CMobile* fresh = world::ObjectAt(C(2, 1));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->param, 2) << "a battery crate takes the cell";
    EXPECT_EQ(mob[far].step, 0) << "and the crate behind it cannot follow";
}

// Pushing one link box moves its whole group by the same step, wherever the boxes stand. Here the
// boxes go from C(2, 1) to C(3, 1) and from C(3, 3) to C(4, 3), and the second player-one object
// goes from C(2, 4) to C(3, 4) although it is not next to the pushed box.
TEST(PlayerDrag, LinkBoxesMoveTogether)
{
    ASSERT_NO_FATAL_FAILURE(Level({
        "########",
        "#1K    #",
        "#      #",
        "#  K   #",
        "# 1    #",
        "########",
    }, kinds));
    CMobile* pusher = PlayerObj(0, 0);
    CMobile* other = PlayerObj(0, 1);
    int32_t a = Mask[C(2, 1)], b = Mask[C(3, 3)];
    Press({K_RIGHT}, 1, 0);
    EXPECT_EQ(mob[a].movedir, 1);
    EXPECT_EQ(mob[b].movedir, 1);
    EXPECT_EQ(Mask[C(4, 3)], b);
    EXPECT_EQ(other->step, 1) << "the other player-one object goes along";
    world::Run(80);
    EXPECT_EQ(mob[a].cell, C(3, 1));
    EXPECT_EQ(mob[b].cell, C(4, 3));
    EXPECT_EQ(pusher->cell, C(2, 1));
    EXPECT_EQ(other->cell, C(3, 4));
}

TEST(PlayerDrag, RestingPlayerOneObjectsAreCarried)
{
    ASSERT_NO_FATAL_FAILURE(Level({
        "########",
        "#1K    #",
        "#w     #",
        "#  K   #",
        "#w1    #",
        "########",
    }, kinds));
    CMobile* other = PlayerObj(0, 1);
    other->flags |= MF_SKIP;   // it sits out its own turn, so only the push moves it
    Press({K_RIGHT}, 1, 0);
    EXPECT_EQ(other->step, 1);
    // Being carried gives it a step and a new cell but no walking animation.
    EXPECT_EQ(other->animdelta, 0);
    EXPECT_EQ(Mask[C(3, 4)], SlotOf(other));
}

TEST(PlayerDrag, OnlyARestingPlayerObjectMayStandAheadOfALinkBox)
{
    // The player-one object ahead of the box acts first and walks on; the box
    // may not follow into the cell it is still leaving.
    ASSERT_NO_FATAL_FAILURE(Level({"########", "#1K1   #", "########"}, kinds));
    CMobile* pusher = PlayerObj(0, 0);
    CMobile* ahead = PlayerObj(0, 1);
    int32_t box = Mask[C(2, 1)];
    Press({K_RIGHT}, 1, 0);
    EXPECT_EQ(ahead->step, 1);
    EXPECT_EQ(mob[box].step, 0);
    EXPECT_EQ(mob[box].movedir, 0);
    EXPECT_EQ(Mask[C(3, 1)], SlotOf(ahead));
    EXPECT_EQ(pusher->movedir, 0);
    // CheckInvariants returns an empty string when the level's state is consistent.
    EXPECT_EQ(world::CheckInvariants(), "");
    // Resting, the same object is carried along.
    ASSERT_NO_FATAL_FAILURE(Level({"########", "#1K1   #", "########"}, kinds));
    PlayerObj(0, 1)->flags |= MF_SKIP;
    // Level has built a new map, so the box's slot is read again instead of reusing the earlier
    // number.
    box = Mask[C(2, 1)];
    Press({K_RIGHT}, 1, 0);
    EXPECT_EQ(mob[box].movedir, 1);
    EXPECT_EQ(Mask[C(3, 1)], box);
    EXPECT_EQ(PlayerObj(0, 1)->step, 1);
}

TEST(PlayerDrag, WalkingPlayerObjectsGoAlongOrHoldTheGroup)
{
    // Every player-one object goes with the group, walking ones too; one half
    // way into a cell in another direction holds the group back.
    for (bool across : {false, true}) {
        SCOPED_TRACE(across);
        ASSERT_NO_FATAL_FAILURE(Level({"########", "#1K    #", "#      #", "#  1   #", "########"}, kinds));
        CMobile* other = PlayerObj(0, 1);
        int32_t box = Mask[C(2, 1)];
        other->flags |= MF_SKIP;
        int32_t d = across ? -128 : 1;
        other->movedir = d;
        other->step = 5;
        // A mobile in mid-move also owns the cell it is entering, so the faked walk has to claim
        // it in Mask. From C(3, 3) that is C(4, 3) for a step right and C(3, 2) for a step up.
        Mask[other->cell + d] = (uint16_t)SlotOf(other);
        Press({K_RIGHT}, 1, 0);
        EXPECT_EQ(mob[box].movedir, across ? 0 : 1);
        EXPECT_EQ(other->movedir, d);
        EXPECT_EQ(world::CheckInvariants(), "");
    }
}

// The pushed box has a free cell ahead at C(3, 1), but its partner at C(5, 2) faces the wall at
// C(6, 2). One blocked member is enough to keep the group and the player in place.
TEST(PlayerDrag, OneBlockedLinkBoxStopsThemAll)
{
    ASSERT_NO_FATAL_FAILURE(Level({
        "#######",
        "#1K   #",
        "#    Kw",
        "#######",
    }, kinds));
    CMobile* p = PlayerObj();
    Press({K_RIGHT}, 1, 70);
    EXPECT_EQ(p->cell, C(1, 1));
    EXPECT_EQ(world::ObjectAt(C(2, 1))->actor, A_LinkBox);
}

TEST(PlayerDrag, ProtectedPlayerAheadOfALinkBoxBlocksTheGroup)
{
    ASSERT_NO_FATAL_FAILURE(Level({
        "#######",
        "#1K   #",
        "#  K1 #",
        "#######",
    }, kinds));
    PlayerObj(0, 1)->actor = A_PlayerProt;
    CMobile* p = PlayerObj();
    Press({K_RIGHT}, 1, 0);
    EXPECT_EQ(p->movedir, 0) << "a protected player is not carried, so the box may not take its cell";
}

// With the action key held the player pushes without following. The boxes at columns 2 and 3 end
// at 3 and 4, so the rear box may enter the cell its partner leaves.
TEST(PlayerDrag, ActionPushMovesTheGroupOnly)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#######", "#1KK  #", "#######"}, kinds));
    CMobile* p = PlayerObj();
    Press({K_RIGHT, K_RETURN}, 1, 70);
    EXPECT_EQ(p->cell, C(1, 1));
    EXPECT_EQ(world::ObjectAt(C(3, 1))->actor, A_LinkBox);
    EXPECT_EQ(world::ObjectAt(C(4, 1))->actor, A_LinkBox);
}

// Dragging a link box counts as moving its group: the box on row 2 touches neither the player nor
// the crate, yet it goes from column 1 to 2 with the dragged one.
TEST(PlayerDrag, LinkBoxBehindAStickyCrateIsDragged)
{
    ASSERT_NO_FATAL_FAILURE(Level({"########", "#KS1   #", "#K     #", "########"}, kinds));
    int32_t a = Mask[C(1, 1)], b = Mask[C(1, 2)];
    Press({K_RIGHT}, 1, 70);
    EXPECT_EQ(mob[a].cell, C(2, 1));
    EXPECT_EQ(mob[b].cell, C(2, 2));
}

TEST(PlayerDrag, PullNeedsTheItemAndRepeats)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#######", "# Y1  #", "#######"}, kinds));
    CMobile* p = PlayerObj();
    int32_t crate = Mask[C(2, 1)];
    Press({K_RIGHT, K_RETURN}, 1, 70);
    EXPECT_EQ(p->cell, C(3, 1)) << "without the pull item nothing happens";
    room.plr[0].items |= IB_PULL;
    KeyTable()[K_RIGHT] = KeyTable()[K_RETURN] = 1;
    world::Run(1);
    EXPECT_EQ(room.sound, 17u);
    EXPECT_EQ(Mask[C(3, 1)], crate);
    EXPECT_EQ(Mask[C(4, 1)], SlotOf(p));
    world::Run(64);
    // An awake object is not pulled, so the crate is put to sleep by hand between the two pulls.
    // Both keys stay down meanwhile, which lets the second pull start without a new press. Two
    // pulls take the player from column 3 to 5 and the crate from 2 to 4.
    mob[crate].flags &= ~MF_ACTIVE;
    world::Run(65);
    KeyTable()[K_RIGHT] = KeyTable()[K_RETURN] = 0;
    world::Run(70);
    EXPECT_EQ(p->cell, C(5, 1)) << "the pull repeats while both keys are held";
    EXPECT_EQ(mob[crate].cell, C(4, 1));
}

TEST(PlayerDrag, SidewaysPullRollsABoulder)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#######", "#  1o #", "#######"}));
    room.plr[0].items |= IB_PULL;
    CMobile* o = Asleep(C(4, 1));
    o->anim = 144;
    Press({K_LEFT, K_RETURN}, 1, 0);
    EXPECT_EQ(room.sound, 28u);
    // The boulder rolls backwards: one step back from 144 gives 151, so its frames wrap around
    // within 144 to 151.
    EXPECT_EQ(o->anim, 151);
    EXPECT_EQ(o->animdelta, -1);
    EXPECT_EQ(o->movedir, -1);
}

TEST(PlayerDrag, PullIgnoresAwakeAndWrongWayObjects)
{
    ASSERT_NO_FATAL_FAILURE(Level({"###", "# #", "#1#", "#o#", "###"}));
    room.plr[0].items |= IB_PULL;
    CMobile* p = PlayerObj();
    Asleep(C(1, 3));
    Press({K_UP, K_RETURN}, 1, 40);
    EXPECT_EQ(p->cell, C(1, 2)) << "a boulder cannot be pulled up";
    // The cell above is free, yet the player does not walk off either: with the action key held, a
    // refused pull does not turn into a plain step.
    EXPECT_EQ(p->step, 0);
}
