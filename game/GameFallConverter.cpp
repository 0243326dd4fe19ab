// Converter cells: what falls in leaves downwards as another kind.
#include "GameFall.h"
#include "GameGrid.h"
#include "Room.h"

constexpr uint16_t KEY_DESTROYED = 14;

// Keys cycle their colours 10, 11, 12 forwards in mode 24, backwards in 25.
static bool KeyChange(CMobile* m, uint8_t mode)
{
    if (m->param == KEY_DESTROYED) return false;
    int p = m->param + (mode == 24 ? 1 : -1);
    if (p < 10) p = 12;
    if (p > 12) p = 10;
    static const uint16_t anims[3] = {256, 264, 288};
    m->param = (uint16_t)p;
    m->anim = anims[p - 10];
    room.sound = 31;
    return true;
}

bool FallChange(CMobile* m, uint8_t mode)
{
    if (m->actor == A_Key) return KeyChange(m, mode);
    for (const FallConversion& v : fallconversions) {
        if (v.from != m->actor || (v.mode != 0 && v.mode != mode)) continue;
        m->actor = v.to;
        if (v.param != KEEP) m->param = v.param;
        m->anim = v.anim;
        if (v.flags != KEEP) m->flags = v.flags;
        room.sound = v.sound;
        return true;
    }
    return false;
}

void Converter(CMobile* m, ConvertFn change)
{
    uint32_t c = m->cell;
    Mask[c] = MK_CONVERTER;
    // The object above may fall into the cell now.
    if (c >= 128) m = WakeFor(m, Mask[c - 128]);
    if (!m) return;
    uint32_t below = c + 128;
    if (below < (uint32_t)CELLS && Mask[below] == 0 && change(m, Grid[c])) {
        Mask[below] = (uint16_t)curmob;
        m->movedir = 128;
        m->step = 1;
        m->animdelta = 0;
        m->flags |= MF_ACTIVE;
        return;
    }
    RemoveMobile(m);
}
