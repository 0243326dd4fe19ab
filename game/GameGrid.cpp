/*
 * Decides what a grid cell does to the object standing on it. AskCell picks the handler by the
 * cell's Grid value; a true result means the handler started a move, held the object or removed
 * it, while false leaves the decision to the caller. Moving handlers go through Go to StartMove,
 * which claims the target for curmob, so curmob must name the object being run. Waking neighbours
 * can remove records and move others, so the helpers at the end find the running object's record
 * again.
 */
#include "GameGrid.h"
#include "Room.h"
#include "Audio.h"

bool AskCell(CMobile* m)
{
    if (m->cell >= (uint32_t)CELLS) return false;
    Handler h = grdfunc[Grid[m->cell]];
    return h ? h(m) : false;
}

// Cells whose value only marks them for other rules.
bool H_0(CMobile*) { return false; }
bool H_TrigUp(CMobile*) { return false; }
bool H_TrigDn(CMobile*) { return false; }
bool H_TrigLf(CMobile*) { return false; }
bool H_TrigRt(CMobile*) { return false; }
bool H_TrigSt(CMobile*) { return false; }
bool H_TrigIn(CMobile*) { return false; }
bool H_TrigMe(CMobile*) { return false; }
bool H_Convsw(CMobile*) { return false; }
bool H_Attract(CMobile*) { return false; }
bool H_Clone(CMobile*) { return false; }
bool H_Glue(CMobile*) { return false; }
bool H_DoubleB(CMobile*) { return false; }
bool H_Portal(CMobile*) { return false; }
bool H_GntDoor(CMobile*) { return false; }
bool H_Activator(CMobile*) { return false; }

// A move in d; no direction never moves (the object's own cell is not free).
static bool Go(CMobile* m, int32_t d)
{
    return d != 0 && StartMove(m, d);
}

bool H_Up(CMobile* m) { return Go(m, -128); }
bool H_Down(CMobile* m) { return Go(m, 128); }
bool H_Left(CMobile* m) { return Go(m, -1); }
bool H_Right(CMobile* m) { return Go(m, 1); }

// The new direction for one coming right, left, down and up; 0 for anything else.
static int32_t Turn(int32_t d, int32_t right, int32_t left, int32_t down, int32_t up)
{
    switch (d) {
    case 1: return right;
    case -1: return left;
    case 128: return down;
    case -128: return up;
    default: return 0;
    }
}

// Directions are cell offsets in rows of 128. Here an object moving right (1) leaves upwards
// (-128) and one moving down leaves to the right; TurnCntClk gives the opposite exits.
static int32_t TurnClockw(int32_t d) { return Turn(d, -128, 128, 1, -1); }
static int32_t TurnCntClk(int32_t d) { return Turn(d, 128, -128, -1, 1); }

bool H_BkSlsh(CMobile* m) { return Go(m, Turn(m->movedir, 128, -128, 1, -1)); }
bool H_Slash(CMobile* m) { return Go(m, Turn(m->movedir, -128, 128, -1, 1)); }
bool H_Clockw(CMobile* m) { return Go(m, TurnClockw(m->movedir)); }
bool H_CntClk(CMobile* m) { return Go(m, TurnCntClk(m->movedir)); }
bool H_Bounce(CMobile* m) { return Go(m, Turn(m->movedir, -1, 1, -128, 128)); }

bool Slide(CMobile* m)
{
    int32_t d = m->movedir;
    return Go(m, d) || Go(m, -d);
}

bool H_Ice(CMobile* m) { return Slide(m); }

bool H_Invert(CMobile*)
{
    // A timer already running is not extended.
    if (room.inverttimer == 0) room.inverttimer = 200;
    return false;
}

// Hits each explosive in the table but runs none of them here. During a freeze they are also made
// active and given picture 184.
bool H_TrigExp(CMobile* m)
{
    for (int32_t i = lastmob - 1; i >= 1; i--) {
        CMobile& x = mob[i];
        if (x.actor != A_Explosv) continue;
        x.flags |= MF_LIGHTHIT;
        x.eventcell = x.cell;
        if (room.freezetimer) {
            x.flags |= MF_ACTIVE;
            x.anim = 184;
        }
    }
    // The trigger shows as pressed.
    const int64_t cells[2] = {(int64_t)m->cell, (int64_t)m->cell + m->movedir};
    for (int64_t c : cells)
        if (c >= 0 && c < CELLS && Tile[c] == 60) Tile[c] = 61;
    return false;
}

// The cell is freed before the wakes so that a neighbour can claim it at once. RemoveMobile then
// leaves such a claim alone, because it releases only cells that still name the removed slot.
bool H_Death(CMobile* m)
{
    uint32_t c = m->cell;
    if (c < (uint32_t)CELLS) Mask[c] = 0;
    m = WakeAroundFor(m, c);
    if (m) RemoveMobile(m);
    room.sound = 19;
    return true;
}

