/*
 * Handles the two ways a player object stops playing: PlayerDie turns it into a delayed explosion,
 * LeaveLevel into an animation. Both lower the player count and set the won or ended bits of the
 * game state. In game modes above 3 one player's death or exit settles the level for both, with
 * KillNumber marking the losing number's objects.
 */
#include "Player.h"
#include "Mainloop.h"

// In two-player modes every object of number n dies at its next turn.
static void KillNumber(uint32_t n, const CMobile* self)
{
    for (int32_t i = 1; i < lastmob; i++) {
        CMobile& o = mob[i];
        if (!IsPlayer(o) || (o.param & PB_NUMBER) != n) continue;
        o.flags |= MF_KILLED;
        if (&o != self) o.eventcell = o.cell;
    }
}

void PlayerDie(CMobile* m)
{
    // Kept in a local because param is cleared at the end, after PassFocus has used it.
    uint32_t number = m->param & PB_NUMBER;
    room.runflags |= RF_RESTART;
    room.freezetimer = 0;
    if (room.doggoal != 0) room.sound = 0;
    bool twoViews = room.plr[1].viewcell != 0;
    if (twoViews) room.plr[number].viewcell = 0;
    if (room.gamemode <= 3) {
        if (room.players > 0) room.players--;
        if (room.players == 0) room.gamestate |= GS_ENDED;
    } else {
        // This marks m as well, so in these modes the longer delay of 35 below applies. Passing m
        // spares its eventcell, where the blast will be placed.
        KillNumber(number, m);
        room.gamestate |= GS_WON;
        room.plr[number ^ 1].items |= IB_FINISHED;
    }
    m->actor = A_ExplodeNow;
    m->step = (m->flags & MF_KILLED) ? -35 : -15;
    // The blast waits out its delay: no event may start it early.
    m->flags &= MF_CLEAREVENTS;
    m->cell = m->eventcell;
    if (m->param & PB_FOCUS) {
        PassFocus(m);
        if (number == 1) viewplr = 0;
        else if (room.plr[1].viewcell != 0) viewplr = 2;
    }
    m->param = 0;
}

void LeaveLevel(CMobile* m, uint32_t t)
{
    uint32_t number = m->param & PB_NUMBER;
    uint8_t g = Grid[t];
    if (g == 0) {
        room.runflags |= RF_NOTPERFECT;
    } else {
        Mask[t] = MK_WALL;
        Tile[t] = 17;
        Dust(t);
        if (g == 2) room.runflags |= RF_BONUSLEVEL | RF_NOTPERFECT;
    }
    if (room.players > 0) room.players--;
    RecordOf(m).items |= IB_FINISHED;
    if (room.players == 0) room.gamestate |= GS_WON;
    else if (room.gamemode <= 3) PassFocus(m);
    else KillNumber(number ^ 1, nullptr);
    // A hiding cell keeps its kind and a dropped object its cell.
    int32_t self = SlotOf(m);
    // The cell is freed only if m still claims it; otherwise another object's claim would be
    // wiped.
    if (Mask[m->cell] == self) FreeCell(m->cell);
    else if (Mask[m->cell] == MK_HIDING) Mask[m->cell] = MK_HIDE;
    room.freezetimer = 0;
    m->actor = A_Anim;
    m->param = 1;
    m->step = 1;
    room.gamestate |= GS_CLEARMSG;
    room.sound = 38;
}
