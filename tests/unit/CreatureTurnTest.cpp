// Creatures: the right-turning creature's earth, the left-turning spawner
// and collector, and the pusher.
#include "CellTestKit.h"
#include "GamExtraCreature.h"
#include "Player.h"

using kit::Act;
using kit::FromProto;
using world::At;

namespace {

// Prototype numbers passed to FromProto. The right-facing form of each walker is its up-facing
// number plus 3, as with 243 and 246, so a test picks the starting heading by number and need not
// set movedir.
constexpr uint16_t ROTR_UP = 243, ROTR_RIGHT = 246, ROTL_UP = 297, ROTL_RIGHT = 300, SPRING_UP = 239,
                   SPRING_RIGHT = 242, CRATE = 98;

class Creatures : public ::testing::Test {
protected:
    // Gives each test an empty room. Tests that loop over cases, or try a second setup, call
    // kit::Level again themselves, because walls and objects placed by the previous case would
    // otherwise change the next one.
    void SetUp() override { kit::Level(kit::OpenRoom()); }
};

int Live(Actor a) { return world::Count(a); }

}  // namespace

TEST_F(Creatures, RightTurnerLeavesEarthOnPlainFloor)
{
    uint32_t c = At(3, 3);
    int32_t n = FromProto(ROTR_RIGHT, c);
    // One call does the whole move: the creature claims the next cell in Mask and, on plain floor,
    // lays earth in the cell it is leaving.
    Act(n);
    EXPECT_EQ(Mask[c + 1], n);
    EXPECT_EQ(Mask[c], MK_TAKE);
    EXPECT_EQ(Tile[c], 9);
    EXPECT_TRUE(mob[n].flags & MF_HALF);
    // A marker keeps its Grid under the earth; other cells stay as they are.
    uint32_t d = At(6, 3);
    int32_t k = FromProto(ROTR_RIGHT, d);
    Grid[d] = 95;
    Act(k);
    EXPECT_EQ(Mask[d], MK_TAKE);
    EXPECT_EQ(Grid[d], 95);
    uint32_t e = At(9, 3);
    int32_t j = FromProto(ROTR_RIGHT, e);
    Grid[e] = 64;
    Act(j);
    // With Grid 64 no earth is laid, so Mask still holds the creature's own slot in the cell it
    // started from.
    EXPECT_EQ(Mask[e], j);
}

TEST_F(Creatures, RightTurnerTurnsRightThenLeftThenBack)
{
    struct Case {
        bool rightWall, leftWall;
        // Heading expected from an upward start with the cell ahead walled: right if that is open,
        // left if only the right is walled, down if both sides are.
        int32_t want;
    } cases[] = {{false, false, DIR_RIGHT}, {true, false, DIR_LEFT}, {true, true, DIR_DOWN}};
    for (const Case& k : cases) {
        kit::Level(kit::OpenRoom());
        uint32_t c = At(4, 4);
        int32_t n = FromProto(ROTR_UP, c);
        Mask[c - GRID_W] = MK_WALL;
        if (k.rightWall) Mask[c + 1] = MK_WALL;
        if (k.leftWall) Mask[c - 1] = MK_WALL;
        Act(n);
        EXPECT_EQ(mob[n].movedir, k.want);
        // The turn uses up the call: the heading changes but step stays 0, so walking starts on a
        // later call.
        EXPECT_EQ(mob[n].step, 0);
        EXPECT_EQ(mob[n].animdelta, 0);
    }
}

TEST_F(Creatures, RightTurnerWaitsUnderAFallingStone)
{
    uint32_t c = At(4, 4);
    int32_t n = FromProto(ROTR_UP, c);
    int32_t s = FromProto(91, c - GRID_W);   // no-push stone
    // The stone fills the cell ahead as a wall would, but its downward movedir makes the creature
    // hold its heading. The right side is open, so a turn would show up as DIR_RIGHT.
    mob[s].movedir = DIR_DOWN;
    Act(n);
    EXPECT_EQ(mob[n].movedir, DIR_UP);
}

// Killing it turns the 3 x 3 square into earth with an item in the middle.
TEST_F(Creatures, RightTurnerBurstsIntoEarth)
{
    uint32_t c = At(5, 4);
    int32_t n = FromProto(ROTR_UP, c);
    // Flag and cell are set by hand in place of a real kill; the next Act sees them and swaps the
    // behaviour for the explosion.
    mob[n].flags |= MF_HIT;
    mob[n].eventcell = c;
    Act(n);
    EXPECT_STREQ(world::NameOf(mob[n].actor), "A_Explosion");
    // The earth is in place only after the blast has played out, hence the long run before Mask is
    // read.
    world::Run(200);
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) EXPECT_EQ(Mask[c + dy * GRID_W + dx], MK_TAKE) << dx << "," << dy;
    EXPECT_EQ(Tile[c], objproto[43].sprite);
}

