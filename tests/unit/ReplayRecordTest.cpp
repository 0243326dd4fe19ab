// The input record: entries, replay into the key table, the same world step
// for step, the end of a record, and the resume after a death with its take over.
#include "EventsFixture.h"

using world::At;

namespace {

const std::vector<std::string> yard = {
    "##############",
    "#1     o     #",
    "#   o     o  #",
    "#            #",
    "#    o       #",
    "##############",
};

uint32_t checkpoint;   // the cell of the test's checkpoint

// The checkpoint pick-up's counting: taken, or re-taken during a resume.
void TakeCheckpoint()
{
    if (room.checkretake == 0) {
        room.checktaken++;
        return;
    }
    if (--room.checkretake == 1) {
        room.gamestate |= GS_TAKEOVER;
        room.checkretake = 0;
    }
}

// Walks on the arrow keys as a player does, and takes the checkpoint once.
void Steer(CMobile* m)
{
    m->flags &= MF_CLEAREVENTS;
    if (m->step != 0) return;
    if (m->param & 2) room.plr[0].viewcell = room.plr[0].cell = m->cell;
    if (m->cell == checkpoint && !(m->param & 0x100)) {
        m->param |= 0x100;
        TakeCheckpoint();
    }
    int32_t d = KeyDown(KEY_DOWN) ? 128 : KeyDown(KEY_UP) ? -128 : KeyDown(KEY_RIGHT) ? 1 : KeyDown(KEY_LEFT) ? -1 : 0;
    if (d) StartMove(m, d);
}

// Keys held from a step on: the script of a run.
struct Hold {
    uint32_t step;
    uint16_t key;   // 0 releases every arrow
};

class Record : public Flow {
protected:
    Actor walker = Steer;

    void SetUp() override
    {
        Flow::SetUp();
        checkpoint = 0;
    }
    // The objects' looks are chosen at random as a level is built.
    bool Begin(const std::vector<std::string>& rows, uint32_t flags = 0)
    {
        srand(5);
        return Flow::Begin(rows, flags);
    }
    void Steerers()
    {
        for (int32_t i = 1; i < lastmob; i++)
            if (mob[i].actor == A_Player) mob[i].actor = walker;
    }
    // The world as the simulation sees it: without the run flags, the pause
    // and hold bits, the checkpoint counts and the sound that fast run keeps
    // pending, which differ between a live run and its replay or resume.
    uint64_t SimHash()
    {
        uint32_t rf = room.runflags, gs = room.gamestate, taken = room.checktaken, retake = room.checkretake;
        uint32_t sound = room.sound;
        room.runflags &= ~(RF_REPLAY | RF_PLAYBACK | RF_FASTRUN | RF_FASTREPLAY);
        room.gamestate &= ~(GS_PAUSED | GS_HOLDMSG | GS_TAKEOVER);
        room.checktaken = room.checkretake = room.sound = 0;
        uint64_t h = world::Hash();
        room.runflags = rf;
        room.gamestate = gs;
        room.checktaken = taken;
        room.checkretake = retake;
        room.sound = sound;
        return h;
    }
    void Keys(const std::vector<Hold>& script, uint32_t i)
    {
        for (const Hold& h : script) {
            if (h.step != i) continue;
            for (uint16_t k : {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT}) Key(k) = 0;
            if (h.key) Key(h.key) = 1;
        }
    }
    // Runs n steps of live play from the script, hashing after each step.
    std::vector<uint64_t> Live(const std::vector<Hold>& script, uint32_t n)
    {
        std::vector<uint64_t> out;
        for (uint32_t i = 0; i < n; i++) {
            Keys(script, i);
            gui.DrawGame(0);
            out.push_back(SimHash());
        }
        return out;
    }
    // The recording buffer becomes the level's record, as a won run stores it.
    void Store(const std::vector<std::string>& rows = yard, std::initializer_list<world::Glyph> extra = {})
    {
        FlushRecord();
        uint32_t n = (uint32_t)(room.recptr - room.recbuf);
        std::vector<uint8_t> rec(room.recbuf, room.recbuf + n);
        world::LoadMap(rows, extra);
        memcpy(room.record, rec.data(), n);
        room.reclen = n;
    }
    // Replays the stored record from the level's start; hashes after each step.
    std::vector<uint64_t> Replay(uint32_t n, uint32_t flags = 0)
    {
        room.runflags = RF_REPLAY | flags;
        srand(5);
        room.Play();
        Steerers();
        std::vector<uint64_t> out{SimHash()};
        for (uint32_t i = 1; i < n; i++) {
            gui.DrawGame(0);
            out.push_back(SimHash());
        }
        return out;
    }
    std::vector<uint8_t> Bytes(uint32_t n) { return {room.recbuf, room.recbuf + n}; }
};

const std::vector<Hold> walk = {
    {5, KEY_RIGHT}, {70, 0}, {90, KEY_DOWN}, {150, KEY_RIGHT}, {200, KEY_UP}, {260, 0},
    {262, KEY_LEFT}, {400, KEY_DOWN}, {430, 0},
};

}  // namespace

