// Bombs and heavy weights: what sets a bomb off, what a weight crushes.
#include <cstdlib>
#include "CellTestKit.h"
#include "GameFall.h"

using kit::Act;
using kit::FromProto;
using kit::Place;
using world::At;

namespace {

// Puts one bomb or heavy weight into a room, gives it something to meet in the cell underneath or
// an event to answer, and checks what becomes of both. The constants are prototype numbers for
// FromProto. Tests of a single rule write Mask, Tile or Grid by hand, run one turn with Act and
// compare the mobile's record with those cell arrays, since a cell's holder is known only by the
// index stored in Mask. Tests of whole falls draw a level and let the world step. Loops call SetUp
// again for a fresh room, so indices from an earlier pass must not be reused.
constexpr uint16_t BOMB = 82, HEAVY = 94, BOULDER = 75, EMERALD = 76, KEY = 86, CRATE = 98,
                   EGG = 183, NOPUSH = 91, EXPLOSV = 108, PLAYER = 252;

class Devices : public ::testing::Test {
protected:
    const uint32_t mid = At(6, 4);
    // A row is 128 cells, so this is the cell directly underneath, and a movedir of 128 points at
    // it from mid.
    const uint32_t below = mid + 128;
    // The spy lasts for the whole test and SetUp does not empty it, so loops clear its list before
    // a new case.
    kit::SoundSpy spy;
    void SetUp() override { kit::Level(kit::OpenRoom()); }
    // An object of prototype p in the middle, falling when asked.
    int32_t Middle(uint16_t p, bool falling)
    {
        int32_t n = FromProto(p, mid);
        if (falling) mob[n].movedir = 128;
        return n;
    }
};

}  // namespace

TEST_F(Devices, BombEventsStartTheCountdown)
{
    // Two choices are independent here. MF_KILLED gives the countdown -35 and other events -15,
    // while movedir survives only if MF_HIT is among the flags. The last case combines them:
    // MF_KILLED | MF_HIT expects -35 and 128.
    struct Case {
        uint16_t event;
        int8_t step;
        int32_t movedir;
    } cases[] = {
        {MF_LIGHTHIT, -15, 0}, {MF_HIT, -15, 128}, {MF_HEAVYHIT, -15, 0},
        {MF_KILLED, -35, 0}, {MF_SILENT, -15, 0}, {MF_KILLED | MF_HIT, -35, 128},
    };
    for (const Case& k : cases) {
        SetUp();
        int32_t n = Middle(BOMB, true);
        mob[n].step = 5;
        Mask[below] = (uint16_t)n;   // half way out of mid, into below
        mob[n].flags |= k.event;
        // The bomb's own cell is still mid at this point. The event names the other cell it holds,
        // and the bomb must move its centre there before it blows up.
        mob[n].eventcell = below;
        Act(n);
        EXPECT_EQ(mob[n].actor, A_ExplodeNow) << k.event;
        EXPECT_EQ(mob[n].step, k.step) << k.event;
        EXPECT_EQ(mob[n].movedir, k.movedir) << k.event;
        EXPECT_EQ(mob[n].flags, MF_ACTIVE) << k.event;
        EXPECT_EQ(mob[n].anim, 184) << k.event;
        EXPECT_EQ(mob[n].cell, below) << k.event;
        // The cells it holds: kept with its move for the blast to mark, or
        // marked busy now when the move is dropped.
        uint16_t held = k.movedir ? (uint16_t)n : MK_BUSY;
        EXPECT_EQ(Mask[mid], held) << k.event;
        EXPECT_EQ(Mask[below], held) << k.event;
    }
}

TEST_F(Devices, ABombHitWhileMovingLeavesNoCellBehind)
{
    // Struck half way through a move, in either of its cells: once the blast
    // has gone, neither cell is left busy or pointing at the bomb.
    for (uint16_t event : {MF_LIGHTHIT, MF_HIT, MF_HEAVYHIT, MF_KILLED}) {
        for (uint32_t at : {mid, below}) {
            SCOPED_TRACE(testing::Message() << event << " at " << at);
            SetUp();
            int32_t n = Middle(BOMB, true);
            mob[n].step = 5;
            mob[n].flags |= MF_ACTIVE | event;
            Mask[below] = (uint16_t)n;
            mob[n].eventcell = at;
            world::Run(200);
            EXPECT_EQ(world::Count(A_Explosion) + world::Count(A_ExplodeNow), 0);
            for (uint32_t c : {mid - 128, mid, below, below + 128}) EXPECT_NE(Mask[c], MK_BUSY) << c;
            // Mask values from 1 up to MOB_LIMIT are record indices. One that is not less than
            // lastmob would point past the table, at a record that has already been removed.
            for (uint32_t c = 0; c < (uint32_t)CELLS; c++)
                if (Mask[c] >= 1 && Mask[c] < MOB_LIMIT) EXPECT_LT(Mask[c], lastmob) << c;
        }
    }
}

