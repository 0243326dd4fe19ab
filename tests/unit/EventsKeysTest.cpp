// The control keys of the step: give up, leave, help, the replay panel and Tab.
#include "EventsFixture.h"

using world::At;

namespace {

// Cells count from one, so the character at index 1 of the first string stands at At(2, 1).
const std::vector<std::string> cave = {"#1  o E#", "########"};

// Offers two ways into a running level, one played live and one fed from a record. Both go through
// the real start, so the run flags and the pause are as the control keys find them in a game.
class Keys : public Flow {
protected:
    // A live level, running (not paused).
    void Live(const std::vector<std::string>& rows = cave, uint32_t flags = RF_EDITOR)
    {
        ASSERT_TRUE(Begin(rows, flags));
        // A live start waits in a pause, and Return ends it. Without this press the keys under
        // test would meet a paused level, where several of them act differently.
        Press(KEY_RETURN);
        ASSERT_FALSE(room.gamestate & GS_PAUSED);
    }
    // A replay of a one-step record that holds no key for a long time.
    void Replaying(uint32_t flags = 0)
    {
        world::LoadMap(cave);
        const uint8_t rec[] = {255, 0, 255, 0};
        memcpy(room.record, rec, sizeof rec);
        room.reclen = sizeof rec;
        room.runflags = RF_REPLAY | flags;
        room.Play();
        ASSERT_EQ(theApp.state, (uint32_t)ST_RUNNING);
    }
};

}  // namespace

TEST_F(Keys, F10LeavesTheLevel)
{
    // Leaving during play asks for a restart; leaving once the level has ended does not. The batch
    // flag is dropped in both cases.
    const struct { uint32_t phase; bool restart; } cases[] = {{0, true}, {GS_ENDED, false}};
    for (const auto& c : cases) {
        Live();
        room.runflags |= RF_BATCH;
        room.gamestate |= c.phase;
        Key(KEY_F10) = 1;
        EXPECT_TRUE(ControlKeys());
        EXPECT_EQ(theApp.state, (uint32_t)ST_TITLE);
        EXPECT_EQ((room.runflags & RF_RESTART) != 0, c.restart);
        EXPECT_FALSE(room.runflags & RF_BATCH);
        // Released by hand, because the next start would otherwise run its first steps with the
        // key still down.
        Key(KEY_F10) = 0;
    }
    Live();
    Key(KEY_F9) = 1;
    EXPECT_TRUE(ControlKeys());
    EXPECT_EQ(theApp.state, (uint32_t)ST_TITLE);
}

TEST_F(Keys, EscGivesUpOnlyInPlay)
{
    const struct { uint32_t state; bool gives; } cases[] = {
        {0, true}, {GS_PAUSED, false}, {GS_WON, false}, {GS_ENDED, false},
    };
    for (const auto& c : cases) {
        // A fresh level for every case, so the player killed in the first one cannot be mistaken
        // for a result of the later ones.
        ASSERT_TRUE(world::BuildLevel(cave));
        room.gamestate = c.state;
        Key(KEY_ESC) = 1;
        // Giving up does not leave the level: the call returns false, the step goes on and the
        // killed player ends the attempt. The key is used up only when it acts; in the other
        // states it stays set for whoever reads it next.
        EXPECT_FALSE(ControlKeys());
        EXPECT_EQ((room.runflags & RF_RESTART) != 0, c.gives) << c.state;
        EXPECT_EQ(Key(KEY_ESC) == 0, c.gives);
        EXPECT_EQ((world::ObjectAt(At(2, 1))->flags & MF_KILLED) != 0, c.gives);
        Key(KEY_ESC) = 0;
    }
}

TEST_F(Keys, HelpPausesBehindTheMenu)
{
    // The page opened depends on the key and on the game mode: F1 opens page 1 in modes 0 and 3
    // but page 8 in mode 4.
    const struct { uint16_t key; uint32_t mode; uint32_t doc; } cases[] = {
        {KEY_F1, 0, 1}, {KEY_F1, 3, 1}, {KEY_F1, 4, 8}, {KEY_F2, 5, 3},
    };
    for (const auto& c : cases) {
        Live();
        room.gamemode = c.mode;
        theApp.coremode = 0;
        Key(c.key) = 1;
        Step();
        EXPECT_EQ(theApp.coremode, c.doc);
        EXPECT_TRUE(room.gamestate & GS_PAUSED);
        EXPECT_EQ(Key(c.key), 0);
        // The key is taken, so the menu does not open again behind a pause.
        theApp.coremode = 0;
        Step();
        EXPECT_EQ(theApp.coremode, 0u);
    }
}