TEST_F(Record, HeldWordIsCutAt255Steps)
{
    ASSERT_TRUE(Begin(yard));
    Press(KEY_RETURN);
    Key(KEY_RIGHT) = 1;
    Step(600);
    Key(KEY_RIGHT) = 0;
    Step(1);
    EXPECT_EQ(Bytes(8), (std::vector<uint8_t>{0, 0, 255, 8, 255, 8, 90, 8}));
    EXPECT_EQ(room.recptr, room.recbuf + 8);
}

TEST_F(Record, TwoPlayerLevelsRecordThreeBytes)
{
    ASSERT_TRUE(Begin({"#1  2#"}));
    ASSERT_TRUE(room.runflags & RF_TWOPLAYERS);
    Press(KEY_SPACE);
    const struct { uint16_t key; uint32_t word; } keys[] = {
        {KEY_W, 0x100}, {KEY_S, 0x200}, {KEY_A, 0x400}, {KEY_X, 0x200}, {KEY_D, 0x800},
        {KEY_LSHIFT, 0x1000}, {KEY_LCTRL, 0x2000}, {KEY_BACKSPACE, 0x4000}, {KEY_RETURN, 0x10},
    };
    for (const auto& k : keys) Press(k.key);
    Step();
    std::vector<uint8_t> expect = {0, 0, 0};
    for (const auto& k : keys) expect.insert(expect.end(), {1, (uint8_t)k.word, (uint8_t)(k.word >> 8)});
    EXPECT_EQ(Bytes((uint32_t)expect.size()), expect);
}

TEST_F(Record, OnePlayerWords)
{
    ASSERT_TRUE(Begin(yard));
    Press(KEY_SPACE);
    // One press per step: each word lasts one step.
    for (uint16_t k : {KEY_UP, KEY_3, KEY_1, KEY_2, KEY_LSHIFT, KEY_W, KEY_BACKSPACE, KEY_LCTRL}) Press(k);
    Step();
    // W does not count in a one-player level; the second action has no bit of
    // the low byte, so a count-0 entry carries its byte before the entry.
    std::vector<uint8_t> want = {0, 0, 1, 0x01, 1, 0x20, 1, 0x40, 1, 0x80, 1, 0x10, 1, 0, 0, 0x40, 2, 0};
    EXPECT_EQ(Bytes((uint32_t)(room.recptr - room.recbuf)), want);
}

TEST_F(Record, AFullBufferTakesNoMore)
{
    ASSERT_TRUE(Begin(yard));
    Press(KEY_SPACE);
    room.recptr = room.recbuf + RECBUF_SIZE - 3;
    room.record[0] = 0x5A;
    for (int i = 0; i < 6; i++) Press(i % 2 ? KEY_UP : KEY_DOWN);
    EXPECT_EQ(room.recptr, room.recbuf + RECBUF_SIZE);
    EXPECT_EQ(room.record[0], 0x5A);   // nothing written past the buffer
}

