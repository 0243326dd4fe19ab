// Laser beams: painting, ends, impacts, turns at gems, splits at quartz.
#include <cstdlib>
#include "CellTestKit.h"
#include "GameLaser.h"
#include "MainloopFlow.h"
#include "Player.h"

using kit::FromProto;
using kit::Place;
using world::At;

namespace {

constexpr uint16_t RIGHT = 292, EMERALD = 76, AMETHYST = 74, QUARTZ = 93;

// Each test starts in an open room with one emitter at column 2, row 3, firing right. Tests add
// obstacles, call FireEmitters and then read Tile for the painted beam, Mask for what blocks a
// cell and mob for the objects. Tests with several cases call SetUp again, because an earlier beam
// leaves its tiles and explosions behind.
class Laser : public ::testing::Test {
protected:
    const uint32_t src = At(2, 3);
    int32_t emitter = 0;
    void SetUp() override
    {
        // The level is built first, as the emitter is placed into it.
        kit::Level(kit::OpenRoom());
        emitter = FromProto(RIGHT, src);
    }
    // Resting object of prototype p at column x of the emitter's row (or row y).
    int32_t Put(uint16_t p, uint32_t x, uint32_t y = 3)
    {
        int32_t n = FromProto(p, At(x, y));
        // Taking away MF_ACTIVE makes the object rest, so it stays in its cell as a target.
        mob[n].flags &= ~MF_ACTIVE;
        return n;
    }
};

}  // namespace

TEST_F(Laser, BeamRunsToAWallAndDestroysIt)
{
    Mask[At(5, 3)] = MK_WALL;
    // A tile of its own makes it visible if the beam painted the emitter's cell.
    Tile[src] = 77;
    int32_t last = lastmob;
    FireEmitters();
    EXPECT_EQ(Tile[At(3, 3)], BT_HORIZONTAL);
    EXPECT_EQ(Tile[At(4, 3)], BT_HORIZONTAL);
    EXPECT_EQ(Tile[At(5, 3)], BT_IMPACT);
    EXPECT_EQ(Tile[src], 77) << "the emitter's own cell keeps its floor";
    // lastmob grows with each new object, so one volley into a wall adds exactly one, the
    // explosion.
    EXPECT_EQ(lastmob, last + 1);
    EXPECT_EQ(world::ObjectAt(At(5, 3))->actor, A_Explosion);
    EXPECT_TRUE(room.gamestate & GS_BEAM);
    EXPECT_EQ(mob[emitter].param, 1) << "the emitter's direction is put back";
    EXPECT_EQ(mob[emitter].flags, MF_ACTIVE);
}

TEST_F(Laser, RocksAndGatesEndTheBeamUntouched)
{
    for (uint16_t s : {MK_GATE, MK_ROCK}) {
        SetUp();
        Mask[At(4, 3)] = s;
        Tile[At(4, 3)] = 24;
        int32_t last = lastmob;
        FireEmitters();
        EXPECT_EQ(Tile[At(3, 3)], BT_HORIZONTAL) << s;
        EXPECT_EQ(Tile[At(4, 3)], 24) << s;
        EXPECT_EQ(Mask[At(4, 3)], s) << s;
        // No new object means no explosion: the beam ends in the cell before the obstacle.
        EXPECT_EQ(lastmob, last) << s;
    }
}

TEST_F(Laser, GlassCarriesTheBeamAndShowsAgainAfterIt)
{
    Mask[At(4, 3)] = MK_GLASS;
    Tile[At(4, 3)] = 23;
    FireEmitters();
    EXPECT_EQ(Tile[At(4, 3)], BT_GLASS);
    EXPECT_EQ(Tile[At(5, 3)], BT_HORIZONTAL);
    ResetBeams();
    // Glass had a tile of its own before the beam, and ResetBeams must bring it back, whereas an
    // open cell returns to 0.
    EXPECT_EQ(Tile[At(4, 3)], 23);
    EXPECT_EQ(Tile[At(5, 3)], 0);
}

