// The start of a level, the pause, the exits opening and the message bits.
#include "EventsFixture.h"

using world::At;

namespace {

// The level is three rows high and cells count from one, so the player stands at At(2, 2).
const std::vector<std::string> cave = {
    "########",
    "#1  o E#",
    "########",
};

}  // namespace

// Follows a live start from its first step through the pause to the first step that takes time.
// The start itself already runs a step, so the values checked first are those after it.
TEST_F(Flow, LiveStartShowsTheTitleAndWaits)
{
    ASSERT_TRUE(Begin(cave));
    EXPECT_EQ(Phase(), 0u);
    EXPECT_EQ(room.gamestate & (GS_PAUSED | GS_HOLDMSG), GS_PAUSED | GS_HOLDMSG);
    // The title stands at once (the letters of the same step took it).
    EXPECT_EQ(oldstr, room.titleline);
    EXPECT_EQ(textflow, 0x8200u);
    // The recorder has nothing counted yet; recprev is zero for the same reason, so the first key
    // of the attempt is seen as a change.
    EXPECT_EQ(reccount, -1);
    EXPECT_EQ(recprev, 0u);
    EXPECT_EQ(room.beamtimer, 15u);
    EXPECT_EQ(gui.viewx, 1);
    EXPECT_EQ(gui.viewy, 1);
    // Paused: the time and the objects stand still.
    uint32_t time = room.timeleft;
    Step(10);
    EXPECT_EQ(room.timeleft, time);
    // The write position has not moved: paused steps leave no trace in the recording.
    EXPECT_EQ(room.recptr, room.recbuf);
    Press(KEY_RETURN);
    EXPECT_FALSE(room.gamestate & (GS_PAUSED | GS_HOLDMSG));
    EXPECT_EQ(textflow, 0x353u);   // leaving, counted once by the letters
    Step();
    // Two steps have run since the pause was lifted, the press and this one, and only one of them
    // costs time.
    EXPECT_EQ(room.timeleft, time - 1);
}

