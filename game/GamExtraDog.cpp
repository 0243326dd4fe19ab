// The dog: follows the first player, stays, or fetches takeable items and
// brings them to a player.
#include "GamExtraCreature.h"
#include "GameBlast.h"
#include "GameGrid.h"
#include "Mainloop.h"
#include "Player.h"
#include "Room.h"

constexpr uint16_t DOG_REST = 332, DOG_WALK = 400;
constexpr uint32_t SND_EATFOOD = 61, SND_DELIVER = 23;
constexpr uint32_t COLLECTED_MAX = 99999;
constexpr uint8_t GRID_BOUNCE = 70;

static const int32_t around[4] = {DIR_UP, DIR_DOWN, DIR_LEFT, DIR_RIGHT};

// Hit or killed: the dog turns into dust where it was hit.
static void DogDie(CMobile* m)
{
    // The flags must be read before the next line overwrites them; a kill delays the dust, a plain
    // hit starts it at once.
    m->step = (m->flags & MF_KILLED) ? -35 : 0;
    m->flags = MF_ACTIVE;
    if (InCells(m->eventcell)) m->cell = m->eventcell;
    m->animdelta = 0;
    m->param = 8;
    m->anim = 184;
    m->actor = A_Anim;
    // A moving dog can hold a second cell ahead or behind, so each one still carrying its slot is
    // freed. The direction is saved because movedir is cleared last.
    const int32_t d = m->movedir;
    const int64_t cells[3] = {(int64_t)m->cell, (int64_t)m->cell + d, (int64_t)m->cell - d};
    for (int64_t c : cells) {
        if (!m || (d == 0 && c != cells[0]) || !InCells(c) || Mask[c] != SlotOf(m)) continue;
        // The cell is freed before its neighbours are woken, so they find it empty. The call hands
        // back the record to go on with, which may be null.
        Mask[c] = 0;
        m = WakeAroundFor(m, (uint32_t)c);
    }
    if (m) m->movedir = 0;
}

// Food one or two cells away in a straight line draws the dog.
static int32_t FoodWay(uint32_t c)
{
    // One direction is finished before the next, so food two cells up wins over food one cell to
    // the right.
    for (int32_t d : around)
        for (int k = 1; k <= 2; k++)
            if (InCells((int64_t)c + k * d) && Grid[c + k * d] == GRID_FOOD) return d;
    return 0;
}

static bool PlayerBeside(uint32_t c)
{
    for (int32_t d : around) {
        const CMobile* o = InCells((int64_t)c + d) ? ObjectIn(Mask[c + d]) : nullptr;
        if (o && IsPlayer(*o)) return true;
    }
    return false;
}

// All four letters taken: the word pays, more for the right order.
static void WordPays(uint32_t& items)
{
    // With room.points at 10 the word pays 250 in order and 50 otherwise.
    bool inorder = items & IB_INORDER;
    SetScore((int64_t)room.score + (int64_t)room.points * (inorder ? 25 : 5));
    if (room.needed != 0) {
        room.gamestate |= GS_EXITS;
        room.needed = 0;
    }
    room.collected += inorder ? 20 : 10;
    // RF_COLLECTED makes this happen once: reaching the quota bursts the bounce cells and wakes
    // objects standing in them.
    if (!(room.runflags & RF_COLLECTED) && room.collected <= COLLECTED_MAX && room.collected >= room.quota) {
        room.runflags |= RF_COLLECTED;
        for (uint32_t c = 0; c < (uint32_t)CELLS; c++) {
            if (Grid[c] != GRID_BOUNCE) continue;
            Burst(c, PositiveSprite(Tile[c]));
            Grid[c] = 0;
            Tile[c] = 0;
            if (CMobile* o = ObjectIn(Mask[c])) o->flags |= MF_ACTIVE;
        }
    }
    items &= ~IB_LETTERSET;
}

static void LetterRule(uint32_t& items, uint32_t item)
{
    // Deliver has already set the new letter's bit, so w includes it. Letter 21 in order needs w =
    // 7, meaning 19 and 20 came before it. Starting with 20 gives w = 2 instead of 3 and clears
    // IB_INORDER, and no later letter of that word can set it again.
    uint32_t w = (items >> 19) & 15;
    static const uint32_t whole[4] = {1, 3, 7, 15};
    if (item == 19 && w == 1) items |= IB_INORDER;
    else if (w != whole[item - 19]) items &= ~IB_INORDER;
    if (w == 15) WordPays(items);
}

