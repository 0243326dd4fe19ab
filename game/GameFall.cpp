// The gravity step: handler, fall, landing, settling and rolling.
#include "GameFall.h"
#include "GameGrid.h"
#include "Player.h"
#include "Room.h"
#include "Audio.h"

void A_Emerald(CMobile* m) { GravityStep(m, fallkinds[FALL_EMERALD]); }
void A_Amethyst(CMobile* m) { GravityStep(m, fallkinds[FALL_AMETHYST]); }
void A_Boulder(CMobile* m) { GravityStep(m, fallkinds[FALL_BOULDER]); }
void A_Quartz(CMobile* m) { GravityStep(m, fallkinds[FALL_QUARTZ]); }
void A_NoPush(CMobile* m) { GravityStep(m, fallkinds[FALL_NOPUSH]); }
void A_Egg(CMobile* m) { GravityStep(m, fallkinds[FALL_EGG]); }
void A_Key(CMobile* m) { GravityStep(m, fallkinds[FALL_KEY]); }

// One frame on in the sense of a left roll; the two half turns are 4 apart.
static void TurnBack(CMobile* m)
{
    m->anim = (uint16_t)((m->anim & 4) ? m->anim - 1 : m->anim + 7);
}

void RestingFrame(CMobile* m)
{
    if (m->animdelta == 1) {
        if (m->movedir != 0) m->anim = (uint16_t)((m->anim & 4) ? m->anim - 7 : m->anim + 1);
    } else {
        m->anim &= ~3;
    }
}

void StartFall(CMobile* m)
{
    Mask[m->cell + 128] = (uint16_t)curmob;
    m->step = 1;
    m->movedir = 128;
    if (m->animdelta & 2) TurnBack(m);
    m->flags |= MF_ACTIVE;
}

// Falls on into the converter cell below.
static void EnterConverter(CMobile* m)
{
    if (m->animdelta & 2) TurnBack(m);
    m->flags |= MF_ACTIVE;
    Mask[m->cell + 128] = (uint16_t)curmob;
    m->step = 1;
}

void BreakSoftWall(CMobile* m)
{
    uint32_t below = m->cell + 128;
    SpawnMobile(0, 0, 8, MF_ACTIVE, below, 184, 0, A_Anim);
    Tile[below] = (int16_t)((uint16_t)Tile[below] & 0xFFF0);
    room.sound = 48;
    m->animdelta = 0;
    m->flags |= MF_ACTIVE;
    Mask[below] = (uint16_t)curmob;
    m->step = 1;
}

static void RollLeft(CMobile* m)
{
    TurnBack(m);
    m->animdelta = -1;
    Mask[m->cell - 1] = (uint16_t)curmob;
    m->movedir = -1;
    m->step = 1;
    m->flags |= MF_ACTIVE;
}

static void RollRight(CMobile* m)
{
    m->animdelta = 1;
    Mask[m->cell + 1] = (uint16_t)curmob;
    m->movedir = 1;
    m->step = 1;
    m->flags |= MF_ACTIVE;
}

// Rolls left when the side and the cell below it are free, else right; false when neither.
static bool RollEither(CMobile* m, bool left, bool right)
{
    uint32_t c = m->cell;
    if (left && Mask[c + 127] == 0 && Mask[c - 1] == 0) RollLeft(m);
    else if (right && Mask[c + 129] == 0 && Mask[c + 1] == 0) RollRight(m);
    else return false;
    return true;
}

// Off an object below: true when the object rolled or slid away.
static bool RollOffObject(CMobile* m, CMobile& o, uint16_t entry)
{
    uint32_t c = m->cell;
    if (o.actor == A_Safe) return false;
    if (o.actor == A_ConvBlock) {
        // A conveyor block carries what rests on it, whatever lies below the side.
        if (o.param == 0 && Mask[c - 1] == 0) {
            RollLeft(m);
            return true;
        }
        if (o.param != 0 && Mask[c + 1] == 0) {
            RollRight(m);
            return true;
        }
    } else if (o.flags & MF_ACTIVE) {
        return false;
    } else if (RollEither(m, true, true)) {
        return true;
    }
    // Tell it to look again, unless this object was told so itself.
    if (!(entry & MF_LOOK)) o.flags |= MF_LOOK;
    return false;
}

// Rolls off what lies below, by its kind; false when the object rests.
static bool Roll(CMobile* m, uint16_t b, uint16_t entry)
{
    uint32_t c = m->cell;
    switch (b) {
    case MK_BUSY:
    case MK_POINTED: return RollEither(m, true, true);
    case MK_ROUNDLEFT: return RollEither(m, true, false);
    case MK_ROUNDRIGHT: return RollEither(m, false, true);
    case MK_SLOPELEFT:
        if (Mask[c - 1] != 0) return false;
        RollLeft(m);
        return true;
    case MK_SLOPERIGHT:
        if (Mask[c + 1] != 0) return false;
        RollRight(m);
        return true;
    default: break;
    }
    if (b >= MOB_LIMIT) return false;
    return RollOffObject(m, mob[b], entry);
}

