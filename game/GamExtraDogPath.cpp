// The gate creature: let out of a closed gate, it finds its way to the dog
// goal (or the first player) by a breadth-first search, digging through
// soft walls and eating items on the way.
#include <cstring>
#include <initializer_list>
#include "Audio.h"
#include "GamExtraCreature.h"
#include "GameBlast.h"
#include "GameGrid.h"
#include "Player.h"
#include "Room.h"

// Search tables: visited marks and the queue, one entry per cell.
uint32_t dist[CELLS];
uint32_t list[CELLS];

constexpr uint32_t SND_DIG = 48;
static const int32_t around[4] = {DIR_UP, DIR_DOWN, DIR_LEFT, DIR_RIGHT};

bool SearchPasses(uint16_t k)
{
    return k == 0 || k == MK_SOFT || k == MK_PORT || k == MK_EXITOPEN || k == MK_TAKE || k == MK_DOOR
           || k == MK_HIDE;
}

// Cells the straight chase walks into.
static bool ChasePasses(int64_t c)
{
    uint16_t k = MaskAt(c);
    return k == 0 || k == MK_PORT || k == MK_DOOR || k == MK_HIDE;
}

int32_t SearchWay(uint32_t from, uint32_t target)
{
    if (target >= (uint32_t)CELLS || from >= (uint32_t)CELLS || from == target) return 0;
    std::memset(dist, 0, sizeof dist);
    dist[target] = 1;
    uint32_t head = 0, tail = 0;
    static const int32_t first[4] = {-1, 1, -GRID_W, GRID_W};
    for (int32_t off : first) {
        int64_t n = (int64_t)target + off;
        if (!InCells(n)) continue;
        if (n == from) return -off;
        dist[n] = 1;
        list[tail++] = (uint32_t)n;
    }
    static const int32_t next[4] = {1, -1, GRID_W, -GRID_W};
    while (head < tail) {
        uint32_t c = list[head++];
        if (!SearchPasses(Mask[c])) continue;
        for (int32_t off : next) {
            int64_t n = (int64_t)c + off;
            if (!InCells(n) || dist[n]) continue;
            if (n == from) return (int32_t)c - (int32_t)from;
            dist[n] = 1;
            if (tail < (uint32_t)CELLS) list[tail++] = (uint32_t)n;
        }
    }
    return 0;
}

// Turns into dust where it was hit; its cells are freed without waking anyone.
static void NeatherHit(CMobile* m)
{
    // Sound 0 is a sound of its own, played at once: as the pending sound it
    // would mean none and wipe what the step asked for.
    Audio.Sound(0);
    int32_t self = SlotOf(m);
    const int64_t cells[3] = {(int64_t)m->cell, (int64_t)m->cell + m->movedir, (int64_t)m->cell - m->movedir};
    for (int64_t c : cells)
        if (InCells(c) && Mask[c] == self) Mask[c] = 0;
    m->flags = MF_ACTIVE;
    if (InCells(m->eventcell)) m->cell = m->eventcell;
    m->actor = A_Anim;
    m->anim = 248;
    m->animdelta = 0;
    m->param = 8;
    m->step = -8;
    m->movedir = 0;
}

// A blast cannot hurt it: it takes back the cells the blast took.
static void TakeBack(CMobile* m, int32_t d0)
{
    uint32_t c = m->cell;
    if (c >= (uint32_t)CELLS || Mask[c] >= MK_DOOR) return;
    uint16_t was = Mask[c];
    Mask[c] = (uint16_t)SlotOf(m);
    int64_t n = (int64_t)c + d0;
    if (m->step != 0 && d0 != 0 && InCells(n) && Mask[n] == was) Mask[n] = Mask[c];
}

static void Vanish(CMobile* m)
{
    m->movedir = 0;
    m->actor = A_Anim;
    m->anim = 248;
    m->animdelta = 0;
    m->param = 8;
    m->step = -8;
}

// Starts the move in movedir; a change of way while chasing pauses first.
static void NeatherGo(CMobile* m, int32_t d0)
{
    int64_t t = (int64_t)m->cell + m->movedir;
    if (m->movedir == 0 || !SearchPasses(MaskAt(t))) {
        // the search reaches the target itself, which may hold an object
        m->movedir = 0;
        m->step = -15;
        return;
    }
    if (m->movedir != d0 && room.doggoal == 0) {
        m->step = -4;
        return;
    }
    m->step = 1;
    m->animdelta = 1;
    if (Mask[t] == 0) Mask[t] = (uint16_t)SlotOf(m);
    m->anim = FormB(m->anim, m->movedir);
}

static int32_t Toward(int32_t from, int32_t to, int32_t less, int32_t more)
{
    return to < from ? less : to > from ? more : 0;
}

