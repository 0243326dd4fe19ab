/*
 * Pushes blasts and chains to the limits of the cell grids and of the object table. Starters are
 * placed at the first and last cells or past them, and the table is filled so that no new object
 * can be made. What must hold is that nothing outside the grids is used, that an object already in
 * the table still finishes its work, and that cells get no mark for a piece that was not made. The
 * last test runs one busy scene twice and compares the hashes.
 */
#include "BlastFixture.h"

using namespace blast;
using world::At;
using world::ObjectAt;

namespace {

// The fillers have no flags set, so they sleep, and they are not entered in Mask. Whatever a test
// needs alive must be spawned before FillTable, as no slot is free afterwards.
class BlastEdge : public BlastWorld {
protected:
    // Fills the table up to its last slot with sleeping objects.
    void FillTable()
    {
        while (lastmob < MOB_LIMIT) SpawnMobile(0, 0, 0, 0, At(100, 100), 0, 0, A_DynaBomb);
    }
};

}  // namespace

TEST_F(BlastEdge, BlastsAtTheCornersStayInsideTheGrids)
{
    const int32_t around[8] = {-129, -128, -127, -1, 1, 127, 128, 129};
    for (uint32_t c : {0u, 127u, (uint32_t)CELLS - 128, (uint32_t)CELLS - 1}) {
        Build(Level({"###", "# #", "###"}));
        std::vector<int32_t> inside;
        // The grid is one flat array, so only the index decides, not the end of a row: cell 127
        // has 6 neighbours inside (-127, -1, 1, 127, 128, 129) and gives 7 explosions, cell 0 has
        // 4 and gives 5. The sum is made in 64 bits so that 0 - 129 stays negative instead of
        // wrapping.
        for (int32_t d : around)
            if ((int64_t)c + d >= 0 && (int64_t)c + d < CELLS) inside.push_back(d);
        for (int32_t d : inside) Mask[c + d] = 0;
        int32_t s = SpawnMobile(0, 0, 0, MF_ACTIVE, c, 0, 0, A_ExplodeNow);
        Mask[c] = (uint16_t)s;
        world::Run(1);
        EXPECT_EQ(world::Count(A_Explosion), 1 + (int)inside.size()) << c;
        world::Run(120);
        EXPECT_EQ(world::Count(A_Explosion), 0) << c;
        EXPECT_EQ(Mask[c], 0);
        for (int32_t d : inside) EXPECT_EQ(Mask[c + d], 0) << c << " " << d;
    }
}

TEST_F(BlastEdge, SmallBlastsAndChainsAtTheEdge)
{
    // the open cells of a level that reaches the edge
    Build(Level({"###", "# #", "###"}));
    // Only the cells to the right of and below cell 0 exist, so the small blast makes two pieces
    // besides its centre.
    Mask[1] = Mask[128] = 0;
    int32_t s = SpawnMobile(0, 0, 0, MF_ACTIVE, 0, 0, 0, A_ExplodeSml);
    Mask[0] = (uint16_t)s;
    world::Run(1);
    EXPECT_EQ(world::Count(A_Explosion), 3);
    Build(Level({"###", "# #", "###"}));
    Mask[CELLS - 2] = MK_SOFT;
    int32_t o = SpawnMobile(0, 0, 0, MF_ACTIVE, CELLS - 1, 0, 0, A_Opener);
    world::Run(1);
    EXPECT_EQ(mob[o].actor, A_Explosion);
    EXPECT_EQ(world::Count(A_Opener), 1);
}