// A replay does not wait for a key, and with the fast flag it also runs fast. The demo behaves
// like a fast replay but shows no title.
TEST_F(Flow, ReplayAndDemoStarts)
{
    const struct {
        uint32_t flags;
        uint32_t after;        // run flags set by the start
        bool paused;
        bool title;
    } cases[] = {
        {RF_REPLAY, RF_REPLAY | RF_PLAYBACK, false, true},
        {RF_REPLAY | RF_FASTREPLAY | RF_EDITOR, RF_REPLAY | RF_PLAYBACK | RF_FASTRUN, false, true},
        {RF_REPLAY | RF_DEMO | RF_FASTREPLAY, RF_REPLAY | RF_DEMO | RF_PLAYBACK | RF_FASTRUN, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        // The title pointer of the case before would still be here, and the demo case, which
        // expects none, would fail on it.
        str = oldstr = nullptr;
        textflow = 0;
        world::LoadMap(cave);
        room.reclen = 2;
        room.record[0] = 10;
        room.record[1] = 0;
        room.runflags = c.flags;
        room.Play();
        ASSERT_EQ(theApp.state, (uint32_t)ST_RUNNING);
        // Asks only that the listed flags are set; further flags would not be noticed.
        EXPECT_EQ(room.runflags & c.after, c.after);
        EXPECT_EQ((room.gamestate & GS_PAUSED) != 0, c.paused);
        // The title may still wait in str or may already have been taken over into oldstr by the
        // letters, so either counts as shown.
        EXPECT_EQ(str == room.titleline || oldstr == room.titleline, c.title);
        theApp.state = ST_TITLE;
    }
}

TEST_F(Flow, DemoStartRunsNoObjects)
{
    world::LoadMap(cave);
    room.reclen = 2;
    room.record[0] = 10;
    room.runflags = RF_REPLAY | RF_DEMO | RF_FASTREPLAY;
    // A live start leaves this timer at 15. Finding it still 0 after the demo start shows that the
    // first step stopped before that work.
    room.beamtimer = 0;
    room.Play();
    // The demo's first step ends before the input: the record is untouched.
    EXPECT_EQ(room.recptr, room.record);
    EXPECT_EQ(room.beamtimer, 0u);
    Step();
    // The next step reads one entry of two bytes, so the pointer moves by 2.
    EXPECT_EQ(room.recptr, room.record + 2);
}

TEST_F(Flow, PauseKeepsOnlyF6)
{
    ASSERT_TRUE(Begin(cave));
    Press(KEY_SPACE);
    // F6 and the stop key must come through the pause, while the play keys are cleared so that
    // they do not act when it ends. P is cleared too, or the next step would take it as a new
    // press.
    for (uint16_t k : {KEY_F6, KEY_UP, KEY_X}) Key(k) = 1;
    Key(KEY_P) = 1;
    Key(KEY_STOP) = 1;
    Step();
    EXPECT_TRUE(room.gamestate & GS_PAUSED);
    EXPECT_EQ(Key(KEY_F6), 1);
    EXPECT_EQ(Key(KEY_STOP), 1);
    EXPECT_EQ(Key(KEY_UP), 0);
    EXPECT_EQ(Key(KEY_P), 0);
    // The Esc that ends the pause gives up when it is still down.
    Key(KEY_ESC) = 1;
    // Ending the pause and giving up take two separate looks at the same key. This step only lifts
    // the pause; the control keys, called next, find Esc still down, ask for the restart and mark
    // the player as killed in his own cell.
    Step();
    EXPECT_FALSE(room.gamestate & GS_PAUSED);
    EXPECT_FALSE(room.runflags & RF_RESTART);
    CMobile* p = world::ObjectAt(At(2, 2));
    ASSERT_TRUE(p);
    EXPECT_TRUE(ControlKeys() == false);
    EXPECT_TRUE(room.runflags & RF_RESTART);
    EXPECT_EQ(Key(KEY_ESC), 0);
    EXPECT_TRUE(p->flags & MF_KILLED);
    EXPECT_EQ(p->eventcell, At(2, 2));
}

TEST_F(Flow, NoPauseInTheEndPhases)
{
    ASSERT_TRUE(Begin(cave));
    Press(KEY_SPACE);
    // Once the level has ended, the pause key is ignored, so the end sequence runs on.
    room.gamestate |= GS_ENDED;
    Key(KEY_PAUSE) = 1;
    Step();
    EXPECT_FALSE(room.gamestate & GS_PAUSED);
}

TEST_F(Flow, ExitsOpen)
{
    ASSERT_TRUE(world::BuildLevel({"#1 E E#"}));
    // Grid value 2 picks the plain way of opening: this exit gets tile 463 and no dust. The exit
    // at (6, 1) keeps its own grid value and gets an animation object.
    Grid[At(4, 1)] = 2;
    int16_t tile = Tile[At(6, 1)];
    int32_t objects = lastmob;
    room.gamestate |= GS_EXITS;
    room.gamestate |= GS_PAUSED;
    // The request must outlast the pause: the exits stay shut now and open in the first step after
    // it.
    Step();
    EXPECT_EQ(Mask[At(4, 1)], MK_EXITSHUT);   // not while paused
    room.gamestate &= ~GS_PAUSED;
    Step();
    EXPECT_EQ(Mask[At(4, 1)], MK_EXITOPEN);
    EXPECT_EQ(Tile[At(4, 1)], 463);
    EXPECT_EQ(Mask[At(6, 1)], MK_EXITOPEN);
    // The tile is stored as the bitwise complement of the old one, so the original can be had back
    // by inverting it again.
    EXPECT_EQ(Tile[At(6, 1)], (int16_t)~tile);
    ASSERT_EQ(lastmob, objects + 1);
    // lastmob is one past the last object in use, so the new object takes the index that lastmob
    // had before.
    EXPECT_EQ(mob[objects].actor, A_Anim);
    EXPECT_EQ(mob[objects].cell, At(6, 1));
    EXPECT_EQ(mob[objects].anim, 248);
    EXPECT_TRUE(str == StrTable[16] || oldstr == StrTable[16]);
    EXPECT_FALSE(room.gamestate & GS_EXITS);
}

TEST_F(Flow, ExitsOpenWithoutDustInAFullTable)
{
    ASSERT_TRUE(world::BuildLevel({"#1 E#"}));
    int32_t full = lastmob;
    // Makes the table look full without filling it. The exit must open and the sound be set all
    // the same; only the dust is left out and lastmob stays at the limit.
    lastmob = MOB_LIMIT;
    room.gamestate |= GS_EXITS;
    ASSERT_TRUE(LevelEvents() == false);
    EXPECT_EQ(Mask[At(4, 1)], MK_EXITOPEN);
    EXPECT_EQ(lastmob, MOB_LIMIT);
    EXPECT_EQ(room.sound, 39u);
    // Put back so that the clean-up finds the real end of the table.
    lastmob = full;
}

TEST_F(Flow, MessageBits)
{
    // The two bits ask for the shown message to go. In live play they wait until it has finished
    // flying in: at 0x50 nothing changes, at 0x200 the flow is set to 0x352 and the bits are
    // cleared. A replay clears them at once and leaves the flow alone.
    const struct {
        bool replay;
        uint32_t flow;
        bool waiting;
        bool cleared;       // 0x10 and 0x20 go
        uint32_t flowafter;
    } cases[] = {
        {false, 0, false, true, 0},          // nothing shown or waiting
        {false, 0, true, false, 0},          // a message waits
        {false, 0x50, false, false, 0x50},   // still flying in
        {false, 0x200, false, true, 0x352},  // standing: it leaves
        {true, 0x50, true, true, 0x50},      // a replay does not wait
    };
    ASSERT_TRUE(world::BuildLevel(cave));
    for (const auto& c : cases) {
        room.runflags = c.replay ? RF_REPLAY | RF_PLAYBACK : 0;
        room.gamestate = GS_CLEARMSG | GS_HOLDMSG;
        textflow = c.flow;
        str = c.waiting ? "wait" : nullptr;
        LevelEvents();
        EXPECT_EQ((room.gamestate & (GS_CLEARMSG | GS_HOLDMSG)) == 0, c.cleared) << c.flow;
        EXPECT_EQ(textflow, c.flowafter) << c.flow;
        EXPECT_EQ(str, nullptr);
    }
    room.runflags = 0;
    room.gamestate = 5;
    LevelEvents();
    EXPECT_EQ(str, StrTable[7]);
    EXPECT_EQ(room.gamestate, 0u);
    room.runflags = RF_DEMO;
    str = nullptr;
    // The low bits carry a message number. The demo uses the number up like a live level does,
    // leaving the state at 0, but puts no message into str.
    room.gamestate = 3;
    LevelEvents();
    EXPECT_EQ(str, nullptr);
    EXPECT_EQ(room.gamestate, 0u);
}

TEST_F(Flow, ViewResetAtTheStart)
{
    std::vector<std::string> wide(40, std::string(60, ' '));
    wide[30][39] = '1';
    wide[39] = std::string(60, '#');
    // Leftovers from an earlier level, set to values other than zero so that the reset at the
    // start can be seen.
    pixelcount = 7;
    room.iconcount = 3;
    viewplr = 2;
    ASSERT_TRUE(Begin(wide));
    // The player stands in column 40 and row 31, and the view starts 13 columns and 9 rows before
    // him.
    EXPECT_EQ(gui.viewx, 40 - 13);
    EXPECT_EQ(gui.viewy, 31 - 9);
    EXPECT_EQ(pixelcount, 0u);
    EXPECT_EQ(room.iconcount, 0u);
    EXPECT_EQ(viewplr, 0u);
    EXPECT_EQ(room.shownneeded, room.needed);
    // Near the edges the origin stays inside the level.
    wide[30][39] = ' ';
    wide[0][0] = '1';
    ASSERT_TRUE(Begin(wide));
    EXPECT_EQ(gui.viewx, 1);
    EXPECT_EQ(gui.viewy, 1);
    wide[0][0] = ' ';
    wide[38][59] = '1';
    ASSERT_TRUE(Begin(wide));
    // Row 39 would give 39 - 9 = 30, but the origin may not pass room.height, which is 23 for 40
    // rows. Columns are limited by room.width in the same way.
    EXPECT_EQ(gui.viewx, (int32_t)room.width);
    EXPECT_EQ(gui.viewy, (int32_t)room.height);
}
