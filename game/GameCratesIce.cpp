// Ice blocks (A_IceBlock): they slide until blocked and stack into each other.
#include "GameCrates.h"
#include "GameGrid.h"
#include "Room.h"

// An ice block at rest with a given param; awake ones do not count.
static bool AsleepIce(const CMobile* o, uint16_t param)
{
    return o && o->actor == A_IceBlock && o->param == param && !(o->flags & MF_ACTIVE);
}

// Blocks that meet: 3 wakes a different block above, 1 above 2 above 3 leave
// the master key, 1 directly on 3 melt both.
static void Stack(CMobile* m)
{
    uint32_t c = m->cell;
    CMobile* a = LiveAt((int64_t)c - 128);
    CMobile* b = LiveAt((int64_t)c + 128);
    switch (m->param) {
    case 3:
        if (a && a->actor == A_IceBlock && a->param != 3) a->flags |= MF_ACTIVE;
        break;
    case 2:
        if (AsleepIce(a, 1) && AsleepIce(b, 3)) {
            BecomeExplosion(a, 0, 248);
            BecomeExplosion(b, 0, 248);
            BecomeExplosion(m, 92, 248);
        }
        break;
    case 1:
        if (!b || b->actor != A_IceBlock || b->param == 1) break;
        b->flags |= MF_ACTIVE;
        if (b->param == 3) {
            BecomeExplosion(b, 0, 248);
            BecomeExplosion(m, 0, 248);
        }
        break;
    default: break;
    }
}

// Slides on in its direction at half speed; false when blocked.
static bool SlideOn(CMobile* m)
{
    int32_t d = m->movedir;
    int64_t t = (int64_t)m->cell + d;
    if (d == 0 || t < 0 || t >= CELLS || Mask[t] != 0) return false;
    Mask[t] = (uint16_t)(m - mob);
    m->flags |= MF_HALF;
    m->step = 1;
    return true;
}

// On a changer cell; true when the block has become a crate.
static bool Change(CMobile* m)
{
    if (m->param != 2) {
        m->param ^= 2;
        m->anim ^= 6;
        m->flags |= MF_HALF;
        return false;
    }
    m->actor = A_Safe;
    m->anim = 96;
    m->flags &= ~0x0010;
    // A crate that cannot leave keeps its direction: on its next turn the
    // changer makes it an ice block again, which then rests.
    Slide(m);
    return true;
}

void A_IceBlock(CMobile* m)
{
    if (m->flags & MF_SILENT) {
        RemoveMobile(m);
        return;
    }
    int32_t self = (int32_t)(m - mob);
    if (m->flags & MF_KILLED) {
        if (m->cell < (uint32_t)CELLS) Mask[m->cell] = (uint16_t)self;
        int64_t t = (int64_t)m->cell + m->movedir;
        if (m->step != 0 && m->movedir != 0 && t >= 0 && t < CELLS) Mask[t] = (uint16_t)self;
    }
    m->flags &= MF_CLEAREVENTS;
    if (m->step != 0) return;
    uint32_t c = m->cell;
    if (c >= (uint32_t)CELLS) return;
    bool ask = Grid[c] != 56;
    if (Grid[c] == 47 && m->movedir != 0 && Change(m)) return;
    if (ask && AskCell(m)) return;
    if (SlideOn(m)) return;
    m->flags = 0x001C;
    m->movedir = 0;
    LookAbove(c);
    Stack(m);
}