TEST_F(Laser, GemsTurnTheBeam)
{
    // The beam arrives from the left. Row 2 is above the gem and row 4 below it, so an emerald
    // sends the beam up and an amethyst down; column 6 stays empty because nothing passes straight
    // through.
    struct Case {
        uint16_t gem;
        uint32_t row;   // where the turned beam shows
    } cases[] = {{EMERALD, 2}, {AMETHYST, 4}};
    for (const Case& k : cases) {
        SetUp();
        Put(k.gem, 5);
        FireEmitters();
        EXPECT_EQ(Tile[At(5, 3)], BT_TURN) << k.gem;
        EXPECT_EQ(Tile[At(5, k.row)], BT_VERTICAL) << k.gem;
        EXPECT_EQ(Tile[At(6, 3)], 0) << k.gem;
    }
}

TEST_F(Laser, QuartzSplitsTheBeamOncePerVolley)
{
    int32_t q = Put(QUARTZ, 5);
    Mask[At(5, 4)] = MK_WALL;  // it rests
    FireEmitters();
    // One hit gives two beams from the same cell, of which the lower one strikes the wall at once.
    EXPECT_EQ(Tile[At(5, 3)], BT_TURN);
    EXPECT_EQ(Tile[At(5, 2)], BT_VERTICAL) << "its own beam goes up";
    EXPECT_EQ(Tile[At(5, 4)], BT_IMPACT) << "the continuing beam down";
    EXPECT_EQ(mob[q].param, 4);
    EXPECT_EQ(mob[q].step, -2) << "at rest with nowhere to go";
}

TEST_F(Laser, StruckQuartzAtRestTakesItsOwnTurn)
{
    // Its events are dealt with by its own call, and its rest decision runs:
    // it stays on a wall, falls into a free cell, leaves a converter as a key.
    const struct { uint16_t below; uint8_t grid; Actor kind; int32_t dir; int8_t step; } cases[] = {
        {MK_GATE, 0, A_Quartz, 0, -2},
        {0, 0, A_Quartz, 128, 1},
        {0, 24, A_Key, 128, 1},
    };
    // The value below goes under the quartz, grid into its own cell. Direction 128 with step 1 is
    // a move down that has begun; direction 0 with step -2 means it stays.
    for (const auto& c : cases) {
        SetUp();
        int32_t q = Put(QUARTZ, 5);
        // These cells are set after SetUp, which builds the room anew and would wipe them.
        Mask[At(5, 4)] = c.below;
        Grid[At(5, 3)] = c.grid;
        FireEmitters();
        EXPECT_EQ(Tile[At(5, 2)], BT_VERTICAL) << "its own beam goes up";
        EXPECT_EQ(mob[q].actor, c.kind);
        // (the new key is struck by the continuing beam as it moves down)
        if (c.kind == A_Quartz) EXPECT_EQ(mob[q].flags & 0x05E0, 0) << "no event is left for its next call";
        EXPECT_EQ(mob[q].movedir, c.dir);
        EXPECT_EQ(mob[q].step, c.step);
        EXPECT_EQ(mob[q].param, c.kind == A_Key ? 10 : 4);
    }
}

TEST(LaserInPlay, AQuartzOnAWallBetweenEmeraldsOutlivesTheVolleys)
{
    room.runflags = RF_EDITOR;
    // Two gems beside it keep the quartz whole; the beam comes from above.
    ASSERT_TRUE(world::BuildLevel({
        "#########",
        "#   D  1#",
        "#  *q*  #",
        "#  ###  #",
        "#       #",
        "#########",
    }, {{'D', 290}}));
    // Columns and rows count from 1, so the fifth character of the third line is At(5, 3).
    CMobile* q = world::ObjectAt(At(5, 3));
    ASSERT_TRUE(q && q->actor == A_Quartz);
    // Emitters fire every 15 steps, so each round of 16 contains a volley.
    for (int i = 0; i < 4; i++) {
        world::Run(16);
        // Looked up again in each round, because the object may have moved or been replaced in the
        // meantime.
        q = world::ObjectAt(At(5, 3));
        ASSERT_TRUE(q) << "volley " << i;
        EXPECT_STREQ(world::NameOf(q->actor), "A_Quartz");
        EXPECT_EQ(world::Count(A_QuartzDie), 0);
    }
    // The room is shared with other tests, so the flag must not outlast this one.
    room.runflags = 0;
}

