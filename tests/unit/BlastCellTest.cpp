/*
 * Blows up, hatches or shatters something at one fixed cell of a small walled room and checks what
 * is left in Mask, Grid, Tile and the mobile table. An effect is either stepped with world::Run or
 * called once by hand, with curmob set to its slot first. The tests share the global room, mob,
 * curmob, lastmob and cfg, so the table-driven fixture tests call SetUp again for each case to
 * start from a fresh level. Step counts are exact: one step more or less lands on another frame or
 * past the end.
 */
#include "BlastFixture.h"

using namespace blast;
using world::At;
using world::ObjectAt;

namespace {

class BlastCell : public BlastWorld {
protected:
    const uint32_t c = At(4, 5);
    void SetUp() override
    {
        BlastWorld::SetUp();
        Build(Level({"#######", "#     #", "#     #", "#     #", "#######"}));
    }
    // Runs a single-cell explosion at c to its end; the last call by hand,
    // with the run flags given.
    void Explode(uint16_t leftover, uint32_t runflags = RF_EDITOR)
    {
        ASSERT_NE(Blast(c, BLAST_SMALL, leftover), 0);
        // A single-cell explosion lasts 112 calls, so this stops one short and leaves the
        // finishing call to be made under the chosen run flags.
        world::Run(111);
        CMobile* e = nullptr;
        for (int i = 1; i < lastmob; i++)
            if (mob[i].actor == A_Explosion && mob[i].cell == c) e = &mob[i];
        // A fatal assertion here returns only from this helper, not from the test that called it,
        // so the caller's checks still run.
        ASSERT_NE(e, nullptr);
        room.runflags = runflags;
        curmob = SlotOf(e);
        A_Explosion(e);
        // The flags given apply to the finishing call alone; anything stepped afterwards runs as
        // an editor run again.
        room.runflags = RF_EDITOR;
        EXPECT_EQ(world::Count(A_Explosion), 0);
    }
};

// gridBefore is put into the cell before the blast; mask, grid and tile are what the cell must
// hold after it.
struct Leftover {
    uint16_t proto;
    uint8_t gridBefore;
    uint16_t mask;
    uint8_t grid;
    int16_t tile;
};

}  // namespace

// The sprite advances every 16 calls from 185: call 15 still shows 185, call 16 shows 186, and
// call 111 shows 185 + 111 / 16 = 191. Call 112 removes the explosion and writes the leftover.
TEST_F(BlastCell, SingleCellFramesAndPreview)
{
    Tile[c] = 300;
    int32_t e = Blast(c, BLAST_SMALL, 25);   // converter: sprite -456
    world::Run(1);
    EXPECT_EQ(Mask[c], e);
    EXPECT_EQ(Tile[c], 456) << "negative sprites preview as their positive number";
    const struct { uint32_t count; uint16_t anim; } frames[] = {
        {1, 185}, {15, 185}, {16, 186}, {48, 188}, {96, 191}, {111, 191},
    };
    // One step has already run, so the first entry runs 0 more steps and the second runs 15 - 1 =
    // 14.
    uint32_t done = 1;
    for (const auto& f : frames) {
        world::Run(f.count - done);
        done = f.count;
        EXPECT_EQ(mob[e].anim, f.anim) << f.count;
    }
    world::Run(1);
    EXPECT_EQ(world::Count(A_Explosion), 0);
    EXPECT_EQ(Mask[c], MK_CONVERTER);
    EXPECT_EQ(Grid[c], 24);
    EXPECT_EQ(Tile[c], -456);
}

TEST_F(BlastCell, WhatTheFinishLeaves)
{
    const Leftover cases[] = {
        {0, 0, 0, 0, 0},                       // nothing
        {1, 0, 0, 0, 0},                       // nothing
        {4, 0, MK_WALL, 0, 17},                // a wall
        {4, 93, MK_WALL, 93, 17},              // on a marker: the marker stays
        {269, 0, 0, 91, 0},                    // an invisible marker
        {134, 0, 0, 74, 520},                  // a sorter, by cell
        {145, 0, 0, 58, 80},                   // a melting cell frees its cell
        {3, 0, MK_BUSY, 0, 16},                // busy scenery
        {161, 0, 0, 47, -455},                 // a changer cell
        {254, 0, MK_EXITSHUT, 0, 12},          // an exit while items are needed
        {300 + 2, 0, 0, 0, 0},                 // past the table: nothing
    };
    for (const Leftover& k : cases) {
        SetUp();
        // Any nonzero count keeps the rebuilt exit shut; with 0 the same leftover 254 gives an
        // open one.
        room.needed = 3;
        Grid[c] = k.gridBefore;
        Explode(k.proto);
        // The sorter's grid value depends on where it stands: 74, 75 or 76 for c % 3 of 0, 1 or 2.
        // The 74 in the table is only the base.
        uint8_t grid = k.proto == 134 ? (uint8_t)(74 + c % 3) : k.grid;
        EXPECT_EQ(Mask[c], k.mask) << k.proto;
        EXPECT_EQ(Grid[c], grid) << k.proto;
        EXPECT_EQ(Tile[c], k.tile) << k.proto;
    }
}

