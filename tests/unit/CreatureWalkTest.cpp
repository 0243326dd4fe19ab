// Creatures: turns and sprite forms, the wall follower's walk, killing the
// player beside them, changer cells and dying.
#include <set>
#include "CellTestKit.h"
#include "GamExtraCreature.h"
#include "Player.h"

using kit::Act;
using kit::FromProto;
using world::At;

// Cell of column x, row y of a test map (both from 0).
constexpr uint32_t M(uint32_t x, uint32_t y) { return At(x + 1, y + 1); }

namespace {

constexpr uint16_t HOLD_UP = 224, ROTR_UP = 243, ROTL_UP = 297, QUIRK_UP = 247, TRACKER = 215,
                   SPRING_UP = 239, CHANGER = 161;

// The one object running behaviour a, or null.
CMobile* Find(Actor a)
{
    for (int32_t i = 1; i < lastmob; i++)
        if (mob[i].actor == a) return &mob[i];
    return nullptr;
}

}  // namespace

TEST(CreatureRules, TurnsAndSpriteForms)
{
    const int32_t dirs[4] = {DIR_UP, DIR_LEFT, DIR_DOWN, DIR_RIGHT};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(TurnLeft(dirs[i]), dirs[(i + 1) % 4]);
        EXPECT_EQ(TurnRight(dirs[(i + 1) % 4]), dirs[i]);
    }
    struct Case {
        uint16_t anim;
        int32_t d;
        uint16_t a, b, c;
    } cases[] = {
        {379, DIR_UP, 376, 394 - 16 + 0, 376},      // 0x17B: count wraps to 0
        {0x170, DIR_RIGHT, 0x175, 0x176, 0x174},
        {0x182, DIR_DOWN, 0x18F, 0x18C, 0x18C},
        {0x18B, DIR_LEFT, 0x180, 0x180, 0x180},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(FormA(k.anim, k.d), k.a) << k.anim;
        EXPECT_EQ(FormC(k.anim, k.d), k.c) << k.anim;
    }
    EXPECT_EQ(FormB(0x170, DIR_RIGHT), 0x176);
    EXPECT_EQ(FormB(0x176, DIR_RIGHT), 0x174);
    EXPECT_EQ(FormB(0x18B, DIR_UP), 0x188);
    EXPECT_EQ(FormB(0x182, DIR_DOWN), 0x18C);
}

// A ring around a block: the follower keeps the block on its left, lap after lap.
TEST(CreatureWalk, WallFollowerCirclesALoop)
{
    kit::Level({"#######", "#.....#", "#.###.#", "#.###^#", "#.....#", "#######", "##1####", "#######"},
               {{'^', HOLD_UP}});
    std::set<uint32_t> ring;
    for (uint32_t x = 1; x <= 5; x++) ring.insert({M(x, 1), M(x, 4)});
    for (uint32_t y = 2; y <= 3; y++) ring.insert({M(1, y), M(5, y)});
    std::set<uint32_t> seen;
    std::vector<uint32_t> order;
    for (int i = 0; i < 1200; i++) {
        world::Run(1);
        CMobile* m = Find(A_HoldLeft);
        ASSERT_NE(m, nullptr);
        ASSERT_TRUE(ring.count(m->cell)) << world::Dump(8, 8);
        if (order.empty() || order.back() != m->cell) order.push_back(m->cell);
        seen.insert(m->cell);
    }
    EXPECT_EQ(seen, ring);
    // Anticlockwise: up the right side, then along the top to the left.
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(order[1], M(5, 2));
    EXPECT_EQ(order[2], M(5, 1));
    EXPECT_EQ(order[3], M(4, 1));
}

// A dead end: two right turns with their pauses, then back down.
TEST(CreatureWalk, WallFollowerComesBackFromADeadEnd)
{
    kit::Level({"###", "#.#", "#.#", "#^#", "#.#", "###", "#1#", "###"}, {{'^', HOLD_UP}});
    std::vector<uint32_t> order;
    int turns = 0;
    int8_t last = 0;
    for (int i = 0; i < 260; i++) {
        world::Run(1);
        CMobile* m = Find(A_HoldLeft);
        ASSERT_NE(m, nullptr);
        if (m->cell == M(1, 1) && m->movedir == 0 && m->step == -13 && last != -13) turns++;
        last = m->step;
        if (order.empty() || order.back() != m->cell) order.push_back(m->cell);
    }
    EXPECT_EQ(turns, 2);
    std::vector<uint32_t> want = {M(1, 3), M(1, 2), M(1, 1), M(1, 2), M(1, 3), M(1, 4)};
    ASSERT_GE(order.size(), want.size());
    order.resize(want.size());
    EXPECT_EQ(order, want);
}

