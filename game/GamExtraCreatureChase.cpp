// The wanderer and the chaser.
#include "GamExtraCreature.h"
#include "GameBlast.h"
#include "GameGrid.h"
#include "Player.h"
#include "Room.h"

// The prototype a wanderer's blast leaves: the kind that fell on it.
static uint16_t FallenKind(int64_t above)
{
    const CMobile* o = ObjectIn(MaskAt(above));
    if (!o) return 0;
    if (o->actor == A_Emerald) return 76;
    if (o->actor == A_Boulder) return 75;
    if (o->actor == A_Quartz) return 93;
    if (o->actor == A_NoPush) return 91;
    if (o->actor == A_Heavy) return 94;
    if (o->actor == A_Egg) return 183;
    if (o->actor == A_ConvBlock) return o->param == 0 ? 84 : 85;
    return 0;
}

// A death without MF_HIT or MF_HEAVYHIT pays the score and removes the creature with no blast.
// Otherwise the cell above is read before the blast starts, because the 3 x 3 blast covers that
// cell too.
static void QuirkDie(CMobile* m)
{
    CreatureScore(2);
    if (!(m->flags & (MF_HIT | MF_HEAVYHIT))) {
        RemoveMobile(m);
        return;
    }
    uint16_t left = FallenKind((int64_t)m->eventcell - GRID_W);
    CreatureBlast(m, -35, true);
    m->param = left;
}

// The changer's code of a spawner for the direction d.
static uint16_t SpawnerCode(int32_t d)
{
    // Bit 0x80 marks a spawner, and bits 4 and 5 pick the group of settings that SpawnerMove
    // reads. Down gives 0x90, which is group 1, with its words from room.settings[5] on.
    switch (d) {
    case DIR_DOWN: return 0x90;
    case DIR_LEFT: return 0xA0;
    case DIR_RIGHT: return 0xB0;
    default: return 0x80;
    }
}

// Counter rule: moves while the count stays below 12, then turns.
static void QuirkWalk(CMobile* m)
{
    // param rises by 2 a move and its parity picks the next turn. From 0 it runs 2, 4, 6, 8, 10;
    // the next sum is 12, so it becomes 10 - 9 = 1, odd, a left turn. The run from 1 ends at 11
    // and gives 2, a right turn. A blocked move keeps the count and turns by its present parity.
    int32_t d = m->movedir;
    uint16_t old = m->param;
    uint32_t sum = old + 2u;
    if (sum < 12 && Claim(m, d)) {
        m->param = (uint16_t)sum;
        m->animdelta = 1;
        m->anim = FormC(m->anim, d);
        return;
    }
    m->param = sum >= 12 ? (uint16_t)(old - 9) : old;
    int32_t nd = (m->param & 1) ? TurnLeft(d) : TurnRight(d);
    // The opposite way is taken unchecked; if it is blocked too, the claim fails after the pause
    // and the creature turns again.
    if (!FreeAt((int64_t)m->cell + nd)) nd = -nd;
    m->movedir = nd;
    m->animdelta = 0;
    m->step = -7;
}

void A_Quirk(CMobile* m)
{
    if (m->flags & MF_DEATH) {
        QuirkDie(m);
        return;
    }
    m->flags = MF_ACTIVE;
    if (m->step != 0 || m->cell >= (uint32_t)CELLS) return;
    uint32_t c = m->cell;
    uint8_t g = Grid[c];
    if (g == GRID_TRAPOPEN) {
        Grid[c] = 0;
        Tile[c] = 9;
        Mask[c] = MK_TAKE;
        RemoveMobile(m);
        return;
    }
    // the death cell does not catch it
    bool taken = false;
    // animdelta is 0 after a turn on the spot, so a button is pressed on arrival and not again
    // while the creature stands there turning.
    if (g == GRID_BUTTON) taken = m->animdelta && CallHandler(m, g);
    else if (g != GRID_DEATHCELL) taken = CallHandler(m, g);
    // The handler may have moved or removed m here, so nothing below may touch it.
    if (taken && EndsTurn(g)) return;
    KillBeside(m, g);
    if (g == GRID_CHANGER) {
        ChangeKind(m, A_Rotaleft, 680, SpawnerCode(m->movedir), taken);
        return;
    }
    if (taken) {
        m->animdelta = 1;
        m->anim = FormC(m->anim, m->movedir);
        return;
    }
    QuirkWalk(m);
}

// The nearer player by rows plus columns; ties and a lone player go to player one.
static uint32_t TrackerTarget(uint32_t c)
{
    uint32_t t = room.plr[0].cell;
    const PlayerRec& two = room.plr[1];
    if (two.viewcell != 0 && CellDistance(two.cell, c) < CellDistance(t, c)) t = two.cell;
    return t;
}

// Turns along one axis towards the target; kept when already in line.
static void TrackerAim(CMobile* m, uint32_t t)
{
    // param flips on each call whether or not the move succeeds, so a blocked axis gives way to
    // the other next time. With the target three columns right and two rows up, param 0 aims right
    // and the following call aims up.
    int32_t x = (int32_t)(m->cell % GRID_W), y = (int32_t)(m->cell / GRID_W);
    int32_t tx = (int32_t)(t % GRID_W), ty = (int32_t)(t / GRID_W);
    if (m->param == 0) {
        m->param = 1;
        if (tx < x) m->movedir = DIR_LEFT;
        else if (tx > x) m->movedir = DIR_RIGHT;
    } else {
        m->param = 0;
        if (ty < y) m->movedir = DIR_UP;
        else if (ty > y) m->movedir = DIR_DOWN;
    }
}

static const int32_t guides[4] = {DIR_UP, DIR_DOWN, DIR_LEFT, DIR_RIGHT};

void A_Tracker(CMobile* m)
{
    if (m->flags & MF_DEATH) {
        CreatureScore(3);
        CreatureBlast(m, -35, false);
        return;
    }
    m->flags = (uint16_t)((m->flags & MF_CLEAREVENTS) | MF_HALF);
    if (m->step != 0 || m->cell >= (uint32_t)CELLS) return;
    m->animdelta = 1;
    uint8_t g = Grid[m->cell];
    bool taken = CallHandler(m, g);
    if (taken && EndsTurn(g)) return;
    KillBeside(m, g);
    if (g == GRID_CHANGER) {
        ChangeKind(m, A_Spring, 443, 0, taken);
        return;
    }
    if (taken) {
        m->anim = FormC(m->anim, m->movedir);
        return;
    }
    // Guide cells override the aim: Grid 6 gives guides[2], left. If that way is blocked, the
    // normal aim follows.
    if (g >= 4 && g <= 7) {
        m->movedir = guides[g - 4];
        if (Claim(m, m->movedir)) {
            m->flags |= MF_HALF;
            m->anim = FormC(m->anim, m->movedir);
            return;
        }
    }
    TrackerAim(m, TrackerTarget(m->cell));
    if (Claim(m, m->movedir)) m->anim = FormC(m->anim, m->movedir);
}