TEST_F(BlastCell, FloorTwoStaysWhenNothingIsLeft)
{
    Tile[c] = 2;
    Explode(0);
    EXPECT_EQ(Tile[c], 2);
    SetUp();
    Tile[c] = 2;
    Explode(4);
    EXPECT_EQ(Tile[c], 17) << "only the finish replaces it";
}

TEST_F(BlastCell, MeltingLeftoverWakesTheNeighbours)
{
    // Spawned with flags 0 in the cell above, a row being 128 cells, so an MF_ACTIVE seen at the
    // end was set during the run.
    int32_t s = SpawnMobile(0, 0, 0, 0, c - 128, 0, 0, A_DynaBomb);
    Mask[c - 128] = (uint16_t)s;
    Explode(145);
    EXPECT_TRUE(mob[s].flags & MF_ACTIVE);
}

// The gem must already be active and carry its own param when the finishing call returns, since no
// step is run after it.
TEST_F(BlastCell, ObjectLeftoverRunsAtOnceAndWakesTheObjectAbove)
{
    int32_t s = SpawnMobile(0, 0, 0, 0, c - 128, 0, 0, A_DynaBomb);
    Mask[c - 128] = (uint16_t)s;
    Tile[c] = 300;
    Explode(76);
    CMobile* gem = ObjectAt(c);
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->actor, A_Emerald);
    EXPECT_EQ(gem->param, 1);
    EXPECT_TRUE(gem->flags & MF_ACTIVE);
    EXPECT_EQ(Tile[c], 0);
    EXPECT_TRUE(mob[s].flags & MF_ACTIVE);
}

namespace {

struct ExitCase {
    uint16_t proto;
    uint32_t needed;
    bool hard;
    uint16_t mask;
    uint8_t grid;
    int16_t tile;
};

}  // namespace

TEST_F(BlastCell, RebuiltExits)
{
    // In a hard run leftover 254 becomes a switch whether or not items are needed, with tile 12 +
    // 96 = 108, while 255 still becomes a shut exit. An open 254 has the complement of its shut
    // tile, ~12 = -13.
    const ExitCase cases[] = {
        {254, 2, false, MK_EXITSHUT, 0, 12},
        {254, 0, false, MK_EXITOPEN, 0, (int16_t)~12},
        {256, 0, false, MK_EXITOPEN, 2, 463},
        {254, 2, true, MK_SWITCH, 66, 12 + 96},
        {254, 0, true, MK_SWITCH, 66, 12 + 96},
        {255, 2, true, MK_EXITSHUT, 1, 14},
    };
    for (const ExitCase& k : cases) {
        SetUp();
        room.needed = k.needed;
        // Set directly on the room, because cfg.hard is read when the room is built and a later
        // change to it has no effect.
        room.hardrun = k.hard;
        Explode(k.proto, 0);   // a played run: its hard rules count
        EXPECT_EQ(Mask[c], k.mask) << k.proto << " " << k.needed << " " << k.hard;
        EXPECT_EQ(Grid[c], k.grid) << k.proto;
        EXPECT_EQ(Tile[c], k.tile) << k.proto;
    }
}

