// Barriers, barrier ice and the one-shot gate switcher they create.
#include "GameGrid.h"
#include "Player.h"
#include "Room.h"

static bool IsGate(int64_t c, unsigned family)
{
    return c >= 0 && c < CELLS && Grid[c] == GRID_GATE0 + family;
}

// During a freeze the hits of a family pile up on one switcher: each toggles it.
static void FrozenHit(unsigned family)
{
    for (int32_t i = 1; i < lastmob; i++) {
        if (mob[i].actor == A_BarrSw && (mob[i].param & 1) == family) {
            mob[i].param ^= 2;
            return;
        }
    }
    SpawnMobile(0, 0, (uint16_t)family, MF_ACTIVE, 0, 0, 0, A_BarrSw);
}

static bool Barrier(CMobile* m, unsigned family)
{
    int32_t d = m->movedir;
    if (d == 0) return false;
    if (room.freezetimer) {
        FrozenHit(family);
        return Slide(m);
    }
    SpawnMobile(0, 0, (uint16_t)family, MF_ACTIVE, 0, 0, 0, A_BarrSw);
    if (room.quiet == 0 || IsPlayer(*m)) room.sound = 4 + family;
    int64_t c = m->cell;
    if (IsGate(c + d, family) || IsGate(c - d, family)) {
        // Wait a step on barrier ice while the gates switch.
        Grid[c] = (uint8_t)(Grid[c] + 2);
        m->animdelta = 0;
        return true;
    }
    return Slide(m);
}

bool H_Barrier(CMobile* m) { return Barrier(m, 0); }
bool H_Barr2(CMobile* m) { return Barrier(m, 1); }

bool H_BarrIce(CMobile* m)
{
    Grid[m->cell] = (uint8_t)(Grid[m->cell] - 2);
    return Slide(m);
}

// Opens a closed gate cell, waking what waits around it.
static CMobile* OpenGate(CMobile* sw, uint32_t c, unsigned family)
{
    Mask[c] = 0;
    sw = WakeAroundFor(sw, c);
    Tile[c] = (int16_t)(75 + 2 * family);
    return sw;
}

// Closes a gate cell; whatever holds it is crushed.
static void CloseGate(uint32_t c, unsigned family)
{
    uint16_t o = Mask[c];
    if (o >= 1 && o < MOB_LIMIT) {
        mob[o].flags |= MF_SILENT;
        mob[o].eventcell = c;
    }
    Mask[c] = MK_GATE;
    Tile[c] = (int16_t)(74 + 2 * family);
}

void A_BarrSw(CMobile* sw)
{
    if (sw->param <= 1) {
        unsigned family = sw->param;
        for (uint32_t c = 0; c < 16384; c++) {
            if (Grid[c] != GRID_GATE0 + family) continue;
            if (Mask[c] == MK_GATE) sw = OpenGate(sw, c, family);
            else CloseGate(c, family);
        }
    }
    if (sw) RemoveMobile(sw);
}
