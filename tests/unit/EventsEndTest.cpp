// The end of a level: tally and score line, verdicts, the wait for a key,
// two-player rounds, the batch test and the end of a replay.
#include "EventsFixture.h"

using world::At;

namespace {

// Follows a level from its last step until it is left, mostly by calling LevelEvents with the
// phase set by hand. The phase sits in room.gamestate: GS_WON turns into GS_SCORED with a tally or
// into GS_ENDED without one. After that textflow tells how far the message has come, and keys
// count only once it stands. LevelEvents returns true when the level is left. The map here is the
// smallest one these tests need, one player and one exit.
const std::vector<std::string> cave = {"#1 E#"};

class End : public Flow {
protected:
    void SetUp() override
    {
        Flow::SetUp();
        // Short marks replace the real texts so that the score line can be compared whole: base,
        // time, extra, and then '-' or 'P' for the verdict.
        StrTable[31] = "B";
        StrTable[32] = " T";
        StrTable[33] = " X";
        StrTable[34] = " -";
        StrTable[35] = " P";
    }
    // A running one-player level that has just been won.
    void Won(uint32_t timeunits, uint32_t collected, uint32_t flags = 0)
    {
        ASSERT_TRUE(world::BuildLevel(cave));
        room.runflags |= flags;
        room.basepoints = 100;
        room.timebonus = 2;
        room.bonusunit = 100;
        room.quota2 = 20;
        room.score = 50;
        // A time unit is 256 counts. The extra 100 is a part unit that must not earn anything: 40
        // units at a bonus of 2 give 80, and 0 units give 0.
        room.timeleft = timeunits * 256 + 100;
        room.collected = collected;
        // The low bits 3 must be gone after the tally, while 0x10000 must survive it.
        room.gamestate = GS_WON | GS_HOLDMSG | 0x10003;
        textflow = 0x200;
    }
};

}  // namespace

