#include "GameBlast.h"
#include "Room.h"
#include "Config.h"
#include "Player.h"

const CObjProto& ProtoAt(unsigned p)
{
    return objproto[p < (unsigned)PROTO_COUNT ? p : 1];
}

uint16_t PositiveSprite(int16_t s)
{
    uint16_t u = (uint16_t)s;
    return (u & 0xF000) ? (uint16_t)(0u - u) : u;
}

CMobile* Occupant(uint32_t c)
{
    if (c >= (uint32_t)CELLS || Mask[c] >= MOB_COUNT) return nullptr;
    return &mob[Mask[c]];
}

void MarkBusy(int64_t c, int32_t self)
{
    if (InCells(c) && Mask[c] == self) Mask[c] = MK_BUSY;
}

int32_t SpawnBlast(uint32_t c, uint16_t anim, uint16_t proto)
{
    return SpawnMobile(0, 0, proto, MF_ACTIVE, c, anim, 0, A_Explosion);
}

bool HardRun()
{
    // The level start's choice, so that a replay rebuilds the same exits.
    return room.hardrun != 0;
}

// Leaves the table; the counter must not be taken for a direction.
static void Vanish(CMobile* m)
{
    m->movedir = 0;
    RemoveMobile(m);
}

// Two explosions in one cell: a hiding cell wins, else the first leftover stays.
static void Merge(CMobile* m, CMobile& older)
{
    if (m->param == PROTO_HIDE) older.param = PROTO_HIDE;
    else if (older.param == PROTO_HIDE) m->param = PROTO_HIDE;
    else if (m->param == 0) m->param = older.param;
}

// Takes the cell from its occupant; false when the explosion was cancelled.
static bool SeizeCell(CMobile* m, bool spareBlocks)
{
    uint32_t c = m->cell;
    int32_t self = SlotOf(m);
    if (Mask[c] == self) return true;
    CMobile* o = Occupant(c);
    if (!o) return true;
    if (spareBlocks && (o->actor == A_Ruby || o->actor == A_IceBlock)) {
        m->param = 0;
        if (o->step >= -4 && o->step <= 4) {
            Vanish(m);
            return false;
        }
        return true;   // it plays over the sliding block and leaves nothing
    }
    o->flags |= MF_ACTIVE | MF_KILLED;
    o->eventcell = c;
    Mask[c] = (uint16_t)self;
    if (o->actor == A_Explosion) Merge(m, *o);
    return true;
}

static void Pulse(int64_t c, int32_t dir)
{
    if (InCells(c)) SpawnMobile(-16, 0, 0, MF_ACTIVE, (uint32_t)c, 251, dir, A_Elect);
}

// A live wire or button sends electric pulses out of the blast.
static void LiveWires(uint32_t c)
{
    uint8_t g = Grid[c];
    if (!(Tile[c] & 1)) return;
    if (g == 78) Pulse((int64_t)c - 1, -2);
    else if (g == 79) Pulse((int64_t)c - 128, -256);
    else if (g == 80) Pulse((int64_t)c + 128, 256);
    else if (g == 81) Pulse((int64_t)c + 1, 2);
    else if ((g >= 82 && g <= 85) || g == 90) {
        Pulse((int64_t)c - 1, -2);
        Pulse((int64_t)c + 1, 2);
        Pulse((int64_t)c - 128, -256);
        Pulse((int64_t)c + 128, 256);
    }
}

// What a single cell shows of its leftover while it explodes.
static int16_t Preview(uint16_t proto)
{
    const CObjProto& p = ProtoAt(proto);
    if (p.gridparam >= 91 && p.gridparam <= 108 && p.maskdir == 0) return 0;
    return (int16_t)PositiveSprite(p.sprite);
}

static void FirstFrame(CMobile* m)
{
    if (!SeizeCell(m, true)) return;
    uint32_t c = m->cell;
    LiveWires(c);
    if (!IsMarker(Grid[c])) Grid[c] = 0;
    if (m->anim < BLAST_PIECE) {
        if (Tile[c] != 2) Tile[c] = Preview(m->param);
        m->anim++;
    } else {
        if (Tile[c] < 0) Tile[c] = (int16_t)-Tile[c];
        m->anim += 3;
    }
}

// The rebuilt exit: hard-mode switch, opened at once, or closed.
static void RebuildExit(uint32_t c)
{
    if (Grid[c] == 0 && HardRun()) {
        Mask[c] = MK_SWITCH;
        Tile[c] = (int16_t)(Tile[c] + 96);
        Grid[c] = 66;
    } else if (room.needed == 0) {
        Mask[c] = MK_EXITOPEN;
        Tile[c] = Grid[c] == 2 ? (int16_t)463 : (int16_t)~Tile[c];
    }
}

