// The wall follower and the right-turning creature.
#include "GamExtraCreature.h"
#include "GameBlast.h"
#include "GameGrid.h"
#include "Player.h"
#include "Room.h"

// A move ahead with the counting sprite.
static void HoldMove(CMobile* m, int32_t d)
{
    // param is left alone, as it already holds this heading for the next call of A_HoldLeft.
    Claim(m, d);
    m->animdelta = 1;
    m->anim = FormA(m->anim, d);
}

// A turn on the spot, then a pause before the next move.
static void HoldTurn(CMobile* m, int32_t next)
{
    // The new heading waits in param, from which A_HoldLeft restores movedir. animdelta 0 records
    // that the last act was a turn.
    m->movedir = 0;
    m->param = (uint16_t)next;
    m->step = -13;
    m->animdelta = 0;
}

void A_HoldLeft(CMobile* m)
{
    // param holds the heading, and 0 means it is not set yet. The int16_t cast brings the sign
    // back: left is stored as 65535 and read as -1. This comes before the death test so that the
    // blast sees the restored movedir.
    if (m->param == 0) m->param = (uint16_t)m->movedir;
    else m->movedir = (int16_t)m->param;
    if (m->flags & MF_DEATH) {
        CreatureScore(1);
        CreatureBlast(m, -35, true);
        return;
    }
    m->flags = MF_ACTIVE;
    if (m->step != 0 || m->cell >= (uint32_t)CELLS) return;
    uint8_t g = Grid[m->cell];
    bool taken = g == GRID_BUTTON ? m->animdelta && CallHandler(m, g) : CallHandler(m, g);
    if (g == GRID_CHANGER) {
        ChangeKind(m, A_Rotaright, 395, 1, taken);
        return;
    }
    if (taken && EndsTurn(g)) return;
    KillBeside(m, g);
    if (taken) {
        // The handler may have changed movedir; without this copy the next call would put the old
        // heading back.
        m->param = (uint16_t)m->movedir;
        m->animdelta = 1;
        m->anim = FormA(m->anim, m->movedir);
        return;
    }
    int32_t d = m->movedir;
    int64_t ahead = (int64_t)m->cell + d;
    // After a move the left side is tried first, which keeps the creature along its wall. Right
    // after a turn the way ahead comes first, or it would go on turning left on the spot in open
    // space.
    if (m->animdelta == 0 && FreeAt(ahead)) HoldMove(m, d);
    else if (FreeAt((int64_t)m->cell + TurnLeft(d))) HoldTurn(m, TurnLeft(d));
    else if (FreeAt(ahead)) HoldMove(m, d);
    else HoldTurn(m, TurnRight(d));
}

// Bursts at once; the pieces leave earth around and an item in the middle.
static void RotarightDie(CMobile* m)
{
    // In game mode 7 a death without a hit pays no score and leaves no blast.
    if (room.gamemode == 7 && !(m->flags & (MF_HIT | MF_HEAVYHIT))) {
        RemoveMobile(m);
        return;
    }
    CreatureScore(1);
    if (InCells(m->eventcell)) m->cell = m->eventcell;
    m->param = 41;
    A_ExplodeNow(m);
    m->param = 43;
}

// The cell walked off becomes earth where it was plain floor or a marker.
static void LeaveEarth(CMobile* m, uint32_t c)
{
    // Grid 0 to 7 and the death cell are wiped under the earth, while a marker keeps its Grid
    // value. Cells with other values stay as they are.
    if (Mask[c] != SlotOf(m)) return;
    uint8_t g = Grid[c];
    if (g <= 7 || g == GRID_DEATHCELL) Grid[c] = 0;
    else if (!IsMarker(g)) return;
    Mask[c] = MK_TAKE;
    Tile[c] = 9;
}

// Blocked: right if free, else left if free, else back.
static void RotarightBlocked(CMobile* m, int32_t d)
{
    int64_t ahead = (int64_t)m->cell + d;
    if (WaitsUnder(d, ahead)) return;
    if (room.gamemode == 7 && MaskAt(ahead) == MK_EXITSHUT) {
        LeaveByExit(m, (uint32_t)ahead, false);
        return;
    }
    // Only the heading changes here; the move itself is claimed on a later call, which also finds
    // out whether the way back is free.
    if (FreeAt((int64_t)m->cell + TurnRight(d))) m->movedir = TurnRight(d);
    else if (FreeAt((int64_t)m->cell + TurnLeft(d))) m->movedir = TurnLeft(d);
    else m->movedir = -d;
    m->animdelta = 0;
}

void A_Rotaright(CMobile* m)
{
    if (m->flags & MF_DEATH) {
        RotarightDie(m);
        return;
    }
    m->flags = MF_ACTIVE;
    if (m->step != 0 || m->cell >= (uint32_t)CELLS) return;
    m->flags = MF_ACTIVE | MF_HALF;
    uint32_t c = m->cell;
    uint8_t g = Grid[c];
    // Grid 26 to 29 act as 8 to 11 for this creature, so 27 calls the handler of 9.
    uint8_t h = (g >= 26 && g <= 29) ? (uint8_t)(g - 18) : g;
    bool taken = false;
    if (h == GRID_BUTTON) taken = m->animdelta && CallHandler(m, h);
    else if (h != GRID_DEATHCELL) taken = CallHandler(m, h);
    if (taken && EndsTurn(h)) return;
    if (taken && h >= 8 && h <= 11) m->anim = FormB(m->anim, m->movedir);
    KillBeside(m, g);
    if (g == GRID_CHANGER) {
        // A_HoldLeft reads its heading from param, so the present direction is handed over there.
        ChangeKind(m, A_HoldLeft, 379, (uint16_t)m->movedir, taken);
        return;
    }
    if (taken) return;
    int32_t d = m->movedir;
    if (!Claim(m, d)) {
        RotarightBlocked(m, d);
        return;
    }
    m->animdelta = 1;
    m->anim = FormB(m->anim, d);
    // Earth is laid only after the claim succeeds, since a blocked creature still stands in c and
    // needs its Mask entry.
    LeaveEarth(m, c);
}
