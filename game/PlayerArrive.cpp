#include "Player.h"
#include "GameGrid.h"
#include "Mainloop.h"
#include "GamExtraCreature.h"

// Floor cells around the player point at it.
static void DirectionMarks(uint32_t c)
{
    static const int32_t offs[4] = {-GRID_W, GRID_W, -1, 1};
    static const uint8_t codes[4] = {5, 4, 7, 6};
    for (int i = 0; i < 4; i++) {
        uint32_t n = c + offs[i];
        if (n < (uint32_t)CELLS && Grid[n] <= 7 && Mask[n] < MOB_LIMIT) Grid[n] = codes[i];
    }
}

// The cell the move left behind; a speed move frees it only now.
static uint32_t LeftBehind(CMobile* m)
{
    if (!(m->param & PB_SPEEDMOVE)) return m->cell - m->movedir;
    uint32_t p = m->cell - m->movedir / 2;
    if (p < (uint32_t)CELLS && Mask[p] == 0) WakeAround(p);
    return p;
}

static void Behind(uint32_t p)
{
    if (p >= (uint32_t)CELLS) return;
    uint8_t g = Grid[p];
    // Only a hiding cell the player held goes back to hiding; an object that
    // has moved in keeps it.
    if (g == 71 && (Mask[p] == 0 || Mask[p] == MK_HIDING)) Mask[p] = MK_HIDE;
    else if (g == 111 && Mask[p] == 0) BatteryCrate(p);
    else if (g >= 16 && g <= 23) room.gamestate |= GS_CLEARMSG;
}

// The stripping cell takes the items while time runs.
static void StripCell(CMobile* m)
{
    if (room.freezetimer != 0) return;
    if (StripItems(m)) {
        room.sound = 52;
        Pixelize(m, 0x209, false);
    }
}

static bool AskHandler(CMobile* m, uint8_t g)
{
    Handler h = grdfunc[g];
    return h && h(m);
}

// Effects of the cell under the player; true ends the call.
static bool UnderPlayer(CMobile* m)
{
    uint8_t g = Grid[m->cell];
    uint32_t items = RecordOf(m).items;
    if (g == 0) return false;
    if (g == 64) {
        StripCell(m);
        return false;
    }
    if (g == 58) return !(items & IB_NOICE) && AskHandler(m, g);
    if (g == 56 || g == 47) {
        if (items & (g == 56 ? IB_DEATHWALK : IB_CHANGEWALK)) return false;
        // Dies at its next turn; it must not walk on meanwhile.
        m->flags |= MF_KILLED;
        m->eventcell = m->cell;
        return true;
    }
    if (g >= 8 && g <= 11) {
        if (room.freezetimer || (m->param & PB_ARROWED) || (items & IB_NOARROW)) return false;
        m->param |= PB_ARROWED;
        return AskHandler(m, g);
    }
    if (g >= 16 && g <= 23) {
        room.gamestate = (room.gamestate & ~(GS_MESSAGE | GS_CLEARMSG)) | (g - 15u) | GS_HOLDMSG;
        return false;
    }
    if (g == 107) {
        ReleaseGate();
        return false;
    }
    if (g == 108) room.doggoal = 0;
    else if (g >= 99 && g <= 106) DogGoalMarker(g);
    return AskHandler(m, g);
}

bool PlayerArrive(CMobile* m)
{
    DirectionMarks(m->cell);
    Behind(LeftBehind(m));
    if (m->param & PB_DOUBLE) {
        m->param &= ~(PB_DOUBLE | PB_SPEEDMOVE);
        m->movedir /= 2;
    }
    return UnderPlayer(m);
}
