// Balloons: rise, burst on points, lift one pushable object, sink under two.
#include "GameDevices.h"
#include "GameFall.h"
#include "Mainloop.h"
#include "Room.h"

static void Rest(CMobile* m)
{
    m->movedir = 0;
    m->flags = MF_PUSHLR;
}

// Bursts when it rises into a point; slides along the underside of slopes.
static void UnderStatic(CMobile* m, uint16_t u)
{
    if (u == MK_POINTED && m->movedir == -128) {
        m->actor = A_Anim;
        m->animdelta = 0;
        m->movedir = 0;
        Pixelize(m, m->anim, false);
        m->param = 1;
        room.sound = 3;
        return;
    }
    int32_t d = u == MK_SLOPERIGHT ? -1 : u == MK_SLOPELEFT ? 1 : 0;
    if (d != 0 && Mask[m->cell + d] == 0) {
        m->movedir = d;
        Mask[m->cell + d] = (uint16_t)curmob;
        m->step = 1;
        return;
    }
    Rest(m);
}

// Carries the object u up with it, both at half speed.
static void Lift(CMobile* m, uint16_t u)
{
    uint32_t c = m->cell;
    m->step = 1;
    m->flags |= MF_HALF;
    m->movedir = -128;
    Mask[c - 128] = (uint16_t)curmob;
    CMobile& o = mob[u];
    o.movedir = -128;
    Mask[c - 256] = u;
    o.flags |= MF_ACTIVE | MF_HALF;
    o.step = 1;
    o.animdelta = 0;
}

// Two objects on top: the balloon goes down with u following it.
static void Sink(CMobile* m, uint16_t u, uint16_t uu)
{
    uint32_t c = m->cell;
    if (Mask[c + 128] != 0) {
        mob[u].flags |= MF_ACTIVE | MF_LOOK;
        Rest(m);
        return;
    }
    mob[uu].flags |= MF_ACTIVE;
    m->step = 1;
    m->movedir = 128;
    m->flags |= MF_ACTIVE | MF_HALF;
    Mask[c + 128] = (uint16_t)curmob;
    CMobile& o = mob[u];
    Mask[c] = u;
    o.flags |= MF_ACTIVE | MF_HALF;
    o.movedir = 128;
    o.step = 1;
    o.animdelta = 0;
}

// A pushable object u rests on the balloon; uu is what lies above it.
static void UnderObject(CMobile* m, uint16_t u, uint16_t uu)
{
    CMobile& o = mob[u];
    if ((o.flags & 0x0E) != MF_PUSHLR || o.actor == A_Balloon) {
        Rest(m);
        return;
    }
    if (o.flags & MF_ACTIVE) return;
    int32_t entrydir = m->movedir;
    m->movedir = 0;
    if (uu == 0) {
        Lift(m, u);
        return;
    }
    if (uu < MOB_LIMIT) {
        const CMobile& t = mob[uu];
        if (!(t.flags & MF_PUSHLR) && t.actor != A_NoPush) {
            Rest(m);
            return;
        }
        if (t.flags & MF_ACTIVE) return;
        // A balloon above is treated like a wall.
        if (t.actor != A_Balloon) {
            if (t.actor == A_Amethyst || o.actor == A_Amethyst) return;
            Sink(m, u, uu);
            return;
        }
    }
    if (uu == MK_POINTED) {
        // Pushed against the point it takes a light hit.
        if (entrydir == -128) {
            o.flags |= MF_LIGHTHIT;
            o.eventcell = m->cell - 128;
        }
    } else if (entrydir != 0) {
        o.flags |= MF_ACTIVE | MF_LOOK;
    }
    Rest(m);
}

void A_Balloon(CMobile* m)
{
    if (m->flags & MF_SILENT) {
        RemoveMobile(m);
        return;
    }
    if (m->flags & MF_KILLED) {
        m->step = -35;
        m->anim = 184;
        m->actor = A_ExplodeSml;
        m->cell = m->eventcell;
        return;
    }
    m->flags &= 0xFA1F;
    if (m->step != 0) return;
    m->anim &= ~7;
    m->animdelta = 1;
    uint32_t c = m->cell;
    uint16_t u = c >= 128 ? Mask[c - 128] : (uint16_t)MK_ROCK;
    // In the top rows nothing lies above what is above.
    uint16_t uu = c >= 256 ? Mask[c - 256] : (uint16_t)MK_ROCK;
    if (AskHandler(m)) {
        if (u < MOB_LIMIT) mob[u].flags |= MF_ACTIVE;
        return;
    }
    if (u == 0) {
        Mask[c - 128] = (uint16_t)curmob;
        m->step = 1;
        m->movedir = -128;
        return;
    }
    if (u >= MOB_LIMIT) UnderStatic(m, u);
    else UnderObject(m, u, uu);
}
