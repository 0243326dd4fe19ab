#include "Player.h"
#include "GameGrid.h"

static void Blocked(CMobile* m) { m->movedir = 0; }

// Starts a move over two cells into u (ports, doors, crate jumps).
static void DoubleStep(CMobile* m, uint32_t u, bool claim)
{
    m->movedir *= 2;
    m->param |= PB_DOUBLE;
    if (claim) Mask[u] = (uint16_t)SlotOf(m);
    m->step = 1;
}

// Walks into a free or hiding cell; a speed move covers it in half the time.
static void PlainStep(CMobile* m, uint32_t t, uint16_t was)
{
    bool dragged = HandleSticky(m);
    m->step = 1;
    int32_t self = SlotOf(m);
    if (!dragged && (RecordOf(m).items & IB_SPEED)) {
        m->param |= PB_DOUBLE | PB_SPEEDMOVE;
        // Only the player's own claim goes; a dropped object or a hiding
        // cell keeps its value until the player has arrived.
        if (Mask[m->cell] == self) Mask[m->cell] = 0;
        m->cell += m->movedir;
        m->movedir *= 2;
        m->step = -15;
    }
    Mask[t] = was == MK_HIDE ? (uint16_t)MK_HIDING : (uint16_t)self;
}

static void PressSwitch(CMobile* m, uint32_t t)
{
    if (Grid[t] == 66) {
        SetMessage(9);
    } else {
        Handler h = grdfunc[Grid[t]];
        if (h && h(m)) return;
    }
    m->movedir = 0;
    m->animdelta = 0;
    m->step = -10;
}

// The key bits that open lock or door g, or 0 when g is not a lock.
static uint32_t KeysFor(uint8_t g)
{
    if (g == 30 || g == 14) return IB_ALLKEYS;
    if (g >= 32) return 0;
    return 1u << (g & 15);
}

// Uses up the key a lock needs; false when the player lacks it.
static bool UseKey(PlayerRec& rec, uint8_t g)
{
    uint32_t used = 0;
    if (g == 14) used = rec.items & IB_ALLKEYS;
    else if (rec.items & KeysFor(g) & ~IB_MASTER) used = KeysFor(g);
    else if (rec.items & IB_MASTER) used = IB_MASTER;
    if (used == 0) return false;
    rec.items &= ~used;
    rec.shownitems &= ~used;
    return true;
}

static void LockOrDoor(CMobile* m, uint32_t t, bool action)
{
    uint8_t g = Grid[t];
    PlayerRec& rec = RecordOf(m);
    if (g & 0x10) {
        uint32_t u = t + m->movedir;
        uint32_t keys = g == 30 ? IB_ALLKEYS : (1u << (g & 15)) | IB_MASTER;
        if (!(rec.items & keys) || u >= (uint32_t)CELLS || (Mask[u] != 0 && Mask[u] != MK_HIDE))
            return Blocked(m);
        DoubleStep(m, u, true);
        room.sound = 23;
        return;
    }
    if (!UseKey(rec, g)) return Blocked(m);
    SpawnMobile(-8, 0, 4, MF_ACTIVE, t, 276, 0, A_Anim);
    room.sound = 22;
    Grid[t] = 0;
    Tile[t] = 0;
    if (!action) {
        Mask[t] = (uint16_t)SlotOf(m);
        m->step = 1;
        return;
    }
    m->step = -10;
    m->movedir = 0;
    FreeCell(t);
}

static void CrossPort(CMobile* m, uint32_t t)
{
    uint8_t bit = DirPort[(m->movedir >> 6) & 7];
    uint32_t u = t + m->movedir;
    if (!(Grid[t] & bit) || u >= (uint32_t)CELLS) return Blocked(m);
    if (Mask[u] != 0 && Mask[u] != MK_HIDE) return Blocked(m);
    DoubleStep(m, u, Mask[u] == 0);
    room.sound = 24;
}

// A deadly floor that the player's items do not allow.
static bool Deadly(const CMobile* m, uint32_t t)
{
    uint32_t items = RecordOf(m).items;
    return (Grid[t] == 56 && !(items & IB_DEATHWALK)) || (Grid[t] == 47 && !(items & IB_CHANGEWALK));
}

static void Static(CMobile* m, uint32_t t, uint16_t k, bool action)
{
    switch (k) {
    case MK_EXITSHUT:
        if (Grid[t] != 2) SetMessage(10);
        return Blocked(m);
    case MK_TAKE: return TakeCell(m, t, action);
    case MK_SWITCH: return PressSwitch(m, t);
    case MK_DOOR: return LockOrDoor(m, t, action);
    case MK_PORT: return action ? Blocked(m) : CrossPort(m, t);
    case MK_EXITOPEN: return action ? Blocked(m) : LeaveLevel(m, t);
    default: return Blocked(m);
    }
}

void TryMove(CMobile* m, bool action)
{
    uint32_t t = m->cell + m->movedir;
    if (t >= (uint32_t)CELLS) return Blocked(m);
    if (!action && Deadly(m, t)) return Blocked(m);
    uint16_t k = Mask[t];
    CMobile* o = ObjectIn(k);
    bool free = k == 0 || k == MK_HIDE || (o && o->actor == A_QuartzDie && !action);
    if (free) {
        if (action) return PullObject(m, t);
        return PlainStep(m, t, k == MK_HIDE ? MK_HIDE : 0);
    }
    if (o) return PushObject(m, k, t, action);
    if (k < MOB_LIMIT) return Blocked(m);   // a stale index: treat as solid
    Static(m, t, k, action);
}
