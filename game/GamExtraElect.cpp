// Electric pulses (A_Elect): what a pulse does on the cell it has reached.
#include "GamExtraElect.h"
#include "GameGrid.h"
#include "GameCrates.h"
#include "Room.h"
#include "Audio.h"

void EndPulse(CMobile* m) { RemoveMobile(m); }

CMobile* PulseRuns(CMobile* m, bool (*h)(CMobile*))
{
    int32_t self = (int32_t)(m - mob);
    CMobile copy = *m;
    h(m);
    m = FindRecord(self, copy);
    curmob = m ? (int32_t)(m - mob) : self;
    return m;
}

// The wire kind that carries a pulse travelling md; 0 when it does not travel.
static uint8_t WireOf(int32_t md)
{
    switch (md) {
    case -2: return WIRE_LEFT;
    case -256: return WIRE_UP;
    case 256: return WIRE_DOWN;
    case 2: return WIRE_RIGHT;
    default: return 0;
    }
}

// Sets the live bit of cell c to v.
static void SetLive(uint32_t c, uint16_t v)
{
    Tile[c] = (int16_t)(((uint16_t)Tile[c] & ~1u) | (v & 1));
}

// A one-way port with one direction turns round.
static void Port(uint32_t c)
{
    switch (Grid[c]) {
    case 1: Grid[c] = 2; Tile[c]--; break;
    case 2: Grid[c] = 1; Tile[c]++; break;
    case 4: Grid[c] = 8; Tile[c]--; break;
    case 8: Grid[c] = 4; Tile[c]++; break;
    default: break;
    }
}

// A lock or door swaps with its partner.
static void Lock(uint32_t c)
{
    switch (Grid[c]) {
    case 10: case 11: Grid[c] ^= 1; Tile[c] ^= 1; break;
    case 12: case 14: Grid[c] ^= 2; Tile[c] ^= 1; break;
    case 26: Grid[c] = 27; Tile[c]--; break;
    case 27: Grid[c] = 26; Tile[c]++; break;
    case 28: Grid[c] = 30; Tile[c]--; break;
    case 30: Grid[c] = 28; Tile[c]++; break;
    default: break;
    }
}

// Along a wire: true when the pulse goes on to the next cell.
static bool Wire(CMobile* m, uint32_t c, uint16_t v)
{
    uint8_t w = WireOf(m->movedir);
    int64_t next = (int64_t)c + m->movedir / 2;
    if (w == 0 || next < 0 || next >= 16384) return false;
    if (Grid[c] == w) SetLive(c, v);
    else if (!(IsWire(next) && Grid[next] == w)) return false;
    m->cell = (uint32_t)next;
    m->step = -16;
    return true;
}

// The cells of the line of Grid g through c, in one direction (d 1 or 128).
static int Run(uint32_t c, uint8_t g, int32_t d, uint32_t* out, int have)
{
    int64_t a = c;
    while (a - d >= 0 && Grid[a - d] == g) a -= d;
    for (; a < 16384 && Grid[a] == g && have < 512; a += d) {
        bool seen = false;
        for (int i = 0; i < have; i++) seen |= out[i] == (uint32_t)a;
        if (!seen) out[have++] = (uint32_t)a;
    }
    return have;
}

// Arrows, mirrors and rotators of the run turn into their partners.
static void Arrows(uint32_t c, uint8_t g)
{
    static uint32_t cells[512];
    bool vertical = g == 8 || g == 9 || g == 26 || g == 27;
    int n = Run(c, g, vertical ? 128 : 1, cells, 0);
    bool up = g == 8 || g == 10 || g == 12 || g == 15 || g == 26 || g == 28;
    for (int i = 0; i < n; i++) {
        uint32_t x = cells[i];
        Grid[x] ^= 1;
        Tile[x] = (int16_t)(Tile[x] + (up ? 1 : -1));
        if (Mask[x] < MOB_COUNT) mob[Mask[x]].flags |= MF_ACTIVE;
    }
}

// A gate opens when closed and closes when open, along both its lines.
static CMobile* Gate(CMobile* m, uint32_t c, uint8_t g)
{
    static uint32_t cells[512];
    int n = Run(c, g, 1, cells, 0);
    n = Run(c, g, 128, cells, n);
    bool closed = Mask[c] == MK_GATE;
    for (int i = 0; i < n && m; i++) {
        uint32_t x = cells[i];
        if (closed) {
            Mask[x] = 0;
            m = WakeAroundFor(m, x);
            Tile[x] = (int16_t)GridTile(g);
            continue;
        }
        uint16_t o = Mask[x];
        if (o >= 1 && o < MOB_LIMIT) {
            mob[o].flags |= MF_SILENT;
            mob[o].eventcell = x;
        }
        Mask[x] = MK_GATE;
        Tile[x] = (int16_t)(GridTile(g) - 1);
    }
    return m;
}

static void Attractor(CMobile* m, uint32_t c, uint16_t v)
{
    m->movedir = 0;
    if (v) {
        m = PulseRuns(m, H_Attract);
    } else if (room.attractcell == c) {
        room.attractcell = 0;
        Audio.Sound(7);
        Tile[c] = 84;
    }
    if (m) EndPulse(m);
}

// Traps: true when the trap took the pulse (it has ended).
static bool Trap(CMobile* m, uint32_t c, uint8_t g, uint16_t v)
{
    if (g == GRID_TRAPSHUT && v) {
        m->cell = c - 1;
        m = PulseRuns(m, H_TrapBut);
        if (m) m->cell = c;
        if (Grid[c] != 0) {
            Grid[c] = 62;
            Tile[c] = 134;
        }
    } else if (g == GRID_TRAPOPEN && v) {
        Grid[c] = 62;
        Tile[c] = 134;
    } else if (g == 62 && !v) {
        Grid[c] = GRID_TRAPOPEN;
        Tile[c] = -459;
    } else {
        return false;
    }
    if (m) EndPulse(m);
    return true;
}

static bool Triggered(uint8_t g)
{
    return (g >= 30 && g <= 37) || g == 48 || g == 54 || g == 55 || g == 72 || g == 73;
}

void A_Elect(CMobile* m)
{
    uint32_t c = m->cell;
    if (c >= 16384) return EndPulse(m);
    uint16_t k = Mask[c];
    uint8_t g = Grid[c];
    uint16_t v = m->param & 1;
    if (k == MK_PORT) {
        Port(c);
    } else if (k == MK_DOOR) {
        Lock(c);
    } else if (g >= WIRE_LEFT && g <= WIRE_RIGHT) {
        if (Wire(m, c, v)) return;
    } else if ((g >= 8 && g <= 15) || (g >= 26 && g <= 29)) {
        Arrows(c, g);
    } else if (g == 41) {
        return Attractor(m, c, v);
    } else if ((g >= 38 && g <= 40) || (g >= 42 && g <= 44)) {
        m = PulseRuns(m, grdfunc[g]);
    } else if (Triggered(g)) {
        if (g == 72) m->movedir = 0;
        if (v) m = PulseRuns(m, grdfunc[g]);
    } else if (g >= GRID_TRAPSHUT && g <= 62 && Trap(m, c, g, v)) {
        return;
    } else if (g == GRID_GATE0 || g == GRID_GATE1) {
        m = Gate(m, c, g);
    } else if (g >= NODE_AND && g <= NODE_TPORTLAST) {
        return PulseAtNode(m);
    } else if (g == NODE_BUTTON) {
        return PulseRelay(m, v);
    } else {
        return PulseOnOccupant(m);
    }
    if (m) EndPulse(m);
}
