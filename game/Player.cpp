#include "Player.h"
#include "GameGrid.h"
#include "Mainloop.h"

// An explosion that has taken the player's cell kills it.
static void CaughtByBlast(CMobile* m)
{
    if (m->cell >= (uint32_t)CELLS) return;
    CMobile* o = ObjectIn(Mask[m->cell]);
    if (o && o->actor == A_Explosion) {
        m->flags |= MF_KILLED;
        m->eventcell = m->cell;
    }
}

// Events: true when the call ends here (ignored hit or death).
static bool HandleEvents(CMobile* m)
{
    if (m->param & PB_INVULNERABLE) m->flags &= MF_CLEAREVENTS;
    if (!(m->flags & (MF_HIT | MF_HEAVYHIT | MF_KILLED | MF_SILENT))) return false;
    bool fatal = m->flags & (MF_KILLED | MF_SILENT);
    if (!fatal && m->step > 12 && m->eventcell == m->cell) {
        // A hit on the cell the player is just leaving misses it.
        m->flags &= MF_CLEAREVENTS;
        return true;
    }
    PlayerDie(m);
    return true;
}

// At rest after standing still: an open trap or an arrow under the player.
static bool StandingCell(CMobile* m)
{
    uint8_t g = Grid[m->cell];
    if (g == 61) H_Trap(m);
    if (g >= 8 && g <= 11 && room.freezetimer == 0 && !(RecordOf(m).items & IB_NOARROW)) {
        m->param |= PB_ARROWED;
        if (grdfunc[g](m)) return true;
    }
    return false;
}

// The trail game: the cell left behind becomes trail.
static void MarkTrail(CMobile* m)
{
    uint32_t p = m->cell - m->movedir;
    if (p >= (uint32_t)CELLS) return;
    uint8_t code = m->movedir == -128 ? 4 : m->movedir == 128 ? 5 : m->movedir == -1 ? 6 : 7;
    Grid[p] = code;
    Mask[p] = MK_GATE;
    Tile[p] = (int16_t)(code + 0x207);
}

// The trail game turns the player but never stops it.
static void TrailTurn(CMobile* m, int32_t d)
{
    uint32_t ahead = m->cell + d;
    if (d != 0 && !(ahead < (uint32_t)CELLS && Mask[ahead] == MK_GATE)) m->movedir = d;
    int16_t tile = m->movedir == -128 ? 0x20b : m->movedir == 128 ? 0x20c
                 : m->movedir == -1 ? 0x20d : 0x20e;
    Tile[m->cell] = tile;
}

void A_Player(CMobile* m)
{
    CaughtByBlast(m);
    if (HandleEvents(m)) return;
    m->flags &= MF_CLEAREVENTS;
    if (m->step != 0 || m->cell >= (uint32_t)CELLS) return;
    PlayerRec& rec = RecordOf(m);
    if (m->param & PB_FOCUS) rec.viewcell = rec.cell = m->cell;
    if (m->movedir == 0 && StandingCell(m)) return;
    if (m->movedir != 0 && PlayerArrive(m)) return;
    if (m->actor != A_Player && m->actor != A_PlayerProt) return;
    NumberKeys(m);
    bool trail = room.gamemode == 6;
    if (trail) {
        if (room.runflags & RF_RESTART) return;
        if (m->movedir == 0) {
            m->flags |= MF_KILLED;
            m->eventcell = m->cell;
            return;
        }
        MarkTrail(m);
    } else {
        m->movedir = 0;
    }
    m->animdelta = 0;
    m->param &= ~PB_ARROWED;
    int32_t d = ReadKeys(m);
    bool action = false;
    if (m->param & PB_ACTION) {
        if (d == 0) m->param &= ~(PB_ACTION | PB_ACTIONUSED);
        else if (m->param & PB_ACTIONUSED) d = 0;
        else {
            m->param |= PB_ACTIONUSED;
            action = true;
        }
    }
    if (trail) {
        TrailTurn(m, d);
    } else {
        m->movedir = d;
        if (d == 0) return;
    }
    if (!(m->flags & MF_ACTIVE)) {
        // Caught by an open trap this turn: it turns but does not leave, or
        // it would hang asleep one step into its move.
        m->movedir = 0;
        return;
    }
    if ((m->param & PB_SECOND) && !(m->param & PB_SECONDUSED)) {
        m->param |= PB_SECONDUSED;
        DropCarried(m);
    }
    m->animdelta = 1;
    TryMove(m, action);
}

// A protected player behaves as a player; the kind only tells them apart.
void A_PlayerProt(CMobile* m) { A_Player(m); }

// Dropped objects only hold their cell.
void A_DynaBomb(CMobile*) {}
void A_LitBomb(CMobile*) {}

static bool Held(const uint8_t* keys, uint16_t k) { return k != 0 && keys[k]; }

int32_t ReadKeys(CMobile* m)
{
    const uint8_t* keys = KeyTable();
    const PlayerKeys& k = playerkeys[m->param & PB_NUMBER];
    bool solo = !(room.runflags & RF_TWOPLAYERS);
    int v = (Held(keys, k.down) || Held(keys, k.down2)) - Held(keys, k.up);
    int h = v == 0 ? Held(keys, k.right) - Held(keys, k.left) : 0;
    if (Held(keys, k.second) || (solo && Held(keys, k.second2))) m->param |= PB_SECOND;
    else m->param &= ~(PB_SECOND | PB_SECONDUSED);
    if (Held(keys, k.action) || (solo && Held(keys, k.action2))) m->param |= PB_ACTION;
    else m->param &= ~(PB_ACTION | PB_ACTIONUSED);
    if (v != 0) m->anim = (uint16_t)((m->anim & ~15) | (10 + 2 * v));
    else if (h != 0) m->anim = (uint16_t)((m->anim & ~15) | (2 + 2 * h));
    else m->anim &= ~3;
    return v * GRID_W + h;
}
