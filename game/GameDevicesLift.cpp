// Conveyor blocks, which carry what rests on them, and balloons, which rise.
#include "GameDevices.h"
#include "Audio.h"
#include "GameFall.h"
#include "Mainloop.h"
#include "Room.h"

// Either converter mode reverses a conveyor block.
static bool ReverseBlock(CMobile* m, uint8_t)
{
    m->param ^= 1;
    m->anim ^= 1;
    Audio.Sound(12);
    return true;
}

// Claims the side cell c + d and slides into it; false when it is taken.
static bool SlideTo(CMobile* m, int32_t d)
{
    uint32_t side = m->cell + d;
    if (Mask[side] != 0) return false;
    m->movedir = d;
    Mask[side] = (uint16_t)curmob;
    m->step = 1;
    return true;
}

// A conveyor block resting on b slides along slopes and the blocks below it.
static void SlideOrSleep(CMobile* m, uint16_t b)
{
    bool block = IsKind(b, A_ConvBlock);
    int32_t d = 0;
    if (b == MK_SLOPELEFT || (block && mob[b].param == 0)) d = -1;
    else if (b == MK_SLOPERIGHT || block) d = 1;
    if (d != 0 && SlideTo(m, d)) {
        m->flags |= MF_ACTIVE;
        return;
    }
    m->flags &= ~MF_ACTIVE;
}

static void BlockLands(CMobile* m, uint16_t b, uint32_t below)
{
    if (b == MK_SOFT) {
        CrumbleAt(below);
        Tile[below] = (int16_t)((uint16_t)Tile[below] & 0xFFF0);
        Audio.Sound(48);
    }
    if (b == MK_SOFT || b == MK_CONVERTER) {
        FallOn(m);
        return;
    }
    LandOnObject(m, b, below);
}

void A_ConvBlock(CMobile* m)
{
    if (m->flags & (MF_KILLED | MF_SILENT)) {
        RemoveMobile(m);
        return;
    }
    m->flags &= MF_CLEAREVENTS;
    if (m->step != 0) return;
    uint8_t g = Grid[m->cell];
    if (g == 24 || g == 25) {
        Converter(m, ReverseBlock);
        return;
    }
    if (AskHandler(m)) return;
    uint32_t below = m->cell + 128;
    uint16_t b = Mask[below];
    if (b == 0) {
        Mask[below] = (uint16_t)curmob;
        m->step = 1;
        m->movedir = 128;
        m->flags |= MF_ACTIVE;
        return;
    }
    if (m->movedir == 128) BlockLands(m, b, below);
    else SlideOrSleep(m, b);
}