TEST_F(Record, ReplayWritesTheKeys)
{
    ASSERT_TRUE(world::BuildLevel(yard));
    const uint8_t rec[] = {0, 0, 2, 0x09, 0, 0x40, 1, 0x10, 1, 0xE0};
    memcpy(room.record, rec, sizeof rec);
    room.reclen = sizeof rec;
    room.runflags = RF_REPLAY | RF_PLAYBACK;
    room.recptr = room.record;
    reccount = 0;
    theApp.state = ST_RUNNING;
    Key(KEY_S) = Key(KEY_LSHIFT) = Key(KEY_LCTRL) = 1;
    // The empty entry is skipped in the same step.
    InputWord();
    EXPECT_EQ(Key(KEY_UP), 1);
    EXPECT_EQ(Key(KEY_RIGHT), 1);
    EXPECT_EQ(Key(KEY_LEFT), 0);
    EXPECT_EQ(Key(KEY_S) + Key(KEY_LSHIFT) + Key(KEY_LCTRL), 0);
    InputWord();
    EXPECT_EQ(Key(KEY_UP), 1);
    InputWord();
    EXPECT_EQ(Key(KEY_UP), 0);
    EXPECT_EQ(Key(KEY_RETURN), 1);
    EXPECT_EQ(Key(KEY_BACKSPACE), 1);
    InputWord();
    EXPECT_EQ(Key(KEY_BACKSPACE), 0);
    EXPECT_EQ(Key(KEY_3) + Key(KEY_1) + Key(KEY_2), 3);
    EXPECT_EQ(room.recptr, room.record + sizeof rec);
    // A level left during the step gets no keys.
    room.recptr = room.record + 2;
    reccount = 0;
    theApp.state = ST_TITLE;
    InputWord();
    EXPECT_EQ(Key(KEY_UP) + Key(KEY_RIGHT), 0);
}

TEST_F(Record, ReplayRepeatsTheRunStepForStep)
{
    for (Actor a : {Actor(Steer), Actor(A_Player)}) {
        SCOPED_TRACE(world::NameOf(a));
        walker = a;
        ASSERT_TRUE(Begin(yard));
        Steerers();
        Press(KEY_RETURN);
        std::vector<uint64_t> live = Live(walk, 500);
        if (a == Steer) EXPECT_NE(live.front(), live.back());   // the run went somewhere
        Store();
        EXPECT_EQ(Replay(500), live);
    }
}

TEST_F(Record, PausesAreNotPartOfTheRecord)
{
    ASSERT_TRUE(Begin(yard));
    Steerers();
    Press(KEY_RETURN);
    std::vector<uint64_t> live = Live({{3, KEY_RIGHT}, {40, 0}}, 50);
    Key(KEY_P) = 1;
    Step();
    Key(KEY_RIGHT) = 1;
    Step(30);
    Press(KEY_SPACE);
    std::vector<uint64_t> more = Live({{0, KEY_RIGHT}, {20, 0}}, 60);
    live.insert(live.end(), more.begin(), more.end());
    Store();
    EXPECT_EQ(Replay((uint32_t)live.size()), live);
}

TEST_F(Record, RecordRunningOutKillsThePlayers)
{
    world::LoadMap(yard);
    const uint8_t rec[] = {4, 0x08};
    memcpy(room.record, rec, sizeof rec);
    room.reclen = sizeof rec;
    room.runflags = RF_REPLAY;
    room.checktaken = 2;
    room.Play();
    Step(3);
    CMobile* p = world::ObjectAt(At(2, 2));
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->flags & MF_KILLED);
    EXPECT_EQ(Key(KEY_RIGHT), 1);
    InputWord();
    EXPECT_TRUE(p->flags & MF_KILLED);
    EXPECT_EQ(p->eventcell, p->cell);
    EXPECT_FALSE(room.runflags & RF_REPLAY);
    EXPECT_EQ(room.checktaken, 0u);
    EXPECT_EQ(Key(KEY_RIGHT), 0);
    // From here the run is live and recorded.
    EXPECT_EQ(room.recptr, room.recbuf);
    Key(KEY_UP) = 1;
    Step(3);
    EXPECT_EQ(room.recbuf[0], 1);
    EXPECT_EQ(room.recbuf[1], 0);
}

TEST_F(Record, ARecordOfEmptyEntriesEnds)
{
    ASSERT_TRUE(world::BuildLevel(yard));
    room.reclen = 40;
    memset(room.record, 0, 40);
    room.runflags = RF_REPLAY | RF_PLAYBACK;
    room.recptr = room.record;
    reccount = 0;
    InputWord();
    EXPECT_FALSE(room.runflags & RF_REPLAY);
    EXPECT_TRUE(world::ObjectAt(At(2, 2))->flags & MF_KILLED);
}

