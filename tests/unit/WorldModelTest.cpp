/*
 * Pins down the data tables and the lowest layer of the game: how a prototype number in Edt
 * becomes Tile, Grid, Mask and perhaps an object, and how objects claim, release and wake cells.
 * Mask ties it together: it holds 0 for a free cell, a static kind, or the slot number of the
 * object there. The tests work on the game's global grids and table directly, so they reset what
 * they depend on first. Behaviours are replaced by a recorder where the order of runs matters.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "Game.h"
#include "GameGrid.h"
#include "World.h"

using world::At;

namespace {

// Slot numbers in the order their behaviours ran; Recorder reads curmob, so this also shows that
// the waker sets curmob to the object being run.
std::vector<int> calls;
void Recorder(CMobile*) { calls.push_back(curmob); }

// A fresh table with one object per cell given, each sleeping and recording its runs.
void Sleepers(std::initializer_list<uint32_t> cells)
{
    // Slots are handed out from 1 in the order of the cells, so the first cell given belongs to
    // object 1. Tests rely on this numbering.
    ResetMobiles();
    memset(Mask, 0, sizeof Mask);
    for (uint32_t c : cells) {
        int32_t n = SpawnMobile(0, 0, 0, 0, c, 0, 0, Recorder);
        Mask[c] = (uint16_t)n;
    }
    // Cleared last, so that only runs caused by the test itself are counted.
    calls.clear();
}

}  // namespace

TEST(ObjProto, PlaceholdersAndFixedRows)
{
    const int placeholders[] = {11, 14, 17, 18, 22, 24, 35, 61, 65, 77, 83, 89, 101, 114, 125,
                                139, 152, 184, 194, 199, 205, 216, 228, 238, 257, 260};
    for (int i : placeholders) {
        const CObjProto& p = objproto[i];
        EXPECT_TRUE(!p.actor && p.edicon == 37 && p.sprite == 0 && p.gridparam == 0 &&
                    p.maskdir == 0 && p.extraflags == 0 && p.name == 612) << i;
    }
    int used = 0;
    for (const CObjProto& p : objproto) used += !(p.edicon == 37 && p.name == 612);
    EXPECT_EQ(used, 207);
    EXPECT_EQ(objproto[72].actor, A_Elect);
    // For scenery that carries an object, extraflags is the number of the object's prototype: row
    // 67 puts the electricity of row 72 on its cell.
    EXPECT_EQ(objproto[67].extraflags, 72);
    // The same step of one row up in two forms: -128 as an unsigned 16-bit value is 65536 - 128 =
    // 0xFF80.
    EXPECT_EQ(objproto[224].gridparam, 0xFF80);
    EXPECT_EQ(objproto[224].maskdir, -128);
    EXPECT_EQ(objproto[25].sprite, -456);
    EXPECT_EQ(objproto[252].actor, A_Player);
    EXPECT_EQ(objproto[253].edicon, 21);
    EXPECT_EQ(objproto[301].gridparam, 111);
    EXPECT_EQ(objproto[86].extraflags, 0x401F);
}

TEST(GrdFunc, HandlersAndNullTail)
{
    EXPECT_EQ(grdfunc[0], H_0);
    EXPECT_EQ(grdfunc[8], H_Up);
    EXPECT_EQ(grdfunc[11], H_Right);
    EXPECT_EQ(grdfunc[37], H_TrigExp);
    EXPECT_EQ(grdfunc[58], H_Ice);
    EXPECT_EQ(grdfunc[77], H_Sort);
    EXPECT_EQ(grdfunc[90], H_Button);
    EXPECT_EQ(grdfunc[112], H_0);
    for (int g = 113; g < 256; g++) EXPECT_EQ(grdfunc[g], nullptr) << g;
}

TEST(GrdFunc, AskCellNeverCallsThroughNull)
{
    CMobile m = {};
    m.cell = At(3, 3);
    // 200 lies in the null tail of grdfunc (113 to 255), so AskCell has to answer false without
    // making the call.
    Grid[m.cell] = 200;
    EXPECT_FALSE(AskCell(&m));
    Grid[m.cell] = 0;
}

TEST(GridTile, DerivedFromScenery)
{
    MakeGridTile();
    EXPECT_EQ(gridtile[60], gridtile[61]);
    // gridtile is unsigned while Tile is signed: the -459 of prototype 146 is stored here as
    // 65077.
    EXPECT_EQ(gridtile[61], 0xFFFF & -459);
    EXPECT_EQ(gridtile[58], 80);      // first scenery with Grid 58 and no Mask
    EXPECT_EQ(gridtile[74], 520);
    EXPECT_EQ(gridtile[53], 77);      // 16 has a Mask, 19 does not
    for (int g = 0; g <= 7; g++) EXPECT_EQ(gridtile[g], 0) << g;
    for (int g = 91; g <= 107; g++) EXPECT_EQ(gridtile[g], 0) << g;
    EXPECT_EQ(GridTile(113), 0);
    EXPECT_EQ(GridTile(255), 0);
}

struct CellCase {
    uint16_t edt;
    int16_t tile;
    uint8_t grid;
    uint16_t mask;    // expected static kind; 0 also for object cells
    Actor actor;      // object created on the cell, or null
};

TEST(PrototypeToCell, Cases)
{
    // 0, 302 and 0xFFFF are not usable prototypes and turn into rock. In the rows with an actor
    // the mask column is not compared, since Mask must then hold the object's slot number.
    const CellCase cases[] = {
        {0, 0, 0, MK_ROCK, nullptr},
        {302, 0, 0, MK_ROCK, nullptr},
        {0xFFFF, 0, 0, MK_ROCK, nullptr},
        {1, 0, 0, 0, nullptr},
        {2, 24, 0, MK_GATE, nullptr},
        {3, 16, 0, MK_BUSY, nullptr},
        {40, 8, 71, MK_HIDE, nullptr},
        {146, -459, 61, 0, nullptr},
        {254, 12, 0, MK_EXITSHUT, nullptr},
        {52, -41, 2, MK_PORT, nullptr},
        {11, 0, 0, 0, nullptr},                 // placeholder: plain floor
        {67, 620, 90, 0, A_Elect},              // scenery with an object on it
        {265, 513, 86, 0, A_Elect},             // Mask of the teleporter is replaced
        {75, 0, 0, 0, A_Boulder},
        {224, 0, 0, 0, A_HoldLeft},
        {252, 0, 0, 0, A_Player},
    };
    for (const CellCase& k : cases) {
        // With the table reset for each case, a created object has to land in slot 1 and leave
        // lastmob at 2.
        ResetMobiles();
        uint32_t c = At(5, 5);
        Edt[c] = k.edt;
        // The result is the slot of the new object, or 0 for none; slot 0 is never handed out.
        int32_t n = BuildCell(c);
        EXPECT_EQ(Tile[c], k.tile) << k.edt;
        EXPECT_EQ(Grid[c], k.grid) << k.edt;
        if (!k.actor) {
            EXPECT_EQ(n, 0) << k.edt;
            EXPECT_EQ(Mask[c], k.mask) << k.edt;
            continue;
        }
        // Fatal on purpose: without an object the checks on mob[1] below would read an unused
        // slot.
        ASSERT_EQ(n, 1) << k.edt;
        EXPECT_EQ(Mask[c], 1) << k.edt;
        EXPECT_EQ(lastmob, 2);
        EXPECT_EQ(mob[1].actor, k.actor) << k.edt;
        EXPECT_EQ(mob[1].cell, c);
        EXPECT_EQ(mob[1].step, 0);
    }
}

TEST(PrototypeToCell, ObjectFieldsFromPrototype)
{
    ResetMobiles();
    uint32_t c = At(7, 2);
    Edt[c] = 226;
    BuildCell(c);
    // The param is the direction -1 (left) seen as an unsigned 16-bit value, while movedir keeps
    // the sign.
    EXPECT_EQ(mob[1].param, 0xFFFF);
    EXPECT_EQ(mob[1].movedir, -1);
    EXPECT_EQ(mob[1].flags, 0x4000);
    EXPECT_EQ(mob[1].anim, 371);
    // No reset in between, so this second object takes slot 2. Its fields come from row 72, the
    // prototype that row 67 refers to.
    Edt[c] = 67;
    BuildCell(c);
    EXPECT_EQ(mob[2].param, objproto[72].gridparam);
    EXPECT_EQ(mob[2].flags, objproto[72].extraflags);
}

TEST(PrototypeToCell, VisualVariantOnlyForItsKinds)
{
    // A variant adds 4 to the sprite number (144 becomes 148, 256 becomes 260) and is picked by
    // rand. The fixed seed makes the 60 rounds repeatable, and both forms of the boulder must turn
    // up in them.
    srand(7);
    bool plain = false, variant = false;
    for (int i = 0; i < 60; i++) {
        ResetMobiles();
        Edt[At(2, 2)] = 75;   // boulder, sprite 144, pushable sideways
        Edt[At(3, 2)] = 72;   // electricity, sprite 0
        Edt[At(4, 2)] = 86;   // key, sprite 256
        BuildCell(At(2, 2));
        BuildCell(At(3, 2));
        BuildCell(At(4, 2));
        plain |= mob[1].anim == 144;
        variant |= mob[1].anim == 148;
        EXPECT_TRUE(mob[1].anim == 144 || mob[1].anim == 148);
        // Sprite 0 has to stay 0: this kind gets no variant.
        EXPECT_EQ(mob[2].anim, 0);
        EXPECT_TRUE(mob[3].anim == 256 || mob[3].anim == 260);
    }
    EXPECT_TRUE(plain && variant);
}

TEST(PrototypeToCell, FullTableCreatesNoMore)
{
    ResetMobiles();
    // Leaves exactly one free slot, as the highest usable number is MOB_LIMIT - 1.
    lastmob = MOB_LIMIT - 1;
    EXPECT_EQ(BuildCell(At(1, 1)), 0);   // floor creates nothing anyway
    Edt[At(2, 1)] = 75;
    EXPECT_EQ(BuildCell(At(2, 1)), MOB_LIMIT - 1);
    Edt[At(3, 1)] = 75;
    EXPECT_EQ(BuildCell(At(3, 1)), 0);
    // A refused object must not leave a claim in Mask, or the cell would be blocked by a slot
    // nobody owns.
    EXPECT_EQ(Mask[At(3, 1)], 0);
    Edt[At(4, 1)] = 67;
    EXPECT_EQ(BuildCell(At(4, 1)), 0);
    EXPECT_EQ(Mask[At(4, 1)], 0);
    // The scenery half of the prototype is still built when its object finds no slot.
    EXPECT_EQ(Grid[At(4, 1)], 90);
    EXPECT_EQ(lastmob, MOB_LIMIT);
    EXPECT_EQ(SpawnMobile(0, 0, 0, 0x4000, At(5, 1), 1, 0, A_Boulder), 0);
    EXPECT_EQ(lastmob, MOB_LIMIT);
}

TEST(PrototypeToCell, SecondWalkSortersAndMarkers)
{
    for (uint32_t c : {At(3, 4), At(4, 4), At(5, 4)}) {
        Grid[c] = 74;
        FinishCell(c);
        // Neighbouring columns get different values: cells 515, 516 and 517 give 76, 74 and 75.
        EXPECT_EQ(Grid[c], 74 + c % 3);
    }
    uint32_t c = At(6, 4);
    Edt[c] = 269;   // goal marker, Grid 91
    ResetMobiles();
    BuildCell(c);
    EXPECT_EQ(Tile[c], 419);
    // BuildCell shows the marker's tile first and FinishCell wipes it, so the second walk must
    // follow the first.
    FinishCell(c);
    EXPECT_EQ(Tile[c], 0);
    Edt[c] = 287;   // Grid 109 keeps its tile
    BuildCell(c);
    FinishCell(c);
    EXPECT_EQ(Tile[c], 24);
}

TEST(Mobiles, ResetPreparesStaticSlots)
{
    ResetMobiles();
    EXPECT_EQ(lastmob, 1);
    // Mask values serve as indices into mob even for free cells and static kinds. These slots are
    // born awake, so waking such a neighbour finds nothing asleep to run. 2023 and 2024 start
    // asleep and can be woken.
    EXPECT_EQ(mob[0].flags, MF_ACTIVE);
    for (int i = MOB_LIMIT; i <= 2022; i++) EXPECT_EQ(mob[i].flags, MF_ACTIVE) << i;
    EXPECT_EQ(mob[2023].flags, 0);
    EXPECT_EQ(mob[2024].flags, 0);
    for (const CMobile& m : mob) EXPECT_EQ(m.actor, A_0);
}

TEST(Mobiles, StartMoveOnlyIntoFreeCells)
{
    Sleepers({At(5, 5)});
    curmob = 1;
    // Four static kinds and the number of another object: any of them refuses the move, and
    // neither the mover nor the cell may change.
    const uint16_t blocked[] = {MK_HIDE, MK_HIDING, MK_ROCK, MK_BUSY, 7};
    for (uint16_t v : blocked) {
        Mask[At(6, 5)] = v;
        EXPECT_FALSE(StartMove(&mob[1], 1)) << v;
        EXPECT_EQ(mob[1].step, 0);
        EXPECT_EQ(Mask[At(6, 5)], v);
    }
    Mask[At(6, 5)] = 0;
    // Set to a nonzero value so that the reset by StartMove can be seen.
    mob[1].animdelta = 3;
    EXPECT_TRUE(StartMove(&mob[1], 1));
    EXPECT_EQ(Mask[At(6, 5)], 1);
    EXPECT_EQ(mob[1].movedir, 1);
    EXPECT_EQ(mob[1].step, 1);
    EXPECT_EQ(mob[1].animdelta, 0);
}

TEST(Mobiles, ReleaseCellWakeOrder)
{
    uint32_t c = At(10, 10);
    // neighbours in the order they are woken, then two that never are
    Sleepers({c + 128, c - 128, c - 1, c + 1, c - 129, c - 127, c + 127, c + 129, c});
    // The cell c was given last, so object 9 stands on it. ReleaseCell frees a cell only for the
    // object in curmob.
    curmob = 9;
    ReleaseCell(c);
    EXPECT_EQ(Mask[c], 0);
    // The order is below, above, left, right, upper left, upper right. The two lower diagonals,
    // objects 7 and 8, stay asleep.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Each woken object ran with curmob set to its own number, so the caller's value has to be put
    // back.
    EXPECT_EQ(curmob, 9);
    for (int i = 1; i <= 6; i++) EXPECT_EQ(mob[i].flags, MF_ACTIVE | MF_SKIP);
    EXPECT_EQ(mob[7].flags, 0);
    calls.clear();
    for (int i = 1; i <= 6; i++) mob[i].flags = 0;
    Mask[c] = 9;
    curmob = 3;           // someone else's cell: nothing happens
    ReleaseCell(c);
    EXPECT_EQ(Mask[c], 9);
    EXPECT_TRUE(calls.empty());
}

TEST(Mobiles, WakingFreeCellsAndStaticKindsRunsNothing)
{
    Sleepers({});
    // The recorder sits in slots that must not run, so a wrong wake would show up in calls.
    mob[0].actor = Recorder;
    mob[2012].actor = Recorder;
    WakeMobile(0);
    WakeMobile(2012);
    WakeMobile(60000);
    EXPECT_TRUE(calls.empty());
    mob[2024].actor = Recorder;  // a hiding cell with a player in it wakes once
    WakeMobile(2024);
    // The first wake marked the slot awake, so the second finds nothing to do.
    WakeMobile(2024);
    EXPECT_EQ(calls, (std::vector<int>{2024}));
    // Takes the recorder out of the static slots again, as later tests share the table.
    ResetMobiles();
}

TEST(Mobiles, RemoveLastOnlyShrinks)
{
    Sleepers({At(2, 2), At(3, 2), At(4, 2)});
    curmob = 3;
    // The last object leaves no gap, so no other object changes its number: lastmob goes from 4 to
    // 3 and object 2 keeps its cell.
    RemoveMobile(&mob[3]);
    EXPECT_EQ(lastmob, 3);
    EXPECT_EQ(Mask[At(4, 2)], 0);
    EXPECT_EQ(Mask[At(3, 2)], 2);
    EXPECT_EQ(mob[2].cell, At(3, 2));
}

TEST(Mobiles, RemoveMiddleMovesLastWithItsClaims)
{
    Sleepers({At(2, 2), At(3, 2), At(6, 6)});
    mob[3].flags = MF_ACTIVE;          // awake: the release does not run it
    mob[3].step = 5;                   // moving right, holding both cells
    mob[3].movedir = 1;
    Mask[At(7, 6)] = 3;
    mob[2].movedir = 128;              // claims below are released with it
    Mask[At(3, 3)] = 2;
    curmob = 2;
    // Removal fills the gap with the last object: 3 becomes 2. Both cells it holds must be
    // renumbered from 3 to 2, after the claims of the old object 2 are freed; otherwise the two
    // owners could no longer be told apart.
    RemoveMobile(&mob[2]);
    EXPECT_EQ(lastmob, 3);
    EXPECT_EQ(Mask[At(3, 2)], 0);
    EXPECT_EQ(Mask[At(3, 3)], 0);
    EXPECT_EQ(mob[2].cell, At(6, 6));
    EXPECT_EQ(mob[2].step, 5);
    EXPECT_EQ(Mask[At(6, 6)], 2);
    EXPECT_EQ(Mask[At(7, 6)], 2);
    EXPECT_EQ(world::CheckInvariants(), "");
}
