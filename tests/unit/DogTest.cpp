// The dog: following, staying, fetching and delivering, food and markers.
#include "CellTestKit.h"
#include "GamExtraCreature.h"
#include "Player.h"

using kit::Act;
using kit::FromProto;
using world::At;

namespace {

constexpr uint16_t DOG = 251;

class Dog : public ::testing::Test {
protected:
    void SetUp() override { kit::Level(kit::OpenRoom()); }
    // The high byte of param is the dog's state and the low byte the item it carries, so a dog
    // placed here starts with nothing. The tests use states 0 and 1 for following, 2 for staying
    // and 3 for fetching.
    int32_t Place(uint32_t c, uint16_t state)
    {
        int32_t n = FromProto(DOG, c);
        mob[n].param = (uint16_t)(state << 8);
        return n;
    }
};

}  // namespace

TEST_F(Dog, FollowsRowsThenColumns)
{
    uint32_t c = At(5, 5);
    int32_t n = Place(c, 0);
    room.plr[0].cell = At(2, 2);
    Act(n);
    EXPECT_EQ(mob[n].movedir, DIR_UP);
    // The state flips between 0 and 1 with each turn, which makes the dog try the other axis next
    // time: up first, then left.
    EXPECT_EQ(mob[n].param >> 8, 1u);
    EXPECT_EQ(mob[n].anim, FormB(400, DIR_UP));
    EXPECT_EQ(Mask[c - GRID_W], n);
    // Puts the dog back at a point of decision without walking the step out. Its cell is still c,
    // so the claim on the cell above has to be cleared by hand.
    mob[n].step = 0;
    Mask[c - GRID_W] = 0;
    Act(n);
    EXPECT_EQ(mob[n].movedir, DIR_LEFT);
    EXPECT_EQ(mob[n].param >> 8, 0u);
    // In line on the axis of the turn: it rests this call.
    mob[n].step = 0;
    Mask[c - 1] = 0;
    room.plr[0].cell = At(2, 5);
    Act(n);
    EXPECT_EQ(mob[n].movedir, 0);
    EXPECT_EQ(mob[n].anim, 332);
}

TEST_F(Dog, StayingSleeps)
{
    int32_t n = Place(At(5, 5), 2);
    Act(n);
    EXPECT_EQ(mob[n].flags, 0);
    EXPECT_EQ(mob[n].movedir, 0);
    EXPECT_EQ(mob[n].anim, 332);
}

TEST_F(Dog, FetchFindsNothingBehindAWall)
{
    uint32_t c = At(3, 5);
    int32_t n = Place(c, 3);
    Mask[c + 2] = MK_WALL;
    Mask[c + 5] = MK_TAKE;
    Grid[c + 5] = 4;
    Act(n);
    EXPECT_EQ(mob[n].flags, 0);
    EXPECT_EQ(mob[n].step, 0);
    EXPECT_EQ(mob[n].movedir, 0);
    // Earth and converter items are not fetched either.
    Mask[c + 2] = MK_TAKE;
    // Item 4 still lies at c + 5, so standing still also shows that the dog doesn't look past this
    // cell to reach it.
    Grid[c + 2] = 0;
    Act(n);
    EXPECT_EQ(mob[n].movedir, 0);
}

// Told '3' with an item five cells to its right: it walks there, takes it,
// comes back to the first player and hands it over.
TEST(DogRun, FetchesAnItemAndBringsItToThePlayer)
{
    kit::Level({"###########", "#1 d     I#", "###########"}, {{'I', 123}});
    CMobile* dog = world::ObjectAt(At(4, 2));
    ASSERT_NE(dog, nullptr);
    // State 3 in the high byte and no item in the low byte.
    dog->param = 0x300;
    uint32_t before = room.plr[0].items;
    int steps = kit::StepUntil([] { return (room.plr[0].items & (1u << 4)) != 0; }, 3000);
    EXPECT_GT(steps, 0) << world::Dump(12, 4);
    EXPECT_EQ(room.plr[0].items, before | (1u << 4));
    EXPECT_EQ(Mask[At(10, 2)], 0);
    EXPECT_EQ(room.iconcount, 1u);
    EXPECT_EQ(room.icons[0][5], 4);
}