bool H_Trap(CMobile* m)
{
    // In this mode traps hold nothing.
    if (room.gamemode == 3) return false;
    // Only the catch itself shuts the trap and sounds; an object asking again in a shut trap is
    // simply held.
    if (Grid[m->cell] == GRID_TRAPOPEN) {
        Grid[m->cell] = GRID_TRAPSHUT;
        room.sound = 60;
    }
    m->flags &= ~(MF_EVENTS | MF_ACTIVE);
    m->animdelta = 0;
    return true;
}

// The next trap cell after c in cell order, wrapping before row 128; -1 when none.
static int32_t NextTrap(uint32_t c)
{
    // The search ends only on coming back to c, so c must be below 16384. From 16383 it goes on at
    // cell 0.
    for (uint32_t u = (c + 1) % 16384; u != c; u = (u + 1) % 16384)
        if (Grid[u] == GRID_TRAPSHUT || Grid[u] == GRID_TRAPOPEN) return (int32_t)u;
    return -1;
}

// Lets the object held in trap u act: up to four runs while it stays at rest.
static void Release(int32_t u, int32_t o)
{
    CMobile& held = mob[o];
    Actor kind = held.actor;
    held.flags |= MF_ACTIVE;
    // With the trap value still in place, the object's own call could be caught by H_Trap again.
    Grid[u] = 0;
    for (int run = 0; run < 4; run++) {
        curmob = o;
        if (held.actor) held.actor(&held);
        // Gone from its slot: its replacement is not the object released.
        if (o >= lastmob || held.cell != (uint32_t)u) break;
        // A run may change the kind, and the kind after the last run decides whether the trap
        // comes back.
        kind = held.actor;
        if (held.step != 0) break;
    }
    if (kind != A_FlowStone) Grid[u] = GRID_TRAPOPEN;
}

bool H_TrapBut(CMobile* m)
{
    room.sound = 11;
    // An object resting on the button makes the sound but releases nothing.
    if (m->movedir == 0 || m->cell >= 16384) return false;
    int32_t u = NextTrap(m->cell);
    if (u < 0) return false;
    int32_t self = curmob;
    uint16_t o = Mask[u];
    if (o >= 1 && o < MOB_LIMIT && o < lastmob) Release(u, o);
    // Release leaves curmob on the held object, while the caller still has to act for its own.
    curmob = self;
    return false;
}

bool H_Sort(CMobile* m)
{
    uint32_t c = m->cell;
    if (c >= 16384) return false;
    int32_t d = m->movedir;
    // An object without a direction takes the exit stored by the last sorting; a stored value that
    // is no direction moves nothing.
    if (d == 0) {
        int32_t k = dir[c];
        bool unit = k == -128 || k == 128 || k == -1 || k == 1;
        return Go(m, unit ? k : 0);
    }
    // Three objects coming right leave in turn: down at 74, up at 75, straight on at 76. The state
    // advances even when the exit is blocked.
    switch (Grid[c]) {
    case 74: d = TurnCntClk(d); Grid[c] = 75; break;
    case 75: d = TurnClockw(d); Grid[c] = 76; break;
    case 76: Grid[c] = 74; break;
    default: break;
    }
    dir[c] = d;
    return Go(m, d);
}

bool H_Button(CMobile* m)
{
    if (m->movedir == 0) return false;
    // The tile's low bit is the button's state: odd spawns param 0, even spawns param 1.
    bool odd = (uint16_t)Tile[m->cell] & 1;
    SpawnMobile(0, 0, odd ? 0 : 1, MF_ACTIVE, m->cell, 251, 0, A_Elect);
    Audio.Sound(odd ? 57 : 20);
    return false;
}

// Slots are no identity, since a removal copies the last record into the gap, so the values are
// compared. Flags are left out because a hit or a wake may change them meanwhile.
CMobile* FindRecord(int32_t slot, const CMobile& copy)
{
    auto same = [&copy](const CMobile& x) {
        return x.cell == copy.cell && x.actor == copy.actor && x.movedir == copy.movedir
               && x.step == copy.step && x.anim == copy.anim && x.param == copy.param;
    };
    if (slot >= 1 && slot < lastmob && same(mob[slot])) return &mob[slot];
    for (int32_t j = lastmob - 1; j >= 1; j--)
        if (same(mob[j])) return &mob[j];
    return nullptr;
}

CMobile* WakeFor(CMobile* m, uint32_t n)
{
    if (!m) {
        WakeMobile(n);
        return nullptr;
    }
    int32_t self = (int32_t)(m - mob);
    // The copy must be taken before the wake, which may overwrite this slot.
    CMobile copy = *m;
    WakeMobile(n);
    m = FindRecord(self, copy);
    curmob = m ? (int32_t)(m - mob) : self;
    return m;
}

CMobile* WakeAroundFor(CMobile* m, uint32_t c)
{
    static const int32_t order[6] = {128, -128, -1, 1, -129, -127};
    for (int32_t d : order) {
        int64_t n = (int64_t)c + d;
        // Mask is read afresh at each step, so changes made by earlier wakes count. Once m is gone
        // the remaining neighbours are still woken.
        if (n < 0 || n >= CELLS) continue;
        m = WakeFor(m, Mask[n]);
    }
    return m;
}
