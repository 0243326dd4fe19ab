// Electric pulses at junctions, teleporters and buttons, and on the objects they reach.
#include "GamExtraElect.h"
#include "GameCrates.h"
#include "Room.h"

// The wires that point into a node and those that lead away from it.
static const struct { int32_t side; uint8_t in; } inputs[4] = {
    {-128, WIRE_DOWN}, {128, WIRE_UP}, {-1, WIRE_RIGHT}, {1, WIRE_LEFT},
};

// The node's result by its logic rule: n inputs, l of them live.
static uint16_t Logic(uint8_t g, int n, int l)
{
    switch (g) {
    case NODE_OR: return l > 0;
    case NODE_XOR: return l == 1;
    case NODE_NOT: return l == 0;
    default: return l == n;   // AND and the teleporters
    }
}

void PulseAtNode(CMobile* m)
{
    uint32_t c = m->cell;
    uint8_t g = Grid[c];
    int n = 0, l = 0;
    for (const auto& i : inputs) {
        int64_t s = (int64_t)c + i.side;
        if (s < 0 || s >= CELLS || Grid[s] != i.in) continue;
        n++;
        l += Tile[s] & 1;
    }
    uint16_t r = Logic(g, n, l);
    m->param = r;
    if (g >= NODE_TPORT) {
        Tile[c] = (int16_t)((r ? 512 : 128) + (Tile[c] & 15));
        if (Tile[c] & 1) Mask[c] = MK_BUSY;
        return EndPulse(m);
    }
    Mask[c] = MK_WALL;
    PulseRelay(m, r);
}

void PulseRelay(CMobile* m, uint16_t v)
{
    uint32_t c = m->cell;
    if ((uint16_t)(Tile[c] & 1) == v) return EndPulse(m);
    Tile[c] = (int16_t)(((uint16_t)Tile[c] & ~1u) | v);
    static const struct { int32_t side; uint8_t out; int32_t md; } outputs[3] = {
        {128, WIRE_DOWN, 256}, {-1, WIRE_LEFT, -2}, {1, WIRE_RIGHT, 2},
    };
    for (const auto& o : outputs) {
        int64_t s = (int64_t)c + o.side;
        if (s >= 0 && s < 16384 && Grid[s] == o.out) SpawnPulse((uint32_t)s, v, o.md);
    }
    if (c < 128 || Grid[c - 128] != WIRE_UP) return EndPulse(m);
    m = ReleaseFor(m, c);
    if (!m) return;
    m->movedir = -256;
    m->cell = c - 128;
    m->step = -16;
}

// Slopes of the row through c turn the other way; what rests on them looks again.
static void Slopes(uint32_t c, uint16_t k)
{
    int64_t a = c;
    while (a % GRID_W > 0 && Mask[a - 1] == k) a--;
    for (; a < 16384 && Mask[a] == k; a++) {
        Mask[a] = k == MK_SLOPELEFT ? MK_SLOPERIGHT : MK_SLOPELEFT;
        Tile[a] = (int16_t)(Tile[a] + (k == MK_SLOPELEFT ? 1 : -1));
        if (a >= 128 && Mask[a - 128] < MOB_COUNT) mob[Mask[a - 128]].flags |= MF_ACTIVE;
        if (Mask[a + 128] < MOB_COUNT) mob[Mask[a + 128]].flags |= MF_ACTIVE;
        if (a % GRID_W == GRID_W - 1) break;
    }
}

// The pulse goes on past a battery crate; false when it ends.
static bool PassCrate(CMobile* m, uint32_t c)
{
    // A pulse that does not travel would stay on the crate for ever.
    int64_t next = (int64_t)c + m->movedir / 2;
    if (m->movedir == 0 || next < 0 || next >= 16384) return false;
    m->step = -16;
    m->cell = (uint32_t)next;
    CMobile* o = LiveAt(next);
    return !(o && o->actor == A_Safe);
}

void PulseOnOccupant(CMobile* m)
{
    uint32_t c = m->cell;
    uint16_t k = Mask[c];
    CMobile* o = k < MOB_LIMIT && k != 0 ? &mob[k] : nullptr;
    if (o == m) o = nullptr;
    if (o && o->actor == A_Laser) {
        o->param = (uint16_t)(0u - o->param);
        o->anim ^= 1;
    } else if (k == MK_SLOPELEFT || k == MK_SLOPERIGHT) {
        Slopes(c, k);
    } else if (k == MK_SOFT || (k == MK_HIDEWALL && Grid[c] != 4)) {
        m->actor = A_Opener;
        m->step = 0;
        m->flags = MF_ACTIVE;
        m->movedir = 0;
        return A_Opener(m);
    } else if (o && o->actor == A_Safe && o->param == 2) {
        if (PassCrate(m, c)) return;
    } else if (o && o->step == 0 && (m->param & 1) && (o->actor == A_Bomb || o->actor == A_Explosv)) {
        o->flags |= MF_HIT;
        o->eventcell = o->cell;
    }
    EndPulse(m);
}
