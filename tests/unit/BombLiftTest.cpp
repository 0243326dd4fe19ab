// Conveyor blocks and balloons.
#include "CellTestKit.h"

using kit::Act;
using kit::FromProto;
using world::At;

namespace {

// Prototype numbers for FromProto. The two conveyor prototypes differ in param, 0 for left and 1
// for right, which decides the way they carry what lies on them.
constexpr uint16_t CONV_LEFT = 84, CONV_RIGHT = 85, BALLOON = 90, EMERALD = 76, BOULDER = 75;

// Each test starts in an open room, with mid as the cell under test and mid - 128 and mid + 128 as
// the cells above and below it.
class Lift : public ::testing::Test {
protected:
    const uint32_t mid = At(6, 4);
    kit::SoundSpy spy;
    void SetUp() override { kit::Level(kit::OpenRoom()); }
    // Makes an object that serves as a sleeping obstacle: the awake bit and any movement of the
    // prototype are taken away. Returns its slot.
    int32_t Resting(uint16_t p, uint32_t c)
    {
        int32_t n = FromProto(p, c);
        mob[n].flags &= ~MF_ACTIVE;
        mob[n].movedir = 0;
        return n;
    }
};

}  // namespace

// A conveyor block is carried like any other object: the slope or the conveyor block under it
// decides the way. On busy cells and walls it goes to sleep instead.
TEST_F(Lift, ConveyorBlockSlidesBySlopesAndBlocksNeverRolls)
{
    struct Case {
        uint16_t below;      // static kind, or 0 for a block of param 'param'
        uint16_t param;
        int32_t move;
    } cases[] = {
        {MK_SLOPELEFT, 0, -1}, {MK_SLOPERIGHT, 0, 1}, {0, 0, -1}, {0, 1, 1},
        {MK_BUSY, 0, 0}, {MK_WALL, 0, 0},
    };
    for (const Case& k : cases) {
        // Gives each case a fresh level, so that marks and objects of the one before cannot get in
        // the way.
        SetUp();
        int32_t n = Resting(CONV_LEFT, mid);
        mob[n].flags = 0x04 | MF_ACTIVE | MF_LOOK;
        if (k.below) Mask[mid + 128] = k.below;
        else Resting(k.param ? CONV_RIGHT : CONV_LEFT, mid + 128);
        Act(n);
        EXPECT_EQ(mob[n].movedir, k.move) << k.below << "/" << k.param;
        if (k.move) {
            EXPECT_EQ(Mask[mid + k.move], n);
            EXPECT_EQ(mob[n].step, 1);
        } else {
            // Both the awake and the look-again bit are gone; 0x04 must survive.
            EXPECT_EQ(mob[n].flags, 0x04) << "only the awake bit is cleared";
        }
    }
}

// One call does both: param flips from 0 to 1, and the block moves on down. The cell it leaves
// gets the converter mark back instead of becoming free.
TEST_F(Lift, ConverterReversesAConveyorBlock)
{
    int32_t n = Resting(CONV_LEFT, mid);
    Grid[mid] = 24;
    Act(n);
    EXPECT_EQ(mob[n].param, 1);
    EXPECT_EQ(mob[n].anim, 107);
    EXPECT_TRUE(spy.Heard(12));
    EXPECT_EQ(Mask[mid], MK_CONVERTER);
    EXPECT_EQ(Mask[mid + 128], n);
}

TEST_F(Lift, ConveyorBlockLanding)
{
    for (uint16_t s : {MK_SOFT, MK_CONVERTER, MK_WALL}) {
        SetUp();
        spy.played.clear();
        int32_t n = FromProto(CONV_LEFT, mid);
        // Marks the block as already falling, so that this call decides between entering the cell
        // below and landing on it. Soft ground and the converter are entered; the wall stops it.
        mob[n].movedir = 128;
        Mask[mid + 128] = s;
        Act(n);
        bool in = s != MK_WALL;
        EXPECT_EQ(Mask[mid + 128], in ? n : s) << s;
        EXPECT_EQ(spy.Heard(48), s == MK_SOFT) << s;
        EXPECT_EQ(spy.Heard(12), s == MK_WALL) << s;
        EXPECT_EQ(mob[n].movedir, in ? 128 : 0) << s;
    }
}

TEST_F(Lift, BoulderRidesAConveyorBlockInPlay)
{
    ASSERT_NO_FATAL_FAILURE(kit::Level({"#######", "#    o#", "#    V#", "#######", "###1###"},
                                       {{'V', CONV_LEFT}}));
    // The boulder starts on top of the block, is carried one cell to the left and drops beside it,
    // from (6, 2) to (5, 3).
    world::Run(200);
    EXPECT_EQ(world::ObjectAt(At(6, 2)), nullptr) << world::Dump(8, 6);
    EXPECT_EQ(world::Count(A_Boulder), 1);
    EXPECT_EQ(world::ObjectAt(At(5, 3))->actor, A_Boulder) << "it slid off and fell";
}

