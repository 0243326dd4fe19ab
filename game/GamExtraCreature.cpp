/*
 * Shared helpers for creature actors: they turn directions, build animation numbers, query and
 * claim cells, and turn a creature into another kind, a blast or a departing figure. A direction
 * is an offset added to a cell number, with 0 for standing still. Mask tells what occupies a cell
 * and Grid what marker or ground it has, and most helpers read or change one of them together with
 * the creature's own record.
 */
#include "GamExtraCreature.h"
#include "GameBlast.h"
#include "GameGrid.h"
#include "Player.h"
#include "Room.h"

int32_t TurnLeft(int32_t d)
{
    switch (d) {
    case DIR_UP: return DIR_LEFT;
    case DIR_LEFT: return DIR_DOWN;
    case DIR_DOWN: return DIR_RIGHT;
    case DIR_RIGHT: return DIR_UP;
    default: return 0;
    }
}

int32_t TurnRight(int32_t d)
{
    // Relies on opposite directions being negatives of each other, so right is the reverse of
    // left.
    return -TurnLeft(d);
}

uint16_t Facing(int32_t d)
{
    switch (d) {
    case DIR_RIGHT: return 4;
    case DIR_UP: return 8;
    case DIR_DOWN: return 12;
    default: return 0;
    }
}

uint16_t FormA(uint16_t anim, int32_t d)
{
    // The low two bits step through four frames and bits 2 and 3 hold the facing: 35 going up
    // gives 32 | 0 | 8 = 40.
    return (uint16_t)((anim & ~0x0F) | ((anim + 1) & 3) | Facing(d));
}

uint16_t FormB(uint16_t anim, int32_t d)
{
    // Bit 1 alone survives from the low four and is flipped, so two frames alternate: facing down,
    // 34 gives 44, then 46.
    return (uint16_t)(((anim & ~0x0D) ^ 0x02) + Facing(d));
}

uint16_t FormC(uint16_t anim, int32_t d)
{
    return (uint16_t)((anim & ~0x0F) | Facing(d));
}

uint16_t MaskAt(int64_t c)
{
    // Cells off the board read as rock, so callers may probe past the edge without a check of
    // their own.
    return InCells(c) ? Mask[c] : (uint16_t)MK_ROCK;
}

bool FreeAt(int64_t c)
{
    return InCells(c) && Mask[c] == 0;
}

bool CallHandler(CMobile* m, uint8_t g)
{
    if (g == 0) return false;
    Handler h = grdfunc[g];
    return h && h(m);
}

void KillBeside(CMobile* m, uint8_t g)
{
    if (g == GRID_TRAPSHUT) return;
    static const int32_t around[4] = {DIR_UP, DIR_DOWN, DIR_LEFT, DIR_RIGHT};
    for (int32_t d : around) {
        // Widened to 64 bits so that stepping up from a low cell goes negative and fails InCells
        // instead of wrapping round.
        int64_t n = (int64_t)m->cell + d;
        CMobile* o = InCells(n) ? ObjectIn(Mask[n]) : nullptr;
        if (!o || (o->actor != A_FlowStone && o->actor != A_Player)) continue;
        // Victims are only flagged here, each with its own cell as the event cell, while the
        // creature is marked as hit at its own.
        o->flags |= MF_KILLED;
        o->eventcell = (uint32_t)n;
        m->flags |= MF_HIT;
        m->eventcell = m->cell;
    }
}

void CreatureScore(uint32_t factor)
{
    SetScore((int64_t)room.score + (int64_t)room.creaturepoints * factor);
}

void ChangeKind(CMobile* m, Actor a, uint16_t anim, uint16_t param, bool taken)
{
    m->actor = a;
    m->anim = anim;
    m->param = param;
    if (taken) return;
    uint32_t c = m->cell;
    if (c >= (uint32_t)CELLS) return;
    uint8_t g = Grid[c];
    // The new actor runs once at once, with its cell blanked so that it does not see the marker
    // there. The cell number was saved beforehand because the actor may move the creature.
    Grid[c] = 0;
    a(m);
    Grid[c] = g;
}