// Hands the carried item to the first player.
static void Deliver(CMobile* m)
{
    uint32_t item = m->param & 0xFF;
    m->param &= 0xFF;
    // The item is credited to player one, whichever player PlayerBeside found.
    uint32_t& items = room.plr[0].items;
    items |= 1u << (item & 31);
    room.sound = SND_DELIVER;
    if (item == 9) {
        for (int32_t i = 1; i < lastmob; i++)
            if (mob[i].actor == A_Player && !(mob[i].param & PB_NUMBER)) mob[i].actor = A_PlayerProt;
    }
    if (item >= 19 && item <= 22) LetterRule(items, item);
    // anim splits into a column and a row of 32 units each: 332 gives 384 and 640.
    AddIcon((int32_t)m->cell, 0, 500, 0, 0, (int32_t)item, (m->anim & 15) * 32, (m->anim >> 4) * 32);
    // Zero empties the mouth and also resets the command state to 0, following.
    m->param = 0;
}

// Fetching: the nearest takeable item in a straight line within 10 cells.
static void Fetch(CMobile* m)
{
    // The search widens one cell at a time in all four directions, so the nearest item wins and
    // ties go up, down, left, right. The first cell that is not free closes its direction, even
    // when it holds nothing worth fetching. With nothing found, flags stay 0.
    m->movedir = 0;
    m->flags = 0;
    bool open[4] = {true, true, true, true};
    for (int k = 1; k <= 10; k++) {
        for (int i = 0; i < 4; i++) {
            if (!open[i]) continue;
            int64_t t = (int64_t)m->cell + k * around[i];
            if (FreeAt(t)) continue;
            open[i] = false;
            uint8_t g = InCells(t) ? Grid[t] : 0;
            if (MaskAt(t) != MK_TAKE || g < 3 || g == 24 || g == 25 || g == 26) continue;
            m->movedir = around[i];
            m->flags = MF_ACTIVE;
            if (k == 1) {
                // Storing the item clears the state in the high byte, so the dog stops fetching
                // and follows the player with its load. The cell is emptied so that DogMove can
                // claim it.
                m->param = g;
                CMobile at = *m;
                at.cell = (uint32_t)t;
                at.step = 0;
                Pixelize(&at, PositiveSprite(Tile[t]), false);
                Grid[t] = 0;
                Mask[t] = 0;
                Tile[t] = 0;
            }
            return;
        }
    }
}

// The command state; false when the dog rests this call.
static bool Command(CMobile* m)
{
    // The high byte of param is the state and the low byte the carried item. States 0 and 1
    // alternate between rows and columns: 0x009 becomes 0x109 for a vertical step, then 0x009
    // again for a horizontal one.
    uint32_t state = m->param >> 8, t = PlayerOneCell(), c = m->cell;
    int32_t x = (int32_t)(c % GRID_W), y = (int32_t)(c / GRID_W);
    int32_t tx = (int32_t)(t % GRID_W), ty = (int32_t)(t / GRID_W);
    uint16_t item = m->param & 0xFF;
    if (state == 0) {
        m->param = (uint16_t)(item | 0x100);
        m->movedir = ty < y ? DIR_UP : ty > y ? DIR_DOWN : 0;
    } else if (state == 1) {
        m->param = item;
        m->movedir = tx < x ? DIR_LEFT : tx > x ? DIR_RIGHT : 0;
    } else if (state == 3) {
        Fetch(m);
    } else {
        m->flags = 0;
        m->movedir = 0;
        m->anim = DOG_REST;
        return false;
    }
    return true;
}

static void DogMove(CMobile* m)
{
    // With movedir 0 the claim falls on the dog's own occupied cell and fails, which leads to the
    // rest sprite.
    if (Claim(m, m->movedir)) {
        m->animdelta = 1;
        if (m->anim == DOG_REST) m->anim = DOG_WALK;
        m->anim = FormB(m->anim, m->movedir);
        return;
    }
    m->movedir = 0;
    m->anim = DOG_REST;
}

void A_Dog(CMobile* m)
{
    if (m->flags & MF_DEATH) {
        DogDie(m);
        return;
    }
    m->flags = MF_ACTIVE;
    if (m->step != 0 || m->cell >= (uint32_t)CELLS) return;
    uint32_t c = m->cell;
    uint8_t g = Grid[c];
    if (g == GRID_FOOD) {
        Grid[c] = 0;
        Tile[c] = 0;
        room.sound = SND_EATFOOD;
    } else {
        MarkerCell(g);
    }
    if (g != GRID_DEATHCELL && CallHandler(m, g)) return;
    // Food outranks both delivery and commands. Deliver runs before Command, so a dog that has
    // just handed over its item follows in the same call.
    m->movedir = FoodWay(c);
    if (m->movedir == 0) {
        if ((m->param & 0xFF) && PlayerBeside(c)) Deliver(m);
        if (!Command(m)) return;
    }
    DogMove(m);
}
