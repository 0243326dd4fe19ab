/*
 * Builds one small cave through the map loader and checks what lands in Mask and the object table,
 * that a seeded run repeats to the same hash, and that damaged state is reported. Grids, mob, room
 * and the key table are globals, so the cave tests set runflags and build afresh before they look
 * at anything.
 */
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>
#include <cstdlib>
#include "Game.h"
#include "Mainloop.h"
#include "Room.h"
#include "World.h"

using world::At;

namespace {

const std::vector<std::string> cave = {
    "##########",
    "#1 o * a #",
    "# wwww   #",
    "#  k  E  #",
    "##########",
};

}  // namespace

TEST(WorldHarness, LegendUsesRealPrototypes)
{
    for (const world::Glyph& g : world::Legend()) EXPECT_LT(g.proto, PROTO_COUNT) << g.ch;
    EXPECT_EQ(world::ProtoOf('o'), 75);
    EXPECT_EQ(world::ProtoOf('o', {{'o', 82}}), 82);
    EXPECT_EQ(world::ProtoOf('@'), -1);
    // The macro swallows the failure and passes only if exactly one nonfatal failure with this
    // text is raised, so LoadMap must report '@' once.
    EXPECT_NONFATAL_FAILURE(world::LoadMap({"1@"}), "not in the legend");
}

TEST(WorldHarness, BuildsThroughThePrototypes)
{
    room.runflags = RF_EDITOR;
    ASSERT_TRUE(world::BuildLevel(cave));
    EXPECT_EQ(room.gamestate, 0u);
    EXPECT_EQ(Mask[At(1, 1)], MK_GATE);
    EXPECT_EQ(Mask[At(3, 3)], MK_WALL);
    EXPECT_EQ(world::ObjectAt(At(4, 2))->actor, A_Boulder);
    EXPECT_EQ(world::ObjectAt(At(6, 2))->actor, A_Emerald);
    EXPECT_EQ(world::ObjectAt(At(4, 4))->actor, A_Key);
    EXPECT_EQ(Mask[At(7, 4)], MK_EXITSHUT);
    EXPECT_EQ(world::Count(A_Player), 1);
    EXPECT_STREQ(world::NameOf(A_Amethyst), "A_Amethyst");
    EXPECT_EQ(world::CheckInvariants(), "");
}

TEST(WorldHarness, HashRepeatsWithTheSameRun)
{
    room.runflags = RF_EDITOR;
    const std::vector<world::KeyEvent> keys = {{3, 275}, {40, 275, false}, {41, 273}};
    // The gems' sparkle goes by the step counter and rand: both start alike.
    animcount = 0;
    // Both seeds must be set before BuildLevel, because building a cell can already draw from
    // rand.
    srand(11);
    ASSERT_TRUE(world::BuildLevel(cave));
    uint64_t start = world::Hash();
    EXPECT_EQ(world::Run(100, keys), 100u);
    uint64_t end = world::Hash();
    // 273 goes down before step 41 and has no release in the script, while 275 is released before
    // step 40.
    EXPECT_EQ(KeyTable()[273], 1);
    EXPECT_EQ(KeyTable()[275], 0);
    animcount = 0;
    srand(11);
    ASSERT_TRUE(world::BuildLevel(cave));
    EXPECT_EQ(world::Hash(), start);
    world::Run(100, keys);
    EXPECT_EQ(world::Hash(), end);
    mob[1].anim ^= 1;
    EXPECT_NE(world::Hash(), end);
}

TEST(WorldHarness, InvariantsCatchBrokenWorlds)
{
    room.runflags = RF_EDITOR;
    ASSERT_TRUE(world::BuildLevel(cave));
    // lastmob is the next free slot, so the cell now names an object that does not exist.
    Mask[At(8, 2)] = (uint16_t)lastmob;
    EXPECT_NE(world::CheckInvariants().find("Mask"), std::string::npos);
    Mask[At(8, 2)] = 0;
    mob[1].actor = A_0;
    EXPECT_NE(world::CheckInvariants().find("A_0"), std::string::npos);
    mob[1].actor = A_Player;
    CMobile* b = world::ObjectAt(At(4, 2));
    // A moving object must hold the cell ahead too. 128 is one row down, where the cave has a wall
    // at column 4, so Mask there is not the boulder's number.
    b->step = 3;
    b->movedir = 128;
    EXPECT_NE(world::CheckInvariants().find("without holding"), std::string::npos);
    EXPECT_NONFATAL_FAILURE(world::Run(1), "without holding");
}
