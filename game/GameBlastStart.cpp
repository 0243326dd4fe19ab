#include "GameBlast.h"
#include "GameGrid.h"
#include "Room.h"

// The neighbour's leftover: a hiding wall gives up what it hides.
static uint16_t LeftoverAt(uint32_t n, uint16_t own)
{
    return Mask[n] == MK_HIDEWALL ? Grid[n] : own;
}

// Turns the object into an explosion cell in its own cell.
static void BecomeBlast(CMobile* m, uint16_t anim)
{
    m->animdelta = 0;
    m->movedir = 0;
    m->step = 0;
    m->actor = A_Explosion;
    m->anim = anim;
    m->flags = MF_ACTIVE;
}

void A_ExplodeNow(CMobile* m)
{
    uint32_t c = m->cell;
    int32_t self = SlotOf(m);
    for (const BlastPiece& p : blastpieces) {
        int64_t n = (int64_t)c + p.offset;
        // never past the grids, whatever the level holds
        if (c >= (uint32_t)CELLS || !InCells(n)) continue;
        CMobile* o = Occupant((uint32_t)n);
        if (p.away && o && o->actor == A_Ruby) {
            o->param = (uint16_t)p.away;
            o->flags |= MF_KILLED;
        }
        if (Mask[n] < MK_DOOR) SpawnBlast((uint32_t)n, p.anim, LeftoverAt((uint32_t)n, m->param));
    }
    if (c < (uint32_t)CELLS) {
        if (Grid[c] == 71) m->param = PROTO_HIDE;
        Tile[c] = 0;
        Grid[c] = 0;
        MarkBusy(c, self);
        if (m->movedir != 0) {
            MarkBusy((int64_t)c + m->movedir, self);
            MarkBusy((int64_t)c - m->movedir, self);
        }
    }
    BecomeBlast(m, BLAST_CENTRE);
    room.sound = SND_BLAST;
}

void A_ExplodeAmeth(CMobile* m)
{
    A_ExplodeNow(m);
    m->param = PROTO_AMETHYST;
}

void A_ExplodeSml(CMobile* m)
{
    if (m->step != 0) return;
    uint32_t c = m->cell;
    int32_t self = SlotOf(m);
    for (int32_t d : smallblast) {
        int64_t n = (int64_t)c + d;
        if (c < (uint32_t)CELLS && InCells(n) && Mask[n] < MK_DOOR)
            SpawnBlast((uint32_t)n, BLAST_SMALL, LeftoverAt((uint32_t)n, m->param));
    }
    if (c < (uint32_t)CELLS) {
        Grid[c] = 0;
        Tile[c] = 0;
        if (m->movedir != 0) {
            MarkBusy((int64_t)c + m->movedir, self);
            MarkBusy((int64_t)c - m->movedir, self);
        }
    }
    BecomeBlast(m, BLAST_SMALL);
    room.sound = SND_SMALLBLAST;
}

// Hit: the block marks the cells it holds busy and counts down to its blast.
static void LightFuse(CMobile* m)
{
    int32_t self = SlotOf(m);
    bool killed = m->flags & MF_KILLED;
    MarkBusy((int64_t)m->cell + m->movedir, self);
    MarkBusy((int64_t)m->cell - m->movedir, self);
    uint32_t to = m->eventcell < (uint32_t)CELLS ? m->eventcell : m->cell;
    // Hit in the cell it moves to: the cell it leaves must not keep its index.
    if (to != m->cell) MarkBusy(m->cell, self);
    m->actor = A_ExplodeNow;
    m->flags = MF_ACTIVE;
    m->cell = to;
    m->anim = BLAST_SMALL;
    m->movedir = 0;
    m->param = 0;
    m->step = killed ? -35 : -15;
}

// At rest: a burning fuse, the changer and melting cells, else the cell's handler.
static void Rest(CMobile* m)
{
    if (m->param != 0) {
        if (--m->param == 0) {
            m->flags |= MF_KILLED;
            m->eventcell = m->cell;
        }
        return;
    }
    uint8_t g = m->cell < (uint32_t)CELLS ? Grid[m->cell] : 0;
    if (g == 47) {
        m->movedir = 0;
        m->param = PROTO_CHANGER;
        m->step = -24;
        m->actor = A_ExplodeSml;
    } else if (g == 58) {
        m->movedir = 0;
        m->actor = A_Explosion;
        m->flags = MF_ACTIVE;
        m->anim = BLAST_SMALL;
        m->param = 0;
        room.sound = SND_MELT;
    } else if (!AskCell(m)) {
        m->flags = MF_PUSHLR | MF_PUSHUD;
        m->movedir = 0;
        if (CMobile* above = m->cell >= 128 ? Occupant(m->cell - 128) : nullptr)
            above->flags |= MF_LOOK;
    }
}

void A_Explosv(CMobile* m)
{
    if (m->flags & 0x05E0) LightFuse(m);
    else if (m->step != 0) m->flags &= MF_CLEAREVENTS;
    else Rest(m);
}

// A soft or hiding wall next to the chain becomes its next link.
static void Spread(uint32_t n)
{
    uint16_t k = Mask[n];
    if (k == MK_SOFT || k == MK_HIDEWALL) {
        uint16_t p = k == MK_HIDEWALL ? Grid[n] : 0;
        int32_t s = SpawnMobile(-20, 0, p, MF_ACTIVE, n, 0, 0, A_Opener);
        if (s == 0) return;
        Grid[n] = 0;
        Mask[n] = (uint16_t)s;
        return;
    }
    CMobile* o = Occupant(n);
    if (o && o->actor == A_Safe && o->step == 0 && o->param == 0 && !(o->flags & MF_ACTIVE)) {
        o->actor = A_Opener;
        o->flags = MF_ACTIVE;
        o->movedir = 0;
        o->step = -20;
    }
}

void A_Opener(CMobile* m)
{
    uint32_t c = m->cell;
    if (c >= (uint32_t)CELLS) {
        RemoveMobile(m);
        return;
    }
    for (int32_t d : chainspread) {
        int64_t n = (int64_t)c + d;
        if (InCells(n)) Spread((uint32_t)n);
    }
    if (Mask[c] == MK_HIDEWALL) m->param = Grid[c];
    Grid[c] = 0;
    m->actor = A_Explosion;
    Mask[c] = (uint16_t)SlotOf(m);
    m->anim = BLAST_CHAIN;
    room.sound = SND_CHAIN;
}