TEST_F(Lift, BalloonRisesAndBurstsOnAPoint)
{
    int32_t n = FromProto(BALLOON, mid);
    Act(n);
    EXPECT_EQ(Mask[mid - 128], n);
    EXPECT_EQ(mob[n].movedir, -128);
    EXPECT_EQ(mob[n].animdelta, 1);
    // The same point above, met once while rising and once at rest. Only the rising balloon
    // bursts; the resting one goes to sleep with flags 0x04.
    for (int32_t dir : {-128, 0}) {
        SetUp();
        n = FromProto(BALLOON, mid);
        mob[n].movedir = dir;
        // Cleared so that the check below hears only this call.
        room.sound = 0;
        Mask[mid - 128] = MK_POINTED;
        Act(n);
        EXPECT_EQ(mob[n].actor, dir ? A_Anim : A_Balloon) << dir;
        EXPECT_EQ(room.sound, dir ? 3u : 0u) << dir;
        if (dir) EXPECT_EQ(mob[n].param, 1);
        else EXPECT_EQ(mob[n].flags, 0x04);
    }
}

// The mirror image of a falling block: a right slope overhead sends the balloon left, a left slope
// sends it right.
TEST_F(Lift, BalloonSlidesUnderSlopes)
{
    for (uint16_t s : {MK_SLOPELEFT, MK_SLOPERIGHT}) {
        SetUp();
        int32_t n = FromProto(BALLOON, mid);
        Mask[mid - 128] = s;
        Act(n);
        EXPECT_EQ(mob[n].movedir, s == MK_SLOPERIGHT ? -1 : 1) << s;
    }
}

// The balloon's single call moves its load too. One emerald is pushed up ahead of it. With a
// boulder on top as well, the balloon sinks and the emerald follows into its cell, while the
// boulder is woken.
TEST_F(Lift, BalloonLiftsOneObjectAndSinksUnderTwo)
{
    int32_t n = FromProto(BALLOON, mid);
    int32_t e = Resting(EMERALD, mid - 128);
    Act(n);
    EXPECT_EQ(Mask[mid - 128], n);
    EXPECT_EQ(Mask[mid - 256], e);
    EXPECT_EQ(mob[e].movedir, -128);
    EXPECT_TRUE(mob[n].flags & MF_HALF);
    for (bool room_below : {true, false}) {
        SetUp();
        n = FromProto(BALLOON, mid);
        e = Resting(EMERALD, mid - 128);
        int32_t b = Resting(BOULDER, mid - 256);
        if (!room_below) Mask[mid + 128] = MK_WALL;
        Act(n);
        if (room_below) {
            EXPECT_EQ(Mask[mid + 128], n);
            EXPECT_EQ(Mask[mid], e);
            EXPECT_EQ(mob[e].movedir, 128);
            EXPECT_TRUE(mob[b].flags & MF_ACTIVE);
        } else {
            // With a wall below, nothing can move: the balloon sleeps, and the emerald is woken to
            // look for its own way.
            EXPECT_EQ(mob[e].flags & (MF_ACTIVE | MF_LOOK), MF_ACTIVE | MF_LOOK);
            EXPECT_EQ(mob[n].flags, 0x04);
        }
    }
}

TEST_F(Lift, BalloonEvents)
{
    int32_t n = FromProto(BALLOON, mid);
    mob[n].flags |= MF_KILLED;
    mob[n].eventcell = mid;
    Act(n);
    EXPECT_EQ(mob[n].actor, A_ExplodeSml);
    EXPECT_EQ(mob[n].step, -35);
    // The same slot is made a balloon again for the second event, which removes the object without
    // a blast.
    mob[n].actor = A_Balloon;
    mob[n].flags = MF_SILENT;
    int32_t last = lastmob;
    Act(n);
    EXPECT_EQ(lastmob, last - 1);
}

TEST_F(Lift, BalloonCarriesAnEmeraldToTheCeilingInPlay)
{
    // In a shaft, since at the top the emerald on the resting balloon would roll off.
    ASSERT_NO_FATAL_FAILURE(kit::Level({"#####", "## ##", "## ##", "##*##", "##B##",
                                        "#####", "###1#", "#####"}));
    // Ample time for two cells: the emerald ends under the ceiling at row 2, with the balloon
    // holding it from row 3.
    world::Run(300);
    EXPECT_EQ(world::ObjectAt(At(3, 2))->actor, A_Emerald) << world::Dump(6, 8);
    EXPECT_EQ(world::ObjectAt(At(3, 3))->actor, A_Balloon);
}
