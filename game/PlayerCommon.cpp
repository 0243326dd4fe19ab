/*
 * Small helpers shared by the player code: finding objects and records, freeing and waking cells,
 * spawning effects, and storing messages and scores. Mask values lead to objects through ObjectIn,
 * while FreeCell and WakeAround go the other way and wake whatever the neighbouring cells hold.
 */
#include <cstdlib>
#include "Player.h"
#include "Mainloop.h"

bool IsPlayer(const CMobile& m) { return m.actor == A_Player || m.actor == A_PlayerProt; }

int32_t SlotOf(const CMobile* m) { return (int32_t)(m - mob); }

PlayerRec& RecordOf(const CMobile* m) { return room.plr[m->param & PB_NUMBER]; }

CMobile* ObjectIn(uint32_t n)
{
    // Slot 0 is never an object, since 0 in Mask means a free cell. Slots from lastmob on are not
    // in use.
    return n >= 1 && n < (uint32_t)MOB_LIMIT && (int32_t)n < lastmob ? &mob[n] : nullptr;
}

uint32_t CellDistance(uint32_t a, uint32_t b)
{
    // Cells 130 and 257 are (row 1, column 2) and (row 2, column 1), so their distance is 2.
    int dy = (int)(a / GRID_W) - (int)(b / GRID_W);
    int dx = (int)(a % GRID_W) - (int)(b % GRID_W);
    return (uint32_t)(abs(dy) + abs(dx));
}

bool IsVertical(int32_t d) { return d == GRID_W || d == -GRID_W; }

bool RollsSideways(const CMobile& o)
{
    return !(o.flags & (MF_ROWPUSH | MF_PUSHUD)) || (o.flags & MF_COLLECT);
}

void RollSprite(CMobile& o, int32_t d)
{
    // Rolling left starts one frame back or seven on, depending on bit 2: frame 4 becomes 3, frame
    // 0 becomes 7.
    if (d == -1) o.anim = (uint16_t)(o.anim & 4 ? o.anim - 1 : o.anim + 7);
    o.animdelta = (int8_t)d;
}

void EndSparkle(CMobile& o)
{
    if (!(o.flags & MF_SPARKLE)) return;
    o.anim = (uint16_t)((o.anim & ~3) - 16);
    o.flags &= ~MF_SPARKLE;
}

void WakeAround(uint32_t c)
{
    static const int32_t order[6] = {128, -128, -1, 1, -129, -127};
    // curmob is put back afterwards, so waking neighbours in the middle of an object's turn leaves
    // that object current.
    int32_t self = curmob;
    for (int32_t d : order) {
        uint32_t n = c + d;
        if (n < (uint32_t)CELLS) WakeMobile(Mask[n]);
    }
    curmob = self;
}

void FreeCell(uint32_t c)
{
    if (c >= (uint32_t)CELLS) return;
    Mask[c] = 0;
    WakeAround(c);
}

void Dust(uint32_t c)
{
    SpawnMobile(-8, 0, 8, MF_ACTIVE, c, 248, 0, A_Anim);
}

void Puff(uint32_t c)
{
    SpawnMobile(0, 0, 0, MF_ACTIVE, c, 251, 16, A_Explosion);
}

void BatteryCrate(uint32_t c)
{
    // Slot 0 means that nothing was spawned, and the cell then keeps its old claim.
    int32_t n = SpawnMobile(0, 0, 2, MF_PUSHLR | MF_PUSHUD, c, 96, 0, A_Safe);
    if (n != 0 && c < (uint32_t)CELLS) Mask[c] = (uint16_t)n;
}

void Burst(uint32_t c, unsigned frame)
{
    CMobile at = {};
    at.cell = c;
    Pixelize(&at, frame, false);
}

void AddIcon(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t progress, int32_t code,
             int32_t sx, int32_t sy)
{
    if (room.iconcount >= 10) return;
    int32_t* icon = room.icons[room.iconcount++];
    const int32_t v[8] = {x, y, dx, dy, progress, code, sx, sy};
    for (int i = 0; i < 8; i++) icon[i] = v[i];
}

CMobile* FirstPlayer(uint32_t n, const CMobile* skip)
{
    for (int32_t i = 1; i < lastmob; i++) {
        CMobile& o = mob[i];
        if (&o != skip && IsPlayer(o) && (o.param & PB_NUMBER) == n) return &o;
    }
    return nullptr;
}

void PassFocus(CMobile* m)
{
    if (!(m->param & PB_FOCUS)) return;
    // The bit goes first and m is skipped, so m cannot get the focus back. With no other object of
    // its number, nobody holds it.
    m->param &= ~PB_FOCUS;
    CMobile* next = FirstPlayer(m->param & PB_NUMBER, m);
    if (next) next->param |= PB_FOCUS;
}

void SetMessage(uint32_t n)
{
    room.gamestate = (room.gamestate & ~GS_MESSAGE) | (n & GS_MESSAGE);
}

void SetScore(int64_t s)
{
    room.score = (uint32_t)(s < 0 ? 0 : s > 9999 ? 9999 : s);
}
