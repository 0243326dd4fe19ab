// The left-turning creature: a spawner that drops its group's prototypes
// every fifth move, or a collector that eats items.
#include "GamExtraCreature.h"
#include "GameBlast.h"
#include "GameGrid.h"
#include "Player.h"
#include "Room.h"

constexpr uint16_t SPAWNER = 0x80;
constexpr uint32_t SND_EAT = 50;

// Direction codes kept in the low bits of a spawner's param.
static int32_t CodeDir(unsigned code)
{
    switch (code) {
    case 1: return DIR_UP;
    case 2: return DIR_DOWN;
    case 3: return DIR_LEFT;
    case 4: return DIR_RIGHT;
    default: return 0;
    }
}

static uint16_t DirCode(int32_t d)
{
    for (unsigned c = 1; c <= 4; c++)
        if (CodeDir(c) == d) return (uint16_t)c;
    return 0;
}

// What a collector keeps for the takeable cell of Grid g; 0 when it leaves it.
static uint16_t Eaten(uint8_t g)
{
    static const uint8_t grids[11] = {4, 5, 6, 7, 8, 9, 19, 20, 21, 22, 24};
    static const uint16_t protos[11] = {123, 122, 124, 125, 121, 120, 126, 127, 128, 129, 118};
    for (int i = 0; i < 11; i++)
        if (grids[i] == g) return protos[i];
    return 0;
}

static void RotaleftDie(CMobile* m)
{
    CreatureScore(1);
    if (InCells(m->eventcell)) m->cell = m->eventcell;
    if (m->param & SPAWNER) {
        m->param = PROTO_CHANGER;
        A_ExplodeNow(m);
        return;
    }
    uint16_t kept = m->param;
    m->param = 0;
    A_ExplodeNow(m);
    m->param = kept;
}

static void Step(CMobile* m, int32_t d)
{
    Claim(m, d);
    m->animdelta = 1;
    m->anim = FormB(m->anim, d);
}

// Every fifth free move a spawner drops its group's prototypes around itself.
static void SpawnerMove(CMobile* m, int32_t d)
{
    m->param++;
    if ((m->param & 7) < 5) {
        Step(m, d);
        return;
    }
    m->param &= ~7;
    unsigned g = (m->param >> 4) & 3;
    const uint16_t* words = &room.settings[1 + 4 * g];
    if (words[0] < 2 && words[1] < 2 && words[2] < 2 && words[3] < 2) {
        Step(m, d);
        return;
    }
    static const int32_t around[4] = {DIR_UP, DIR_DOWN, DIR_LEFT, DIR_RIGHT};
    for (int i = 0; i < 4; i++) {
        int64_t n = (int64_t)m->cell + around[i];
        if (!FreeAt(n) || words[i] < 2) continue;
        int32_t s = SpawnMobile(0, 0, words[i], MF_ACTIVE, (uint32_t)n, 184, 0, A_Explosion);
        if (s) Mask[n] = (uint16_t)s;
    }
    m->param = (uint16_t)(m->param + 8 + DirCode(d));
    m->movedir = 0;
    m->step = -16;
    m->flags |= MF_HALF;
    m->anim = (uint16_t)((m->anim & 0x0FF0) - 4);
    m->animdelta = 0;
}

// A blocked cell t tried in direction td; true when the creature acted on it.
static bool TakeOver(CMobile* m, int32_t td, int64_t t, int64_t ahead)
{
    if (td == DIR_UP && WaitsUnder(DIR_UP, ahead)) return true;
    uint16_t k = MaskAt(t);
    if (room.gamemode == 7 && k == MK_EXITSHUT) {
        LeaveByExit(m, (uint32_t)t, true);
        return true;
    }
    if (m->param & SPAWNER) return false;
    if (k == MK_TAKE && Eaten(Grid[t])) {
        m->param = Eaten(Grid[t]);
        if (m->param >= 128) m->param |= SPAWNER;
        Tile[t] = 0;
        Grid[t] = 0;
        Dust((uint32_t)t);
        room.sound = SND_EAT;
        Mask[t] = 0;
        Step(m, td);
        return true;
    }
    return k == MK_SWITCH && CallHandler(m, Grid[t]);
}

// Blocked ahead: left of its way, then right, then back.
static void Blocked(CMobile* m, int32_t d0)
{
    int64_t ahead = (int64_t)m->cell + d0;
    const int32_t tries[3] = {d0, TurnLeft(d0), TurnRight(d0)};
    for (int i = 0; i < 3; i++) {
        int64_t t = (int64_t)m->cell + tries[i];
        if (i > 0) {
            m->movedir = tries[i];
            if (FreeAt(t)) return;
        }
        if (TakeOver(m, tries[i], t, ahead)) return;
        m->animdelta = 0;
    }
    m->movedir = -d0;
}

// A spawner that dropped its load waits, then walks on its saved way; true
// while it still waits.
static bool Resume(CMobile* m)
{
    if ((m->anim & 3) != 3) {
        m->anim++;
        m->step = -18;
        return true;
    }
    m->anim++;
    m->movedir = CodeDir(m->param & 7);
    m->param &= 0xF0;
    return false;
}

void A_Rotaleft(CMobile* m)
{
    if (m->flags & MF_DEATH) {
        RotaleftDie(m);
        return;
    }
    m->flags = MF_ACTIVE;
    if (m->step != 0 || m->cell >= (uint32_t)CELLS) return;
    bool spawner = m->param & SPAWNER;
    if (spawner && m->movedir == 0 && Resume(m)) return;
    uint8_t g = Grid[m->cell];
    uint8_t h = (spawner && g >= 26 && g <= 29) ? (uint8_t)(g - 18) : g;
    bool taken = false;
    if (h == GRID_BUTTON) taken = m->animdelta && CallHandler(m, h);
    else if (h != GRID_DEATHCELL || spawner) taken = CallHandler(m, h);
    if (taken && EndsTurn(h)) return;
    if (taken && h >= 8 && h <= 11) m->anim = FormB(m->anim, m->movedir);
    KillBeside(m, g);
    if (g == GRID_CHANGER) {
        ChangeKind(m, A_Quirk, 347, 0, taken);
        return;
    }
    if (taken) return;
    int32_t d = m->movedir;
    if (d == 0 || !FreeAt((int64_t)m->cell + d)) Blocked(m, d);
    else if (spawner) SpawnerMove(m, d);
    else Step(m, d);
}
