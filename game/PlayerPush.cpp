/*
 * Decides what happens when a player runs into an object. PushObject tries the rules in a fixed
 * order: call a dog, take the object, jump a crate, then push links, a row or a single object. A
 * refused push clears the player's movedir. In a push, the object claims the cell ahead in Mask
 * before the player claims the one it leaves; while room.freezetimer runs, the objects move but
 * the player stays.
 */
#include "Player.h"

static void Blocked(CMobile* m) { m->movedir = 0; }

static bool Vertical(int32_t d) { return IsVertical(d); }
static bool Rolling(const CMobile& o) { return RollsSideways(o); }
static void Roll(CMobile& o, int32_t d) { RollSprite(o, d); }

// Starts a pushed object's move into the cell ahead, which it claims.
static void Shove(CMobile& o, int32_t o_slot, int32_t d)
{
    o.flags |= MF_ACTIVE | MF_HALF;
    o.step = 1;
    o.movedir = d;
    // o.cell still names the old cell; only Mask shows where the object is going.
    Mask[o.cell + d] = (uint16_t)o_slot;
}

// Overwrites the Mask value of t unchecked, so the caller must have dealt with what was there.
void FollowInto(CMobile* m, uint32_t t)
{
    HandleSticky(m);
    m->step = 1;
    Mask[t] = (uint16_t)SlotOf(m);
}

// Push onto targets: the objects off and on target cells count.
static void TargetCount(uint32_t from, uint32_t to)
{
    if (room.gamemode != 3) return;
    // Counting up first keeps a push from target to target neutral: needed goes from 1 to 2 and
    // back to 1. The other order would touch 0 and set GS_WON.
    if (Grid[from] == 61) room.needed++;
    if (Grid[to] == 61 && room.needed > 0 && --room.needed == 0) room.gamestate |= GS_WON;
}

static void SinglePush(CMobile* m, int32_t slot, uint32_t t, bool action)
{
    CMobile& o = mob[slot];
    int32_t d = m->movedir;
    uint32_t u = t + d;
    // A step above the first row wraps u to a huge number, so this one test covers both ends of
    // the grid. It must precede TargetCount, which is not undone.
    if (u >= (uint32_t)CELLS || Mask[u] != 0) return Blocked(m);
    TargetCount(t, u);
    if (room.freezetimer) Puff(u);
    Shove(o, slot, d);
    if (!Vertical(d) && Rolling(o) && o.actor != A_ConvBlock) {
        EndSparkle(o);
        Roll(o, d);
        room.sound = o.actor == A_Balloon ? 29 : 28;
    } else {
        room.sound = 17;
        if (Vertical(d)) m->animdelta = 1;
    }
    if (action) {
        if (Grid[t] == 111) BatteryCrate(t);
        return Blocked(m);
    }
    if (room.freezetimer) return Blocked(m);
    FollowInto(m, t);
}

// Whether o extends a row pushed in direction d.
static bool InRow(const CMobile* o, int32_t d)
{
    uint16_t need = Vertical(d) ? (MF_PUSHUD | MF_ROWPUSH) : (MF_PUSHLR | MF_ROWPUSH);
    return o && !(o->flags & MF_ACTIVE) && (o->flags & need) == need;
}

// The player's part at the end of a row push.
static void RowPlayer(CMobile* m, uint32_t t, int32_t d)
{
    if (room.freezetimer == 0) {
        Mask[t] = (uint16_t)SlotOf(m);
        if (Vertical(d)) m->animdelta = 1;
    } else {
        // The player spends a move's time in place; a move of 0 would
        // release its own cell on arrival.
        m->movedir = 0;
        m->step = -32;
    }
    HandleSticky(m);
    room.sound = 18;
}