// In a replay HF_RULE decides which header flag counts. With it, only HF_HARDRUN makes the run
// hard, so HF_PERFECT | HF_RULE gives false; without it, HF_PERFECT is enough. RF_EDITOR overrides
// both, and cfg.hard is ignored in replays.
TEST(HardRun, FollowsTheRunNotOnlyTheOption)
{
    // Chosen when the level starts: the option in play, the record's rules in a replay.
    const struct { uint32_t runflags, hdrflags, hard; bool want; } cases[] = {
        {0, 0, 1, true},
        {0, 0, 0, false},
        {RF_EDITOR, 0, 1, false},                 // editor runs are never hard
        {RF_REPLAY, HF_PERFECT, 0, true},         // an older record goes by the perfect flag
        {RF_REPLAY, 0, 1, false},
        {RF_REPLAY, HF_PERFECT | HF_RULE, 1, false},
        {RF_REPLAY, HF_RULE | HF_HARDRUN, 0, true},
        {RF_REPLAY | RF_EDITOR, HF_PERFECT, 1, false},
    };
    for (const auto& k : cases) {
        world::LoadMap({"#1 #"});
        room.runflags = k.runflags;
        room.hdrflags = k.hdrflags;
        room.reclen = 2;
        cfg.hard = k.hard;
        // The flags and the option have to be in place before this call, which fixes the answer
        // for the whole run.
        room.Build();
        cfg.hard = !k.hard;   // the option changed in the run changes nothing
        EXPECT_EQ(HardRun(), k.want) << k.runflags << " " << k.hdrflags << " " << k.hard;
    }
    // This test has no fixture, so it clears the globals it changed itself; otherwise a hard or
    // replay setting would carry over into later tests.
    room.New();
    room.runflags = room.hdrflags = cfg.hard = room.hardrun = 0;
}

TEST_F(BlastCell, RecreatedPlayerCountsOrDies)
{
    room.players = 1;
    Explode(252);
    EXPECT_EQ(room.players, 2u);
    ASSERT_NE(ObjectAt(c), nullptr);
    EXPECT_EQ(ObjectAt(c)->actor, A_Player);
    SetUp();
    room.players = 0;
    Explode(252);
    EXPECT_EQ(room.players, 0u);
    CMobile* p = ObjectAt(c);
    // Three outcomes pass: the cell is empty, something else holds it, or the player is there but
    // already marked killed.
    EXPECT_TRUE(!p || p->actor != A_Player || (p->flags & MF_KILLED)) << "dies at once";
}

TEST_F(BlastCell, KilledExplosionVanishesWithoutLeavingAnything)
{
    // Leftover 4 would end as a wall, so an empty Mask afterwards shows that the finish was
    // skipped.
    int32_t e = Blast(c, BLAST_SMALL, 4);
    world::Run(20);
    mob[e].flags |= MF_KILLED;
    world::Run(1);
    EXPECT_EQ(world::Count(A_Explosion), 0);
    EXPECT_EQ(Mask[c], 0);
}

namespace {

struct MergeCase {
    uint16_t older, newer;
    uint16_t olderAfter, newerAfter;
};

}  // namespace

TEST_F(BlastCell, TwoExplosionsInOneCell)
{
    // The newer explosion owns the cell, so its param decides what is left. A zero one takes over
    // the older leftover (4 and 0 give 4), a nonzero one keeps its own (4 and 9 leave 9), and 40
    // on either side is copied into both.
    const MergeCase cases[] = {
        {4, 0, 4, 4},      // the first nonzero leftover stays
        {4, 9, 4, 9},
        {0, 9, 0, 9},
        {40, 9, 40, 40},   // a hiding cell wins
        {9, 40, 40, 40},
    };
    for (const MergeCase& k : cases) {
        SetUp();
        int32_t a = Blast(c, BLAST_SMALL, k.older);
        world::Run(1);
        int32_t b = Blast(c, BLAST_SMALL, k.newer);
        curmob = b;
        A_Explosion(&mob[b]);
        EXPECT_EQ(Mask[c], b);
        EXPECT_EQ(mob[a].param, k.olderAfter) << k.older << "/" << k.newer;
        EXPECT_EQ(mob[b].param, k.newerAfter) << k.older << "/" << k.newer;
        EXPECT_TRUE(mob[a].flags & MF_KILLED);
        // More than the 112 calls a full explosion needs, so neither of the two can still be
        // running.
        world::Run(150);
        EXPECT_EQ(world::Count(A_Explosion), 0);
        // lastmob is one past the highest used slot, so 2 means that only slot 1 is taken.
        EXPECT_EQ(lastmob, 2) << "only the player is left";
    }
}

TEST_F(BlastCell, PuffOfTheFreezePlaysOverItsCell)
{
    int32_t holder = SpawnMobile(0, 0, 0, 0, c, 0, 0, A_DynaBomb);
    Mask[c] = (uint16_t)holder;
    Tile[c] = 300;
    // Starting at 16, the counter reaches 31 after 15 calls and 32 on the next, which is when the
    // sprite moves from 251 to 252.
    SpawnMobile(0, 0, 0, MF_ACTIVE, c, 251, 16, A_Explosion);
    world::Run(15);
    EXPECT_EQ(Tile[c], 300) << "a counter preset to 16 skips the first-call work";
    EXPECT_EQ(Mask[c], holder);
    world::Run(1);
    EXPECT_EQ(mob[lastmob - 1].anim, 252);
    world::Run(64);
    EXPECT_EQ(world::Count(A_Explosion), 0);
    EXPECT_EQ(Mask[c], holder);
    EXPECT_FALSE(mob[holder].flags & MF_KILLED);
}

