/*
 * Mask holds slot numbers into mob; these helpers turn a cell into its object, give a cell up, or
 * switch an object's behaviour in place.
 */
#include "GameCrates.h"
#include "GameGrid.h"

CMobile* LiveAt(int64_t c)
{
    if (c < 0 || c >= CELLS) return nullptr;
    uint16_t k = Mask[c];
    return k >= 1 && k < lastmob && k < MOB_LIMIT ? &mob[k] : nullptr;
}

bool KindAt(int64_t c, Actor a)
{
    CMobile* o = LiveAt(c);
    return o && o->actor == a;
}

void LookAbove(uint32_t c)
{
    // In the top row, say c = 5, the signed sum is -123 and LiveAt returns null.
    if (CMobile* a = LiveAt((int64_t)c - 128)) a->flags |= MF_LOOK;
}

CMobile* ReleaseFor(CMobile* m, int64_t c)
{
    // A cell that another slot has claimed since stays untouched.
    if (c < 0 || c >= CELLS || Mask[c] != (uint16_t)(m - mob)) return m;
    Mask[c] = 0;
    return WakeAroundFor(m, (uint32_t)c);
}

void BecomeExplosion(CMobile* m, uint16_t proto, uint16_t anim)
{
    // Mask stays as it is and movedir is lost, so a caller giving up a second cell does that
    // first.
    m->actor = A_Explosion;
    m->param = proto;
    m->anim = anim;
    m->flags = MF_ACTIVE;
    m->movedir = 0;
    m->step = 0;
    m->animdelta = 0;
}

bool MoveOn(CMobile* m, int32_t d)
{
    return d != 0 && StartMove(m, d);
}
