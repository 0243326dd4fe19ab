#include "Player.h"
#include "GameGrid.h"
#include "Mainloop.h"

// Settings words of slot k of shop s.
static uint16_t& ShopKind(uint32_t s, uint32_t k) { return room.settings[20 + 3 * s + k]; }
static uint16_t& ShopStock(uint32_t s, uint32_t k) { return room.settings[30 + 3 * s + k]; }
static uint16_t ShopPrice(uint32_t s, uint32_t k) { return room.settings[40 + 3 * s + k]; }

static void Pay(uint16_t price, uint16_t& stock)
{
    room.collected -= price;
    room.needed += price;
    stock &= 1;
}

// Slot k of the shop under the player; false when the slot is empty.
static bool Buy(CMobile* m, uint32_t k)
{
    uint32_t s = (uint16_t)Tile[m->cell] & 1;
    uint16_t kind = ShopKind(s, k);
    if (kind < 2) return false;
    uint16_t& stock = ShopStock(s, k);
    uint16_t price = ShopPrice(s, k);
    uint32_t& items = RecordOf(m).items;
    uint32_t g = kind < PROTO_COUNT ? objproto[kind].gridparam & 31u : 0;
    if (stock == 0) {
        room.sound = 50;
    } else if (room.collected < price) {
        room.sound = 37;
    } else if (kind == 150) {
        Pay(price, stock);
        StripItems(m);
        room.sound = 52;
    } else if (items & (1u << g)) {
        room.sound = 46;
    } else {
        Pay(price, stock);
        items |= 1u << g;
        room.sound = 56;
        if (kind >= 126 && kind <= 129) LetterRules(m, g, true, m->cell);
    }
    return true;
}

// Wall followers near the player whose turn cell is taken go the other way round.
static void TurnFollower(CMobile& o)
{
    int32_t d = o.movedir;
    int32_t turn = d == 1 ? GRID_W : d == -1 ? -GRID_W : d == GRID_W ? -1 : d == -GRID_W ? 1 : 0;
    uint32_t c = o.cell + turn;
    if (turn != 0 && c < (uint32_t)CELLS && Mask[c] != 0) o.param = (uint16_t)-o.param;
}

// Presses a wall button as if the player stood in it, moving right.
static void PressButton(CMobile* m, uint32_t c)
{
    uint32_t cell = m->cell;
    m->cell = c;
    m->movedir = 1;
    H_Button(m);
    m->cell = cell;
    m->movedir = 0;
}

// Key n away from shops: dogs take command n, wall followers turn, buttons are pressed.
static void CallAndPress(CMobile* m, uint32_t n)
{
    uint32_t here = m->cell;
    for (int32_t i = 1; i < lastmob; i++) {
        CMobile& o = mob[i];
        if (CellDistance(o.cell, here) > 10) continue;
        if (o.actor == A_Dog) {
            o.flags |= MF_ACTIVE;
            o.param = (uint16_t)((o.param & 0xFF) | (n << 8));
        } else if (o.actor == A_HoldLeft) {
            TurnFollower(o);
        }
    }
    int32_t x = (int32_t)(here % GRID_W), y = (int32_t)(here / GRID_W);
    for (int32_t cy = y - 10; cy <= y + 10; cy++) {
        for (int32_t cx = x - 10; cx <= x + 10; cx++) {
            if (cy < 0 || cy >= GRID_H || cx < 0 || cx >= GRID_W) continue;
            uint32_t c = (uint32_t)(cy * GRID_W + cx);
            if (CellDistance(c, here) > 10 || Mask[c] != MK_WALL || Grid[c] != 90) continue;
            PressButton(m, c);
        }
    }
}

void NumberKeys(CMobile* m)
{
    uint8_t* keys = KeyTable();
    bool shop = Grid[m->cell] == 110;
    for (uint32_t n = 1; n <= 3; n++) {
        uint16_t key = (uint16_t)('0' + n);
        if (!keys[key]) continue;
        if (shop) {
            if (!Buy(m, n - 1)) continue;
        } else {
            CallAndPress(m, n);
        }
        keys[key] = 0;
        return;
    }
}
