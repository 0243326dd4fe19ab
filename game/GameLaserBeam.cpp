// Tracing a beam: painting, turning at gems, splitting at quartz, impacts.
#include "GameLaser.h"
#include "GamExtraCreature.h"
#include "GameGrid.h"
#include "MainloopFlow.h"
#include "Player.h"
#include "Room.h"

void BeamExplosion(uint32_t c, uint16_t p)
{
    if (lastmob >= MOB_LIMIT) return;
    int32_t self = curmob;
    int32_t n = SpawnMobile(0, 0, p, MF_ACTIVE, c, 184, 0, A_Explosion);
    curmob = n;
    mob[n].actor(&mob[n]);
    curmob = self;
}

// Trigger cells see the beam as a mover heading right; nothing else changes.
static void Trigger(CMobile* m, uint32_t c)
{
    Actor actor = m->actor;
    int32_t movedir = m->movedir;
    uint16_t right = Mask[c + 1];
    m->actor = A_Mover;
    m->movedir = 1;
    grdfunc[Grid[c]](m);
    m->actor = actor;
    m->movedir = movedir;
    Mask[c + 1] = right;
}

// A free cell on the beam's path; false when the beam ends there.
static bool FreeCell(CMobile* m, uint32_t c, int o)
{
    uint8_t g = Grid[c];
    if (g >= 30 && g <= 35) Trigger(m, c);
    if (g >= 78 && g <= 81) {
        BeamExplosion(c, 0);
        return false;
    }
    Tile[c] = (int16_t)(Tile[c] == BT_HORIZONTAL - o ? BT_CROSS : BT_VERTICAL + o);
    return true;
}

static void Impact(uint32_t c, uint16_t p)
{
    Tile[c] = BT_IMPACT;
    BeamExplosion(c, p);
}

// The beam in flight: where it is, where it goes, and its orientation.
struct Beam {
    uint32_t cell;
    int32_t d;
    int o;
};

// The struck quartz q fires its own beam to the left of this one.
static CMobile* Split(CMobile* m, Beam& b, int32_t q)
{
    b.d = TurnRight(b.d);
    Tile[b.cell] = BT_TURN;
    b.o ^= 1;
    int32_t self = curmob;
    CMobile copy = *m;
    mob[q].flags |= MF_KILLED;
    mob[q].param = (uint16_t)-b.d;
    curmob = q;
    // The quartz's own call: its events are dealt with and, at rest, it decides again.
    CMobile* quartz = FireRuby(&mob[q]);
    curmob = self;
    if (quartz && quartz->actor == A_Quartz) quartz->param = 4;
    m = FindRecord(self, copy);
    if (m) curmob = (int32_t)(m - mob);
    return m;
}

// The beam meets object v; false when it ends there.
static bool MeetObject(CMobile*& m, Beam& b, uint16_t v)
{
    CMobile& o = mob[v];
    bool here = o.cell == b.cell;
    if (here && (o.actor == A_Emerald || o.actor == A_Amethyst)) {
        b.d = o.actor == A_Emerald ? TurnLeft(b.d) : TurnRight(b.d);
        Tile[b.cell] = BT_TURN;
        b.o ^= 1;
        return true;
    }
    if (here && o.actor == A_Quartz) {
        if (Tile[b.cell] == BT_TURN) return false;
        m = Split(m, b, v);
        return m != nullptr;
    }
    if (o.actor == A_Emerald || o.actor == A_Amethyst || o.actor == A_Quartz
        || o.actor == A_Explosion || o.actor == A_QuartzDie)
        return FreeCell(m, b.cell, b.o);
    if ((IsPlayer(o) && (RecordOf(&o).items & IB_BEAMSAFE))
        || (o.actor == A_Rotaleft && (o.param & 0x80))) {
        Tile[b.cell] = BT_TURN;
        return false;
    }
    Impact(b.cell, 0);
    return false;
}

// One cell of the beam; false when the beam ends there.
static bool Advance(CMobile*& m, Beam& b, uint32_t home)
{
    int64_t next = (int64_t)b.cell + b.d;
    // Leaving the grid, or back at its source (whatever now stands there).
    if (next < 0 || next >= CELLS || (uint32_t)next == home) return false;
    b.cell = (uint32_t)next;
    uint16_t v = Mask[b.cell];
    if (v == 0) return FreeCell(m, b.cell, b.o);
    if (v == MK_GLASS) {
        Tile[b.cell] = BT_GLASS;
        return true;
    }
    if (v == MK_GATE || v == MK_ROCK || v == 2023) return false;
    if (v >= MOB_LIMIT) {
        Impact(b.cell, v == MK_HIDEWALL ? Grid[b.cell] : 0);
        return false;
    }
    if ((int32_t)v == curmob) return false;
    return MeetObject(m, b, v);
}

CMobile* TraceBeam(CMobile* m)
{
    unsigned t = room.beamtimer & 15;
    if (t >= 1 && t <= 14) ResetBeams();
    room.gamestate |= GS_BEAM;
    room.beamtimer = 16;
    Beam b = {m->cell, (int16_t)m->param, 0};
    b.o = b.d & 1;
    m->param = 5;
    if (m->step == 0) m->step = -2;
    if (TurnLeft(b.d) == 0) return m;
    const uint32_t home = m->cell;
    // Every cell in every direction once: no path is longer.
    for (uint32_t n = 0; n < 4u * CELLS && Advance(m, b, home); n++) {
    }
    return m;
}
