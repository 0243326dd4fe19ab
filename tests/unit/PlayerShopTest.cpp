/*
 * Checks what the number keys do. On a shop counter a key buys from the slot one below its digit,
 * paid from room.collected; away from a counter the same keys command nearby dogs and turn wall
 * followers. A slot is three values in room.settings, so the shop tests fill those in, set a key
 * by hand and run one step. A key that was acted on is cleared in the table, while one that hit an
 * empty slot stays held.
 */
#include "PlayerTestKit.h"

using namespace ptest;

namespace {

// The player stands on a shop counter of shop 0 ('$', prototype 213).
void OnCounter()
{
    ASSERT_NO_FATAL_FAILURE(Level({"#####", "#1$ #", "#####"}, {{'$', 213}}));
    Press({K_RIGHT}, 1, 40);
    ASSERT_EQ(Grid[PlayerObj()->cell], 110);
    room.points = 10;
    // Kind 0 marks an empty slot, so a test starts with nothing on sale but what it puts there.
    for (int k = 0; k < 3; k++) room.settings[20 + k] = 0;
}

// Kind, stock and price of slot k lie ten settings apart: slot 1 uses 21, 31 and 41.
void Slot(int k, uint16_t kind, uint16_t stock, uint16_t price)
{
    room.settings[20 + k] = kind;
    room.settings[30 + k] = stock;
    room.settings[40 + k] = price;
}

// Stock 1 is not used up by a sale, 2 drops to 0 and 0 is sold out.
struct ShopCase {
    const char* name;
    uint16_t kind, stock, price;
    uint32_t collected, items;
    uint32_t sound, itemsAfter, collectedAfter;
    uint16_t stockAfter;
};

}  // namespace

TEST(PlayerShop, KeysBuyFromTheirSlot)
{
    const ShopCase cases[] = {
        {"sold out", 116, 0, 5, 10, 0, 50, 0, 10, 0},
        {"too poor", 116, 1, 5, 4, 0, 37, 0, 4, 1},
        {"bought, unlimited", 116, 1, 5, 10, 0, 56, IB_SPEED, 5, 1},
        {"bought, last one", 116, 2, 5, 10, 0, 56, IB_SPEED, 5, 0},
        {"already held", 116, 1, 5, 10, IB_SPEED, 46, IB_SPEED, 10, 1},
        {"stripping", 150, 3, 2, 10, IB_SPEED | 0x400, 52, 0x400, 8, 1},
    };
    for (const ShopCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OnCounter());
        Slot(1, c.kind, c.stock, c.price);
        room.collected = c.collected;
        room.plr[0].items = c.items;
        // Starting from 0, needed ends as the price paid: 10 collected less 5 leaves 5, and needed
        // becomes 5. A refused sale leaves both alone.
        room.needed = 0;
        room.sound = 0;
        KeyTable()['2'] = 1;
        world::Run(1);
        EXPECT_EQ(KeyTable()['2'], 0) << "the key acts once";
        EXPECT_EQ(room.sound, c.sound);
        EXPECT_EQ(room.plr[0].items, c.itemsAfter);
        EXPECT_EQ(room.collected, c.collectedAfter);
        EXPECT_EQ(room.needed, c.collected - c.collectedAfter) << "the price goes onto the items needed";
        EXPECT_EQ(room.settings[31], c.stockAfter);
    }
}

TEST(PlayerShop, EmptySlotPassesTheKeyOn)
{
    ASSERT_NO_FATAL_FAILURE(OnCounter());
    Slot(0, 116, 1, 1);
    room.collected = 5;
    KeyTable()['2'] = 1;
    world::Run(1);
    EXPECT_EQ(KeyTable()['2'], 1) << "slot 1 is empty: the key stays held";
    EXPECT_EQ(room.plr[0].items, 0u);
    KeyTable()['1'] = 1;
    world::Run(1);
    EXPECT_EQ(KeyTable()['1'], 0);
    EXPECT_EQ(KeyTable()['2'], 1) << "only the first handled key acts";
    EXPECT_EQ(room.plr[0].items, IB_SPEED);
    // No step has cleared this key, so the test releases it.
    KeyTable()['2'] = 0;
}