static void Chase(CMobile* m, uint32_t t, int32_t d0)
{
    int32_t x = (int32_t)(m->cell % GRID_W), y = (int32_t)(m->cell / GRID_W);
    int32_t tx = (int32_t)(t % GRID_W), ty = (int32_t)(t / GRID_W);
    int32_t col = Toward(x, tx, DIR_LEFT, DIR_RIGHT), row = Toward(y, ty, DIR_UP, DIR_DOWN);
    int32_t first = m->param == 0 ? col : row, other = m->param == 0 ? row : col;
    m->param = m->param == 0 ? 1 : 0;
    for (int32_t d : {first, other}) {
        if (d == 0 || !ChasePasses((int64_t)m->cell + d)) continue;
        m->movedir = d;
        NeatherGo(m, d0);
        return;
    }
    m->movedir = 0;
    m->step = -15;
}

// Clears the first cell of the path: digs, eats or opens it.
static void ClearWay(uint32_t t)
{
    uint16_t k = Mask[t];
    if (k == MK_EXITOPEN) Audio.Sound(0);
    if (k == MK_EXITOPEN || k == MK_SOFT) {
        room.sound = SND_DIG;
        SpawnMobile(0, 0, 8, MF_ACTIVE, t, 184, 0, A_Anim);
        Grid[t] = 0;
        Tile[t] = (int16_t)(Tile[t] & ~15);
        Mask[t] = 0;
    } else if (k == MK_TAKE && Grid[t] != 25) {
        if (Grid[t] >= 4) Audio.Sound(0);
        SpawnMobile(-8, 0, 4, MF_ACTIVE, t, Grid[t] < 4 ? 244 : 248, 0, A_Anim);
        Tile[t] = 0;
        Grid[t] = 0;
        Mask[t] = 0;
    }
}

// At the dog goal: switches beside it, a tunnel, or the next goal marker;
// false when the creature stays.
static bool AtGoal(CMobile* m, int32_t d0, uint8_t g)
{
    uint32_t c = m->cell;
    if (d0 != 0) {
        m->movedir = 0;
        for (int32_t d : around)
            if (InCells((int64_t)c + d) && Mask[c + d] == MK_SWITCH) CallHandler(m, Grid[c + d]);
    }
    static const int32_t tunnel[4] = {DIR_RIGHT, DIR_LEFT, DIR_DOWN, DIR_UP};
    for (int32_t d : tunnel) {
        if (!InCells((int64_t)c + d) || Grid[c + d] != GRID_TUNNEL) continue;
        Audio.Sound(0);
        m->step = 1;
        m->animdelta = 1;
        m->movedir = d;
        m->anim = FormB(m->anim, d);
        return false;
    }
    if (g < 91 || g > 98) return false;
    for (uint32_t u = (c + 1) % 16384; u != c; u = (u + 1) % 16384) {
        if (Grid[u] != g) continue;
        room.doggoal = u;
        return true;
    }
    return false;
}

void A_Neather(CMobile* m)
{
    int32_t d0 = m->movedir;
    if (m->flags & (MF_HIT | MF_SILENT)) {
        NeatherHit(m);
        return;
    }
    if (m->flags & MF_KILLED) TakeBack(m, d0);
    m->flags = MF_ACTIVE;
    if (m->step != 0 || m->cell >= (uint32_t)CELLS) return;
    uint32_t c = m->cell;
    for (int32_t d : around) {
        CMobile* o = InCells((int64_t)c + d) ? ObjectIn(Mask[c + d]) : nullptr;
        if (!o || !IsPlayer(*o)) continue;
        o->flags |= MF_KILLED;
        o->eventcell = c + d;
    }
    uint8_t g = Grid[c];
    if (((g >= 30 && g <= 55) || g == GRID_BUTTON) && CallHandler(m, g)) {
        int64_t t = (int64_t)c + m->movedir;
        if (m->movedir != 0 && InCells(t) && Mask[t] == SlotOf(m)) Mask[t] = 0;
    }
    if (g == GRID_TUNNEL) {
        Vanish(m);
        return;
    }
    if (room.gamestate & GS_WON) {
        m->movedir = 0;
        m->step = -15;
        return;
    }
    if (room.doggoal != 0 && c == room.doggoal && !AtGoal(m, d0, g)) return;
    uint32_t target = room.doggoal != 0 ? room.doggoal : PlayerOneCell();
    m->movedir = SearchWay(c, target);
    if (m->movedir == 0) {
        Chase(m, target, d0);
        return;
    }
    uint32_t t = c + m->movedir;
    ClearWay(t);
    NeatherGo(m, d0);
}