// Every creature kills a player standing beside it and is hit itself; the
// blast then follows with its member's delay and points.
TEST(CreatureKill, PlayerBesideIsKilledAndTheCreatureDies)
{
    struct Case {
        uint16_t proto;
        Actor after;
        uint32_t factor;
    } cases[] = {
        {HOLD_UP, A_ExplodeNow, 1}, {ROTR_UP, A_Explosion, 1}, {QUIRK_UP, A_ExplodeNow, 2},
        {TRACKER, A_ExplodeNow, 3},
    };
    for (const Case& k : cases) {
        kit::Level({"#####", "##1##", "##x##", "#####"}, {{'x', k.proto}});
        room.creaturepoints = 10;
        room.score = 5;
        int32_t n = kit::SlotAt(M(2, 2));
        int32_t p = kit::SlotAt(M(2, 1));
        ASSERT_TRUE(n && p);
        Act(n);
        EXPECT_TRUE(mob[p].flags & MF_KILLED) << k.proto;
        EXPECT_EQ(mob[p].eventcell, M(2, 1));
        EXPECT_TRUE(mob[n].flags & MF_HIT);
        Act(n);
        EXPECT_STREQ(world::NameOf(mob[n].actor), world::NameOf(k.after)) << k.proto;
        EXPECT_EQ(mob[n].cell, M(2, 2));
        EXPECT_EQ(room.score, 5 + 10 * k.factor);
    }
}

TEST(CreatureKill, ProtectedPlayerAndClosedTrapAreSpared)
{
    kit::Level({"#####", "##1##", "##x##", "#####"}, {{'x', HOLD_UP}});
    int32_t n = kit::SlotAt(M(2, 2)), p = kit::SlotAt(M(2, 1));
    mob[p].actor = A_PlayerProt;
    Act(n);
    EXPECT_FALSE(mob[p].flags & MF_KILLED);
    EXPECT_FALSE(mob[n].flags & MF_HIT);
    mob[p].actor = A_Player;
    Grid[M(2, 2)] = GRID_TRAPSHUT;
    Act(n);
    EXPECT_FALSE(mob[p].flags & MF_KILLED);
}

TEST(CreatureKill, DeathScoreIsCapped)
{
    kit::Level({"#####", "##x##", "#####", "#1###", "#####"}, {{'x', TRACKER}});
    room.creaturepoints = 100;
    room.score = 9950;
    int32_t n = kit::SlotAt(M(2, 1));
    mob[n].flags |= MF_KILLED;
    mob[n].eventcell = M(2, 1);
    Act(n);
    EXPECT_EQ(room.score, 9999u);
    EXPECT_EQ(mob[n].step, -35);
}

// On a changer cell the kinds change in pairs, forth and back.
TEST(CreatureChange, ChangerCellsSwapKinds)
{
    struct Case {
        uint16_t proto;
        Actor becomes;
        uint16_t anim, param;
    } cases[] = {
        {HOLD_UP, A_Rotaright, 395, 1},     {ROTR_UP, A_HoldLeft, 379, 1},
        {ROTL_UP, A_Quirk, 347, 0},         {QUIRK_UP, A_Rotaleft, 680, 0x80},
        {TRACKER, A_Spring, 443, 0},        {SPRING_UP, A_Tracker, 717, 1},
    };
    for (const Case& k : cases) {
        // Walled in all round, so the changer's slide takes no turn and the
        // new kind runs once at once (a new wall follower turns right).
        kit::Level({"#####", "##x##", "#####", "#1###", "#####"}, {{'x', k.proto}});
        uint32_t c = M(2, 1);
        Grid[c] = GRID_CHANGER;
        int32_t n = kit::SlotAt(c);
        Act(n);
        EXPECT_STREQ(world::NameOf(mob[n].actor), world::NameOf(k.becomes)) << k.proto;
        EXPECT_EQ(Grid[c], GRID_CHANGER);
        EXPECT_EQ(mob[n].cell, c);
        // (a new chaser has toggled its axis once)
        if (k.becomes == A_Quirk || k.becomes == A_Rotaleft || k.becomes == A_Spring) continue;
        EXPECT_EQ(mob[n].param, k.param) << k.proto;
    }
}

TEST(CreatureChange, ChangerSlideTakesTheTurn)
{
    kit::Level({"#####", "#...#", "#.x.#", "#...#", "#####", "#1###", "#####"}, {{'x', HOLD_UP}, {'C', CHANGER}});
    uint32_t c = M(2, 2);
    Grid[c] = GRID_CHANGER;
    int32_t n = kit::SlotAt(c);
    Act(n);
    EXPECT_STREQ(world::NameOf(mob[n].actor), "A_Rotaright");
    EXPECT_EQ(mob[n].anim, 395);
    EXPECT_EQ(mob[n].step, 1);
    EXPECT_EQ(Mask[M(2, 1)], n);
}

