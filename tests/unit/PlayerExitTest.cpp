/*
 * Checks the ways a player leaves the level: through an exit or by dying. Both replace the actor
 * in the player's mobile slot, by A_Anim for an exit and A_ExplodeNow for a death, and update the
 * shared room state: the player count, the won or ended state, the focus and the view. The tests
 * therefore keep the slot number from before the event and look the mobile up through it. Exits
 * start closed and have to be opened with OpenExits before a player can use them.
 */
#include "PlayerTestKit.h"

using namespace ptest;

namespace {

// Opens every closed exit, as the level events do once the items are in.
void OpenExits()
{
    // An exit is a marker value in Mask, not the slot of a mobile, so a sweep over the cells finds
    // it.
    for (uint32_t c = 0; c < (uint32_t)CELLS; c++)
        if (Mask[c] == MK_EXITSHUT) Mask[c] = MK_EXITOPEN;
}

// One kind of exit: the number placed under 'E', whether it is still open after use, and which of
// the two flags RF_NOTPERFECT and RF_BONUSLEVEL it sets.
struct ExitCase {
    uint16_t proto;
    bool staysOpen;
    uint32_t flags;
};

}  // namespace

TEST(PlayerExit, ExitKindsAndTheEndOfTheRun)
{
    const ExitCase cases[] = {
        {254, true, RF_NOTPERFECT},
        {255, false, 0},
        {256, false, RF_BONUSLEVEL | RF_NOTPERFECT},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.proto);
        ASSERT_NO_FATAL_FAILURE(Level({"#####", "#1E #", "#####"}, {{'E', c.proto}}));
        OpenExits();
        CMobile* p = PlayerObj();
        int32_t slot = SlotOf(p);
        uint32_t start = p->cell, t = start + 1;
        EXPECT_EQ(room.players, 1u);
        // Cleared first, so that the flags checked below must come from this exit.
        room.gamestate = 0;
        Press({K_RIGHT}, 1, 0);
        EXPECT_EQ(mob[slot].actor, A_Anim);
        EXPECT_EQ(mob[slot].param, 1);
        EXPECT_EQ(mob[slot].step, 1);
        EXPECT_EQ(mob[slot].movedir, 1) << "it walks into the exit";
        EXPECT_EQ(room.sound, 38u);
        EXPECT_EQ(room.players, 0u);
        EXPECT_TRUE(room.gamestate & GS_WON);
        EXPECT_TRUE(room.gamestate & GS_CLEARMSG);
        EXPECT_TRUE(room.plr[0].items & IB_FINISHED);
        // Masked to two flags, because runflags carries other bits as well.
        EXPECT_EQ(room.runflags & (RF_NOTPERFECT | RF_BONUSLEVEL), c.flags);
        EXPECT_EQ(Mask[start], 0);
        // The player's old cell is freed at once, and the exit's cell keeps a marker rather than
        // the walker's slot. An exit that closes becomes a wall on the first tick, while the
        // player is still walking into it.
        EXPECT_EQ(Mask[t], c.staysOpen ? MK_EXITOPEN : MK_WALL);
        if (!c.staysOpen) {
            EXPECT_EQ(Tile[t], 17);
            EXPECT_EQ(world::Count(A_Anim), 2) << "the player and the dust";
        }
        world::Run(40);
        // After 40 more ticks the walker is gone. The dust of a closing exit lasts longer, which
        // leaves one A_Anim in that case.
        EXPECT_EQ(world::Count(A_Anim), c.staysOpen ? 0 : 1) << "it has walked into the exit and vanished";
        EXPECT_EQ(Mask[t], c.staysOpen ? MK_EXITOPEN : MK_WALL);
    }
}

TEST(PlayerExit, OpenExitTakesNoActionMove)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#####", "#1E #", "#####"}, {{'E', 254}}));
    OpenExits();
    CMobile* p = PlayerObj();
    Press({K_RIGHT, K_RETURN}, 1, 0);
    EXPECT_EQ(p->actor, A_Player);
    EXPECT_EQ(room.players, 1u);
}

