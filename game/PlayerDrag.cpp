#include "Player.h"

static bool MovableWay(const CMobile& o, int32_t d)
{
    return o.flags & (IsVertical(d) ? MF_PUSHUD : MF_PUSHLR);
}

static bool Sticky(const CMobile* o) { return o && o->actor == A_Safe && o->param == 1; }

void PullObject(CMobile* m, uint32_t t)
{
    int32_t d = m->movedir;
    int32_t self = SlotOf(m);
    m->movedir = 0;
    if (!(RecordOf(m).items & IB_PULL) || Mask[m->cell] != self) return;
    uint32_t b = m->cell - d;
    CMobile* o = b < (uint32_t)CELLS ? ObjectIn(Mask[b]) : nullptr;
    if (!o || (o->flags & MF_ACTIVE) || !MovableWay(*o, d)) return;
    m->movedir = d;
    if (!IsVertical(d) && RollsSideways(*o)) {
        room.sound = 28;
        RollSprite(*o, d);
    } else {
        room.sound = 17;
        if (IsVertical(d)) o->animdelta = 0;
    }
    o->movedir = d;
    o->step = 1;
    o->flags |= MF_ACTIVE | MF_HALF;
    Mask[m->cell] = Mask[b];
    m->step = 1;
    m->flags |= MF_HALF;
    m->param &= ~PB_ACTIONUSED;
    if (Mask[t] == 0) Mask[t] = (uint16_t)self;
}

static bool AnyLinkMoving()
{
    for (int32_t i = 1; i < lastmob; i++)
        if (mob[i].actor == A_LinkBox && mob[i].step != 0) return true;
    return false;
}

// Starts the move of a group member into its cell ahead, which it claims.
static void MoveMember(CMobile& o, int32_t d, bool puff)
{
    uint32_t a = o.cell + d;
    if (puff) Puff(a);
    o.movedir = d;
    o.step = 1;
    o.flags |= MF_ACTIVE | MF_HALF;
    Mask[a] = (uint16_t)SlotOf(&o);
}

// The link boxes behind a dragged crate follow it when all of them can.
static void DragLinks(const CMobile* first, int32_t d)
{
    if (AnyLinkMoving()) return;
    for (int32_t i = 1; i < lastmob; i++) {
        const CMobile& o = mob[i];
        if (o.actor != A_LinkBox || &o == first) continue;
        uint32_t a = o.cell + d;
        if (a >= (uint32_t)CELLS) return;
        CMobile* x = ObjectIn(Mask[a]);
        if (Mask[a] != 0 && !(x && x->actor == A_LinkBox)) return;
    }
    for (int32_t i = 1; i < lastmob; i++)
        if (mob[i].actor == A_LinkBox) MoveMember(mob[i], d, false);
}

// Moves one dragged object from c into c + d; false when a battery crate
// now fills c, so that nothing further back can follow.
static bool DragOne(CMobile& o, uint32_t c, int32_t d)
{
    Mask[c + d] = (uint16_t)SlotOf(&o);
    bool filled = false;
    if (Grid[c] == 111) {
        BatteryCrate(c);
        filled = Mask[c] != SlotOf(&o);
    }
    o.step = 1;
    o.movedir = d;
    o.flags |= MF_ACTIVE | MF_HALF;
    room.sound = 44;
    return !filled;
}

bool HandleSticky(CMobile* player)
{
    if (room.freezetimer) return false;
    int32_t d = player->movedir;
    uint32_t c = player->cell - d;
    if (c >= (uint32_t)CELLS) return false;
    CMobile* o = ObjectIn(Mask[c]);
    if (!Sticky(o) || Mask[player->cell] != SlotOf(player)) return false;
    player->flags |= MF_HALF;
    if (o->flags & MF_ACTIVE) return false;
    while (DragOne(*o, c, d) && Sticky(o)) {
        c -= d;
        CMobile* n = c < (uint32_t)CELLS ? ObjectIn(Mask[c]) : nullptr;
        if (!n) break;
        if (n->actor == A_LinkBox) {
            DragLinks(n, d);
            break;
        }
        if ((n->flags & MF_ACTIVE) || !MovableWay(*n, d)) break;
        if (IsVertical(d)) n->animdelta = 0;
        else if (RollsSideways(*n) && n->actor != A_ConvBlock) {
            EndSparkle(*n);
            RollSprite(*n, d);
        }
        o = n;
    }
    return true;
}

// A player object of the pusher's number: the group carries it along.
static bool SameNumber(const CMobile* x, const CMobile* pusher)
{
    return x->actor == A_Player && (x->param & PB_NUMBER) == (pusher->param & PB_NUMBER);
}

// Whether the cell ahead of group member o lets the group move.
static bool AheadFree(const CMobile& o, int32_t d, const CMobile* pusher, bool follows, bool action)
{
    uint32_t a = o.cell + d;
    bool box = o.actor == A_LinkBox;
    if (a >= (uint32_t)CELLS) return false;
    if (Mask[a] == 0) return true;
    CMobile* x = ObjectIn(Mask[a]);
    if (!x) return false;
    if (x->actor == A_LinkBox || x == &o) return true;   // a carried player already walking our way
    if (x == pusher) return follows;
    // Only a resting player object of the pusher's number may stand ahead.
    if (!SameNumber(x, pusher) || x->step != 0) return false;
    return !(box && action);
}

void PushLinks(CMobile* m, uint32_t t, bool action)
{
    int32_t d = m->movedir;
    bool follows = !action && room.freezetimer == 0;
    auto member = [&](const CMobile& o) {
        if (o.actor == A_LinkBox) return true;
        return &o != m && SameNumber(&o, m);
    };
    for (int32_t i = 1; i < lastmob; i++) {
        const CMobile& o = mob[i];
        if (!member(o)) continue;
        bool box = o.actor == A_LinkBox;
        if (box && o.step != 0) return (void)(m->movedir = 0);
        // A carried player half way into another cell would leave its claim there.
        if (!box && o.step >= 1 && o.step <= 17 && o.movedir != d) return (void)(m->movedir = 0);
        if (!AheadFree(o, d, m, follows, action)) return (void)(m->movedir = 0);
    }
    for (int32_t i = 1; i < lastmob; i++) {
        CMobile& o = mob[i];
        if (!member(o)) continue;
        MoveMember(o, d, room.freezetimer != 0);
        o.animdelta = 0;
    }
    if (follows) FollowInto(m, t);
    else m->movedir = 0;
}