TEST_F(Record, ResumeAfterDeathAndTakeOver)
{
    checkpoint = At(6, 2);
    ASSERT_TRUE(Begin(yard, RF_EDITOR));
    Steerers();
    Press(KEY_RETURN);
    // Right through the checkpoint, then down; the player dies there.
    std::vector<uint64_t> first = Live({{2, KEY_RIGHT}, {300, KEY_DOWN}, {400, 0}}, 420);
    ASSERT_EQ(room.checktaken, 1u);
    room.runflags |= RF_RESTART;
    room.gamestate |= GS_ENDED;
    textflow = 0;
    srand(5);
    Press(KEY_SPACE);
    // The restart runs the own record fast up to the checkpoint.
    ASSERT_EQ(theApp.state, (uint32_t)ST_RUNNING);
    EXPECT_EQ(room.runflags & (RF_REPLAY | RF_FASTRUN), RF_REPLAY | RF_FASTRUN);
    EXPECT_EQ(room.checkretake, 2u);
    EXPECT_EQ(str, nullptr);
    Steerers();
    std::vector<uint64_t> resumed{SimHash()};
    uint32_t steps = 0;
    while (!(room.gamestate & GS_PAUSED) && steps++ < 1000) {
        gui.DrawGame(0);
        resumed.push_back(SimHash());
    }
    ASSERT_TRUE(room.gamestate & GS_PAUSED);
    EXPECT_EQ(oldstr, StrTable[14]);   // standing at once
    EXPECT_EQ(textflow, 0x8200u);
    EXPECT_FALSE(room.runflags & (RF_REPLAY | RF_FASTRUN));
    EXPECT_EQ(room.checktaken, 1u);
    EXPECT_EQ(Key(KEY_STOP), 1);   // the fast tick stops at the take over
    Key(KEY_STOP) = 0;
    // The world at the take over is the world of the first run at its checkpoint.
    resumed.pop_back();
    ASSERT_LE(resumed.size(), first.size());
    for (size_t i = 1; i < resumed.size(); i++) EXPECT_EQ(resumed[i], first[i - 1]) << i;
    // Play goes on another way; the record continues from the take over.
    Press(KEY_RETURN);
    std::vector<uint64_t> second = Live({{0, KEY_UP}, {100, KEY_RIGHT}, {160, 0}}, 200);
    std::vector<uint64_t> whole(first.begin(), first.begin() + (resumed.size() - 1));
    whole.insert(whole.end(), second.begin(), second.end());
    Store();
    EXPECT_EQ(Replay((uint32_t)whole.size(), RF_EDITOR), whole);
}

TEST_F(Record, TakeOverRewritesTheEntryWithItsTrueCount)
{
    // A record whose second entry holds Right for 200 steps: the checkpoint is
    // taken 50 steps into it.
    checkpoint = 0;
    ASSERT_TRUE(Begin(yard, RF_EDITOR));
    Press(KEY_RETURN);
    const uint8_t rec[] = {0, 0, 10, 0, 200, 0x08, 20, 0};
    memcpy(room.recbuf, rec, sizeof rec);
    room.recptr = room.recbuf + sizeof rec;
    room.checktaken = 1;
    reccount = -1;
    room.runflags |= RF_RESTART;
    room.gamestate |= GS_ENDED;
    textflow = 0;
    Key(KEY_SPACE) = 1;
    gui.DrawGame(0);
    Key(KEY_SPACE) = 0;
    ASSERT_TRUE(room.runflags & RF_REPLAY);
    Step(10 + 50);
    room.gamestate |= GS_TAKEOVER;
    // On the top screens of a fixed-screen level the view moves one screen right.
    room.runflags |= RF_FIXED;
    uint32_t view = room.plr[0].viewcell;
    Step();
    ASSERT_TRUE(room.gamestate & GS_PAUSED);
    EXPECT_EQ(gui.viewx, 1 + 25);
    EXPECT_EQ(room.plr[0].viewcell, view + 25);
    EXPECT_EQ(room.recptr, room.recbuf + 4);
    Press(KEY_RETURN);
    Key(KEY_UP) = 1;
    Step();
    EXPECT_EQ(room.recbuf[4], 50);
    EXPECT_EQ(room.recbuf[5], 0x08);
    EXPECT_EQ(room.recptr, room.recbuf + 6);
}

