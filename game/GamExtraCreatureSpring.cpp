// The pusher: walks straight on, pushes what it can and turns back at what
// it cannot; fifteen tries without a move and it gives up.
#include "GamExtraCreature.h"
#include "GameBlast.h"
#include "GameGrid.h"
#include "Player.h"
#include "Room.h"

constexpr uint16_t GAVE_UP = 74;
constexpr uint8_t GRID_CRATEMAKER = 111;

static void SpringDie(CMobile* m)
{
    CreatureScore(1);
    m->step = -35;
    m->flags = MF_ACTIVE;
    if (InCells(m->eventcell)) m->cell = m->eventcell;
    m->actor = m->param == GAVE_UP ? A_ExplodeAmeth : A_ExplodeNow;
    m->param = 0;
    int32_t self = SlotOf(m);
    if (m->movedir != 0) {
        MarkBusy((int64_t)m->cell + m->movedir, self);
        MarkBusy((int64_t)m->cell - m->movedir, self);
    }
    m->movedir = 0;
}

// The spring walks into t (already its own or free).
static void Follow(CMobile* m, int32_t d)
{
    int64_t t = (int64_t)m->cell + d;
    if (InCells(t)) Mask[t] = (uint16_t)SlotOf(m);
    m->movedir = d;
    m->step = 1;
    m->animdelta = 1;
    m->param = 0;
}

// A pushed object starts its move d, claiming the cell beyond it.
static void Shove(CMobile& o, int32_t d, bool roll)
{
    Mask[o.cell + d] = (uint16_t)SlotOf(&o);
    o.movedir = d;
    o.step = 1;
    o.flags |= MF_ACTIVE | MF_HALF;
    if (roll && IsVertical(d) == false) RollSprite(o, d);
}

static bool ChainMember(const CMobile& o, bool sideways)
{
    return sideways ? (o.flags & 0x4006) == 0x0006 : (o.flags & 0x400A) == 0x000A;
}

// Resting row-push objects from t on move together when a free cell ends them.
static bool ChainPush(CMobile* m, int32_t d, int64_t t)
{
    bool sideways = !IsVertical(d);
    CMobile* chain[GRID_H];   // a row or column holds no more
    int count = 0;
    int64_t n = t;
    for (CMobile* o = ObjectIn(MaskAt(n)); o && count < GRID_H && (n == t || ChainMember(*o, sideways));
         o = ObjectIn(MaskAt(n))) {
        chain[count++] = o;
        n += d;
    }
    if (!FreeAt(n)) return false;
    for (int i = count - 1; i >= 0; i--) Shove(*chain[i], d, sideways && (chain[i]->flags & MF_COLLECT));
    Follow(m, d);
    m->flags |= MF_HALF;
    return true;
}

// An object already moving d is run at once; the spring follows while it goes on.
static bool PushMoving(CMobile* m, int32_t d, int64_t t, CMobile* o)
{
    if (o->movedir != d) return false;
    int32_t self = SlotOf(m), other = SlotOf(o);
    CMobile copy = *m;
    Mask[t] = (uint16_t)self;
    o->flags |= MF_SKIP;
    curmob = other;
    o->actor(o);
    m = FindRecord(self, copy);
    if (!m) return true;
    curmob = SlotOf(m);
    if (mob[other].flags & MF_ACTIVE) {
        Follow(m, d);
        return true;
    }
    if (InCells(t) && Mask[t] == SlotOf(m)) Mask[t] = (uint16_t)other;
    return false;
}

// The push rules on object o in t; false when the spring has to turn back.
static bool Push(CMobile* m, int32_t d, int64_t t, CMobile* o)
{
    m->flags |= MF_HALF;
    if (!(o->flags & (IsVertical(d) ? MF_PUSHUD : MF_PUSHLR))) return false;
    if (o->flags & MF_ACTIVE) return PushMoving(m, d, t, o);
    if (o->flags & MF_ROWPUSH) return ChainPush(m, d, t);
    if (!FreeAt(t + d)) return false;
    Shove(*o, d, RollsSideways(*o));
    Follow(m, d);
    return true;
}

