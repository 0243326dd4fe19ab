/*
 * Holds the level's cell arrays and the table of moving objects, with the routines that build,
 * move, wake and remove them. Mask links the two: a cell holds 0 when free, the slot of the object
 * claiming it, or a marker value. Live records fill slots 1 to lastmob - 1 without gaps, so a
 * removal can change another object's slot, and pointers kept across one may name a different
 * object. StartMove and ReleaseCell act for curmob, which has to be set first.
 */
#include <cstdlib>
#include <cstring>
#include "Game.h"

uint16_t Edt[CELLS];
uint8_t Grid[CELLS];
int16_t Tile[CELLS];
uint16_t Mask[CELLS];

CMobile mob[MOB_COUNT];
int32_t curmob;
int32_t lastmob = 1;

uint16_t gridtile[GRIDTILE_COUNT];
int32_t dir[16384];

void A_0(CMobile*) {}

unsigned random(unsigned n)
{
    if (n < 2) return 0;
    return (unsigned)rand() % n;
}

void MakeGridTile()
{
    memset(gridtile, 0, sizeof gridtile);
    for (const CObjProto& p : objproto) {
        // Only prototypes without an actor whose cell is free count, and the first nonzero sprite
        // for a grid value wins.
        if (p.actor || p.gridparam > 112 || p.maskdir != 0) continue;
        if (gridtile[p.gridparam] == 0) gridtile[p.gridparam] = (uint16_t)p.sprite;
    }
    gridtile[60] = gridtile[61];
    for (int g = 0; g <= 7; g++) gridtile[g] = 0;
    for (int g = 91; g <= 107; g++) gridtile[g] = 0;
}

uint16_t GridTile(unsigned g)
{
    return g < (unsigned)GRIDTILE_COUNT ? gridtile[g] : 0;
}

void ResetMobiles()
{
    memset(mob, 0, sizeof mob);
    for (CMobile& m : mob) m.actor = A_0;
    // Slot 0 and the slots from MOB_LIMIT count as active, so WakeMobile returns at once when
    // handed the Mask of a free cell or a marker in that range.
    mob[0].flags = MF_ACTIVE;
    for (int i = MOB_LIMIT; i <= 2022; i++) mob[i].flags = MF_ACTIVE;
    lastmob = 1;
}

static bool InGrid(int64_t c) { return c >= 0 && c < CELLS; }

bool StartMove(CMobile* m, int32_t d)
{
    int64_t t = (int64_t)m->cell + d;
    if (!InGrid(t) || Mask[t] != 0) return false;
    m->movedir = d;
    // The object keeps its old cell too: from cell 300 with d 128 it now holds both 300 and 428.
    Mask[t] = (uint16_t)curmob;
    m->step = 1;
    m->animdelta = 0;
    return true;
}

void WakeMobile(uint32_t n)
{
    if (n >= (uint32_t)MOB_COUNT) return;
    CMobile& m = mob[n];
    if (m.flags & MF_ACTIVE) return;
    curmob = (int32_t)n;
    // Set before the call, so a wake that comes back to this object while the flag stands ends at
    // once. curmob stays on n; callers restore it.
    m.flags |= MF_ACTIVE | MF_SKIP;
    if (m.actor) m.actor(&m);
}

void ReleaseCell(uint32_t c)
{
    // Another object's claim is left alone. A negative sum passed by RemoveMobile wraps to a huge
    // value and fails the range test.
    if (c >= (uint32_t)CELLS || Mask[c] != curmob) return;
    static const int32_t order[6] = {128, -128, -1, 1, -129, -127};
    int32_t self = curmob;
    Mask[c] = 0;
    for (int32_t d : order) {
        int64_t n = (int64_t)c + d;
        if (InGrid(n)) WakeMobile(Mask[n]);
    }
    curmob = self;
}