TEST_F(End, TallyAndScoreLine)
{
    // The extra bonus is 100 for each of three things: time left, enough collected (25 against a
    // quota of 20, where 10 is too few) and no RF_NOTPERFECT. 40 units with 10 collected therefore
    // give 200. 'P' needs all three. In game mode 3 the extra is 0, but the verdict is still 'P'.
    const struct {
        uint32_t units, collected, flags, mode;
        const char* line;
        uint32_t score;
    } cases[] = {
        {40, 25, 0, 0, "B0100 T0080 X0300 P", 50 + 100 + 80 + 300},
        {40, 10, 0, 0, "B0100 T0080 X0200 -", 50 + 100 + 80 + 200},
        {0, 25, 0, 0, "B0100 T0000 X0200 -", 50 + 100 + 200},
        {0, 10, RF_NOTPERFECT, 0, "B0100 T0000 X0000 -", 50 + 100},
        {40, 25, RF_NOTPERFECT, 0, "B0100 T0080 X0200 -", 50 + 100 + 80 + 200},
        {40, 25, 0, 3, "B0100 T0080 X0000 P", 50 + 100 + 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Won(c.units, c.collected, c.flags);
        // Has to follow Won, which builds the level anew.
        room.gamemode = c.mode;
        EXPECT_FALSE(LevelEvents());
        EXPECT_EQ(Phase(), GS_SCORED);
        EXPECT_STREQ(room.titleline, c.line);
        EXPECT_EQ(room.score, c.score);
        // Compares pointers: the message shown is the title line itself, not a copy.
        EXPECT_EQ(str, room.titleline);
        EXPECT_EQ(textflow, 0x352u);
        EXPECT_EQ(room.gamestate & 0x3F, 0u);
        EXPECT_EQ(room.gamestate & 0x10000, 0x10000u);
    }
}

TEST_F(End, TallyCapsTheScoreAndShowsFourDigits)
{
    Won(500, 25);
    // 500 units * 30 = 15000, of which the line shows the last four digits, 5000. The score would
    // be 9000 + 100 + 15000 + 300 = 24400 and stops at 9999.
    room.timebonus = 30;        // 15000 points of time bonus
    room.score = 9000;
    LevelEvents();
    EXPECT_STREQ(room.titleline, "B0100 T5000 X0300 P");
    EXPECT_EQ(room.score, 9999u);
}

TEST_F(End, ScoreLineStaysInsideTheTitleLine)
{
    // Static because StrTable keeps the pointer after the test returns. Static storage starts as
    // zeros, so the last byte, which memset spares, ends the string.
    static char longtext[200];
    memset(longtext, 'w', sizeof longtext - 1);
    StrTable[33] = longtext;
    Won(40, 25);
    LevelEvents();
    // The text is cut so that the terminator still fits, and the part before the long text stays
    // whole.
    EXPECT_EQ(strlen(room.titleline), sizeof room.titleline - 1);
    EXPECT_EQ(strncmp(room.titleline, "B0100 T0080ww", 13), 0);
}

TEST_F(End, GivenUpOrCheatedGetsNoTally)
{
    const struct { uint32_t flags; unsigned text; } cases[] = {{RF_RESTART, 29}, {RF_CHEATED, 30}};
    for (const auto& c : cases) {
        // Won sets the score to 50, so an unchanged 50 shows that not even the base points were
        // added.
        Won(40, 25, c.flags);
        LevelEvents();
        EXPECT_EQ(Phase(), GS_ENDED);
        EXPECT_EQ(room.score, 50u);
        EXPECT_EQ(str, StrTable[c.text]);
        EXPECT_EQ(textflow, 0x352u);
        EXPECT_TRUE(room.gamestate & GS_HOLDMSG);
    }
}

TEST_F(End, WaitsForTheMessageThenForAKey)
{
    Won(40, 25, RF_EDITOR);
    room.gamestate = GS_SCORED;
    room.timeleft = 40 * 256;
    // None of these values has bit 0x8000, so the message is still on its way. Space must neither
    // end the level nor change textflow.
    const struct { uint32_t flow, after; } flying[] = {{0x20, 0x20}, {0x400, 0x400}, {0x7FFF, 0x7FFF}};
    for (const auto& f : flying) {
        textflow = f.flow;
        Key(KEY_SPACE) = 1;
        EXPECT_FALSE(LevelEvents());
        EXPECT_EQ(textflow, f.after);
        EXPECT_EQ(theApp.state, (uint32_t)ST_TITLE);
    }
    // The time stands still and the camera does not follow while the level ends.
    EXPECT_EQ(room.timeleft, 40u * 256 + 1);
    Key(KEY_SPACE) = 0;
    // With bit 0x8000 set the message has arrived. This call only moves textflow on to 0x98; the
    // level is left by the Esc after it.
    textflow = 0x8200;
    EXPECT_FALSE(LevelEvents());
    EXPECT_EQ(textflow, 0x98u);
    // The state was ST_TITLE already, so it is changed first; otherwise the last check would prove
    // nothing.
    theApp.state = ST_RUNNING;
    Key(KEY_ESC) = 1;
    EXPECT_TRUE(LevelEvents());
    EXPECT_EQ(theApp.state, (uint32_t)ST_TITLE);   // Done ran
}

TEST_F(End, EscInAnEditorRunLeavesUnlessScored)
{
    // Leaving keeps the level untested; the end of a scored run records the test.
    const struct { uint32_t phase; bool tested; } cases[] = {{GS_ENDED, false}, {GS_SCORED, true}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Begin(cave, RF_EDITOR));
        room.gamestate = c.phase;
        // No message is under way, so Esc is answered in this very call.
        textflow = 0;
        Key(KEY_ESC) = 1;
        EXPECT_TRUE(LevelEvents());
        EXPECT_EQ(theApp.state, (uint32_t)ST_TITLE);
        EXPECT_EQ(Edt[At(2, 1)], 252);   // editor runs keep the level
        EXPECT_EQ((room.hdrflags & HF_TESTED) != 0, c.tested);
    }
}

TEST_F(End, LostRunRestartsOnSpace)
{
    ASSERT_TRUE(Begin(cave, RF_EDITOR));
    Press(KEY_RETURN);
    Step(5);
    // Puts the run into the state of a lost one by hand: ended, with RF_RESTART. Space must then
    // restart the level and not leave it.
    room.runflags |= RF_RESTART;
    room.gamestate |= GS_ENDED;
    textflow = 0;
    Step();
    Press(KEY_SPACE);
    EXPECT_EQ(theApp.state, (uint32_t)ST_RUNNING);
    EXPECT_FALSE(room.runflags & RF_RESTART);
    EXPECT_EQ(room.gamestate & (GS_PHASE | GS_PAUSED), GS_PAUSED);   // started again
}

