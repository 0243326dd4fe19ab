// Flow stone (A_FlowStone): falls, settles, spreads over free space and hardens.
#include "GameCrates.h"
#include "GameGrid.h"
#include "Room.h"

static const int32_t around[4] = {-128, 128, -1, 1};
// Orders in which a stone looks for room, by the low bit of the flow turn.
static const int32_t spreadorder[2][4] = {{128, 1, -1, -128}, {128, -1, 1, -128}};

// A cell that flowing stone may enter: free, or an item that it buries.
static bool Open(int64_t c)
{
    return c >= 0 && c < CELLS && (Mask[c] == 0 || Mask[c] == MK_TAKE);
}

// Enters cell c: an item there is lost, its picture with it.
static void Bury(int64_t c, int32_t self)
{
    if (Mask[c] == MK_TAKE) {
        Grid[c] = 0;
        Tile[c] = (int16_t)GridTile(0);
    }
    Mask[c] = (uint16_t)self;
}

// The flow stones beside cell c get the hit event, and param p unless p is 0.
static void Touch(uint32_t c, uint16_t p)
{
    for (int32_t d : around) {
        CMobile* o = LiveAt((int64_t)c + d);
        if (!o || o->actor != A_FlowStone) continue;
        if (p) o->param = p;
        o->flags |= MF_HIT;
        o->eventcell = o->cell;
    }
}

// The stone leaves the table; a stone that had settled gives its budget back.
static void Leave(CMobile* m)
{
    if (m->param != 255) room.flowbudget++;
    RemoveMobile(m);
}

// The budget is used up: every flow stone turns into soft ground.
static void AllToGround()
{
    for (int32_t i = 1; i < lastmob; i++) {
        CMobile& o = mob[i];
        if (o.actor != A_FlowStone) continue;
        int64_t t = (int64_t)o.cell + o.movedir;
        // A falling stone gives back the cell it claimed.
        if (o.step != 0 && o.movedir != 0 && t >= 0 && t < CELLS && Mask[t] == i) Mask[t] = 0;
        if (o.cell < (uint32_t)CELLS && Tile[o.cell] == 29) Tile[o.cell] = 0;
        BecomeExplosion(&o, 9, 184);
    }
    room.flowbudget = 0;
}

static void Settle(CMobile* m)
{
    if (room.flowbudget > 0) room.flowbudget--;
    if (room.flowbudget == 0) return AllToGround();
    m->param = 254;
    m->step = 18;
    m->anim = 0;
    m->movedir = 0;
    Tile[m->cell] = 28;
    Grid[m->cell] = 0;
}

// A settled stone whose count has come round looks for room to grow into.
static void Spread(CMobile* m)
{
    uint32_t c = m->cell;
    room.flowturn++;
    int32_t d = 0;
    for (int32_t o : spreadorder[room.flowturn & 1])
        if (Open((int64_t)c + o)) {
            d = o;
            break;
        }
    if (d == 0) return;
    Touch(c, 0);
    m->param = 253;
    if (room.quiet == 0) room.sound = 45;
    int32_t s = SpawnMobile(1, 0, 255, 0x6010, c, 29, d, A_FlowStone);
    if (s) Bury((int64_t)c + d, s);
}

static void CountDown(CMobile* m)
{
    m->param--;
    m->movedir = 0;
    if (m->param == 253 || m->param == 252) return;
    m->step = 18;
    uint32_t c = m->cell;
    Tile[c] ^= 1;
    if (Tile[c] & 1) return;
    Spread(m);
}

void A_FlowStone(CMobile* m)
{
    if (m->flags & (MF_KILLED | MF_SILENT)) return Leave(m);
    bool settled = m->param >= 249 && m->param <= 254;
    if ((m->flags & MF_HIT) && settled) {
        m->flags &= ~MF_HIT;
        if (m->param < 252) Touch(m->cell, 0);
        m->param = 254;
    }
    m->flags &= MF_CLEAREVENTS;
    uint32_t c = m->cell;
    if (c >= (uint32_t)CELLS) return RemoveMobile(m);
    if (m->param < 249) {
        // A stone on its way hardens once it has arrived.
        if (m->step != 0) return;
        Touch(c, 248);
        BecomeExplosion(m, 76, 184);
        Tile[c] = 0;
        return;
    }
    if (Grid[c] == 56) return Leave(m);
    if ((Grid[c] == GRID_TRAPSHUT || Grid[c] == GRID_TRAPOPEN) && H_Trap(m)) return;
    int64_t below = (int64_t)c + 128;
    if (m->step == 0 && Open(below)) {
        Bury(below, (int32_t)(m - mob));
        if (Tile[c] == 28 || Tile[c] == 29) Tile[c] = 0;
        m->step = 1;
        m->movedir = 128;
        m->param = 255;
        m->anim = 29;
        return;
    }
    if (m->step != 0) return;
    if (m->param == 255) return Settle(m);
    CountDown(m);
}
