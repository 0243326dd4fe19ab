/*
 * Applies what happens when a player takes or drops something. TakeCell handles things stored in
 * Grid and TakeObject those that are mobiles; both end a successful take in EnterTaken, which
 * steps into the cell or, for an action, takes from a distance. Gems and full letter sets lower
 * room.needed and raise room.collected, while other finds become bits in the player's items.
 */
#include "Player.h"
#include "Mainloop.h"

// The sprite frame a Tile value shows (overlays as their positive frame).
static unsigned TileFrame(int16_t t) { return t < 0 ? (unsigned)-t : (unsigned)t; }

static void OpenExitsAtZero(uint32_t v)
{
    // GS_EXITS is set here only when a count reaches 0, not when it was 0 already. With 3 needed,
    // v = 5 gives 0 instead of wrapping.
    if (room.needed == 0) return;
    room.needed = room.needed > v ? room.needed - v : 0;
    if (room.needed == 0) room.gamestate |= GS_EXITS;
}

void QuotaCheck()
{
    if ((room.runflags & RF_COLLECTED) || room.collected >= 100000 || room.collected < room.quota)
        return;
    room.runflags |= RF_COLLECTED;
    for (uint32_t c = 0; c < (uint32_t)CELLS; c++) {
        if (Grid[c] != 110) continue;
        Grid[c] = 0;
        Tile[c] = 66;
        mob[Mask[c]].flags |= MF_ACTIVE;
        Dust(c);
    }
}

void GemRule(uint32_t v, uint32_t c, int64_t extra)
{
    if (room.gamemode == 3) {
        if (extra) SetScore((int64_t)room.score + extra);
        return;
    }
    OpenExitsAtZero(v);
    room.collected += v;
    QuotaCheck();
    // With v = 3 and points at 10 this adds (1 + 1) * 10 = 20, plus extra.
    SetScore((int64_t)room.score + extra + (int64_t)((v >> 1) + 1) * room.points);
    room.sound = 32;
    if (c != 0) Burst(c, TileFrame(Tile[c]));
}

// The caller must have set the letter's bit already, and g must be 19 to 22. Taking 20, 19, 21, 22
// matches inOrder at 21 and 22, yet counts as unordered, because only a 19 taken first sets
// IB_INORDER.
void LetterRules(CMobile* m, uint32_t g, bool fromShop, uint32_t c)
{
    uint32_t& items = RecordOf(m).items;
    uint32_t q = (items >> 19) & 15;
    static const uint32_t inOrder[4] = {1, 3, 7, 15};
    if (q == inOrder[g - 19]) {
        if (g == 19) items |= IB_INORDER;
    } else {
        items &= ~IB_INORDER;
    }
    if (q != 15) return;
    bool ordered = items & IB_INORDER;
    uint32_t value = ordered ? 20 : 10;
    int64_t bonus = (int64_t)(ordered ? 25 : 5) * room.points;
    items &= ~IB_LETTERSET;
    // Ordered, with points at 10, bonus is 250: extra becomes 250 - 110 = 140, and outside game
    // mode 3 GemRule adds the 110 back.
    if (!fromShop) {
        // The set counts as one gem of the set's value; its own score replaces the gem's.
        GemRule(value, c, bonus - (int64_t)((value >> 1) + 1) * room.points);
        return;
    }
    SetScore((int64_t)room.score + bonus);
    OpenExitsAtZero(value);
    room.collected += value;
    QuotaCheck();
}

bool StripItems(CMobile* m)
{
    uint32_t& items = RecordOf(m).items;
    bool any = items & IB_STRIPPED;
    items &= IB_KEEP;
    if (m->actor == A_PlayerProt) m->actor = A_Player;
    return any;
}

// The checkpoint: counted in live play, handing over in a re-simulated run.
static void Checkpoint(CMobile* m, uint32_t t)
{
    room.sound = 53;
    // A nonzero checkretake is one more than the checkpoints left to pass: from 3, the first makes
    // it 2 and the second 1, which hands over.
    if (room.checkretake == 0) {
        room.checktaken++;
        AddIcon((int32_t)t, m->param & PB_NUMBER, 400, 0, 0, 0, 480, 32);
    } else if (--room.checkretake == 1) {
        room.gamestate |= GS_TAKEOVER;
        room.checkretake = 0;
    }
    Dust(t);
}

void CollectCell(CMobile* m, uint32_t t)
{
    uint8_t g = Grid[t];
    bool earth = g == 0 || g >= 91;
    if (earth) {
        SpawnMobile(-8, 0, 4, MF_ACTIVE, t, 244, 0, A_Anim);
    } else if (g <= 3) {
        GemRule(g, t);
    } else if (g == 25) {
        Checkpoint(m, t);
    } else if (g == 26) {
        room.sound = 33;
        Dust(t);
        room.freezetimer = 2560;
    } else {
        RecordOf(m).items |= 1u << (g & 31);
        room.sound = 54;
        Burst(t, TileFrame(Tile[t]));
        if (g >= 19 && g <= 22) LetterRules(m, g, false, t);
    }
    Tile[t] = 0;
    if (!earth) Grid[t] = 0;
}

// After taking what was in t: step in, or take it from a distance and pause.
static void EnterTaken(CMobile* m, uint32_t t, bool action)
{
    if (!action) return FollowInto(m, t);
    m->step = -10;
    m->movedir = 0;
    uint32_t above = t - GRID_W;
    bool hasAbove = above < (uint32_t)CELLS;
    // Noted before FreeCell so that the last test can tell whether the cell above was claimed
    // meanwhile. In the top row, above wraps to a huge number and hasAbove is false.
    bool aboveFree = hasAbove && Mask[above] == 0;
    FreeCell(t);
    if (room.freezetimer == 0) return;
    if (Mask[t] != 0) Puff(t);
    if (aboveFree && Mask[above] != 0) Puff(above);
}

void TakeCell(CMobile* m, uint32_t t, bool action)
{
    CollectCell(m, t);
    EnterTaken(m, t, action);
}

// Returns false with nothing changed when the player already has the item, so PushObject can still
// push it.
bool TakeObject(CMobile* m, int32_t slot, uint32_t t, bool action)
{
    CMobile& o = mob[slot];
    uint32_t p = o.param;
    if (p < 10) {
        GemRule(p, 0);
    } else {
        uint32_t& items = RecordOf(m).items;
        uint32_t bit = 1u << (p & 31);
        if (items & bit) return false;
        items |= bit;
        room.sound = 54;
    }
    o.actor = A_Anim;
    o.flags = MF_ACTIVE;
    o.movedir = 0;
    o.animdelta = 0;
    Pixelize(&o, o.anim, false);
    o.anim &= ~7;
    o.param = 1;
    EnterTaken(m, t, action);
    return true;
}

void DropCarried(CMobile* m)
{
    PlayerRec& rec = RecordOf(m);
    if (rec.carried == 0) return;
    rec.carried--;
    uint16_t number = m->param & PB_NUMBER;
    bool dyna = room.gamemode == 5;
    int32_t n = SpawnMobile(0, 0, dyna ? (uint16_t)(3 + 128 * number) : 3, MF_ACTIVE, m->cell, 140,
                            0, dyna ? A_DynaBomb : A_LitBomb);
    // Once Mask holds the bomb's slot, a speed move in PlainStep no longer finds the player's
    // claim here and leaves the value alone.
    if (n != 0) Mask[m->cell] = Grid[m->cell] == 71 ? (uint16_t)MK_HIDE : (uint16_t)n;
    room.sound = 59;
}