TEST(PlayerShop, SecondShopUsesItsOwnSettings)
{
    ASSERT_NO_FATAL_FAILURE(Level({"#####", "#1$ #", "#####"}, {{'$', 214}}));
    Press({K_RIGHT}, 1, 40);
    ASSERT_EQ(Tile[PlayerObj()->cell] & 1, 1);
    // The second shop's slots follow the first's three, so key '1' reads settings 23, 33 and 43.
    room.settings[20 + 3] = 123;
    room.settings[30 + 3] = 1;
    room.settings[40 + 3] = 0;
    KeyTable()['1'] = 1;
    world::Run(1);
    EXPECT_EQ(room.plr[0].items, 0x10u);
}

TEST(PlayerShop, LettersBoughtCompleteTheSet)
{
    ASSERT_NO_FATAL_FAILURE(OnCounter());
    room.collected = 100;
    room.needed = 15;
    room.quota = 200;   // the shop stays open
    // Three letters are held and the fourth is bought for nothing. Completing the set in order
    // adds 20, so 100 becomes 120, and needed, at 15, stops at 0 instead of wrapping.
    room.plr[0].items = 0x80000 | 0x100000 | 0x200000 | IB_INORDER;
    Slot(0, 129, 1, 0);
    KeyTable()['1'] = 1;
    world::Run(1);
    EXPECT_EQ(room.plr[0].items & IB_LETTERSET, 0u);
    EXPECT_EQ(room.score, 250u);
    EXPECT_EQ(room.collected, 120u);
    EXPECT_EQ(room.needed, 0u);
    EXPECT_TRUE(room.gamestate & GS_EXITS);
    room.plr[0].items = 0x400000;
    KeyTable()['1'] = 1;
    world::Run(1);
    EXPECT_EQ(room.sound, 46u) << "a letter already held";
    room.quota = 110;
    // Without the in-order bit the set adds 10, from 120 to 130, which lies past the quota of 110.
    room.plr[0].items = 0x80000 | 0x100000 | 0x200000;
    KeyTable()['1'] = 1;
    world::Run(1);
    EXPECT_EQ(room.collected, 130u);
    EXPECT_EQ(Grid[PlayerObj()->cell], 0) << "the quota reached closes the shop";
}

TEST(PlayerShop, KeysCallNearbyDogs)
{
    ASSERT_NO_FATAL_FAILURE(Level({
        "###############",
        "#1   d        #",
        "#            d#",
        "###############",
    }));
    CMobile* nearDog = world::ObjectAt(C(5, 1));
    // 12 columns and 1 row from the player make the 13 cells that put this dog out of reach; the
    // near one is 4 away.
    CMobile* farDog = world::ObjectAt(C(13, 2));
    nearDog->flags = farDog->flags = 0;
    nearDog->param = farDog->param = 0x205;
    KeyTable()['3'] = 1;
    world::Run(1);
    EXPECT_EQ(KeyTable()['3'], 0);
    EXPECT_EQ(nearDog->param, 0x305) << "the command is the high byte; the carried item stays";
    EXPECT_TRUE(nearDog->flags & MF_ACTIVE);
    EXPECT_EQ(farDog->param, 0x205) << "13 cells away";
    EXPECT_EQ(farDog->flags, 0);
}

TEST(PlayerShop, KeysTurnWallFollowersWhoseTurnCellIsTaken)
{
    ASSERT_NO_FATAL_FAILURE(Level({
        "########",
        "#1 F G #",
        "#  w   #",
        "########",
    }, {{'F', 227}, {'G', 227}}));
    // The free follower walks on in its own turn, keeping its way.
    CMobile* blocked = world::ObjectAt(C(3, 1));
    CMobile* free = world::ObjectAt(C(5, 1));
    uint16_t before = free->param;
    KeyTable()['1'] = 1;
    world::Run(1);
    // param holds the direction in 16 bits, so left, -1, reads as 65535.
    EXPECT_EQ(blocked->param, (uint16_t)-1) << "moving right, the cell below is taken";
    EXPECT_EQ(free->param, before);
}