// Link boxes move together unless something other than a box or the spring
// stands in the way of one of them.
static void PushLinks(CMobile* m, int32_t d)
{
    int32_t self = SlotOf(m);
    for (int32_t i = 1; i < lastmob; i++) {
        if (mob[i].actor != A_LinkBox) continue;
        uint16_t k = MaskAt((int64_t)mob[i].cell + d);
        CMobile* o = ObjectIn(k);
        // a wall stops the boxes as well: a claim must never cover one
        if (k != 0 && (int32_t)k != self && !(o && o->actor == A_LinkBox)) {
            m->movedir = -d;
            return;
        }
    }
    for (int32_t i = 1; i < lastmob; i++)
        if (mob[i].actor == A_LinkBox) Shove(mob[i], d, false);
    m->step = 1;
    m->param = 0;
    m->flags |= MF_HALF;
    Mask[m->cell + d] = (uint16_t)self;
}

// Turns back; walks back at once when the way is free, else pushes that way.
static void Reverse(CMobile* m, int32_t d)
{
    m->movedir = -d;
    int64_t b = (int64_t)m->cell - d;
    if (FreeAt(b)) {
        Follow(m, -d);
        return;
    }
    uint16_t k = MaskAt(b);
    CMobile* o = ObjectIn(k);
    if (!o || o->actor == A_LinkBox || !(o->flags & (MF_PUSHLR | MF_PUSHUD))) return;
    if (!Push(m, -d, b, o)) m->movedir = d;
}

static void SpringMove(CMobile* m, int32_t d)
{
    m->anim = FormB(m->anim, d);
    int64_t t = (int64_t)m->cell + d;
    uint16_t k = MaskAt(t);
    if (d == 0) return;
    if (k == 0) {
        Follow(m, d);
        return;
    }
    CMobile* o = ObjectIn(k);
    if (o && o->actor == A_LinkBox) PushLinks(m, d);
    else if (!o || !(o->flags & (MF_PUSHLR | MF_PUSHUD))) Reverse(m, d);
    else if (!Push(m, d, t, o)) m->movedir = -d;
}

// A new crate on a crate cell behind it.
static void CrateBehind(CMobile* m)
{
    int64_t b = (int64_t)m->cell - m->movedir;
    if (m->movedir == 0 || !FreeAt(b) || Grid[b] != GRID_CRATEMAKER) return;
    int32_t s = SpawnMobile(0, 0, 2, MF_PUSHLR | MF_PUSHUD, (uint32_t)b, 96, 0, A_Safe);
    if (s) Mask[b] = (uint16_t)s;
}

void A_Spring(CMobile* m)
{
    if (m->flags & MF_DEATH) {
        SpringDie(m);
        return;
    }
    m->flags = MF_ACTIVE;
    if (m->step != 0 || m->cell >= (uint32_t)CELLS) return;
    CrateBehind(m);
    uint8_t g = Grid[m->cell];
    uint8_t h = (g >= 26 && g <= 29) ? (uint8_t)(g - 18) : (g >= 8 && g <= 11) ? 0 : g;
    MarkerCell(h);
    bool taken = CallHandler(m, h);
    if (taken && EndsTurn(h)) return;
    if (taken && h >= 8 && h <= 11) m->anim = FormB(m->anim, m->movedir);
    KillBeside(m, g);
    if (g == GRID_CHANGER) {
        ChangeKind(m, A_Tracker, 717, 0, taken);
        return;
    }
    if (taken) {
        m->param = 0;
        return;
    }
    if (++m->param >= 15) {
        m->eventcell = m->cell;
        m->param = GAVE_UP;
        m->flags |= MF_KILLED;
        return;
    }
    SpringMove(m, m->movedir);
}