// With two objects for player one, the first to leave lowers the count from 2 to 1 without
// winning. Focus and view pass to the object that remains.
TEST(PlayerExit, NextPlayerObjectTakesTheFocus)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#####", "#1E #", "#w  #", "#1  #", "#####"}, {{'E', 254}}));
    OpenExits();
    CMobile* first = PlayerObj(0, 0);
    CMobile* second = PlayerObj(0, 1);
    EXPECT_EQ(room.players, 2u);
    EXPECT_TRUE(first->param & PB_FOCUS);
    Press({K_RIGHT}, 1, 40);
    EXPECT_EQ(room.players, 1u);
    EXPECT_FALSE(room.gamestate & GS_WON);
    EXPECT_TRUE(second->param & PB_FOCUS);
    EXPECT_EQ(room.plr[0].viewcell, second->cell);
}

TEST(PlayerExit, FirstOutWinsTheTwoPlayerRound)
{
    ASSERT_NO_FATAL_FAILURE(world::LoadMap({"#######", "#1E  2#", "#######"}, {{'E', 254}}));
    // The mode is set between LoadMap and Start, so the level starts as a two-player round; that
    // is why this test does not use Level.
    room.gamemode = 4;
    ASSERT_TRUE(world::Start());
    room.runflags |= RF_FASTRUN;
    OpenExits();
    CMobile* two = PlayerObj(1);
    int32_t twoSlot = SlotOf(two);
    uint32_t twoCell = two->cell;
    Press({K_RIGHT}, 1, 0);
    EXPECT_TRUE(two->flags & MF_KILLED);
    EXPECT_EQ(two->eventcell, twoCell);
    EXPECT_TRUE(room.plr[0].items & IB_FINISHED);
    // The exit only marks the other player as killed, at the cell where it stands; the following
    // ticks turn it into the explosion.
    world::Run(2);
    EXPECT_EQ(mob[twoSlot].actor, A_ExplodeNow);
}

TEST(PlayerExit, DeathBecomesAnExplosion)
{
    struct Case {
        uint16_t event;
        int8_t delay;
    };
    // MF_KILLED gives the longer delay, -35; the other three events give -15. The step counts up
    // from there before the blast goes off.
    const Case cases[] = {{MF_KILLED, -35}, {MF_HIT, -15}, {MF_HEAVYHIT, -15}, {MF_SILENT, -15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        ASSERT_NO_FATAL_FAILURE(Level({"#####", "#1  #", "#####"}));
        CMobile* p = PlayerObj();
        int32_t slot = SlotOf(p);
        room.freezetimer = 100;
        room.doggoal = C(3, 1);
        p->flags |= c.event;
        // The event cell differs from the player's own C(1, 1), which shows that the blast is
        // placed where the event happened.
        p->eventcell = C(2, 1);
        world::Run(1);
        CMobile& m = mob[slot];
        EXPECT_EQ(m.actor, A_ExplodeNow);
        EXPECT_EQ(m.step, c.delay);
        EXPECT_EQ(m.cell, C(2, 1));
        EXPECT_EQ(m.param, 0);
        EXPECT_EQ(m.flags & MF_EVENTS, 0) << "the blast waits out its delay";
        EXPECT_TRUE(room.runflags & RF_RESTART);
        // The timer was 100, so an ordinary countdown of one tick could not have emptied it; the
        // death clears it.
        EXPECT_EQ(room.freezetimer, 0u);
        EXPECT_EQ(room.sound, 0u);
        EXPECT_EQ(room.players, 0u);
        EXPECT_EQ(room.gamestate & GS_PHASE, GS_ENDED);
    }
}

TEST(PlayerExit, LightHitIsSurvived)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#####", "#1  #", "#####"}));
    CMobile* p = PlayerObj();
    p->flags |= MF_LIGHTHIT;
    world::Run(1);
    EXPECT_EQ(p->actor, A_Player);
    // The event bits are used up even when the player survives them.
    EXPECT_EQ(p->flags & MF_EVENTS, 0);
}

