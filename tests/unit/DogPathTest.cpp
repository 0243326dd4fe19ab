// The gate creature: its breadth-first search, release from a gate, the
// goal markers, digging and eating, killing players, and determinism.
#include "CellTestKit.h"
#include "GamExtraCreature.h"
#include "Player.h"

using kit::Act;
using world::At;

namespace {

class Gate : public ::testing::Test {
protected:
    void SetUp() override { kit::Level(kit::OpenRoom()); }
    int32_t Spawn(uint32_t c)
    {
        int32_t n = SpawnMobile(0, 0, 0, MF_ACTIVE, c, 427, 0, A_Neather);
        Mask[c] = (uint16_t)n;
        return n;
    }
};

}  // namespace

TEST_F(Gate, SearchTakesAShortestPathWithItsTieOrder)
{
    const uint32_t t = At(6, 4);
    struct Case {
        uint32_t from;
        int32_t want;
    } cases[] = {
        {t - 1, DIR_RIGHT}, {t + 1, DIR_LEFT}, {t - GRID_W, DIR_DOWN}, {t + GRID_W, DIR_UP},
        {t + GRID_W + 1, DIR_UP},       // diagonal: found from the right neighbour first
        {t - GRID_W - 1, DIR_DOWN},     // found from the left neighbour, below the creature
        {t + 3, DIR_LEFT},
    };
    for (const Case& k : cases) EXPECT_EQ(SearchWay(k.from, t), k.want) << k.from;
    // Around a wall the first step still shortens the path by one.
    for (uint32_t y = 2; y <= 6; y++) Mask[At(8, y)] = MK_WALL;
    uint32_t from = At(10, 4);
    int32_t d = SearchWay(from, t);
    ASSERT_NE(d, 0);
    EXPECT_EQ(SearchWay(from + d, t) != 0 || from + d == t, true);
    EXPECT_TRUE(d == DIR_UP || d == DIR_DOWN);
}

TEST_F(Gate, SearchFindsNoPathThroughObjectsOrWalls)
{
    const uint32_t t = At(3, 3), from = At(10, 3);
    for (uint32_t y = 1; y <= 10; y++) Mask[At(6, y)] = MK_WALL;
    EXPECT_EQ(SearchWay(from, t), 0);
    // Ports, doors, hiding cells, soft walls and items are passed.
    const uint16_t kinds[] = {MK_PORT, MK_DOOR, MK_HIDE, MK_SOFT, MK_TAKE, MK_EXITOPEN};
    for (uint16_t k : kinds) {
        Mask[At(6, 3)] = k;
        EXPECT_NE(SearchWay(from, t), 0) << k;
    }
    Mask[At(6, 3)] = MK_SWITCH;
    EXPECT_EQ(SearchWay(from, t), 0);
    kit::FromProto(98, At(6, 3));
    EXPECT_EQ(SearchWay(from, t), 0) << "objects block the way";
    // Targets off the grids or at the creature give nothing.
    EXPECT_EQ(SearchWay(from, CELLS + 5), 0);
    EXPECT_EQ(SearchWay(from, from), 0);
}

TEST_F(Gate, ReleaseFromTheFirstClosedGate)
{
    const uint32_t a = At(3, 2), b = At(5, 2), e = At(7, 2);
    Grid[a] = Grid[b] = Grid[e] = GRID_GATEMARK;
    Mask[b] = Mask[e] = MK_GATE;
    int before = world::Count(A_Anim);
    ReleaseGate();
    EXPECT_EQ(Grid[a], 0);
    EXPECT_EQ(Grid[b], 0);
    EXPECT_EQ(Grid[e], 0);
    ASSERT_EQ(world::Count(A_Neather), 1);
    EXPECT_EQ(world::Count(A_Anim), before + 1);
    for (int32_t i = 1; i < lastmob; i++) {
        if (mob[i].actor == A_Neather) {
            EXPECT_EQ(mob[i].cell, b);
        }
    }
    EXPECT_EQ(Mask[b], MK_GATE) << "the creature does not claim the gate";
    // A full table makes no creature, but the markers still go.
    kit::Level(kit::OpenRoom());
    Grid[a] = GRID_GATEMARK;
    Mask[a] = MK_GATE;
    kit::FillTable();
    ReleaseGate();
    EXPECT_EQ(Grid[a], 0);
    EXPECT_EQ(world::Count(A_Neather), 0);
}