TEST_F(Devices, LookAgainDoesNotSetABombOff)
{
    int32_t n = Middle(BOMB, false);
    Mask[below] = MK_WALL;
    // The wall keeps the bomb from falling, so the look flag is the only thing it has to answer.
    // Exactly that bit must go and 0x04 must stay.
    mob[n].flags = 0x04 | MF_LOOK;
    Act(n);
    EXPECT_EQ(mob[n].actor, A_Bomb);
    EXPECT_EQ(mob[n].flags, 0x04);
}

TEST_F(Devices, FallingBombExplodesOnWhatItLandsOn)
{
    const uint16_t statics[] = {MK_WALL, MK_CONVERTER, MK_GATE};
    for (uint16_t s : statics) {
        SetUp();
        int32_t n = Middle(BOMB, true);
        Mask[below] = s;
        Act(n);
        EXPECT_EQ(mob[n].actor, A_ExplodeNow) << s;
        EXPECT_EQ(mob[n].step, 0) << s << ": the blast runs in the next pass";
    }
    SetUp();
    int32_t n = Middle(BOMB, true);
    int32_t b = FromProto(BOULDER, below);
    // A known starting value lets the comparison after the turn show exactly which bits the
    // landing bomb adds to the object it strikes.
    mob[b].flags = 0x04;
    Act(n);
    EXPECT_EQ(mob[n].actor, A_ExplodeNow);
    EXPECT_EQ(mob[b].flags, 0x04 | MF_HIT | MF_HEAVYHIT);
    EXPECT_EQ(mob[b].eventcell, below);
}

TEST_F(Devices, FallingBombBreaksIntoASoftWall)
{
    int32_t n = Middle(BOMB, true);
    Mask[below] = MK_SOFT;
    Tile[below] = 11;
    // lastmob is one past the last record, so this is also the index that the animation of the
    // breaking wall will get.
    int32_t last = lastmob;
    Act(n);
    EXPECT_EQ(mob[n].actor, A_Bomb);
    EXPECT_EQ(Mask[below], n);
    EXPECT_EQ(mob[n].step, 1);
    EXPECT_EQ(Tile[below], 0);
    EXPECT_EQ(room.sound, 48u);
    EXPECT_EQ(lastmob, last + 1);
    EXPECT_EQ(mob[last].actor, A_Anim);
}

TEST_F(Devices, BombFallsAndBlowsUpInPlay)
{
    ASSERT_NO_FATAL_FAILURE(kit::Level({"#######", "#  b  #", "#     #", "#     #", "#     #",
                                        "#    ##", "#    #1", "#######"}));
    CMobile* bomb = world::ObjectAt(At(4, 2));
    ASSERT_NE(bomb, nullptr);
    ASSERT_EQ(bomb->actor, A_Bomb);
    // The condition comes true when the bomb's actor changes to A_ExplodeNow, not when its record
    // goes. That is why the object can still be found in row 7 afterwards, and why one more step
    // is needed before explosions appear.
    int steps = kit::StepUntil([] { return world::Count(A_Bomb) == 0; }, 200);
    EXPECT_GT(steps, 150) << "five cells of fall first";
    EXPECT_EQ(world::ObjectAt(At(4, 7))->actor, A_ExplodeNow);
    world::Run(1);
    EXPECT_GT(world::Count(A_Explosion), 0);
    EXPECT_EQ(Mask[At(4, 7)], MK_BUSY) << "the centre of the blast";
}

TEST_F(Devices, BombRestsOnAWall)
{
    int32_t n = Middle(BOMB, false);
    Mask[below] = MK_WALL;
    mob[n].animdelta = 1;
    Act(n);
    EXPECT_EQ(mob[n].flags, 0x04);
    EXPECT_EQ(mob[n].animdelta, 0);
}