TEST_F(Creatures, RightTurnerLeavesByAnExitInGameMode7)
{
    room.gamemode = 7;
    // Starting from 8 makes the change visible: leaving takes two off, giving 6.
    room.plr[0].wins = 8;
    uint32_t c = At(4, 4);
    int32_t n = FromProto(ROTR_RIGHT, c);
    Mask[c + 1] = MK_EXITSHUT;
    Grid[c + 1] = 0;
    Act(n);
    EXPECT_EQ(room.plr[0].wins, 6u);
    EXPECT_STREQ(world::NameOf(mob[n].actor), "A_Anim");
    EXPECT_EQ(Mask[c], 0);
    EXPECT_EQ(room.sound, 21u);
}

// A spawner whose group's words are below 2 walks on; with words it drops
// them around itself on its fifth free move, then resumes its way.
TEST_F(Creatures, SpawnerDropsItsGroupEveryFifthMove)
{
    uint32_t c = At(5, 4);
    int32_t n = FromProto(ROTL_RIGHT, c);
    // The low bits count free moves and 0x30 selects the group, so 0xB4 is group 3 with four moves
    // counted. The fifth wraps the count to 0, leaving 0xB0.
    mob[n].param = 0xB4;
    Act(n);
    EXPECT_EQ(mob[n].step, 1) << "all words below 2";
    EXPECT_EQ(mob[n].param, 0xB0);
    kit::Level(kit::OpenRoom());
    n = FromProto(ROTL_RIGHT, c);
    mob[n].param = 0xB4;   // group 3
    // Group 3 owns the four words from 3 * 4 + 1 = 13 on, in the order up, down, left, right. A
    // word of 2 or more is dropped on its side, carried in the param of an explosion.
    room.settings[13] = 76;
    room.settings[14] = 1;
    room.settings[15] = 75;
    room.settings[16] = 93;
    Mask[c + 1] = 0;
    Act(n);
    // While it pauses, movedir is 0 and the low four bits of param hold the way to resume.
    EXPECT_EQ(mob[n].movedir, 0);
    EXPECT_EQ(mob[n].step, -16);
    EXPECT_EQ(mob[n].param, 0xB0 + 8 + 4);
    CMobile* up = world::ObjectAt(c - GRID_W);
    ASSERT_NE(up, nullptr);
    EXPECT_STREQ(world::NameOf(up->actor), "A_Explosion");
    EXPECT_EQ(up->param, 76);
    EXPECT_EQ(world::ObjectAt(c + GRID_W), nullptr) << "word 1 drops nothing";
    EXPECT_EQ(world::ObjectAt(c - 1)->param, 75);
    EXPECT_EQ(world::ObjectAt(c + 1)->param, 93);
    // Waiting out its frames, then on its saved way (the drops gone).
    for (int32_t d : {DIR_UP, DIR_LEFT, DIR_RIGHT}) Mask[c + d] = 0;
    for (int i = 0; i < 8 && mob[n].movedir == 0; i++) {
        // Zeroing step skips the wait counted by its negative value. The limit of 8 ends the loop
        // even if the spawner never sets off.
        mob[n].step = 0;
        Act(n);
    }
    EXPECT_EQ(mob[n].movedir, DIR_RIGHT);
    EXPECT_EQ(mob[n].param, 0xB1) << "the saved way is cleared, the move counted";
    EXPECT_EQ(mob[n].step, 1);
}

TEST_F(Creatures, CollectorEatsItemsAndTurnsLeftRightBack)
{
    uint32_t c = At(5, 4);
    int32_t n = FromProto(ROTL_RIGHT, c);
    mob[n].param = 0;
    Mask[c + 1] = MK_TAKE;
    Grid[c + 1] = 21;
    Act(n);
    // Eating sets bit 0x80 in a param that began at 0, which also changes what its blast leaves:
    // 161 in place of 0.
    EXPECT_EQ(mob[n].param, 128 | 0x80);
    EXPECT_EQ(Mask[c + 1], n);
    EXPECT_EQ(room.sound, 50u);
    EXPECT_EQ(Grid[c + 1], 0);
    struct Case {
        bool left, right;
        // It starts facing right, so its left is the cell above, its right the cell below, and
        // back is DIR_LEFT.
        int32_t want;
    } cases[] = {{false, false, DIR_UP}, {true, false, DIR_DOWN}, {true, true, DIR_LEFT}};
    for (const Case& k : cases) {
        kit::Level(kit::OpenRoom());
        n = FromProto(ROTL_RIGHT, c);
        mob[n].param = 0;
        Mask[c + 1] = MK_WALL;
        if (k.left) Mask[c - GRID_W] = MK_WALL;
        if (k.right) Mask[c + GRID_W] = MK_WALL;
        Act(n);
        EXPECT_EQ(mob[n].movedir, k.want);
        EXPECT_EQ(mob[n].step, 0);
    }
}

