// The bomb and the heavy weight: falling objects that blow up or crush.
#include "GameDevices.h"
#include "GameBlast.h"
#include "Audio.h"
#include "GameFall.h"
#include "Mainloop.h"
#include "Room.h"

void CrumbleAt(uint32_t c)
{
    SpawnMobile(0, 0, 8, MF_ACTIVE, c, 184, 0, A_Anim);
}

void FallOn(CMobile* m)
{
    m->animdelta = 0;
    m->flags |= MF_ACTIVE;
    Mask[m->cell + 128] = (uint16_t)curmob;
    m->step = 1;
}

bool IsKind(uint32_t n, Actor a)
{
    return n >= 1 && n < (uint32_t)MOB_LIMIT && mob[n].actor == a;
}

// Any strike sets a bomb off: after a delay, or at once when it lands.
static bool BombStruck(CMobile* m)
{
    uint16_t f = m->flags;
    if (!(f & 0x05E0)) return false;
    m->step = (f & MF_KILLED) ? -35 : -15;
    if (!(f & MF_HIT) && m->movedir != 0) {
        // Without its move the blast would not know the other cell it holds:
        // mark the cells busy now, as the explosive block does.
        int32_t self = SlotOf(m);
        MarkBusy((int64_t)m->cell + m->movedir, self);
        MarkBusy((int64_t)m->cell - m->movedir, self);
        if (m->eventcell != m->cell) MarkBusy(m->cell, self);
        m->movedir = 0;
    }
    m->flags = MF_ACTIVE;
    m->anim = 184;
    m->actor = A_ExplodeNow;
    m->cell = m->eventcell;
    return true;
}

void LandOnObject(CMobile* m, uint16_t b, uint32_t below)
{
    Audio.Sound(12);
    mob[b].flags |= MF_HIT;
    mob[b].eventcell = below;
    m->movedir = 0;
    m->animdelta = 0;
}

void A_Bomb(CMobile* m)
{
    if (BombStruck(m)) return;
    uint16_t entry = m->flags;
    m->flags &= MF_CLEAREVENTS;
    if (m->step != 0) return;
    bool falling = m->movedir == 128;
    RestingFrame(m);
    if (AskHandler(m)) return;
    uint32_t below = m->cell + 128;
    uint16_t b = Mask[below];
    if (b == 0) {
        StartFall(m);
        return;
    }
    if (falling) {
        if (b == MK_SOFT) {
            BreakSoftWall(m);
            return;
        }
        // What it lands on takes the hit; the blast runs in the next pass.
        mob[b].flags |= MF_HIT | MF_HEAVYHIT;
        mob[b].eventcell = below;
        m->actor = A_ExplodeNow;
        return;
    }
    m->animdelta = 0;
    SettleAndRoll(m, b, entry, 0x04);
}

// Soft walls and converter cells below a heavy weight are destroyed for good.
static void DestroyCell(CMobile* m, uint32_t below)
{
    if (lastmob < MOB_LIMIT) CrumbleAt(below);
    Tile[below] = 0;
    Grid[below] = 0;
    Audio.Sound(48);
    FallOn(m);
}

// What a heavy weight crushes: pushable things and no-push stones, but no
// explosives and no other weights.
static bool Crushable(const CMobile& o)
{
    if (o.actor == A_Explosv || o.actor == A_Bomb || o.actor == A_Heavy) return false;
    return (o.flags & (MF_PUSHLR | MF_PUSHUD)) || o.actor == A_NoPush;
}

static void HeavyLands(CMobile* m, uint16_t b, uint32_t below)
{
    if (b == MK_SOFT || b == MK_CONVERTER) {
        DestroyCell(m, below);
        return;
    }
    if (b < MOB_LIMIT && Crushable(mob[b])) {
        mob[b].flags |= MF_SILENT;
        Pixelize(&mob[b], mob[b].anim, false);
        Audio.Sound(48);
        FallOn(m);
        return;
    }
    LandOnObject(m, b, below);
}

void A_Heavy(CMobile* m)
{
    if (m->flags & (MF_KILLED | MF_SILENT)) {
        RemoveMobile(m);
        return;
    }
    uint16_t entry = m->flags;
    m->flags &= MF_CLEAREVENTS;
    if (m->step != 0) return;
    bool falling = m->movedir == 128;
    RestingFrame(m);
    if (AskHandler(m)) return;
    uint32_t below = m->cell + 128;
    uint16_t b = Mask[below];
    if (b == 0) {
        StartFall(m);
        return;
    }
    if (falling) {
        HeavyLands(m, b, below);
        return;
    }
    m->animdelta = 0;
    SettleAndRoll(m, b, entry, 0x04);
}