TEST_F(Keys, ReplayPanelButtons)
{
    // The points sit on the borders of the panel: y runs from 550 to 576 inclusive, x = 459 still
    // hits the last button and 460 misses. A hit works by setting a key, as if it had been
    // pressed.
    const struct { uint32_t x, y; uint16_t key; bool down; } cases[] = {
        {375, 560, KEY_P, true}, {400, 550, KEY_SPACE, true}, {459, 576, KEY_F5, true},
        {339, 560, KEY_ESC, false}, {460, 560, KEY_F5, false}, {375, 577, KEY_P, false},
        {375, 549, KEY_P, false},
    };
    for (const auto& c : cases) {
        Replaying();
        memset(theApp.keydown, 0, sizeof theApp.keydown);
        // Only the Space case begins with F5 down, since that button must also clear F5.
        Key(KEY_F5) = c.key == KEY_SPACE;
        // The mouse position is packed with y in the upper 16 bits and x in the lower 16.
        gui.mouse = (c.y << 16) | c.x;
        gui.button = 209;
        EXPECT_FALSE(ControlKeys());
        EXPECT_EQ(Key(c.key) != 0, c.down) << c.x << "," << c.y;
        if (c.key == KEY_SPACE) EXPECT_EQ(Key(KEY_F5), 0);
        theApp.state = ST_TITLE;
    }
    // The first button leaves the replay at once.
    Replaying();
    gui.mouse = (560 << 16) | 341;
    gui.button = 210;
    EXPECT_TRUE(ControlKeys());
    EXPECT_EQ(theApp.state, (uint32_t)ST_TITLE);
    // The demo has no panel.
    Replaying(RF_DEMO | RF_FASTREPLAY);
    gui.mouse = (560 << 16) | 345;
    gui.button = 209;
    ControlKeys();
    EXPECT_EQ(Key(KEY_P), 0);
    gui.button = 0;
}

TEST_F(Keys, EscLeavesAReplay)
{
    Replaying();
    Key(KEY_ESC) = 1;
    // Unlike in live play, Esc kills nobody here: the call returns true and the state is the title
    // at once. The key is used up as well.
    EXPECT_TRUE(ControlKeys());
    EXPECT_EQ(theApp.state, (uint32_t)ST_TITLE);
    EXPECT_EQ(Key(KEY_ESC), 0);
}

TEST_F(Keys, LeavingTheDemoEndsIt)
{
    for (uint16_t k : {KEY_SPACE, KEY_ESC, KEY_F10}) {
        Replaying(RF_DEMO | RF_FASTREPLAY);
        Key(k) = 1;
        ControlKeys();
        EXPECT_EQ(theApp.state, (uint32_t)ST_TITLE) << k;
        // All three flags must go together, as they live in the room and would otherwise still
        // describe a replay after the demo is over.
        EXPECT_FALSE(room.runflags & (RF_REPLAY | RF_DEMO | RF_FASTREPLAY)) << k;
        Key(k) = 0;
    }
}

TEST_F(Keys, PauseOutsideTheDemoOnly)
{
    Replaying(RF_DEMO | RF_FASTREPLAY);
    Key(KEY_P) = 1;
    EXPECT_FALSE(PauseKey());
    Replaying();
    Key(KEY_P) = 1;
    EXPECT_TRUE(PauseKey());
    EXPECT_TRUE(room.gamestate & GS_PAUSED);
}

TEST_F(Keys, TabMovesTheFocusOnItsPressOnly)
{
    Live({"#1 1 1#", "#######"});
    // Bit 2 of param marks the figure that has the focus. The three figures are objects 1 to 3, in
    // the order of the row.
    ASSERT_EQ(mob[1].param & 2, 2);
    for (int i = 0; i < 3; i++) Step();
    Key(KEY_TAB) = 1;
    Step(5);   // held: one move
    Key(KEY_TAB) = 0;
    Step();
    EXPECT_EQ(mob[1].param & 2, 0);
    EXPECT_EQ(mob[2].param & 2, 2);
    EXPECT_EQ(room.plr[0].viewcell, mob[2].cell);
    for (int i = 0; i < 2; i++) {
        Press(KEY_TAB);
        // The step without the key is needed between presses, because Tab acts on the change from
        // up to down. Two more moves go from object 2 to 3 and then round to 1.
        Step();
    }
    EXPECT_EQ(mob[1].param & 2, 2);   // round to the first again
    EXPECT_EQ(mob[3].param & 2, 0);
}

TEST_F(Keys, TabCyclesTheViewInTwoPlayerLevels)
{
    Live({"#1 1 2 2#", "#########"});
    ASSERT_TRUE(room.runflags & RF_TWOPLAYERS);
    // The view runs 0, 1, 2 and back to 0, and the focus moves only on the return to 0. It then
    // moves for both players at once, to object 2 for the first and object 4 for the second.
    const struct { uint32_t view; bool moved; } steps[] = {{1, false}, {2, false}, {0, true}};
    for (const auto& s : steps) {
        Press(KEY_TAB);
        Step();
        EXPECT_EQ(viewplr, s.view);
        EXPECT_EQ((mob[2].param & 2) != 0, s.moved);
        EXPECT_EQ((mob[4].param & 2) != 0, s.moved);
    }
}
