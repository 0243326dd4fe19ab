/*
 * Runs the object pass, the sparkle pass and whole steps on a few hand-placed objects, then checks
 * who ran, in what order, and what became of flags, step counters and mask entries. Small actors
 * log curmob into one shared list, which the tests compare with the expected order. Objects get
 * indexes from 1 up as they are added, so the order of creation decides who is visited first. Some
 * tests set step, movedir and Mask by hand to begin just before an arrival, and these must agree
 * with each other. The room and the object tables are global and outlive a test, so the fixtures
 * reset what they rely on.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "Game.h"
#include "Mainloop.h"
#include "MainloopFlow.h"
#include "Room.h"
#include "World.h"
#include "CellTestKit.h"

using world::At;

namespace {

// One entry for each logged actor call, holding the index in curmob at that moment. An object that
// runs twice in a pass therefore shows up twice.
std::vector<int> runs;
// Touches neither flags nor step, so any change to them after a pass comes from the pass itself.
void Recorder(CMobile*) { runs.push_back(curmob); }

// Spawns a child on its first run.
void Parent(CMobile* m)
{
    runs.push_back(curmob);
    // param is a latch: it is set before the spawn, so a second pass runs the parent without
    // adding another child.
    if (m->param == 0) {
        m->param = 1;
        SpawnMobile(0, 0, 0, MF_ACTIVE, m->cell + 1, 0, 0, Recorder);
    }
}

// Removes itself when it runs.
void Leaver(CMobile* m)
{
    // Logged before the removal, because afterwards the slot can hold the object that was last in
    // the table.
    runs.push_back(curmob);
    RemoveMobile(m);
}

// Starts one move to the right whenever it rests.
void Walker(CMobile* m)
{
    runs.push_back(curmob);
    if (m->step == 0) StartMove(m, 1);
    // Masks the event bits away, so an event that has been handled does not run the object again
    // in the next pass.
    m->flags &= MF_CLEAREVENTS;
}

class ObjectPass : public ::testing::Test {
protected:
    // Also called in the middle of a test by SkipRules, so it has to leave a full fresh start: no
    // objects, no mask entries and an empty log.
    void SetUp() override
    {
        ResetMobiles();
        memset(Mask, 0, sizeof Mask);
        memset(Grid, 0, sizeof Grid);   // a player reads the kind of its cell
        room.freezetimer = 0;
        room.runflags = 0;
        runs.clear();
    }
    // Enters the index in Mask as well, so the cell counts as held by the object. An arrival looks
    // there to decide whether the old cell is to be released.
    int32_t Add(uint32_t c, uint16_t flags, Actor a = Recorder)
    {
        int32_t n = SpawnMobile(0, 0, 0, flags, c, 0, 0, a);
        Mask[c] = (uint16_t)n;
        return n;
    }
};

}  // namespace

// The four objects get indexes 1 to 4. Going down is what lets an object be added or removed
// during a pass without disturbing those still to come. curmob is back at 0 when the pass ends.
TEST_F(ObjectPass, VisitsFromLastDown)
{
    for (int i = 0; i < 4; i++) Add(At(2 + i, 2), MF_ACTIVE);
    ::ObjectPass();
    EXPECT_EQ(runs, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(curmob, 0);
}

// Flags before one pass, whether the actor runs in it, and the flags left afterwards.
struct SkipCase {
    uint16_t flags;
    bool runs;
    uint16_t after;
};

// The last two rows belong together: at rest 0x6000 runs and swaps bit 0x2000 for 0x1000, giving
// 0x5000. The next pass skips an object with 0x5000 and drops that bit, leaving 0x4000.
TEST_F(ObjectPass, SkipRules)
{
    const SkipCase cases[] = {
        {0x0000, false, 0x0000},            // asleep
        {0x0800, false, 0x0800},            // only sparkling
        {0x0011, false, 0x0011},            // kind bits only
        {0x8000, false, 0x8000},            // never scheduled
        {0xC000, false, 0xC000},
        {0x4000, true, 0x4000},
        {0x0020, true, 0x0020},             // an event wakes a sleeper
        {0x0200, true, 0x0200},             // look again
        {0x5000, false, 0x4000},            // skip once
        {0x6000, true, 0x5000},             // half speed at rest: runs, skips next
    };
    for (const SkipCase& k : cases) {
        // A fresh table for each row, so an object or a log entry of the row before cannot count
        // for this one.
        SetUp();
        int32_t n = Add(At(3, 3), k.flags);
        ::ObjectPass();
        EXPECT_EQ(!runs.empty(), k.runs) << std::hex << k.flags;
        EXPECT_EQ(mob[n].flags, k.after) << std::hex << k.flags;
    }
}

// The parent has index 1 and its child gets 2, which the descending pass has already gone by.
// lastmob is one past the highest index in use, hence 3 for two objects.
TEST_F(ObjectPass, CreatedDuringPassWaitsForNextStep)
{
    Add(At(2, 2), MF_ACTIVE, Parent);
    ::ObjectPass();
    EXPECT_EQ(runs, (std::vector<int>{1}));
    EXPECT_EQ(lastmob, 3);
    runs.clear();
    ::ObjectPass();
    EXPECT_EQ(runs, (std::vector<int>{2, 1}));
}

// Object 2 removes itself and the last one, 3, moves into its slot. As 3 has already run and the
// pass goes on to 1, nobody is missed or run twice. The mask entry of the moved object must follow
// it and become 2.
TEST_F(ObjectPass, RemovalVisitsNobodyTwice)
{
    Add(At(2, 2), MF_ACTIVE);
    Add(At(3, 2), MF_ACTIVE, Leaver);
    Add(At(4, 2), MF_ACTIVE);
    ::ObjectPass();
    EXPECT_EQ(runs, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(lastmob, 3);
    EXPECT_EQ(mob[2].cell, At(4, 2));
    EXPECT_EQ(Mask[At(4, 2)], 2);
    EXPECT_EQ(world::CheckInvariants(), "");
}

// The step counter runs from 1 to 17, jumps by -32 to -15 at the arrival, and climbs back to 0.
// That is 16 + 1 + 15 = 32 passes after the one that starts the move. The object changes cell at
// the jump, halfway through, and the old mask entry is cleared then.
TEST_F(ObjectPass, MoveTakesThirtyTwoSteps)
{
    int32_t n = Add(At(5, 5), MF_ACTIVE, Walker);
    ::ObjectPass();                       // starts the move
    EXPECT_EQ(mob[n].step, 1);
    for (int i = 0; i < 16; i++) ::ObjectPass();
    EXPECT_EQ(mob[n].step, 17);
    EXPECT_EQ(mob[n].cell, At(5, 5));
    ::ObjectPass();                       // arrival
    EXPECT_EQ(mob[n].step, -15);
    EXPECT_EQ(mob[n].cell, At(6, 5));
    EXPECT_EQ(Mask[At(5, 5)], 0);
    EXPECT_EQ(Mask[At(6, 5)], n);
    for (int i = 0; i < 15; i++) ::ObjectPass();
    EXPECT_EQ(mob[n].step, 0);
    EXPECT_EQ(runs.size(), 1u);           // no events on the way
}

TEST_F(ObjectPass, AnimDeltaRhythm)
{
    int32_t a = Add(At(2, 8), MF_ACTIVE);
    int32_t b = Add(At(4, 8), MF_ACTIVE);
    int32_t c = Add(At(6, 8), MF_ACTIVE);
    const uint16_t first[] = {100, 370, 400};
    int32_t ids[] = {a, b, c};
    for (int i = 0; i < 3; i++) {
        // StartMove is called outside a pass here, so the test sets curmob itself, as the pass
        // does before it runs an actor.
        curmob = ids[i];
        StartMove(&mob[ids[i]], 1);
        mob[ids[i]].animdelta = 1;
        mob[ids[i]].anim = first[i];
    }
    // Exactly one whole move: 16 passes from step 1 to 17, one for the arrival and 15 from -15 to
    // 0.
    for (int s = 0; s < 32; s++) ::ObjectPass();
    EXPECT_EQ(mob[a].anim, 100 + 3);      // steps 8, 16 and -8 (17 is the arrival)
    EXPECT_EQ(mob[b].anim, 370);          // 368 to 383 stand still
    EXPECT_EQ(mob[c].anim, 400 + 1);      // step 16 only
}

// An object on its way runs its actor only for an event, and which events count depends on the
// step: MF_SILENT does between cells but not at step 17, while MF_HIT does at step 17 too.
TEST_F(ObjectPass, EventsRunMovingObjects)
{
    int32_t n = Add(At(5, 5), MF_ACTIVE);
    curmob = n;
    StartMove(&mob[n], 128);
    ::ObjectPass();
    EXPECT_TRUE(runs.empty());
    mob[n].flags |= MF_SILENT;            // counts while moving
    ::ObjectPass();
    EXPECT_EQ(runs.size(), 1u);
    // Recorder leaves event bits standing, so the test clears them before it sets up the next
    // case.
    mob[n].flags &= MF_CLEAREVENTS;
    mob[n].step = 17;
    mob[n].flags |= MF_SILENT;            // but not at the arrival
    ::ObjectPass();
    EXPECT_EQ(runs.size(), 1u);
    mob[n].flags |= MF_HIT;
    mob[n].step = 17;
    // The arrival just tested moved the object one row down, so its cell is put back along with
    // the step to repeat the arrival.
    mob[n].cell = At(5, 5);
    ::ObjectPass();
    EXPECT_EQ(runs.size(), 2u);
}

// Eight passes give four steps, from 1 to 5. Unlike at rest, the object keeps its slow pace for as
// long as it moves.
TEST_F(ObjectPass, HalfSpeedMovesEveryOtherStep)
{
    int32_t n = Add(At(5, 5), MF_ACTIVE | MF_HALF);
    curmob = n;
    StartMove(&mob[n], 1);
    for (int i = 0; i < 8; i++) ::ObjectPass();
    EXPECT_EQ(mob[n].step, 1 + 4);
}

TEST_F(ObjectPass, WokenBelowSkipsOnceInSameStep)
{
    // Added first to get the lower index: the pass handles the mover, then still comes to this one
    // in the same step, which is where a second run could happen.
    int32_t low = Add(At(5, 6), 0);                    // sleeps below the mover
    int32_t mover = Add(At(5, 5), MF_ACTIVE, Walker);
    // Step 17 with the target cell claimed in Mask is the state just before an arrival, reached
    // here without the passes leading up to it.
    mob[mover].step = 17;
    mob[mover].movedir = 1;
    Mask[At(6, 5)] = (uint16_t)mover;
    ::ObjectPass();
    EXPECT_EQ(runs, (std::vector<int>{low}));          // the wake ran it, the pass skipped it
    EXPECT_EQ(mob[low].flags, MF_ACTIVE);
}

// The mover arrives, but Mask at its old cell no longer holds its index. It must not release a
// cell that is not its own, so the sleeper below is not woken.
TEST_F(ObjectPass, ArrivalWithoutHoldingReleasesNothing)
{
    int32_t low = Add(At(5, 6), 0);
    int32_t mover = Add(At(5, 5), MF_ACTIVE);
    Mask[At(5, 5)] = 0;                                // someone took the old cell
    mob[mover].step = 17;
    mob[mover].movedir = 1;
    Mask[At(6, 5)] = (uint16_t)mover;
    ::ObjectPass();
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(mob[low].flags, 0);
}

TEST_F(ObjectPass, FreezeHoldsAllButPlayersAndPuffs)
{
    room.freezetimer = 50;
    // Cleared so that the player's cell appearing in viewcell can only come from this pass.
    room.plr[0].viewcell = room.plr[0].cell = 0;
    int32_t rock = Add(At(3, 3), MF_ACTIVE);
    int32_t player = Add(At(5, 3), MF_ACTIVE, A_Player);
    mob[player].param = 2;   // the view follows it: its run shows in the player record
    int32_t walker = Add(At(9, 3), MF_ACTIVE, A_PlayerProt);
    int32_t puff = Add(At(11, 3), MF_ACTIVE, A_Anim);
    mob[puff].param = 5;
    mob[puff].anim = 100;
    int32_t stuck = Add(At(7, 3), MF_ACTIVE);
    curmob = stuck;
    StartMove(&mob[stuck], 128);
    curmob = walker;
    StartMove(&mob[walker], 128);
    ::ObjectPass();
    // The other kinds stand still, a move they had started too.
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(mob[stuck].step, 1);
    EXPECT_EQ(mob[rock].flags, MF_ACTIVE);
    // Players run and move; puffs run on.
    EXPECT_EQ(room.plr[0].viewcell, At(5, 3));
    EXPECT_EQ(mob[player].flags, MF_ACTIVE);
    EXPECT_EQ(mob[walker].step, 2);
    EXPECT_EQ(mob[puff].param, 4);
    EXPECT_EQ(mob[puff].anim, 101);
    // The room is shared by all tests, and a timer left running would freeze the objects of a
    // later one.
    room.freezetimer = 0;
}

// The player has index 1 and the sleeper 2. The arrival frees the old cell and wakes the sleeper,
// which claims that cell at once even though time is frozen. A puff then appears there as object
// 3.
TEST_F(ObjectPass, FreezeLeavesPuffsOnClaimedCells)
{
    room.freezetimer = 50;
    int32_t mover = Add(At(5, 6), MF_ACTIVE, A_Player);
    mob[mover].step = 17;
    mob[mover].movedir = 1;
    Mask[At(6, 6)] = (uint16_t)mover;
    // the boulder above claims the old cell when woken
    SpawnMobile(0, 0, 0, 0, At(5, 5), 0, 0, Walker);
    Mask[At(5, 5)] = 2;
    // Replaces Walker with a move one row down, into the cell the player leaves.
    mob[2].actor = [](CMobile* m) { StartMove(m, 128); };
    ::ObjectPass();
    EXPECT_EQ(Mask[At(5, 6)], 2);
    // Stops here if no puff was made, since the checks below read slot 3.
    ASSERT_EQ(lastmob, 4);
    EXPECT_EQ(mob[3].actor, A_Explosion);
    EXPECT_EQ(mob[3].cell, At(5, 6));
    EXPECT_EQ(mob[3].anim, 251);
    EXPECT_EQ(mob[3].movedir, 16);
    room.freezetimer = 0;
}

// Three calls take the frame from 208 to 211; the fourth returns it to 192 and drops MF_SPARKLE.
// Later calls pick the gem again at random and restart it at 208.
TEST(Sparkle, GemFramesAndSkippedSparklers)
{
    ResetMobiles();
    int32_t n = SpawnMobile(0, 0, 0, MF_SPARKLE, At(2, 2), 192 + 16, 0, A_Emerald);
    for (int i = 0; i < 3; i++) Sparkle();
    EXPECT_EQ(mob[n].anim, 192 + 19);
    EXPECT_TRUE(mob[n].flags & MF_SPARKLE);
    Sparkle();
    EXPECT_EQ(mob[n].anim, 192);
    EXPECT_FALSE(mob[n].flags & MF_SPARKLE);
    // A fixed seed makes the wait for the random restart repeatable, and the limit of 400 calls
    // ends the loop should it never come.
    srand(1);
    bool started = false;
    for (int i = 0; i < 400 && !started; i++) {
        Sparkle();
        started = mob[n].flags & MF_SPARKLE;
    }
    EXPECT_TRUE(started);
    EXPECT_EQ(mob[n].anim, 192 + 16);
    EXPECT_EQ(curmob, 0);
}

// The step's own timers idle, whatever an earlier test left in the room.
class StepOrder : public ::testing::Test {
protected:
    // Objects are not reset here, so each test calls ResetMobiles itself.
    void SetUp() override
    {
        room.timeleft = room.freezetimer = room.inverttimer = 0;
        room.gamemode = 0;
        hardtime = false;
        room.sound = 0;
        room.gamestate = 0;
        room.runflags = 0;
    }
};

TEST_F(StepOrder, SparkleEvery32ndStepEvenWhilePaused)
{
    ResetMobiles();
    room.gamestate = GS_PAUSED;
    room.runflags = 0;
    int32_t n = SpawnMobile(0, 0, 0, MF_SPARKLE, At(2, 2), 208, 0, A_Emerald);
    // Starts the count afresh, as steps run by earlier tests would shift the 32nd step.
    animcount = 0;
    for (int i = 0; i < 31; i++) RunStep();
    EXPECT_EQ(mob[n].anim, 208);
    RunStep();
    EXPECT_EQ(mob[n].anim, 209);
    room.gamestate = 0;
}

// A fast step neither plays nor discards the sound in room.sound. The first normal step plays it
// and sets the field back to 0, so it is heard once.
TEST_F(StepOrder, PendingSoundWaitsThroughFastRun)
{
    kit::SoundSpy spy;
    ResetMobiles();
    room.gamestate = 0;
    room.runflags = RF_FASTRUN;
    room.timeleft = 1000;   // no whole unit: the time asks for no sound
    room.sound = 39;
    RunStep();
    EXPECT_EQ(room.sound, 39u);
    EXPECT_TRUE(spy.played.empty()) << "nothing is heard in fast run";
    room.runflags = 0;
    RunStep();
    EXPECT_EQ(room.sound, 0u);
    EXPECT_EQ(spy.played, std::vector<unsigned>{39}) << "the first step after it plays the sound";
}

TEST_F(StepOrder, PausedStepSkipsTheObjects)
{
    ResetMobiles();
    // This fixture does not empty the log, which may still hold entries from the pass tests.
    runs.clear();
    SpawnMobile(0, 0, 0, MF_ACTIVE, At(2, 2), 0, 0, Recorder);
    room.runflags = 0;
    room.gamestate = GS_PAUSED;
    RunStep();
    EXPECT_TRUE(runs.empty());
    room.gamestate = 0;
    // The same object runs as soon as the pause ends, so the empty log above was due to the pause
    // and not to its flags.
    RunStep();
    EXPECT_EQ(runs.size(), 1u);
}
