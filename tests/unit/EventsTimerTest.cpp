// The time left with the hard time limit, and the freeze, attractor, beam
// and laser timers of the step.
#include "EventsFixture.h"

using world::At;

namespace {

class Timers : public Flow {
protected:
    // The base SetUp runs first and the level is built on top of it. str, textflow and room.sound
    // are then cleared, so whatever a test finds in them later was put there by the timer it
    // called.
    void SetUp() override
    {
        Flow::SetUp();
        ASSERT_TRUE(world::BuildLevel({"#1 1 #"}));
        hardtime = true;
        str = nullptr;
        textflow = 0;
        room.sound = 0;
    }
    // hardtime is a global that outlives the fixture, so it goes back to false; otherwise the next
    // test could start under the hard limit.
    void TearDown() override
    {
        hardtime = false;
        Flow::TearDown();
    }
};

}  // namespace

TEST_F(Timers, HardTimeLimit)
{
    // A message belongs to one exact time: 0x1E00 gives text 15 with sound 58, while 0x1E01, one
    // step earlier, gives nothing. Each call stores the time minus one. The last row is the edge:
    // 0 becomes 0xFF, not 0xFFFFFFFF.
    const struct {
        uint32_t time;
        unsigned text;      // 0: no message
        uint32_t sound, flow, after;
    } cases[] = {
        {0x1E00, 15, 58, 0, 0x1DFF},
        {0xB00, 18, 58, 0, 0xAFF},
        {0xC00, 0, 0, 0, 0xBFF},
        {0x1E01, 0, 0, 0, 0x1E00},
        {0xA00, 19, 57, 0x8000, 0x9FF},
        {0x200, 27, 57, 0x8000, 0x1FF},
        {0x100, 28, 0, 0x8000, 0xFF},
        {0, 29, 57, 0x8000, 0xFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        str = nullptr;
        textflow = 0;
        room.sound = 0;
        room.timeleft = c.time;
        EXPECT_FALSE(TimeLeft());
        EXPECT_EQ(str, c.text ? StrTable[c.text] : nullptr);
        EXPECT_EQ(room.sound, c.sound);
        EXPECT_EQ(textflow, c.flow);
        EXPECT_EQ(room.timeleft, c.after);
    }
}

TEST_F(Timers, TimeOutKillsEveryPlayer)
{
    CMobile* a = world::ObjectAt(At(2, 1));
    CMobile* b = world::ObjectAt(At(4, 1));
    ASSERT_TRUE(a && b);
    // One player of each kind: the second becomes the protected one with bit 0x200 set, to show
    // that protection does not survive the time-out and that the bit is cleared.
    b->actor = A_PlayerProt;
    b->param |= 0x200;
    room.timeleft = 0x100;
    TimeLeft();
    for (CMobile* p : {a, b}) {
        EXPECT_EQ(p->flags, MF_KILLED);
        EXPECT_EQ(p->eventcell, p->cell);
        EXPECT_FALSE(p->param & 0x200);
    }
    EXPECT_TRUE(room.gamestate & GS_HOLDMSG);
}

TEST_F(Timers, WithoutTheHardOptionTimeRunsOn)
{
    const struct { uint32_t flags, mode; bool hard; } cases[] = {
        {0, 0, false}, {RF_EDITOR, 0, true}, {RF_EDITOR, 7, true},
    };
    for (const auto& c : cases) {
        hardtime = c.hard;
        room.runflags = c.flags;
        room.gamemode = c.mode;
        // 0x1E00 and 0x100 carry a message under the hard limit, and 0x100 kills as well; here
        // they must pass like other times.
        for (uint32_t t : {0x1E00u, 0x500u, 0x100u}) {
            room.timeleft = t;
            TimeLeft();
            EXPECT_EQ(room.timeleft, t - 1);
        }
        room.timeleft = 0;
        TimeLeft();
        EXPECT_EQ(room.timeleft, 0xFFu);
        EXPECT_EQ(str, nullptr);
        EXPECT_FALSE(world::ObjectAt(At(2, 1))->flags & MF_KILLED);
    }
}

TEST_F(Timers, GameModeSevenEndsByTime)
{
    // The wins decide the text: 3 to 1 gives 36, 1 to 3 gives 37 and a draw of 2 to 2 gives 38.
    const struct { uint32_t one, two; unsigned text; } cases[] = {{3, 1, 36}, {1, 3, 37}, {2, 2, 38}};
    // Mode 7 ends at 0x100 although the hard option is off, so its end does not hang on hardtime.
    hardtime = false;
    room.gamemode = 7;
    for (const auto& c : cases) {
        room.plr[0].wins = c.one;
        room.plr[1].wins = c.two;
        room.gamestate = 0;
        room.timeleft = 0x100;
        TimeLeft();
        EXPECT_EQ(str, StrTable[c.text]);
        EXPECT_EQ(textflow, 0x8000u);
        EXPECT_EQ(room.gamestate, 0xE0000020u);
        EXPECT_EQ(room.timeleft, 0xFFu);
    }
}

TEST_F(Timers, LevelStartChoosesTheTimeRule)
{
    // A live run goes by the player's option; a replay by the rules its record
    // was made under, and a record that does not say by the perfect flag.
    const struct { uint32_t flags, header, hard; bool expect; } cases[] = {
        {0, 0, 1, true},
        {0, HF_PERFECT | HF_RULE | HF_HARDRUN, 0, false},
        {RF_EDITOR, 0, 1, false},
        {RF_REPLAY, HF_PERFECT | HF_RULE, 1, false},
        {RF_REPLAY, HF_RULE | HF_HARDRUN, 0, true},
        {RF_REPLAY, HF_PERFECT, 0, true},
        {RF_REPLAY, 0, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << " " << c.header << " " << c.hard);
        // The map is loaded without being started, because hardtime is settled by Play: the flags,
        // header and option have to be in place before that call.
        world::LoadMap({"#1 #"});
        room.runflags = c.flags;
        room.hdrflags |= c.header;
        room.reclen = 2;
        room.record[0] = 255;
        cfg.hard = c.hard;
        room.Play();
        ASSERT_EQ(theApp.state, (uint32_t)ST_RUNNING);
        EXPECT_EQ(hardtime, c.expect);
        // The rule chosen is the one the time runs by: the end of the time kills or not.
        room.timeleft = 0x100;
        TimeLeft();
        CMobile* p = world::ObjectAt(At(2, 1));
        ASSERT_TRUE(p);
        EXPECT_EQ((p->flags & MF_KILLED) != 0, c.expect);
        theApp.state = ST_TITLE;
    }
    cfg.hard = 0;
}

TEST_F(Timers, NoTimerRunsWhileThePauseLasts)
{
    // Pauses are not recorded: a paused step must leave the world as it is.
    ASSERT_TRUE(world::BuildLevel({"#1   #"}));
    // GS_BEAM has to be set, since the beam timer stands still without it and the unpaused half
    // would fail.
    room.gamestate |= GS_PAUSED | GS_BEAM;
    room.timeleft = 0x1E05;
    room.freezetimer = 30;
    room.inverttimer = 150;
    room.beamtimer = 10;
    room.attractcell = At(5, 1);
    // Grid value 41 marks the cell as an attractor; with 0 there the timer would drop the cell and
    // leave the count alone.
    Grid[room.attractcell] = 41;
    room.attractcount = 40;
    lasercount = 3;
    uint64_t before = world::Hash();
    // Sixty steps are more than the freeze (30), beam (10) and attractor (40) counts, so a timer
    // that leaked through the pause would run out, not just lose a step.
    Step(60);
    EXPECT_EQ(room.timeleft, 0x1E05u);
    EXPECT_EQ(room.freezetimer, 30u);
    EXPECT_EQ(room.inverttimer, 150u);
    EXPECT_EQ(room.beamtimer, 10u);
    EXPECT_EQ(room.attractcount, 40u);
    EXPECT_EQ(lasercount, 3u);
    EXPECT_EQ(world::Hash(), before);
    // Unpaused, every one of them counts.
    room.gamestate &= ~GS_PAUSED;
    Step();
    EXPECT_EQ(room.timeleft, 0x1E04u);
    EXPECT_EQ(room.freezetimer, 29u);
    EXPECT_EQ(room.inverttimer, 149u);
    EXPECT_EQ(room.beamtimer, 9u);
    EXPECT_EQ(room.attractcount, 39u);
    EXPECT_EQ(lasercount, 4u);
}

TEST_F(Timers, FreezeEndsAndStripsItems)
{
    CMobile* a = world::ObjectAt(At(2, 1));
    CMobile* b = world::ObjectAt(At(4, 1));
    Grid[b->cell] = 64;
    b->actor = A_PlayerProt;
    room.plr[0].items = 0xFFFFFFFF;
    // With 2 the first call just counts down to 1; the second reaches 0, sets the sound, strips
    // the items and turns the protected player back.
    room.freezetimer = 2;
    FreezeTimer();
    EXPECT_EQ(room.freezetimer, 1u);
    EXPECT_EQ(room.sound, 0u);
    FreezeTimer();
    EXPECT_EQ(room.sound, 52u);
    // Starting from all ones, the result is the mask of items that outlive the freeze. Something
    // was taken, hence sound 52; below, items that already fit the mask give 33.
    EXPECT_EQ(room.plr[0].items, 0x0FF83C0Fu);
    EXPECT_EQ(b->actor, A_Player);
    EXPECT_EQ(a->actor, A_Player);
    // Nothing to strip: only the end of the freeze sounds.
    room.plr[0].items = 0x0FF83C0F;
    room.freezetimer = 1;
    FreezeTimer();
    EXPECT_EQ(room.sound, 33u);
    room.sound = 0;
    FreezeTimer();
    EXPECT_EQ(room.sound, 0u);
}

TEST_F(Timers, AttractorBlinksAndRunsOut)
{
    uint32_t c = At(3, 1);
    Grid[c] = 41;
    room.attractcell = c;
    room.attractcount = 300;
    AttractorTimer();
    EXPECT_EQ(room.attractcount, 299u);
    EXPECT_EQ(room.attractcell, c);
    room.attractcount = 241;   // 240: bit 0x10 set
    AttractorTimer();
    EXPECT_EQ(Tile[c], 84);
    // 225 counts down to 224, which is 0xE0 with bit 0x10 clear, so the other tile shows; 240 was
    // 0xF0.
    room.attractcount = 225;
    AttractorTimer();
    EXPECT_EQ(Tile[c], 85);
    room.attractcount = 1;
    AttractorTimer();
    EXPECT_EQ(room.attractcell, 0u);
    EXPECT_EQ(room.sound, 7u);
    // A cell that is no longer an attractor stops it.
    room.attractcell = c;
    room.attractcount = 50;
    Grid[c] = 0;
    AttractorTimer();
    EXPECT_EQ(room.attractcell, 0u);
    // The count is still 50: the cell is checked before anything is counted.
    EXPECT_EQ(room.attractcount, 50u);
}

TEST_F(Timers, BeamsFade)
{
    uint32_t beam = At(3, 1), glass = At(5, 1);
    Tile[beam] = 4;
    Mask[glass] = MK_GLASS;
    Tile[glass] = 5;
    room.gamestate |= GS_BEAM;
    // The first call goes from 2 to 1 and leaves the tiles; the second reaches 0 and clears the
    // beam. The plain cell gets the tile of its Grid value back, the glass cell gets tile 23.
    room.beamtimer = 2;
    BeamTimer();
    EXPECT_EQ(Tile[beam], 4);
    BeamTimer();
    EXPECT_EQ(Tile[beam], (int16_t)GridTile(Grid[beam]));
    EXPECT_EQ(Tile[glass], 23);
    EXPECT_FALSE(room.gamestate & GS_BEAM);
    // Without beams shown the timer stands.
    room.beamtimer = 5;
    BeamTimer();
    EXPECT_EQ(room.beamtimer, 5u);
}

TEST_F(Timers, LasersFireEveryFifteenthStep)
{
    ASSERT_TRUE(world::BuildLevel({"#1 L #"}));
    CMobile* laser = world::ObjectAt(At(4, 1));
    ASSERT_TRUE(laser);
    ASSERT_EQ(laser->actor, A_Laser);
    uint16_t param = laser->param;
    lasercount = 0;
    room.beamtimer = 0;
    // Fourteen calls only raise the count; the fifteenth sets it back to 0, starts the beam timer
    // at 15 and wakes the laser.
    for (int i = 0; i < 14; i++) FireLasers();
    EXPECT_EQ(lasercount, 14u);
    EXPECT_EQ(room.beamtimer, 0u);
    laser->param = param;
    FireLasers();
    EXPECT_EQ(lasercount, 0u);
    EXPECT_EQ(room.beamtimer, 15u);
    EXPECT_EQ(laser->flags, MF_ACTIVE);
    EXPECT_EQ(laser->param, param);
    EXPECT_EQ(laser->step, -14);
}