// The four letters are delivered one by one. Only the order 19, 20, 21, 22 earns the full reward,
// 25 times the 2 points = 50; swapping the first pair or just the last pair gives 5 times 2 = 10.
TEST_F(Dog, LettersPayMoreInOrder)
{
    struct Case {
        uint32_t order[4];
        uint32_t score, collected;
    } cases[] = {{{19, 20, 21, 22}, 2 * 25, 20}, {{20, 19, 21, 22}, 2 * 5, 10}, {{19, 20, 22, 21}, 2 * 5, 10}};
    for (const Case& k : cases) {
        kit::Level(kit::OpenRoom());
        room.points = 2;
        room.score = 0;
        room.collected = 0;
        room.needed = 3;
        uint32_t c = At(5, 5);
        int32_t n = Place(c, 2);
        int32_t p = kit::Place(c + 1, A_Player, MF_ACTIVE);
        ASSERT_TRUE(p);
        // With the player on the fourth side, the dog has no free neighbour and stays put through
        // all four deliveries.
        Mask[c - 1] = Mask[c - GRID_W] = Mask[c + GRID_W] = MK_WALL;
        for (uint32_t item : k.order) {
            // State 2 with the item in the low byte, so item 19 gives 0x213. Each delivery resets
            // param, so it is loaded again every time.
            mob[n].param = (uint16_t)(0x200 | item);
            Act(n);
            EXPECT_EQ(mob[n].param, 0x100) << "delivered, then following again";
        }
        EXPECT_EQ(room.score, k.score);
        EXPECT_EQ(room.collected, k.collected);
        // needed stops at 0 although 10 or 20 are collected against a need of 3, and reaching it
        // opens the exits.
        EXPECT_EQ(room.needed, 0u);
        EXPECT_TRUE(room.gamestate & GS_EXITS);
        // A complete set takes its letters away from the player again, whichever order they came
        // in.
        EXPECT_EQ(room.plr[0].items & IB_LETTERSET, 0u);
        EXPECT_EQ(room.sound, 23u);
    }
}

TEST_F(Dog, ProtectionItemShieldsPlayerOne)
{
    uint32_t c = At(5, 5);
    int32_t n = Place(c, 2);
    int32_t one = kit::Place(c + 1, A_Player, MF_ACTIVE, 0);
    int32_t two = kit::Place(At(9, 2), A_Player, MF_ACTIVE, 1);
    // State 0 carrying item 9. Only the player beside the dog gets the item bit and the protected
    // actor; the second one is unchanged.
    mob[n].param = 9;
    Act(n);
    EXPECT_EQ(mob[one].actor, A_PlayerProt);
    EXPECT_EQ(mob[two].actor, A_Player);
    EXPECT_TRUE(room.plr[0].items & (1u << 9));
}

TEST_F(Dog, FoodDrawsAndIsEaten)
{
    uint32_t c = At(5, 5);
    int32_t n = Place(c, 2);
    Grid[c - 2 * GRID_W] = GRID_FOOD;
    // This food is nearer, one cell against two, yet the dog goes up: the order of directions
    // decides, not the distance.
    Grid[c + 1] = GRID_FOOD;   // up is tested first
    Act(n);
    EXPECT_EQ(mob[n].movedir, DIR_UP);
    EXPECT_EQ(Mask[c - GRID_W], n);
    uint32_t f = c - 2 * GRID_W;
    // A second dog is put right on the food, as eating happens in the cell where the dog stands.
    int32_t k = Place(f, 2);
    Act(k);
    EXPECT_EQ(Grid[f], 0);
    EXPECT_EQ(room.sound, 61u);
}

TEST_F(Dog, MarkersSetAndClearTheDogGoal)
{
    uint32_t c = At(5, 5);
    int32_t n = Place(c, 2);
    Grid[At(3, 3)] = 92;
    Grid[At(7, 3)] = 92;
    // Standing on 100 sends the goal to a cell marked 92, and of the two it is the one with the
    // lower cell number.
    Grid[c] = 100;
    Act(n);
    EXPECT_EQ(room.doggoal, At(3, 3));
    room.doggoal = At(7, 3);   // already on a cell of that marker: kept
    Act(n);
    EXPECT_EQ(room.doggoal, At(7, 3));
    Grid[c] = GRID_NOGOAL;
    Act(n);
    EXPECT_EQ(room.doggoal, 0u);
}

TEST_F(Dog, DiesIntoDustAndFreesItsCells)
{
    uint32_t c = At(5, 5);
    int32_t n = Place(c, 0);
    // The player is straight above, so the first call starts a step up and the dog holds two cells
    // when it is killed. Both must be released.
    room.plr[0].cell = At(5, 2);
    Act(n);
    ASSERT_EQ(Mask[c - GRID_W], n);
    mob[n].flags |= MF_KILLED;
    mob[n].eventcell = c;
    Act(n);
    EXPECT_STREQ(world::NameOf(mob[n].actor), "A_Anim");
    EXPECT_EQ(mob[n].step, -35);
    EXPECT_EQ(mob[n].anim, 184);
    EXPECT_EQ(Mask[c], 0);
    EXPECT_EQ(Mask[c - GRID_W], 0);
}