// Without a dog goal it chases player one and kills it, protected or not.
TEST(GateRun, ChasesAndKillsThePlayerOne)
{
    for (Actor kind : {A_Player, A_PlayerProt}) {
        kit::Level({"##########", "#1       #", "#        #", "#      G #", "##########"}, {{'G', 2}});
        room.plr[0].cell = At(2, 2);
        int32_t p = kit::SlotAt(At(2, 2));
        mob[p].actor = kind;
        uint32_t g = At(8, 4);
        SpawnMobile(0, 0, 0, MF_ACTIVE, g, 427, 0, A_Neather);
        int steps = kit::StepUntil([p] { return mob[p].actor != A_Player && mob[p].actor != A_PlayerProt; }, 2000);
        EXPECT_GT(steps, 0) << world::Dump(11, 6);
    }
}

TEST_F(Gate, GoalMarkersAreVisitedInCellOrderAndWrap)
{
    const uint32_t m1 = At(3, 2), m2 = At(9, 2), m3 = At(4, 6);
    Grid[m1] = Grid[m2] = Grid[m3] = 91;
    int32_t n = Spawn(m1);
    room.doggoal = m1;
    Act(n);
    EXPECT_EQ(room.doggoal, m2);
    EXPECT_NE(mob[n].movedir, 0);
    kit::Level(kit::OpenRoom());
    Grid[m1] = Grid[m2] = Grid[m3] = 91;
    n = Spawn(m3);
    room.doggoal = m3;
    Act(n);
    EXPECT_EQ(room.doggoal, m1) << "after the last comes the first";
    // A lone marker: it stays.
    kit::Level(kit::OpenRoom());
    Grid[m1] = 91;
    n = Spawn(m1);
    room.doggoal = m1;
    Act(n);
    EXPECT_EQ(room.doggoal, m1);
    EXPECT_EQ(mob[n].step, 0);
}

TEST_F(Gate, DigsSoftWallsAndEatsItems)
{
    struct Case {
        uint16_t kind;
        uint8_t grid;
        bool cleared;
        uint16_t dust;
    } cases[] = {{MK_SOFT, 0, true, 184}, {MK_TAKE, 2, true, 244}, {MK_TAKE, 9, true, 248}, {MK_TAKE, 25, false, 0}};
    for (const Case& k : cases) {
        kit::Level(kit::OpenRoom());
        uint32_t c = At(5, 4), t = c + 1;
        room.doggoal = At(8, 4);
        for (uint32_t y = 1; y <= 10; y++)
            if (y != 4) Mask[At(6, y)] = MK_WALL;
        Mask[t] = k.kind;
        Grid[t] = k.grid;
        Tile[t] = 0x35;
        int32_t n = Spawn(c);
        int before = world::Count(A_Anim);
        Act(n);
        EXPECT_EQ(mob[n].movedir, DIR_RIGHT);
        EXPECT_EQ(mob[n].step, 1);
        if (!k.cleared) {
            EXPECT_EQ(Mask[t], MK_TAKE);
            continue;
        }
        EXPECT_EQ(Mask[t], n) << "a cleared cell is claimed";
        EXPECT_EQ(Grid[t], 0);
        ASSERT_EQ(world::Count(A_Anim), before + 1);
        EXPECT_EQ(mob[lastmob - 1].anim, k.dust);
        EXPECT_EQ(Tile[t], k.kind == MK_SOFT ? 0x30 : 0);
    }
}

TEST_F(Gate, WalksThroughPortsDoorsAndHidingCellsWithoutClaims)
{
    for (uint16_t k : {MK_PORT, MK_DOOR, MK_HIDE}) {
        kit::Level(kit::OpenRoom());
        uint32_t c = At(5, 4), t = c + 1;
        room.doggoal = At(8, 4);
        for (uint32_t y = 1; y <= 10; y++)
            if (y != 4) Mask[At(6, y)] = MK_WALL;
        Mask[t] = k;
        int32_t n = Spawn(c);
        Act(n);
        EXPECT_EQ(mob[n].step, 1);
        EXPECT_EQ(Mask[t], k);
        // Hit there, it leaves the cell's kind alone.
        world::Run(40);
        EXPECT_EQ(mob[n].cell, t);
        mob[n].flags |= MF_HIT;
        mob[n].eventcell = t;
        Act(n);
        EXPECT_EQ(Mask[t], k);
        EXPECT_STREQ(world::NameOf(mob[n].actor), "A_Anim");
    }
}