// Five moves, a left turn, five moves, a right turn, then four and five.
TEST(CreatureWalk, WandererCountsItsMoves)
{
    kit::Level(kit::OpenRoom());
    uint32_t start = At(2, 7);
    int32_t n = FromProto(250, start);   // heading right
    std::vector<int32_t> moves;
    uint32_t at = start;
    for (int i = 0; i < 1000 && moves.size() < 12; i++) {
        world::Run(1);
        CMobile* m = Find(A_Quirk);
        ASSERT_NE(m, nullptr);
        if (m->cell != at) {
            moves.push_back((int32_t)m->cell - (int32_t)at);
            at = m->cell;
        }
    }
    (void)n;
    std::vector<int32_t> want = {1, 1, 1, 1, 1, -128, -128, -128, -128, -128, 1, 1};
    EXPECT_EQ(moves, want);
}

TEST(CreatureWalk, WandererOnAnOpenTrapTurnsToEarth)
{
    kit::Level(kit::OpenRoom());
    uint32_t c = At(4, 4);
    int32_t n = FromProto(250, c);
    Grid[c] = GRID_TRAPOPEN;
    Act(n);
    EXPECT_EQ(world::Count(A_Quirk), 0);
    EXPECT_EQ(Mask[c], MK_TAKE);
    EXPECT_EQ(Tile[c], 9);
    EXPECT_EQ(Grid[c], 0);
}

// In line with the player the chaser keeps its way on that axis; blocked, it waits.
TEST(CreatureWalk, ChaserAlignsOneAxisAtATime)
{
    kit::Level(kit::OpenRoom());
    uint32_t c = At(4, 3);
    int32_t n = FromProto(TRACKER, c);
    room.plr[0].cell = At(4, 6);
    room.plr[1].viewcell = 0;
    mob[n].movedir = DIR_RIGHT;
    Act(n);                       // column: in line, keeps right
    EXPECT_EQ(mob[n].movedir, DIR_RIGHT);
    EXPECT_EQ(Mask[c + 1], n);
    EXPECT_EQ(mob[n].anim & 15, 4);
    Mask[c + 1] = 0;
    mob[n].step = 0;
    Mask[c + GRID_W] = MK_WALL;
    Act(n);                       // row: down is walled, it waits
    EXPECT_EQ(mob[n].movedir, DIR_DOWN);
    EXPECT_EQ(mob[n].step, 0);
    EXPECT_EQ(mob[n].param, 0);
    // A nearer second player draws it; a tie goes to player one.
    room.plr[1].viewcell = 1;
    room.plr[1].cell = At(2, 3);
    Act(n);
    EXPECT_EQ(mob[n].movedir, DIR_LEFT);
    EXPECT_EQ(mob[n].step, 1);
}

// A player's direction marks steer the chaser before its own aim.
TEST(CreatureWalk, ChaserFollowsGuideCells)
{
    kit::Level(kit::OpenRoom());
    uint32_t c = At(4, 3);
    int32_t n = FromProto(TRACKER, c);
    room.plr[0].cell = At(10, 3);
    Grid[c] = 5;   // down
    Act(n);
    EXPECT_EQ(mob[n].movedir, DIR_DOWN);
    EXPECT_EQ(Mask[c + GRID_W], n);
    EXPECT_TRUE(mob[n].flags & MF_HALF);
}

// The death cell takes some members and not others.
TEST(CreatureKill, DeathCellTakesSomeKinds)
{
    struct Case {
        uint16_t proto, param;
        bool dies;
    } cases[] = {
        {HOLD_UP, 0xFF80, true}, {ROTR_UP, 1, false}, {ROTL_UP, 0x80, true}, {ROTL_UP, 0, false},
        {QUIRK_UP, 0, false},    {TRACKER, 0, true},  {SPRING_UP, 0, true},
    };
    for (const Case& k : cases) {
        kit::Level({"#######", "#.....#", "#..x..#", "#.....#", "#######", "#1#####", "#######"}, {{'x', k.proto}});
        uint32_t c = M(3, 2);
        int32_t n = kit::SlotAt(c);
        Actor kind = mob[n].actor;
        mob[n].param = k.param;
        Grid[c] = GRID_DEATHCELL;
        Act(n);
        EXPECT_EQ(world::Count(kind), k.dies ? 0 : 1) << k.proto << " " << k.param;
    }
}