namespace {

struct WireCase {
    uint8_t grid;
    std::vector<int32_t> dirs;
};

}  // namespace

TEST_F(BlastCell, LiveWiresSendPulses)
{
    // Directions are in half cells: -256 / 2 = -128 is the cell above and 2 / 2 = 1 the next one
    // in the row. Their order matters, since pulse i is compared with entry i.
    const WireCase cases[] = {
        {78, {-2}}, {79, {-256}}, {80, {256}}, {81, {2}},
        {82, {-2, 2, -256, 256}}, {85, {-2, 2, -256, 256}}, {90, {-2, 2, -256, 256}},
        {77, {}},
    };
    for (const WireCase& k : cases) {
        // An odd tile is a live wire and an even one is dead: 637 sends pulses, 636 sends none.
        // The Grid entry is cleared in both cases.
        for (int16_t tile : {637, 636}) {
            SetUp();
            Grid[c] = k.grid;
            Tile[c] = tile;
            int32_t e = Blast(c, BLAST_SMALL, 0);
            // Taken after Blast has used its slot, so the pulses fill the slots from here on.
            int32_t first = lastmob;
            curmob = e;
            A_Explosion(&mob[e]);
            size_t want = tile & 1 ? k.dirs.size() : 0;
            ASSERT_EQ((size_t)(lastmob - first), want) << (int)k.grid << " " << tile;
            for (size_t i = 0; i < want; i++) {
                const CMobile& p = mob[first + i];
                EXPECT_EQ(p.actor, A_Elect);
                EXPECT_EQ(p.movedir, k.dirs[i]);
                EXPECT_EQ(p.cell, c + k.dirs[i] / 2);
                EXPECT_EQ(p.step, -16);
                EXPECT_EQ(p.anim, 251);
                EXPECT_EQ(p.flags, MF_ACTIVE);
            }
            EXPECT_EQ(Grid[c], 0);
        }
    }
}

TEST_F(BlastCell, HatchingEgg)
{
    CMobile* egg = &mob[SpawnMobile(0, 0, 239, 0, c, 160, 0, A_Egg)];
    Mask[c] = (uint16_t)SlotOf(egg);
    Grid[c] = 8;   // an arrow cell keeps its handler
    Tile[c] = 2;
    // what the egg does when struck
    egg->actor = A_EggHatch;
    egg->anim = BLAST_HATCH;
    egg->flags = MF_HIT;
    egg->movedir = 0;
    world::Run(1);
    EXPECT_EQ(egg->flags, MF_ACTIVE);
    EXPECT_EQ(egg->anim, 177);
    EXPECT_EQ(Tile[c], 2);
    EXPECT_EQ(Grid[c], 8);
    world::Run(95);
    EXPECT_EQ(egg->anim, 183);
    world::Run(16);
    // The egg's own slot turns into the spring, so pointers and Mask entries that refer to it stay
    // valid.
    ASSERT_EQ(ObjectAt(c), egg);
    EXPECT_EQ(egg->actor, A_Spring);
    EXPECT_TRUE(egg->flags & MF_ACTIVE);
    EXPECT_EQ(Tile[c], (int16_t)gridtile[8]) << "the cell's own floor";
    EXPECT_EQ(Grid[c], 8);
}

// Unlike an explosion, an egg with param 4 shows the wall tile 17 only as a preview; at the end
// Mask is 0 and the tile is the plain floor of grid 0.
TEST_F(BlastCell, EggsHatchingIntoSceneryOrNothingFreeTheirCell)
{
    for (uint16_t param : {0, 1, 4}) {
        SetUp();
        CMobile* egg = &mob[SpawnMobile(0, 0, param, MF_HIT, c, BLAST_HATCH, 0, A_EggHatch)];
        Mask[c] = (uint16_t)SlotOf(egg);
        Tile[c] = 300;
        world::Run(1);
        EXPECT_EQ(Tile[c], param == 4 ? 17 : 0) << "the preview";
        world::Run(111);
        EXPECT_EQ(world::Count(A_EggHatch), 0) << param;
        EXPECT_EQ(Mask[c], 0) << param;
        EXPECT_EQ(Tile[c], param < 2 ? 0 : (int16_t)gridtile[0]);
    }
}