TEST_F(Gate, NoPathFallsBackToTheChase)
{
    uint32_t c = At(5, 4);
    room.plr[0].cell = At(2, 2);
    // Walled in except below: the search finds nothing, the chase goes the
    // other axis when its own is blocked, and waits when both are.
    Mask[c - 1] = Mask[c - GRID_W] = Mask[c + 1] = MK_WALL;
    Mask[c + GRID_W] = MK_DOOR;
    Mask[c + 2 * GRID_W] = MK_WALL;
    Mask[c + GRID_W - 1] = Mask[c + GRID_W + 1] = MK_WALL;
    int32_t n = Spawn(c);
    Act(n);
    EXPECT_EQ(mob[n].movedir, 0);
    EXPECT_EQ(mob[n].step, -15);
    EXPECT_EQ(mob[n].param, 1);
}

TEST_F(Gate, SoundZeroPlaysAtOnceAndKeepsTheStepsSound)
{
    // Eating an item, taking a tunnel, being hit: sound 0 each time, while a
    // sound that the step has already asked for stays asked for.
    for (int k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        kit::Level(kit::OpenRoom());
        kit::SoundSpy spy;
        uint32_t c = At(5, 4);
        if (k == 0) {
            room.doggoal = At(8, 4);
            for (uint32_t y = 1; y <= 10; y++)
                if (y != 4) Mask[At(6, y)] = MK_WALL;
            Mask[c + 1] = MK_TAKE;
            Grid[c + 1] = 9;
        } else if (k == 1) {
            Grid[c - 1] = GRID_TUNNEL;
            room.doggoal = c;
        }
        int32_t n = Spawn(c);
        if (k == 2) {
            mob[n].flags |= MF_HIT;
            mob[n].eventcell = c;
        }
        room.sound = 27;
        Act(n);
        EXPECT_TRUE(spy.Heard(0));
        EXPECT_EQ(room.sound, 27u);
    }
}

TEST_F(Gate, ExplosionsDoNotKillIt)
{
    uint32_t c = At(5, 4);
    int32_t n = Spawn(c);
    Mask[c] = MK_BUSY;
    mob[n].flags |= MF_KILLED;
    mob[n].step = -3;
    Act(n);
    EXPECT_EQ(Mask[c], n);
    EXPECT_STREQ(world::NameOf(mob[n].actor), "A_Neather");
}

TEST_F(Gate, TunnelAtTheGoal)
{
    uint32_t c = At(5, 4);
    Grid[c - 1] = GRID_TUNNEL;
    Grid[c + GRID_W] = GRID_TUNNEL;   // right, left, down, up: left wins here
    room.doggoal = c;
    int32_t n = Spawn(c);
    Act(n);
    EXPECT_EQ(mob[n].movedir, DIR_LEFT);
    EXPECT_EQ(mob[n].step, 1);
    EXPECT_EQ(Mask[c - 1], 0);
    mob[n].step = 0;
    mob[n].cell = c - 1;
    Act(n);
    EXPECT_STREQ(world::NameOf(mob[n].actor), "A_Anim");
}

// The same level runs the same way twice.
TEST(GateRun, CreaturesAndDogRunTheSameTwice)
{
    const std::vector<std::string> map = {
        "##############", "#1      ^    #", "#  ww  d   R #", "#  w   Q     #", "#   G  w  S  #",
        "#        T   #", "##############",
    };
    uint64_t hashes[2];
    for (uint64_t& h : hashes) {
        kit::Level(map, {{'^', 224}, {'R', 243}, {'Q', 247}, {'S', 239}, {'T', 215}, {'G', 2}});
        SpawnMobile(0, 0, 0, MF_ACTIVE, At(5, 5), 427, 0, A_Neather);
        world::Run(700);
        h = world::Hash();
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}
