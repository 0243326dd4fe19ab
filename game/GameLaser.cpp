// Laser emitters, and the beam routine's entry with a struck quartz's rest decision.
#include "GameLaser.h"
#include "GameFall.h"
#include "GameGrid.h"
#include "Room.h"

void A_Mover(CMobile*) {}

void A_Laser(CMobile* m)
{
    if ((m->flags & (MF_KILLED | MF_SILENT)) || Mask[m->cell] == 0) {
        RemoveMobile(m);
        return;
    }
    m->flags = MF_ACTIVE;
}

// A struck quartz leaving a converter becomes a key.
static bool QuartzToKey(CMobile* m, uint8_t)
{
    m->actor = A_Key;
    m->param = 10;
    m->anim = 256;
    m->flags = 0x401F;
    room.sound = 31;
    return true;
}

// A quartz at rest that has fired decides whether to fall or roll.
static void GemRest(CMobile* m, uint16_t entry)
{
    uint8_t g = Grid[m->cell];
    if (g == 24 || g == 25) {
        Converter(m, QuartzToKey);
        return;
    }
    bool falling = m->movedir == 128;
    RestingFrame(m);
    if (AskHandler(m)) return;
    uint32_t below = m->cell + 128;
    uint16_t b = Mask[below];
    if (b == 0 || (falling && b == MK_CONVERTER)) {
        StartFall(m);
        return;
    }
    if (falling) {
        room.sound = 36;
        mob[b].flags |= MF_HEAVYHIT;
        mob[b].eventcell = below;
        m->movedir = 0;
        m->animdelta = 0;
        return;
    }
    SettleAndRoll(m, b, entry, 0x15);
}

CMobile* FireRuby(CMobile* m)
{
    if (m->flags & MF_SILENT) {
        RemoveMobile(m);
        return nullptr;
    }
    uint16_t entry = m->flags;
    m->flags &= MF_CLEAREVENTS;
    bool rest = m->step == 0;
    int32_t self = curmob;
    m = TraceBeam(m);
    if (!rest || !m) return m;
    curmob = (int32_t)(m - mob);
    GemRest(m, entry);
    curmob = self;
    return m;
}

void A_Ruby(CMobile* m)
{
    FireRuby(m);
}
