// Teleporters: an object entering a sending cell leaves from every free exit of its code.
#include <cstdlib>
#include "GameGrid.h"
#include "Player.h"
#include "Room.h"
#include "Audio.h"

constexpr int16_t TPORT_ON = 0x200;

static bool IsExit(uint32_t i, uint8_t g)
{
    return Grid[i] == g && Mask[i] == MK_BUSY && Tile[i] >= TPORT_ON;
}

// How the cell in front of an exit is claimed.
enum Way { NONE, OWN, HIDING };

// Whether the object can come out in front of an exit; a player takes what lies there.
static Way Usable(CMobile* m, int64_t e)
{
    if (e < 0 || e >= CELLS) return NONE;
    if (Mask[e] == 0) return OWN;
    if (!IsPlayer(*m)) return NONE;
    if (Mask[e] == MK_HIDE) return HIDING;
    if (Mask[e] != MK_TAKE) return NONE;
    CollectCell(m, (uint32_t)e);
    Tile[e] = 0;
    Mask[e] = 0;
    return OWN;
}

static uint16_t Claim(Way how, int32_t index)
{
    return (uint16_t)(how == HIDING ? MK_HIDING : index);
}

// Sends the object itself out of exit i; returns its record afterwards.
static CMobile* Send(CMobile* m, uint32_t i, int64_t e, Way how)
{
    if (IsPlayer(*m)) Audio.Sound(55);
    else if (room.quiet == 0) Audio.Sound(55);
    int32_t self = curmob;
    Mask[e] = Claim(how, self);
    uint32_t c = m->cell;
    Mask[c] = 0;
    m = WakeAroundFor(m, c);
    if (!m) return nullptr;
    // A removal during the wakes may have moved this record: its claim follows it.
    if (curmob != self && Mask[e] == self) Mask[e] = (uint16_t)curmob;
    m->step = 1;
    m->cell = i;
    if (m->animdelta != 0) {
        m->anim &= ~7;
        m->animdelta = 0;
    }
    return m;
}

// The copy's picture: the variant rule of new objects.
static uint16_t CopyAnim(const CMobile* m)
{
    uint16_t a = m->anim;
    bool varies = a >= 0x80 && a <= 0x128 && a % 8 == 0 && (m->flags & MF_PUSHLR);
    if (varies && rand() % 3 == 0) a += 4;
    return a;
}

// Another copy of the object leaves from exit i.
static void Copy(const CMobile* m, uint32_t i, int64_t e, Way how)
{
    bool player = IsPlayer(*m);
    if (player && room.players == 0) return;
    uint16_t param = player ? (uint16_t)(m->param & ~2) : m->param;
    int32_t n = SpawnMobile(1, m->animdelta, param, m->flags, i, CopyAnim(m), m->movedir, m->actor);
    if (n == 0) return;
    Mask[e] = Claim(how, n);
    if (player) room.players++;
}

bool H_TPort(CMobile* m)
{
    uint32_t c = m->cell;
    if (Tile[c] < TPORT_ON) return Slide(m);
    uint8_t g = Grid[c];
    int32_t d = m->movedir;
    bool moved = false;
    for (uint32_t i = 0; i < 16384 && m; i++) {
        if (!IsExit(i, g)) continue;
        int64_t e = (int64_t)i + d;
        Way how = Usable(m, e);
        if (how == NONE) continue;
        if (!moved) m = Send(m, i, e, how);
        else Copy(m, i, e, how);
        moved = true;
    }
    if (moved || !m) return true;
    if (IsPlayer(*m) && (room.plr[m->param & 1].items & 0x8000)) return Slide(m);
    m->flags |= MF_SILENT;
    m->eventcell = c;
    return true;
}