static void RowPush(CMobile* m, uint32_t t, bool action)
{
    int32_t d = m->movedir;
    uint32_t f = t + d;
    // This pass only looks for the free cell at the row's end, so a refusal leaves the whole row
    // untouched.
    for (;; f += d) {
        if (f >= (uint32_t)CELLS) return Blocked(m);
        if (Mask[f] == 0) break;
        if (!InRow(ObjectIn(Mask[f]), d)) return Blocked(m);
    }
    // Works back from the far end so that no claim is overwritten before it is copied. With the
    // player at 10, objects at 11 and 12 and d = 1, 12 goes to 13, 11 to 12, and then c is the
    // player's cell.
    for (uint32_t c = f - d;; c -= d) {
        bool self = c == m->cell;
        if (action && self) {
            room.sound = 18;
            return Blocked(m);
        }
        CMobile& o = self ? *m : mob[Mask[c]];
        if (!self) TargetCount(c, c + d);
        o.movedir = d;
        o.step = 1;
        o.flags |= MF_ACTIVE | MF_HALF;
        if (Vertical(d)) o.animdelta = 0;
        else if (o.flags & MF_COLLECT) Roll(o, d);
        // Comes after the shared assignments because RowPlayer replaces movedir and step while the
        // freeze lasts.
        if (self) return RowPlayer(m, t, d);
        if (room.freezetimer) Puff(c + d);
        Mask[c + d] = Mask[c];
    }
}

// Rule 1: a waiting dog is told to come along instead of being pushed.
static bool CallDog(CMobile* m, CMobile& o)
{
    if (o.actor != A_Dog || room.freezetimer != 0 || ((o.param >> 8) & 15) != 1) return false;
    // Bits 8 to 11 hold the dog's command and the low byte is kept: 0x0103 becomes 0x0403 for a
    // vertical move, 0x0503 for a sideways one.
    o.param = (uint16_t)((o.param & 0xFF) | ((Vertical(m->movedir) ? 4 : 5) << 8));
    o.flags |= MF_ACTIVE;
    m->movedir = 0;
    return true;
}

// Rule 4: a jump crate in front of a free cell is jumped over.
static bool CrateJump(CMobile* m, const CMobile& o, uint32_t t, bool action)
{
    if (o.actor != A_Safe || o.param != 3) return false;
    uint32_t u = t + m->movedir;
    if (u >= (uint32_t)CELLS || (Mask[u] != 0 && Mask[u] != MK_HIDE)) return false;
    // Returning true without a jump keeps an action from pushing the crate.
    if (action) {
        Blocked(m);
        return true;
    }
    Mask[u] = (uint16_t)SlotOf(m);
    m->movedir *= 2;
    m->param |= PB_DOUBLE;
    m->step = 1;
    room.sound = 24;
    return true;
}

void PushObject(CMobile* m, int32_t slot, uint32_t t, bool action)
{
    CMobile& o = mob[slot];
    if (CallDog(m, o)) return;
    if (o.flags & MF_ACTIVE) return Blocked(m);
    if ((o.flags & MF_COLLECT) && !(RecordOf(m).items & IB_NOTAKE) && TakeObject(m, slot, t, action))
        return;
    if (CrateJump(m, o, t, action)) return;
    m->flags |= MF_HALF;
    if (o.actor == A_LinkBox) return PushLinks(m, t, action);
    if (o.actor == A_Safe && o.param == 1 && action) return Blocked(m);
    if (o.actor == A_Explosv && o.param == 0 && (RecordOf(m).items & IB_NOTAKE)) o.param = 2;
    bool row = o.flags & MF_ROWPUSH;
    if (!Vertical(m->movedir)) {
        if (!(o.flags & MF_PUSHLR)) return Blocked(m);
    } else if (!(o.flags & MF_PUSHUD) && o.actor != A_Amethyst) {
        // An object that only moves sideways can still be pushed down out of a cell coded 60, but
        // not as part of a row.
        bool trapped = m->movedir == GRID_W && (o.flags & MF_PUSHLR) && Grid[t] == 60;
        if (row || !trapped) return Blocked(m);
    }
    if (row) RowPush(m, t, action);
    else SinglePush(m, slot, t, action);
}