TEST_F(Record, TabMovesTheFocusInTheRecord)
{
    // The focus passes between player objects, so the players keep their own behaviour.
    walker = A_Player;
    const std::vector<std::string> two = {"#1   1  #", "#       #"};
    ASSERT_TRUE(Begin(two));
    Steerers();
    Press(KEY_RETURN);
    std::vector<uint64_t> live = Live({{3, KEY_DOWN}, {10, 0}, {60, KEY_RIGHT}, {70, 0}}, 100);
    Press(KEY_TAB);
    live.push_back(SimHash());
    EXPECT_EQ(mob[1].param & 2, 0);
    EXPECT_EQ(mob[2].param & 2, 2);
    EXPECT_EQ(room.plr[0].cell, mob[2].cell);
    std::vector<uint64_t> more = Live({{0, KEY_UP}, {10, 0}}, 60);
    live.insert(live.end(), more.begin(), more.end());
    // In a replay a live Tab moves nothing; the record does.
    Store();
    std::vector<uint8_t> rec(room.record, room.record + room.reclen);
    uint32_t len = room.reclen;
    world::LoadMap(two);
    memcpy(room.record, rec.data(), len);
    room.reclen = len;
    room.runflags = RF_REPLAY;
    srand(5);
    room.Play();
    Steerers();
    std::vector<uint64_t> replay{SimHash()};
    for (uint32_t i = 1; i < live.size(); i++) {
        Key(KEY_TAB) = i % 7 == 0;
        gui.DrawGame(0);
        replay.push_back(SimHash());
    }
    EXPECT_EQ(replay, live);
}

TEST_F(Record, ReplayGoesByTheRulesItsRunWasPlayedBy)
{
    // A two-unit level won without the hard option: at time 0x100 the hard
    // rule would kill the player, 511 steps into the run.
    cfg.hard = 0;
    walker = A_Player;
    world::LoadMap(yard);
    room.timelimit = 2;
    srand(5);
    room.Play();
    ASSERT_EQ(theApp.state, (uint32_t)ST_RUNNING);
    Press(KEY_RETURN);
    std::vector<uint64_t> live = Live(walk, 600);
    // The run's rules go with its record; the perfect flag alone no longer decides.
    const struct { uint32_t header; bool same; } cases[] = {
        {HF_PERFECT | HF_RULE, true},
        {HF_RULE, true},
        {HF_PERFECT, false},   // an older record: by the perfect flag, as it always was
    };
    Store();
    std::vector<uint8_t> rec(room.record, room.record + room.reclen);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        world::LoadMap(yard);
        memcpy(room.record, rec.data(), rec.size());
        room.reclen = (uint32_t)rec.size();
        room.timelimit = 2;
        room.hdrflags |= c.header;
        std::vector<uint64_t> replay = Replay(600);
        if (c.same) {
            size_t i = 0;
            while (i < live.size() && i < replay.size() && replay[i] == live[i]) i++;
            EXPECT_EQ(i, live.size()) << "differs from step " << i;
        } else {
            EXPECT_TRUE(hardtime);
            EXPECT_NE(replay, live);
        }
    }
}

TEST_F(Record, AnInvertSwitchAndAPauseReplayAsPlayed)
{
    // The switch turns the level 100 steps after it is pressed; a 60-step
    // pause in between must not move the turn, since pauses are not recorded.
    walker = A_Player;
    const std::vector<std::string> rows = {
        "##############",
        "#1v    o     #",
        "#   o     o  #",
        "#            #",
        "#    o       #",
        "##############",
    };
    world::LoadMap(rows, {{'v', 198}});
    srand(5);
    room.Play();
    ASSERT_EQ(theApp.state, (uint32_t)ST_RUNNING);
    Press(KEY_RETURN);
    std::vector<uint64_t> live = Live({{0, KEY_RIGHT}, {20, 0}}, 40);
    ASSERT_GT(room.inverttimer, 100u);
    uint32_t timer = room.inverttimer;
    Key(KEY_P) = 1;
    Step();
    Key(KEY_P) = 0;
    ASSERT_TRUE(room.gamestate & GS_PAUSED);
    Step(60);
    EXPECT_EQ(room.inverttimer, timer);
    Press(KEY_SPACE);
    std::vector<uint64_t> more = Live({{0, KEY_DOWN}, {40, KEY_RIGHT}, {120, 0}}, 200);
    EXPECT_EQ(room.inverttimer, 0u);   // the level has turned meanwhile
    live.insert(live.end(), more.begin(), more.end());
    Store(rows, {{'v', 198}});
    EXPECT_EQ(Replay((uint32_t)live.size()), live);
}
