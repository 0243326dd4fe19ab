/*
 * Checks how the cell under the player acts on it: arrows, ice, a death floor and a trap, and also
 * a wall button pressed by number key. Each test builds a small map with Level, fetches the player
 * afterwards, feeds keys or edits Mask, Grid and room by hand, and lets world::Run advance the
 * game. The results are read from the player's cell, step and movedir, where 1 is one column right
 * and -128 one row up.
 */
#include "PlayerTestKit.h"

using namespace ptest;

namespace {

// Arrows: '^' up, 'v' down, '<' is taken by the legend, so 'l' left and 'r' right.
const std::initializer_list<world::Glyph> cells = {
    {'^', 135}, {'v', 136}, {'l', 137}, {'r', 138}, {'I', 145}, {'D', 149}, {'T', 146},
    {'b', 73},
};

}  // namespace

TEST(PlayerCells, StandingOnAnArrowIsSentOn)
{
    struct Case {
        uint32_t items;
        uint32_t freeze;
        bool sent;
    };
    const Case cases[] = {{0, 0, true}, {IB_NOARROW, 0, false}, {0, 300, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.items << " " << c.freeze);
        // The player stands on an up arrow from the start.
        ASSERT_NO_FATAL_FAILURE(Level({"####", "#  #", "#^1#", "####"}, cells));
        CMobile* p = PlayerObj();
        // Mask holds the slot of a cell's occupant, so moving the player by hand means clearing
        // its old cell C(2, 2), changing p->cell and entering its slot at the arrow C(1, 2).
        Mask[p->cell] = 0;
        p->cell = C(1, 2);
        Mask[p->cell] = (uint16_t)SlotOf(p);
        room.plr[0].items = c.items;
        room.freezetimer = c.freeze;
        world::Run(1);
        EXPECT_EQ(p->movedir, c.sent ? -128 : 0);
        EXPECT_EQ(p->step, c.sent ? 1 : 0);
    }
}

TEST(PlayerCells, ArrivingOnAnArrowMovesOnOnce)
{
    ASSERT_NO_FATAL_FAILURE(Level({"######", "#1r  #", "######"}, cells));
    CMobile* p = PlayerObj();
    Press({K_RIGHT}, 1, 33);
    EXPECT_EQ(p->cell, C(2, 1));
    EXPECT_EQ(p->movedir, 1) << "the arrow sends it right on arrival";
    EXPECT_TRUE(p->param & PB_ARROWED);
    world::Run(40);
    EXPECT_EQ(p->cell, C(3, 1));
    EXPECT_EQ(p->movedir, 0);
}

TEST(PlayerCells, ArrowOntoADeathFloorKills)
{
    ASSERT_NO_FATAL_FAILURE(Level({"######", "#1rD #", "######"}, cells));
    CMobile* p = PlayerObj();
    // The slot is taken before the move, because the mobile is no longer an A_Player when it is
    // checked.
    int32_t slot = SlotOf(p);
    Press({K_RIGHT}, 1, 70);
    EXPECT_NE(mob[slot].actor, A_Player) << "carried onto the death floor, it dies";
    EXPECT_TRUE(room.runflags & RF_RESTART);
}

TEST(PlayerCells, IceCarriesUnlessTheSkatesAreHeld)
{
    for (uint32_t items : {0u, (uint32_t)IB_NOICE}) {
        SCOPED_TRACE(items);
        ASSERT_NO_FATAL_FAILURE(Level({"######", "#1I  #", "######"}, cells));
        room.plr[0].items = items;
        CMobile* p = PlayerObj();
        Press({K_RIGHT}, 1, 70);
        // One key press covers the step from column 1 to the ice at column 2; reaching column 3
        // has to come from the ice.
        EXPECT_EQ(p->cell, items ? C(2, 1) : C(3, 1));
    }
}

TEST(PlayerCells, OpenTrapHoldsThePlayer)
{
    ASSERT_NO_FATAL_FAILURE(Level({"######", "#1T  #", "######"}, cells));
    CMobile* p = PlayerObj();
    Press({K_RIGHT}, 1, 33);
    EXPECT_EQ(p->cell, C(2, 1));
    EXPECT_EQ(Grid[C(2, 1)], 60) << "the trap closes";
    EXPECT_EQ(room.sound, 60u);
    EXPECT_FALSE(p->flags & MF_ACTIVE) << "and the player sleeps in it";
    Press({K_RIGHT}, 1, 40);
    EXPECT_EQ(p->cell, C(2, 1));
}

TEST(PlayerCells, PlayerStandingOnAnOpenTrapIsCaughtAndStays)
{
    ASSERT_NO_FATAL_FAILURE(Level({"######", "#1T  #", "######"}, cells));
    CMobile* p = PlayerObj();
    Press({K_RIGHT}, 1, 40);
    ASSERT_EQ(p->cell, C(2, 1));
    // A trap button lets the held player act once with the trap cleared, then
    // opens the trap again behind it.
    uint32_t u = C(2, 1);
    Grid[u] = 0;
    p->flags |= MF_ACTIVE;
    // A_Player is called directly here, outside world::Run, so the test sets curmob to the
    // player's slot itself and puts it back to 0 afterwards.
    curmob = SlotOf(p);
    A_Player(p);
    curmob = 0;
    Grid[u] = 61;
    EXPECT_EQ(p->movedir, 0) << "it stood still";
    KeyTable()[K_LEFT] = 1;
    world::Run(1);
    KeyTable()[K_LEFT] = 0;
    EXPECT_FALSE(p->flags & MF_ACTIVE) << "caught again";
    EXPECT_EQ(Grid[u], 60);
    EXPECT_EQ(p->anim & 15, 0) << "it still turns";
    EXPECT_EQ(p->step, 0) << "but a caught player does not walk off";
    EXPECT_EQ(p->movedir, 0);
    // An empty Mask entry to the left shows that the turn claimed no cell.
    EXPECT_EQ(Mask[u - 1], 0);
}

TEST(PlayerCells, NumberKeyPressesANearbyWallButton)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#######", "#1   b#", "#######"}, cells));
    CMobile* p = PlayerObj();
    uint32_t cell = p->cell;
    KeyTable()['1'] = 1;
    world::Run(1);
    EXPECT_EQ(KeyTable()['1'], 0);
    EXPECT_EQ(p->cell, cell);
    EXPECT_EQ(p->movedir, 0);
    bool pulse = false;
    // The pulse's slot is not known beforehand, so the mobiles are searched from slot 1 for one at
    // the button, four columns from the player.
    for (int32_t i = 1; i < lastmob; i++) pulse |= mob[i].actor == A_Elect && mob[i].cell == C(5, 1);
    EXPECT_TRUE(pulse) << "the button starts its pulse";
}