void CreatureBlast(CMobile* m, int8_t delay, bool both)
{
    // The delay depends on MF_KILLED, so it is read before the flags are overwritten.
    m->step = (m->flags & MF_KILLED) ? delay : 0;
    m->flags = MF_ACTIVE;
    if (InCells(m->eventcell)) m->cell = m->eventcell;
    m->param = 0;
    m->actor = A_ExplodeNow;
    int32_t self = SlotOf(m);
    if (m->movedir != 0) {
        // Done after the cell may have moved to eventcell and before movedir is cleared, as both
        // are needed to find the neighbours.
        MarkBusy((int64_t)m->cell + m->movedir, self);
        if (both) MarkBusy((int64_t)m->cell - m->movedir, self);
    }
    m->movedir = 0;
}

bool Claim(CMobile* m, int32_t d)
{
    int64_t t = (int64_t)m->cell + d;
    if (d == 0 || !FreeAt(t)) return false;
    // Writing the slot reserves the target, so a later FreeAt on it fails; the cell being left
    // keeps its entry.
    Mask[t] = (uint16_t)SlotOf(m);
    m->movedir = d;
    m->step = 1;
    return true;
}

void ReleaseGate()
{
    bool released = false;
    for (uint32_t c = 0; c < (uint32_t)CELLS; c++) {
        if (Grid[c] != GRID_GATEMARK) continue;
        // Every mark is erased, but only the first one that still has a gate in Mask spawns
        // anything.
        Grid[c] = 0;
        if (released || Mask[c] != MK_GATE) continue;
        released = true;
        if (SpawnMobile(0, 0, 0, MF_ACTIVE, c, 427, 0, A_Neather)) Dust(c);
    }
}

void DogGoalMarker(uint8_t g)
{
    // Markers 99 to 106 stand for goals 91 to 98. A goal already on the right kind of cell is
    // kept; otherwise the first match in cell order wins, and with no match the old goal stays.
    uint8_t goal = (uint8_t)(g - 8);
    if (room.doggoal < (uint32_t)CELLS && Grid[room.doggoal] == goal) return;
    for (uint32_t c = 0; c < (uint32_t)CELLS; c++) {
        if (Grid[c] != goal) continue;
        room.doggoal = c;
        return;
    }
}

void MarkerCell(uint8_t g)
{
    if (g == GRID_GATEMARK) ReleaseGate();
    else if (g == GRID_NOGOAL) room.doggoal = 0;
    else if (g >= 99 && g <= 106) DogGoalMarker(g);
}

uint32_t PlayerOneCell()
{
    return room.plr[0].cell;
}

bool EndsTurn(uint8_t g)
{
    // Compares handlers rather than grid numbers, so every grid value sharing one of these two
    // counts.
    return grdfunc[g] == H_Death || grdfunc[g] == H_TPort;
}

void LeaveByExit(CMobile* m, uint32_t t, bool countUp)
{
    if (!(room.gamestate & GS_WON)) {
        PlayerRec& r = room.plr[Grid[t] == 0 ? 0 : 1];
        // Counting down keeps three quarters, rounded down: 10 wins become 7. Once the game is won
        // the record is left alone.
        r.wins = countUp ? r.wins + 1 : r.wins * 3 / 4;
    }
    m->actor = A_Anim;
    m->step = -8;
    m->animdelta = 0;
    m->flags = MF_ACTIVE;
    m->anim = 248;
    m->param = 8;
    m->movedir = 0;
    uint32_t c = m->cell;
    room.sound = countUp ? 32 : 21;
    if (c >= (uint32_t)CELLS) return;
    // The cell is emptied before its neighbours are woken.
    Mask[c] = 0;
    WakeAroundFor(m, c);
}

bool WaitsUnder(int32_t d, int64_t t)
{
    CMobile* o = ObjectIn(MaskAt(t));
    if (d != DIR_UP || !o || o->movedir != DIR_DOWN) return false;
    // Both push bits are compared, so an object with any other combination fails unless its actor
    // is A_NoPush.
    return ((o->flags & 0x0C) == MF_PUSHLR && o->actor != A_Balloon) || o->actor == A_NoPush;
}