TEST_F(Laser, ProtectedPlayersAndSpawnersStopTheBeamUnharmed)
{
    for (bool safe : {true, false}) {
        SetUp();
        int32_t p = FromProto(252, At(4, 3));
        // Set after the player is placed and only for the first case. The beam stops at the player
        // both times, but with this item it leaves a turn tile, no explosion and no killed flag.
        if (safe) room.plr[0].items |= IB_BEAMSAFE;
        int32_t last = lastmob;
        FireEmitters();
        EXPECT_EQ(Tile[At(4, 3)], safe ? BT_TURN : BT_IMPACT);
        EXPECT_EQ(lastmob, safe ? last : last + 1);
        EXPECT_EQ((mob[p].flags & MF_KILLED) != 0, !safe);
    }
    SetUp();
    int32_t r = Place(At(4, 3), A_Rotaleft, MF_ACTIVE, 0x80);
    FireEmitters();
    EXPECT_EQ(Tile[At(4, 3)], BT_TURN);
    EXPECT_FALSE(mob[r].flags & MF_KILLED);
}

TEST_F(Laser, CrossingBeamsAndWires)
{
    FromProto(290, At(4, 1));  // fires down across the row
    Grid[At(7, 3)] = 78;
    int32_t last = lastmob;
    FireEmitters();
    // The downward beam uses column 4 and the other one row 3. Where they meet, the cell must show
    // both, whichever was painted first.
    EXPECT_EQ(Tile[At(4, 3)], BT_CROSS);
    EXPECT_EQ(Tile[At(6, 3)], BT_HORIZONTAL);
    EXPECT_EQ(Tile[At(7, 3)], 0) << "a wire explodes without a beam tile";
    EXPECT_GT(lastmob, last);
}

TEST_F(Laser, LoopBackToATakenSourceEnds)
{
    // Three amethysts send the beam round to the emitter's cell, which an
    // explosion has taken over.
    Put(AMETHYST, 6);
    // The beam runs right along row 3 to column 6, down to row 6, left to column 2 and then up
    // through rows 5 and 4 to its own source at row 3, turning clockwise at each amethyst.
    Put(AMETHYST, 6, 6);
    Put(AMETHYST, 2, 6);
    Place(src, A_Explosion, MF_ACTIVE);
    // Marks the source's floor, so that the check below notices any painting by the returning
    // beam.
    Tile[src] = 77;
    FireEmitters();
    EXPECT_EQ(Tile[At(2, 5)], BT_VERTICAL);
    EXPECT_EQ(Tile[At(2, 4)], BT_VERTICAL);
    // It ends at its source: the source's cell is not painted and nothing beyond it.
    EXPECT_EQ(Tile[src], 77);
    // Row 2 lies beyond the source, so a beam there would mean that it ran on through its starting
    // cell.
    EXPECT_NE(Tile[At(2, 2)], BT_VERTICAL);
    EXPECT_EQ(Tile[At(3, 3)], BT_HORIZONTAL);
}

TEST_F(Laser, EmitterRemovesItselfWhenKilledOrUnheld)
{
    mob[emitter].flags |= MF_HIT;
    kit::Act(emitter);
    // A hit alone does no harm: the emitter clears the flag in its own turn and stays.
    EXPECT_EQ(mob[emitter].flags, MF_ACTIVE);
    // Emptying the cell's mask takes away what holds the emitter, so its next turn removes it and
    // lastmob drops by one.
    Mask[src] = 0;
    int32_t last = lastmob;
    kit::Act(emitter);
    EXPECT_EQ(lastmob, last - 1);
}

TEST_F(Laser, EmittersFireEveryFifteenthStepAlike)
{
    const std::vector<std::string> map = {"########", "#L   w #", "#  o   #", "#####1##",
                                          "########"};
    uint64_t first = 0;
    for (int run = 0; run < 2; run++) {
        // Both runs start from the same random seed and the same map, so any difference in the
        // final hash comes from state that the level setup did not reset.
        srand(3);
        ASSERT_NO_FATAL_FAILURE(kit::Level(map));
        // Watches the cell just right of the emitter, which is the first one its beam paints.
        int steps = kit::StepUntil([] { return Tile[At(3, 2)] == BT_HORIZONTAL; }, 40);
        EXPECT_GT(steps, 0);
        EXPECT_LE(steps, 15);
        // 200 steps allow about 13 volleys, enough for the wall at column 6 to be gone.
        world::Run(200);
        EXPECT_EQ(Mask[At(6, 2)], 0) << "the wall is gone";
        if (run == 0) first = world::Hash();
        else EXPECT_EQ(world::Hash(), first);
    }
}