TEST_F(BlastEdge, StartersWithCellsPastTheGridsLeaveQuietly)
{
    Build(Level({"###", "# #", "###"}));
    int32_t s = SpawnMobile(0, 0, 0, MF_ACTIVE, CELLS + 5, 0, 0, A_ExplodeNow);
    world::Run(3);
    EXPECT_EQ(world::Count(A_Explosion), 0);
    EXPECT_EQ(world::Count(A_ExplodeNow), 0);
    (void)s;
    // a hit whose event cell is past the grids blasts where the block is
    Build(Level({"#####", "# x #", "#####"}));
    uint32_t c = At(3, 4);
    ObjectAt(c)->flags |= MF_KILLED;
    ObjectAt(c)->eventcell = 0xFFFFFFF0u;
    world::Run(1);
    EXPECT_EQ(ObjectAt(c), nullptr);
    EXPECT_EQ(world::Count(A_ExplodeNow), 1);
    // The cell is marked busy by now and ObjectAt finds nothing there, so the starter is looked
    // for in the table.
    for (int i = 1; i < lastmob; i++) {
        if (mob[i].actor == A_ExplodeNow) {
            EXPECT_EQ(mob[i].cell, c);
        }
    }
}

// The centre reuses the slot of the ignited block and needs no new one; only the eight pieces
// fail, and the soft walls around it stay.
TEST_F(BlastEdge, FullTableMakesNoPiecesButTheCentreExplodes)
{
    Build(Level({"#######", "#~~~~~#", "#~~x~~#", "#~~~~~#", "#######"}));
    uint32_t c = At(4, 5);
    Ignite(c, 4);
    FillTable();
    ASSERT_EQ(lastmob, MOB_LIMIT);
    world::Run(1);
    EXPECT_EQ(world::Count(A_Explosion), 1);
    EXPECT_EQ(Mask[c], MK_BUSY);
    world::Run(112);
    EXPECT_EQ(world::Count(A_Explosion), 0);
    EXPECT_EQ(Mask[c], MK_WALL) << "the centre still leaves its prototype";
    EXPECT_EQ(Mask[c + 1], MK_SOFT);
    // The freed slot lies below the fillers, so the table closes up over it and a slot number
    // taken earlier may name another object.
    EXPECT_EQ(lastmob, MOB_LIMIT - 1);
}

// The explosion and the opener are made before the table is full and then called by hand. The
// opener becomes an explosion in its own slot, which is why no opener is left.
TEST_F(BlastEdge, FullTableMakesNoPulsesLinksOrDust)
{
    Build(Level({"#######", "#~~~~~#", "#~~~~~#", "#######"}));
    uint32_t c = At(3, 4);
    int32_t e = Blast(c, BLAST_SMALL, 0);
    int32_t o = SpawnMobile(0, 0, 0, MF_ACTIVE, At(5, 4), 0, 0, A_Opener);
    FillTable();
    Grid[c] = 82;
    Tile[c] = 637;
    Dust(At(2, 5));
    EXPECT_EQ(lastmob, MOB_LIMIT);
    curmob = e;
    A_Explosion(&mob[e]);
    curmob = o;
    A_Opener(&mob[o]);
    EXPECT_EQ(lastmob, MOB_LIMIT);
    EXPECT_EQ(world::Count(A_Elect), 0);
    EXPECT_EQ(world::Count(A_Opener), 0);
    EXPECT_EQ(Mask[At(6, 4)], MK_SOFT) << "a link not made leaves the wall as it was";
    EXPECT_EQ(Mask[At(5, 4)], o);
    room.sound = 0;
}

TEST_F(BlastEdge, SameRunSameWorld)
{
    const std::vector<std::string> scene = Level({
        "############",
        "#~xx~H x ~C#",
        "#wxSm x  ~W#",
        "#~~~~G ~~~~#",
        "############",
    });
    // Two killed blocks, a block on a changer cell and a chain all run together. Build has to
    // reset everything that matters, or the second run would start from leftovers of the first and
    // end with another hash.
    auto run = [&] {
        Build(scene);
        Kill(At(3, 4));
        Kill(At(8, 4));
        Grid[At(7, 5)] = 47;
        ObjectAt(At(7, 5))->flags |= MF_ACTIVE;
        SpawnMobile(0, 0, 0, MF_ACTIVE, At(2, 6), 0, 0, A_Opener);
        world::Run(400);
        EXPECT_EQ(world::Count(A_Explosion), 0);
        return world::Hash();
    };
    uint64_t first = run();
    EXPECT_EQ(run(), first);
}