static void LeaveScenery(CMobile* m, const CObjProto& p)
{
    uint32_t c = m->cell;
    uint8_t pg = (uint8_t)p.gridparam;
    uint16_t pm = (uint16_t)p.maskdir;
    if (pg == 0 && IsMarker(Grid[c])) {
        Mask[c] = pm;
        Tile[c] = p.sprite;
    } else {
        Grid[c] = pg == 74 ? (uint8_t)(74 + c % 3) : pg;
        Mask[c] = pm;
        Tile[c] = pg >= 91 && pg <= 108 && pm == 0 ? (int16_t)0 : p.sprite;
    }
    if (pm == MK_EXITSHUT) RebuildExit(c);
    if (p.sprite == 0 || pg == 58) {
        Mask[c] = 0;
        WakeAround(c);
    }
    Vanish(m);
}

void TakeOnProto(CMobile* m, uint16_t proto, bool clearFloor)
{
    const CObjProto& p = objproto[proto];
    uint32_t c = m->cell;
    int32_t self = SlotOf(m);
    if (clearFloor) Tile[c] = 0;
    if (CMobile* above = c >= 128 ? Occupant(c - 128) : nullptr) above->flags |= MF_ACTIVE;
    m->actor = p.actor;
    m->param = p.gridparam;
    m->flags = p.extraflags;
    m->anim = (uint16_t)p.sprite;
    m->movedir = p.maskdir;
    if (m->actor == A_Player) {
        // Nobody left to play: it dies where it appeared, not at a stale event cell.
        if (room.players == 0) {
            m->flags |= MF_KILLED;
            m->eventcell = c;
        } else {
            room.players++;
        }
    }
    curmob = self;
    m->actor(m);
    curmob = self;
    // Only while it is still there: a kind that left the table at once has
    // handed its slot to another object.
    if (self < lastmob && mob[self].cell == c) mob[self].flags |= MF_ACTIVE;
}

// The last frame has shown: leave the prototype, or a free cell.
static void Finish(CMobile* m)
{
    m->movedir = 0;
    if (Mask[m->cell] != SlotOf(m) || m->param < 2 || m->param >= PROTO_COUNT) {
        RemoveMobile(m);
        return;
    }
    const CObjProto& p = objproto[m->param];
    if (p.actor) TakeOnProto(m, m->param, true);
    else LeaveScenery(m, p);
}

static void NextFrame(CMobile* m)
{
    if (m->movedir % 16 != 0) return;
    if (m->anim < BLAST_PIECE) {
        m->anim++;
        if (m->anim % 8 == 0) Finish(m);
    } else if (m->anim % 16 < 9) {
        m->anim += 3;
    } else if (m->anim < BLAST_SECOND) {
        m->anim += 39;
        int16_t s = ProtoAt(m->param).sprite;
        if (Tile[m->cell] != 2) Tile[m->cell] = (int16_t)(s < 0 ? -s : s);
    } else {
        Finish(m);
    }
}

void A_Explosion(CMobile* m)
{
    if ((m->flags & MF_KILLED) || m->cell >= (uint32_t)CELLS) {
        Vanish(m);
        return;
    }
    m->flags = MF_ACTIVE;
    m->movedir++;
    if (m->movedir == 1) FirstFrame(m);
    else NextFrame(m);
}

// The hatched egg leaves its cell's own floor; scenery hatches into nothing.
static void Hatch(CMobile* m)
{
    m->movedir = 0;
    uint32_t c = m->cell;
    if (Mask[c] != SlotOf(m) || m->param < 2) {
        RemoveMobile(m);
        return;
    }
    Tile[c] = (int16_t)GridTile(Grid[c]);
    if (m->param < PROTO_COUNT && objproto[m->param].actor) TakeOnProto(m, m->param, false);
    else RemoveMobile(m);
}

void A_EggHatch(CMobile* m)
{
    if ((m->flags & MF_KILLED) || m->cell >= (uint32_t)CELLS) {
        Vanish(m);
        return;
    }
    m->flags = MF_ACTIVE;
    m->movedir++;
    if (m->movedir == 1) {
        SeizeCell(m, false);
        if (Tile[m->cell] != 2) Tile[m->cell] = (int16_t)PositiveSprite(ProtoAt(m->param).sprite);
        m->anim++;
        return;
    }
    if (m->movedir % 16 != 0) return;
    m->anim++;
    if (m->anim % 8 == 0) Hatch(m);
}