TEST_F(BlastCell, EggHatchTakesItsCellFromAnyOccupant)
{
    int32_t ice = SpawnMobile(0, 0, 1, 0x401C, c, 139, 0, A_IceBlock);
    Mask[c] = (uint16_t)ice;
    int32_t egg = SpawnMobile(0, 0, 239, MF_HIT, c, BLAST_HATCH, 0, A_EggHatch);
    curmob = egg;
    A_EggHatch(&mob[egg]);
    EXPECT_EQ(Mask[c], egg);
    EXPECT_TRUE(mob[ice].flags & MF_KILLED);
}

TEST_F(BlastCell, ShatteringQuartz)
{
    int32_t q = SpawnMobile(0, 0, 126, 0x4015, c, 240, 0, A_QuartzDie);
    Mask[c] = (uint16_t)q;
    // Frames change on calls 30, 62 and 94, when 96, 64 and 32 of the 126 calls remain. Call 126
    // removes the quartz and frees its cell.
    const struct { uint32_t calls; uint16_t anim; } frames[] = {
        {29, 240}, {30, 241}, {62, 242}, {94, 243}, {125, 243},
    };
    uint32_t done = 0;
    for (const auto& f : frames) {
        world::Run(f.calls - done);
        done = f.calls;
        ASSERT_EQ(ObjectAt(c), &mob[q]) << f.calls;
        EXPECT_EQ(mob[q].anim, f.anim) << f.calls;
    }
    world::Run(1);
    EXPECT_EQ(world::Count(A_QuartzDie), 0);
    EXPECT_EQ(Mask[c], 0);
    // Either flag ends it on the very first step, and the cell must still be freed.
    for (uint16_t event : {MF_KILLED, MF_SILENT}) {
        SetUp();
        q = SpawnMobile(0, 0, 126, 0x4015 | event, c, 240, 0, A_QuartzDie);
        Mask[c] = (uint16_t)q;
        world::Run(1);
        EXPECT_EQ(world::Count(A_QuartzDie), 0) << event;
        EXPECT_EQ(Mask[c], 0);
    }
}

TEST_F(BlastCell, DustShowsEightFrames)
{
    int32_t d = lastmob;
    Dust(c);
    ASSERT_EQ(lastmob, d + 1);
    EXPECT_EQ(mob[d].param, 8);
    EXPECT_EQ(mob[d].step, -8);
    EXPECT_EQ(Mask[c], 0) << "dust does not hold its cell";
    std::vector<uint16_t> shown;
    uint32_t last = 0;
    for (uint32_t s = 1; s < 400 && world::Count(A_Anim); s++) {
        world::Run(1);
        // The count is checked again because the step just run may have removed the dust, and its
        // slot would then no longer hold a valid frame.
        if (world::Count(A_Anim) && (shown.empty() || shown.back() != mob[d].anim)) shown.push_back(mob[d].anim);
        last = s;
    }
    EXPECT_EQ(shown, (std::vector<uint16_t>{248, 249, 250, 251, 252, 253, 254, 255}));
    // the first frame until the first call after 8 steps, then 7 frames of 19 steps
    EXPECT_EQ(last, 9u + 7 * 19);
}

TEST_F(BlastCell, AnimationsCountTheirFramesSigned)
{
    // The count is lowered first and then tested as a signed 16-bit value, and the animation stays
    // only while it is above 0. 0x8001 becomes -32768 and ends, but 0x8000 wraps round to 32767
    // and stays.
    const struct { uint16_t param; bool stays; } cases[] = {
        {0, false}, {1, false}, {2, true}, {0x7FFF, true}, {0x8001, false}, {0x8000, true},
    };
    for (const auto& k : cases) {
        SetUp();
        // With step at 0 a single call is enough to reach the next frame; the new step of -18 then
        // gives that frame 19 calls.
        int32_t a = SpawnMobile(0, 0, k.param, MF_ACTIVE, c, 100, 0, A_Anim);
        Mask[c] = (uint16_t)a;   // one that holds its cell frees it
        curmob = a;
        A_Anim(&mob[a]);
        EXPECT_EQ(world::Count(A_Anim), k.stays ? 1 : 0) << k.param;
        EXPECT_EQ(Mask[c], k.stays ? a : 0) << k.param;
        if (k.stays) {
            EXPECT_EQ(mob[a].anim, 101);
            EXPECT_EQ(mob[a].param, k.param - 1);
            EXPECT_EQ(mob[a].step, -18);
        }
    }
}