// During a move the player's cell is still the one it is leaving. After 13 ticks it is at step 13,
// and a plain hit on that old cell misses, whereas MF_KILLED takes effect there too.
TEST(PlayerExit, HitOnTheCellBeingLeftIsIgnored)
{
    for (uint16_t event : {MF_HIT, MF_KILLED}) {
        SCOPED_TRACE(event);
        ASSERT_NO_FATAL_FAILURE(Level({"#####", "#1  #", "#####"}));
        CMobile* p = PlayerObj();
        int32_t slot = SlotOf(p);
        KeyTable()[K_RIGHT] = 1;
        world::Run(13);
        KeyTable()[K_RIGHT] = 0;
        ASSERT_EQ(p->step, 13);
        p->flags |= event;
        p->eventcell = p->cell;
        world::Run(1);
        EXPECT_EQ(mob[slot].actor, event == MF_HIT ? A_Player : A_ExplodeNow);
    }
}

TEST(PlayerExit, InvulnerablePlayerIgnoresEvents)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#####", "#1  #", "#####"}));
    CMobile* p = PlayerObj();
    p->param |= PB_INVULNERABLE;
    p->flags |= MF_KILLED | MF_SILENT;
    world::Run(1);
    EXPECT_EQ(p->actor, A_Player);
    EXPECT_EQ(p->flags & MF_EVENTS, 0);
}

TEST(PlayerExit, ExplosionInThePlayersCellKills)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#####", "#1  #", "#####"}));
    CMobile* p = PlayerObj();
    int32_t slot = SlotOf(p);
    int32_t blast = SpawnMobile(0, 0, 0, MF_ACTIVE, p->cell, 593, 0, A_Explosion);
    // The blast takes over the Mask entry that held the player's slot. Finding the explosion there
    // kills the player with the delay of MF_KILLED, -35, though no event bit was set.
    Mask[p->cell] = (uint16_t)blast;
    world::Run(1);
    EXPECT_EQ(mob[slot].actor, A_ExplodeNow);
    EXPECT_EQ(mob[slot].step, -35);
}

// One death settles a two-player round. The hit object of player one explodes, player two is
// marked as finished, and player one's second object dies a tick later in its own cell. The delay
// is -35 although the event was MF_HIT, which gives -15 in a single-player level.
TEST(PlayerExit, TwoPlayerDeathMakesTheOtherTheWinner)
{
    ASSERT_NO_FATAL_FAILURE(world::LoadMap({"#######", "#1 1 2#", "#######"}));
    room.gamemode = 4;
    ASSERT_TRUE(world::Start());
    CMobile* one = PlayerObj(0, 0);
    CMobile* other = PlayerObj(0, 1);
    int32_t slot = SlotOf(one), otherSlot = SlotOf(other);
    one->flags |= MF_HIT;
    one->eventcell = one->cell;
    world::Run(1);
    EXPECT_EQ(mob[slot].actor, A_ExplodeNow);
    EXPECT_EQ(mob[slot].step, -35) << "its own number's kill lengthens the delay";
    EXPECT_TRUE(room.gamestate & GS_WON);
    EXPECT_TRUE(room.plr[1].items & IB_FINISHED);
    EXPECT_EQ(room.players, 3u) << "two-player rounds do not count players down";
    world::Run(1);
    EXPECT_EQ(mob[otherSlot].actor, A_ExplodeNow);
    EXPECT_EQ(mob[otherSlot].cell, C(3, 1)) << "it dies where it stands";
}

TEST(PlayerExit, DeathMovesTheViewToTheOtherPlayer)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#######", "#1   2#", "#######"}));
    CMobile* one = PlayerObj(0);
    CMobile* two = PlayerObj(1);
    ASSERT_NE(room.plr[1].viewcell, 0u);
    one->flags |= MF_KILLED;
    one->eventcell = one->cell;
    world::Run(1);
    EXPECT_EQ(room.plr[0].viewcell, 0u);
    // viewplr counts players from 1, so 2 stands for plr[1], and 0 means that nobody is left to
    // watch. The level ends with the second death, not the first.
    EXPECT_EQ(viewplr, 2u);
    EXPECT_EQ(room.players, 1u);
    EXPECT_FALSE(room.gamestate & GS_PHASE) << "one player is still in the level";
    two->flags |= MF_KILLED;
    two->eventcell = two->cell;
    world::Run(1);
    EXPECT_EQ(viewplr, 0u);
    EXPECT_EQ(room.gamestate & GS_PHASE, GS_ENDED);
}