TEST_F(Creatures, LeftTurnerBlastsLeaveTheirKind)
{
    struct Case {
        // The explosion's param comes from the creature's: 0x80 becomes 161, while 0 and 123 pass
        // through unchanged.
        uint16_t param, centre;
    } cases[] = {{0x80, 161}, {0, 0}, {123, 123}};
    for (const Case& k : cases) {
        kit::Level(kit::OpenRoom());
        uint32_t c = At(5, 4);
        int32_t n = FromProto(ROTL_UP, c);
        mob[n].param = k.param;
        mob[n].flags |= MF_KILLED;
        mob[n].eventcell = c;
        Act(n);
        EXPECT_STREQ(world::NameOf(mob[n].actor), "A_Explosion");
        EXPECT_EQ(mob[n].param, k.centre);
    }
}

// Walls on both sides: it turns back and forth and gives up after 15 tries.
TEST_F(Creatures, PusherStuckBetweenWallsLeavesAnAmethyst)
{
    uint32_t c = At(5, 4);
    int32_t n = FromProto(SPRING_UP, c);
    Mask[c - GRID_W] = Mask[c + GRID_W] = MK_WALL;
    // Each call only turns it round. The fifteenth marks it killed with param 74, and it takes one
    // more call to become the explosion.
    for (int i = 0; i < 15; i++) Act(n);
    EXPECT_TRUE(mob[n].flags & MF_KILLED);
    EXPECT_EQ(mob[n].param, 74);
    Act(n);
    EXPECT_STREQ(world::NameOf(mob[n].actor), "A_ExplodeAmeth");
    EXPECT_EQ(mob[n].step, -35);
    world::Run(300);
    EXPECT_EQ(Live(A_Amethyst), 1);
}

TEST_F(Creatures, PusherWalksBackAtOnceFromAWall)
{
    uint32_t c = At(5, 4);
    int32_t n = FromProto(SPRING_UP, c);
    Mask[c - GRID_W] = MK_WALL;
    // Unlike the turning creatures, the pusher reverses and steps off within the same call, so
    // step is already 1 and the cell below is claimed.
    Act(n);
    EXPECT_EQ(mob[n].movedir, DIR_DOWN);
    EXPECT_EQ(Mask[c + GRID_W], n);
    EXPECT_EQ(mob[n].step, 1);
}

TEST_F(Creatures, PusherPushesARowOfCratesIntoAFreeCell)
{
    uint32_t c = At(3, 4);
    int32_t n = FromProto(SPRING_RIGHT, c);
    int32_t a = FromProto(CRATE, c + 1), b = FromProto(CRATE, c + 2);
    Act(n);
    // The whole row shifts by one in a single call: the far crate to c + 3, the near one to c + 2,
    // and the pusher into the cell that frees.
    EXPECT_EQ(Mask[c + 3], b);
    EXPECT_EQ(Mask[c + 2], a);
    EXPECT_EQ(Mask[c + 1], n);
    EXPECT_EQ(mob[a].step, 1);
    EXPECT_EQ(mob[b].movedir, DIR_RIGHT);
    EXPECT_TRUE(mob[n].flags & MF_HALF);
    // Against a wall the row does not move and the pusher turns back.
    kit::Level(kit::OpenRoom());
    n = FromProto(SPRING_RIGHT, c);
    a = FromProto(CRATE, c + 1);
    Mask[c + 2] = MK_WALL;
    // The wall behind keeps the pusher from walking back in the same call, so only its heading
    // changes.
    Mask[c - 1] = MK_WALL;
    Act(n);
    EXPECT_EQ(mob[a].step, 0);
    EXPECT_EQ(mob[n].movedir, DIR_LEFT);
}

TEST_F(Creatures, PusherMakesCratesBehindIt)
{
    uint32_t c = At(5, 4);
    int32_t n = FromProto(SPRING_UP, c);
    // The pusher faces up, so this marked cell is the one behind it, and the crate appears there
    // during the same call.
    Grid[c + GRID_W] = 111;
    Act(n);
    CMobile* crate = world::ObjectAt(c + GRID_W);
    ASSERT_NE(crate, nullptr);
    EXPECT_STREQ(world::NameOf(crate->actor), "A_Safe");
    EXPECT_EQ(crate->anim, 96);
}

TEST_F(Creatures, PusherMovesLinkBoxesTogether)
{
    uint32_t c = At(3, 4);
    int32_t n = FromProto(SPRING_RIGHT, c);
    // The second box stands on another row, out of the pusher's line, yet it must move one cell
    // the same way.
    int32_t a = FromProto(212, c + 1), b = FromProto(212, At(8, 2));
    Act(n);
    EXPECT_EQ(Mask[c + 2], a);
    EXPECT_EQ(Mask[At(9, 2)], b);
    EXPECT_EQ(Mask[c + 1], n);
    // One box against a wall holds them all, and the pusher turns back.
    kit::Level(kit::OpenRoom());
    n = FromProto(SPRING_RIGHT, c);
    a = FromProto(212, c + 1);
    b = FromProto(212, At(8, 2));
    // Only the far box is blocked. The near one has a free cell ahead and still must not move, so
    // the push is all or nothing.
    Mask[At(9, 2)] = MK_WALL;
    Act(n);
    EXPECT_EQ(mob[a].step, 0);
    EXPECT_EQ(Mask[At(9, 2)], MK_WALL);
    EXPECT_EQ(mob[n].movedir, DIR_LEFT);
}