void SettleAndRoll(CMobile* m, uint16_t b, uint16_t entry, uint16_t restflags)
{
    m->movedir = 0;
    uint32_t c = m->cell;
    if (c >= 128) mob[Mask[c - 128]].flags |= MF_LOOK;
    if (!Roll(m, b, entry)) m->flags = restflags;
}

// Grid values of free cells an amethyst will not fall into.
static bool Refuses(uint8_t g)
{
    return g == 43 || g == 44 || g == 56 || g == 63 || (g >= 86 && g <= 90);
}

// A quartz counts its gem-like neighbours: gems, players and explosions.
static bool Lonely(uint32_t c)
{
    const int32_t around[4] = {-128, 128, -1, 1};
    int count = 0;
    for (int32_t d : around) {
        uint16_t n = Mask[c + d];
        if (n < 1 || n >= MOB_LIMIT) continue;
        const CMobile& o = mob[n];
        count += (o.flags & 0x0D) == 5 || IsPlayer(o) || o.actor == A_Explosion;
    }
    return count < 2;
}

static void Shatter(CMobile* m)
{
    m->param = 126;
    m->anim = 240;
    m->actor = A_QuartzDie;
    Audio.Sound(21);
}

static void Hatch(CMobile* m)
{
    room.sound = 27;
    m->actor = A_EggHatch;
    m->anim = 176;
    m->flags = MF_HIT;
    m->movedir = 0;
    m->cell = m->eventcell;
}

// A falling object stopped by b; false when it settles in the same call.
static bool Land(CMobile* m, const FallKind& k, uint16_t b, bool refused)
{
    uint32_t below = m->cell + 128;
    if (b == MK_CONVERTER && !refused) {
        EnterConverter(m);
        return true;
    }
    if (b == MK_SOFT && (k.rules & FR_BREAKSOFT)) {
        BreakSoftWall(m);
        return true;
    }
    m->movedir = 0;
    m->animdelta = 0;
    if (k.rules & FR_SOUNDNOW) {
        Audio.Sound(k.landsound);
        return true;
    }
    room.sound = k.landsound;
    mob[b].flags |= k.landhit;
    mob[b].eventcell = below;
    return !(k.rules & FR_LANDSETTLE);
}

// Sparkle end and the amethyst's half speed, at the start of a decision at rest.
static void Refresh(CMobile* m, const FallKind& k)
{
    if ((k.rules & FR_SPARKLE) && (m->flags & MF_SPARKLE)) {
        m->flags &= ~MF_SPARKLE;
        m->anim = (uint16_t)((m->anim & ~3) - 16);
    }
    if (k.rules & FR_HALFSPEED) m->flags = (m->flags & MF_CLEAREVENTS) | MF_HALF;
}

bool AskHandler(CMobile*& m)
{
    if (Grid[m->cell] == 0) return false;
    int32_t self = curmob;
    CMobile copy = *m;
    if (AskCell(m)) return true;
    // A trap button can let another object act, which may move this record.
    m = FindRecord(self, copy);
    if (!m) return true;
    curmob = (int32_t)(m - mob);
    return false;
}

void GravityStep(CMobile* m, const FallKind& k)
{
    if (m->flags & (MF_KILLED | MF_SILENT)) {
        RemoveMobile(m);
        return;
    }
    uint16_t entry = m->flags;
    m->flags &= MF_CLEAREVENTS;
    if (m->step != 0) return;
    if ((k.rules & FR_HATCH) && (entry & MF_HIT)) {
        Hatch(m);
        return;
    }
    bool falling = m->movedir == 128;
    Refresh(m, k);
    uint8_t g = Grid[m->cell];
    if (g == 24 || g == 25) {
        Converter(m, FallChange);
        return;
    }
    RestingFrame(m);
    if (AskHandler(m)) return;
    uint32_t below = m->cell + 128;
    uint16_t b = Mask[below];
    bool refused = (k.rules & FR_PICKY) && b == 0 && Refuses(Grid[below]);
    if (b == 0 && !refused) {
        StartFall(m);
        return;
    }
    if ((k.rules & FR_ONLY25) && b == MK_CONVERTER && Grid[below] != 25) b = MK_BUSY;
    if (falling && Land(m, k, b, refused)) return;
    if ((k.rules & FR_SHATTER) && Lonely(m->cell)) {
        Shatter(m);
        return;
    }
    if (k.rules & FR_SETTLECLEAR) m->animdelta = 0;
    SettleAndRoll(m, b, entry, k.restflags);
}