TEST_F(End, MouseButtonsAnswerTheEnd)
{
    ASSERT_TRUE(world::BuildLevel(cave));
    room.runflags |= RF_EDITOR;
    room.gamestate = GS_ENDED;
    // The left button is turned into a Return key press. The right button, 210, leaves the level
    // like Esc.
    gui.button = 209;
    LevelEvents();
    EXPECT_EQ(Key(KEY_RETURN), 1);
    EXPECT_EQ(theApp.state, (uint32_t)ST_TITLE);
    gui.button = 210;
    theApp.state = ST_RUNNING;
    EXPECT_TRUE(LevelEvents());
    EXPECT_EQ(theApp.state, (uint32_t)ST_TITLE);
}

TEST_F(End, TwoPlayerRounds)
{
    // This bit in a player's items says that he has finished. With both set the round is a draw
    // and nobody gets a win.
    const uint32_t FIN = 0x4000000;
    const struct { uint32_t one, two; unsigned text; uint32_t wins1, wins2; } cases[] = {
        {FIN, 0, 36, 1, 0}, {0, FIN, 37, 0, 1}, {FIN, FIN, 38, 0, 0},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(world::BuildLevel({"#1 2 E#"}));
        room.gamemode = 4;
        room.plr[0].wins = room.plr[1].wins = 0;
        // The low bits 1 and 2 stand for other items, which must remain when the finish bit is
        // taken away.
        room.plr[0].items = c.one | 1;
        room.plr[1].items = c.two | 2;
        room.gamestate = GS_WON;
        textflow = 0x100;
        LevelEvents();
        EXPECT_EQ(str, StrTable[c.text]);
        EXPECT_EQ(room.plr[0].wins, c.wins1);
        EXPECT_EQ(room.plr[1].wins, c.wins2);
        EXPECT_EQ(Phase(), GS_ENDED);
        EXPECT_EQ(room.gamestate & GS_HOLDMSG, (uint32_t)GS_HOLDMSG);
        EXPECT_EQ(textflow, 0x352u);
        EXPECT_EQ(room.plr[0].items, 1u);
        EXPECT_EQ(room.plr[1].items, 2u);
        // A later step does not count the round again.
        textflow = 0x352;
        LevelEvents();
        EXPECT_EQ(room.plr[0].wins + room.plr[1].wins, c.wins1 + c.wins2);
    }
}

TEST_F(End, DemoEndPhaseTurnsBackIntoPlay)
{
    ASSERT_TRUE(world::BuildLevel(cave));
    room.runflags |= RF_DEMO | RF_REPLAY;
    // In a demo the ended phase is not kept: it goes back to 0 and the time is set to 0x101, so
    // play continues and the call returns false.
    room.gamestate = GS_ENDED | GS_HOLDMSG;
    EXPECT_FALSE(LevelEvents());
    EXPECT_EQ(Phase(), 0u);
    EXPECT_EQ(room.timeleft, 0x101u);
}

TEST_F(End, BatchTestGoesOn)
{
    ASSERT_TRUE(Begin(cave, RF_EDITOR));
    room.runflags |= RF_REPLAY | RF_BATCH;
    // The phase is already GS_SCORED, so no tally runs here; the cap at 9999 is applied on this
    // path too.
    room.score = 12000;
    room.gamestate = GS_SCORED;
    EXPECT_TRUE(LevelEvents());
    // The stop key is set by the code itself, and the level is left without waiting for a player's
    // key.
    EXPECT_EQ(Key(KEY_STOP), 1);
    EXPECT_EQ(theApp.state, (uint32_t)ST_TITLE);
    EXPECT_EQ(room.score, 9999u);
}

TEST_F(End, ReplayStopsWhenTheMessageStands)
{
    ASSERT_TRUE(Begin(cave, RF_EDITOR));
    room.runflags |= RF_REPLAY | RF_PLAYBACK | RF_FASTRUN;
    // Moved away from the start so that the reset to recbuf can be seen.
    room.recptr = room.record + 10;
    room.gamestate = GS_ENDED;
    room.iconcount = 4;
    textflow = 0x300;
    EXPECT_FALSE(LevelEvents());
    EXPECT_EQ(room.recptr, room.recbuf);
    EXPECT_FALSE(room.runflags & (RF_REPLAY | RF_FASTRUN));
    EXPECT_EQ(room.iconcount, 0u);
    EXPECT_EQ(Key(KEY_STOP), 1);   // the fast tick ends here
    EXPECT_EQ(textflow, 0x98u);
    // Then the keys are live: Space ends the playback.
    Key(KEY_SPACE) = 1;
    EXPECT_TRUE(LevelEvents());
    EXPECT_EQ(theApp.state, (uint32_t)ST_TITLE);
}