// Points Mask at cell c from slot 'from' to slot 'to' where it names 'from'.
static void Repoint(int64_t c, int32_t from, int32_t to)
{
    if (InGrid(c) && Mask[c] == from) Mask[c] = (uint16_t)to;
}

void RemoveMobile(CMobile* m)
{
    int32_t slot = (int32_t)(m - mob);
    curmob = slot;
    ReleaseCell(m->cell);
    if (m->movedir != 0) {
        ReleaseCell(m->cell + m->movedir);
        ReleaseCell(m->cell - m->movedir);
    }
    if (slot < 1 || slot >= lastmob) return;
    // With slot 5 removed and lastmob 9, the record in slot 8 moves to 5 and the cells naming 8
    // are repointed. Releasing comes first, as its wakes may themselves change the table.
    lastmob--;
    if (slot == lastmob) return;
    const CMobile& last = mob[lastmob];
    Repoint(last.cell, lastmob, slot);
    if (last.movedir != 0) {
        Repoint((int64_t)last.cell + last.movedir, lastmob, slot);
        Repoint((int64_t)last.cell - last.movedir, lastmob, slot);
    }
    mob[slot] = last;
}

// Returns the new slot, or 0 when the table is full. Mask is not touched: claiming cells is left
// to the caller.
int32_t SpawnMobile(int8_t step, int8_t animdelta, uint16_t param, uint16_t flags,
                    uint32_t cell, uint16_t anim, int32_t movedir, Actor actor)
{
    if (lastmob >= MOB_LIMIT) return 0;
    CMobile& m = mob[lastmob];
    m.step = step;
    m.animdelta = animdelta;
    m.param = param;
    m.flags = flags;
    m.cell = cell;
    m.anim = anim;
    m.movedir = movedir;
    m.actor = actor;
    m.GetAnim();
    return lastmob++;
}

// The picture of a new object: some kinds show a variant now and then.
static uint16_t FirstAnim(const CObjProto& p)
{
    int s = p.sprite;
    bool varies = s >= 128 && s <= 296 && s % 8 == 0 && (p.extraflags & MF_PUSHLR);
    if (varies && rand() % 3 == 0) return (uint16_t)(s + 4);
    return (uint16_t)s;
}

int32_t BuildCell(uint32_t c)
{
    unsigned e = Edt[c];
    Grid[c] = 0;
    if (e == 0 || e >= (unsigned)PROTO_COUNT) {
        Mask[c] = MK_ROCK;
        Tile[c] = objproto[0].sprite;
        return 0;
    }
    Tile[c] = 0;
    if (!objproto[e].actor) {
        const CObjProto& s = objproto[e];
        Tile[c] = s.sprite;
        Mask[c] = (uint16_t)s.maskdir;
        Grid[c] = (uint8_t)s.gridparam;
        // For a prototype without an actor, extraflags is the number of a second prototype, the
        // object standing on this cell.
        if (s.extraflags == 0 || s.extraflags >= PROTO_COUNT) return 0;
        if (!objproto[s.extraflags].actor) return 0;
        e = s.extraflags;
    } else {
        Mask[c] = 0;
    }
    if (lastmob >= MOB_LIMIT) return 0;
    const CObjProto& p = objproto[e];
    CMobile& m = mob[lastmob];
    m.cell = c;
    // For an object the shared fields mean direction, flags and param instead of Mask and Grid
    // values.
    m.movedir = p.maskdir;
    m.actor = p.actor;
    m.flags = p.extraflags;
    m.param = p.gridparam;
    m.step = 0;
    m.animdelta = 0;
    m.anim = FirstAnim(p);
    Mask[c] = (uint16_t)lastmob;
    return lastmob++;
}

void FinishCell(uint32_t c)
{
    // Sorting cells start in different states by position: cell 130 gets 75.
    if (Grid[c] == 74) Grid[c] = (uint8_t)(74 + c % 3);
    if (Grid[c] >= 91 && Grid[c] <= 108 && Mask[c] == 0) Tile[c] = 0;
}