TEST_F(Devices, HeavyWeightCrushesPushableThings)
{
    const uint16_t victims[] = {BOULDER, EMERALD, KEY, CRATE, EGG, NOPUSH};
    for (uint16_t p : victims) {
        SetUp();
        spy.played.clear();
        int32_t n = Middle(HEAVY, true);
        int32_t v = FromProto(p, below);
        // The victim is put to rest first, so it is the weight's turn alone that marks it and
        // takes over its cell.
        mob[v].flags &= ~MF_ACTIVE;
        Act(n);
        EXPECT_TRUE(mob[v].flags & MF_SILENT) << p;
        EXPECT_TRUE(spy.Heard(48)) << p;
        EXPECT_EQ(Mask[below], n) << p;
        EXPECT_EQ(mob[n].step, 1) << p;
        // The crushed object removes itself without freeing the weight's cell.
        Act(v);
        // Removal moves the last record into the hole. If the weight was last, its index n now
        // equals lastmob and it lives in slot v; otherwise it is still at n.
        EXPECT_EQ(world::ObjectAt(below), &mob[n < lastmob ? n : v]) << p;
    }
}

TEST_F(Devices, HeavyWeightOnlyHitsExplosivesWeightsAndPlayers)
{
    const uint16_t others[] = {BOMB, EXPLOSV, HEAVY, PLAYER};
    for (uint16_t p : others) {
        SetUp();
        spy.played.clear();
        int32_t n = Middle(HEAVY, true);
        int32_t v = FromProto(p, below);
        Act(n);
        EXPECT_TRUE(mob[v].flags & MF_HIT) << p;
        EXPECT_FALSE(mob[v].flags & MF_SILENT) << p;
        EXPECT_EQ(mob[v].eventcell, below) << p;
        EXPECT_TRUE(spy.Heard(12)) << p;
        // The weight stops and the struck object keeps its cell, unlike the crushing case, where
        // the weight's index replaces the victim's in Mask at once.
        EXPECT_EQ(mob[n].movedir, 0) << p;
        EXPECT_EQ(Mask[below], v) << p;
    }
}

TEST_F(Devices, HeavyWeightDestroysSoftWallsAndConverters)
{
    for (bool full : {false, true}) {
        for (uint16_t s : {MK_SOFT, MK_CONVERTER}) {
            SetUp();
            spy.played.clear();
            int32_t n = Middle(HEAVY, true);
            Mask[below] = s;
            Grid[below] = s == MK_CONVERTER ? 24 : 0;
            Tile[below] = 11;
            // The table is filled only after the weight has its record. With no slot left the wall
            // must still be cleared and entered; just the extra record is missing, so lastmob
            // stays the same.
            if (full) kit::FillTable();
            int32_t last = lastmob;
            Act(n);
            EXPECT_EQ(Grid[below], 0) << s;
            EXPECT_EQ(Tile[below], 0) << s;
            EXPECT_EQ(Mask[below], n) << s;
            EXPECT_TRUE(spy.Heard(48)) << s;
            EXPECT_EQ(lastmob, full ? last : last + 1) << s;
        }
    }
}

TEST_F(Devices, HeavyWeightIgnoresHitsAndRemovesOnKill)
{
    int32_t n = Middle(HEAVY, false);
    Mask[below] = MK_WALL;
    mob[n].flags |= MF_HIT;
    Act(n);
    EXPECT_EQ(mob[n].actor, A_Heavy);
    EXPECT_EQ(mob[n].flags, 0x04);
    mob[n].flags |= MF_KILLED;
    int32_t last = lastmob;
    // A kill removes the weight within this same turn and frees its cell, with no countdown like
    // the bomb's.
    Act(n);
    EXPECT_EQ(lastmob, last - 1);
    EXPECT_EQ(Mask[mid], 0);
}

TEST_F(Devices, HeavyWeightCrushesABoulderInPlay)
{
    uint64_t first = 0;
    for (int run = 0; run < 2; run++) {
        srand(7);  // the same picture variants both times
        ASSERT_NO_FATAL_FAILURE(kit::Level({"#####", "# h #", "#   #", "# o #", "#   #",
                                            "#####", "###1#", "#####"}));
        world::Run(400);
        EXPECT_EQ(world::Count(A_Boulder), 0);
        CMobile* h = world::ObjectAt(At(3, 5));
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->actor, A_Heavy);
        // The hash of the first run is kept and compared with the second, so anything that makes
        // the simulation depend on leftovers from an earlier level shows up here.
        if (run == 0) first = world::Hash();
        else EXPECT_EQ(world::Hash(), first) << "the same run twice";
    }
}
