// Crates (A_Safe) and link boxes (A_LinkBox).
#include "GameCrates.h"
#include "GameGrid.h"
#include "GamExtraElect.h"
#include "Room.h"

// What a crate on a death cell leaves: floor, wall, earth, hiding cell.
static const uint16_t crateleft[4] = {1, 4, 41, 40};

// A battery crate that has just moved: on pulses into the wires beside its
// new cell, off pulses from the cell it left.
static CMobile* BatteryMoved(CMobile* m)
{
    uint32_t c = m->cell;
    if (!IsWire(c)) {
        static const int32_t side[4] = {-1, 1, -128, 128};
        static const uint8_t kind[4] = {WIRE_RIGHT, WIRE_LEFT, WIRE_DOWN, WIRE_UP};
        static const int32_t away[4] = {2, -2, 256, -256};
        for (int i = 0; i < 4; i++)
            if (LiveWire((int64_t)c + side[i], kind[i])) SpawnPulse(c, 1, away[i]);
    }
    int64_t from = (int64_t)c - m->movedir;
    if (from < 0 || from >= CELLS || IsWire(from)) return m;
    int32_t self = (int32_t)(m - mob);
    CMobile copy = *m;
    PulsesAround((uint32_t)from, 0, true);
    m = FindRecord(self, copy);
    curmob = m ? (int32_t)(m - mob) : self;
    return m;
}

// On a changer cell: the crate turns into its partner kind and moves on.
static void Change(CMobile* m)
{
    switch (m->param) {
    case CRATE_STICKY:
        m->actor = A_LinkBox;
        m->flags = MF_ACTIVE;
        m->anim = 47;
        break;
    case CRATE_BATTERY:
        m->actor = A_IceBlock;
        m->flags |= MF_HALF | 0x0010;
        m->anim = 140;
        break;
    default:
        m->param = m->param == CRATE_PLAIN ? CRATE_JUMP : CRATE_PLAIN;
        m->anim ^= 9;
        break;
    }
    if (MoveOn(m, m->movedir)) return;
    m->movedir = 0;
    m->flags &= 0x001E;
}

// Game mode 3: a crate sent onto a target by its cell counts.
static void TargetReached(CMobile* m)
{
    if (room.gamemode != 3) return;
    int64_t t = (int64_t)m->cell + m->movedir;
    if (t < 0 || t >= CELLS || Grid[t] != GRID_TRAPOPEN || room.needed == 0) return;
    if (--room.needed != 0 || (room.gamestate & GS_PHASE) != 0) return;
    room.gamestate |= GS_WON;
    room.sound = 38;
}

void A_Safe(CMobile* m)
{
    uint32_t c = m->cell;
    bool gone = m->flags & (MF_KILLED | MF_SILENT);
    if (gone && m->param == CRATE_BATTERY && !IsWire(c)) PulsesAround(c, 0, false);
    if (gone) {
        RemoveMobile(m);
        return;
    }
    if (m->step != 0) {
        m->flags &= MF_CLEAREVENTS;
        return;
    }
    if (c >= (uint32_t)CELLS) return;
    if (Grid[c] == 47 && m->movedir != 0) return Change(m);
    if (Grid[c] == 56) {
        BecomeExplosion(m, crateleft[m->param & 3], 248);
        room.sound = 15;
        return;
    }
    if (m->param == CRATE_BATTERY && m->movedir != 0) {
        m = BatteryMoved(m);
        if (!m) return;
    }
    if (AskCell(m)) return TargetReached(m);
    m->flags &= MF_ROWPUSH | MF_PUSHLR | MF_PUSHUD;
    m->movedir = 0;
}

// Every link box of the level goes.
static void AllLinksGo()
{
    for (int32_t i = 1; i < lastmob; i++)
        if (mob[i].actor == A_LinkBox) mob[i].flags |= MF_SILENT;
}

void A_LinkBox(CMobile* m)
{
    if (m->flags & (MF_KILLED | MF_SILENT)) {
        AllLinksGo();
        int32_t d = m->movedir;
        if (d != 0) {
            int64_t ahead = (int64_t)m->cell + d, behind = (int64_t)m->cell - d;
            m = ReleaseFor(m, ahead);
            if (m) m = ReleaseFor(m, behind);
            if (!m) return;
        }
        BecomeExplosion(m, m->param, 184);
        return;
    }
    if (m->step != 0) {
        m->flags &= MF_CLEAREVENTS;
        return;
    }
    uint32_t c = m->cell;
    if (c >= (uint32_t)CELLS) return;
    if (Grid[c] == 47 && m->movedir != 0) {
        m->actor = A_Safe;
        m->flags |= MF_ROWPUSH | MF_PUSHLR | MF_PUSHUD;
        m->anim = 82;
        if (MoveOn(m, m->movedir)) return;
        m->movedir = 0;
        LookAbove(c);
        return;
    }
    if (Grid[c] == 56) {
        Grid[c] = 0;
        Tile[c] = 0;
        m->actor = A_FlowStone;
        m->param = 254;
        m->flags = MF_ACTIVE;
        m->anim = 29;
        m->movedir = 0;
        return;
    }
    if (AskCell(m)) return;
    m->flags = 0;
    m->movedir = 0;
    LookAbove(c);
}
