// A wake can run an object that removes itself, and the removal moves the
// last record (often the running object) into the hole. Handlers and the
// converter go on with the running object where it now lives.
#include "CellTestKit.h"
#include "GameFall.h"

using kit::Act;
using kit::Place;
using world::At;

namespace {

class MovedRecord : public ::testing::Test {
protected:
    const uint32_t mid = At(6, 4);
    void SetUp() override { kit::Level(kit::OpenRoom()); }
    // A sleeping boulder at c that has been crushed and removes itself when it runs.
    static int32_t Doomed(uint32_t c) { return Place(c, A_Boulder, 0x04 | MF_SILENT, 1, 144); }
};

int others;
void Counter(CMobile*) { others++; }
void Leaver(CMobile* m) { RemoveMobile(m); }

}  // namespace

TEST_F(MovedRecord, ConverterLeavesFromItsNewSlot)
{
    Grid[mid] = 24;
    int32_t hole = Doomed(mid - 128);
    int32_t n = kit::FromProto(76, mid);
    mob[n].movedir = 128;
    Act(n);
    EXPECT_EQ(lastmob, hole + 1);
    EXPECT_EQ(mob[hole].actor, A_Amethyst);
    EXPECT_EQ(Mask[mid + 128], hole);
    EXPECT_EQ(Mask[mid], MK_CONVERTER);
    EXPECT_EQ(world::CheckInvariants(), "");
}

TEST_F(MovedRecord, DeathCellRemovesTheRightObject)
{
    Place(At(2, 2), kit::Inert, 0, 0, 0);   // someone who must stay
    int32_t hole = Doomed(mid - 128);
    int32_t n = Place(mid, A_Boulder, MF_ACTIVE, 1, 144);
    mob[n].movedir = 128;
    Grid[mid] = 56;
    int32_t last = lastmob;
    curmob = n;
    EXPECT_TRUE(H_Death(&mob[n]));
    curmob = 0;
    EXPECT_EQ(lastmob, last - 2);
    EXPECT_EQ(world::Count(A_Boulder), 0);
    EXPECT_EQ(world::Count(kit::Inert), 1);
    EXPECT_LT(hole, last);
    EXPECT_EQ(world::CheckInvariants(), "");
}

TEST_F(MovedRecord, GateSwitcherStillRemovesItself)
{
    const uint32_t gate = At(5, 5);
    Grid[gate] = GRID_GATE0;
    Mask[gate] = MK_GATE;
    Doomed(gate - 128);
    int32_t sw = SpawnMobile(0, 0, 0, MF_ACTIVE, 0, 0, 0, A_BarrSw);
    Act(sw);
    EXPECT_EQ(world::Count(A_BarrSw), 0);
    EXPECT_EQ(world::Count(A_Boulder), 0);
    EXPECT_EQ(Mask[gate], 0);
    EXPECT_EQ(world::CheckInvariants(), "");
}

TEST_F(MovedRecord, TeleportedObjectMovesFromItsNewSlot)
{
    const uint32_t send = At(3, 3), exit = At(9, 3);
    Grid[send] = Grid[exit] = 86;
    Tile[send] = 512;
    Tile[exit] = 513;
    Mask[exit] = MK_BUSY;
    int32_t hole = Doomed(send - 128);
    int32_t n = Place(send, A_Boulder, MF_ACTIVE, 1, 144);
    mob[n].movedir = 128;
    curmob = n;
    EXPECT_TRUE(H_TPort(&mob[n]));
    curmob = 0;
    EXPECT_EQ(mob[hole].actor, A_Boulder);
    EXPECT_EQ(mob[hole].cell, exit);
    EXPECT_EQ(Mask[exit + 128], hole);
    EXPECT_EQ(world::CheckInvariants(), "");
}

TEST_F(MovedRecord, TrapButtonRunsOnlyTheReleasedObject)
{
    const uint32_t button = At(3, 3), trap = At(5, 3);
    Grid[trap] = 60;
    int32_t n = Place(button, A_Boulder, MF_ACTIVE, 1, 144);
    mob[n].movedir = 1;
    Place(trap, Leaver);
    Place(At(9, 6), Counter);   // last: it moves into the leaver's slot
    others = 0;
    curmob = n;
    H_TrapBut(&mob[n]);
    curmob = 0;
    EXPECT_EQ(others, 0);
    EXPECT_EQ(Grid[trap], 61);
    EXPECT_EQ(world::CheckInvariants(), "");
}

TEST_F(MovedRecord, ObjectOnATrapButtonGoesOnFromItsNewSlot)
{
    // The released object removes itself and the falling object, last in
    // the table, takes its slot while asking its cell.
    const uint32_t button = At(3, 3), trap = At(5, 3);
    Grid[button] = 42;
    Grid[trap] = 60;
    int32_t hole = Place(trap, Leaver);
    int32_t n = Place(button, A_Boulder, MF_ACTIVE, 1, 144);
    mob[n].movedir = 1;
    Act(n);
    EXPECT_EQ(mob[hole].actor, A_Boulder);
    EXPECT_EQ(mob[hole].step, 1);
    EXPECT_EQ(Mask[button + 128], hole);
    EXPECT_EQ(world::CheckInvariants(), "");
}
