// The attract demo on the built-in levels of the real data library: its
// start, the fast skip, the demo texts, the rotation and its end.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>
#include "Config.h"
#include "Drovek.h"
#include "Game.h"
#include "Kernel.h"
#include "Mainloop.h"
#include "MainloopFlow.h"
#include "Room.h"
#include "ReplayLibrary.h"

class Demo : public LibraryLevels {};

TEST_F(Demo, StartsOnAShuffledLevelWithARecord)
{
    srand(3);
    ASSERT_TRUE(StartDemo());
    EXPECT_TRUE(Demoing());
    const uint32_t flags = RF_REPLAY | RF_DEMO | RF_FASTREPLAY | RF_FASTRUN | RF_PLAYBACK;
    EXPECT_EQ(room.runflags & flags, flags);
    std::vector<uint32_t> order(room.demoorder, room.demoorder + num_levels);
    std::sort(order.begin(), order.end());
    for (uint32_t i = 0; i < num_levels; i++) EXPECT_EQ(order[i], i);
    EXPECT_EQ(room.demoindex, 0u);
    EXPECT_EQ(room.levelnum, room.demoorder[0]);
    EXPECT_EQ(room.timeleft % 256, 0u);
    EXPECT_LT(room.timeleft, 30u * 256);
    // One level: the order is that level.
    num_levels = 1;
    ASSERT_TRUE(StartDemo());
    EXPECT_EQ(room.demoorder[0], 0u);
}

TEST_F(Demo, DoesNotStartOnALevelWithoutARecord)
{
    num_levels = 108;
    unsigned started = 0, refused = 0;
    for (unsigned seed = 1; seed < 40 && (!started || !refused); seed++) {
        srand(seed);
        theApp.state = ST_TITLE;
        room.runflags = 0;
        if (StartDemo()) {
            started++;
            EXPECT_NE(MediaRef[MEDIA_LEVELS + room.levelnum], 0u);
            EXPECT_GT(room.reclen, 0u);
        } else {
            refused++;
            EXPECT_EQ(theApp.state, (uint32_t)ST_TITLE);
            EXPECT_FALSE(room.runflags & (RF_DEMO | RF_REPLAY));
        }
    }
    EXPECT_GT(refused, 0u);
}

TEST_F(Demo, SkipsFastThenShowsTheLevelWithItsText)
{
    srand(7);
    ASSERT_TRUE(StartDemo());
    room.timeleft = 5 * 256;
    at_text = 2;
    ASSERT_TRUE(TickUntil([] { return !(room.runflags & RF_FASTRUN); }));
    EXPECT_TRUE(Demoing());
    EXPECT_EQ(room.timeleft, 0x800u);   // not counted in the step of the switch
    EXPECT_TRUE(str == StrTable[627] || oldstr == StrTable[627]);
    EXPECT_EQ(at_text, 3u);
    EXPECT_EQ(room.sound, 0u);
    EXPECT_EQ(room.iconcount, 0u);
}

TEST_F(Demo, RotatesThroughTheOrder)
{
    srand(11);
    ASSERT_TRUE(StartDemo());
    for (uint32_t k = 1; k <= num_levels + 1; k++) {
        SCOPED_TRACE(k);
        uint32_t index = room.demoindex;
        ASSERT_TRUE(TickUntil([&] { return room.demoindex != index || !Demoing(); }));
        ASSERT_TRUE(Demoing());
        EXPECT_EQ(room.demoindex, k % num_levels);
        EXPECT_EQ(room.levelnum, room.demoorder[room.demoindex]);
        // A demo level skips a random stretch at fast speed; Play seeds the
        // generator from the clock for replays, so the stretch may be empty
        // and the level already shown, within its shown time.
        EXPECT_TRUE((room.runflags & RF_FASTRUN) || room.timeleft <= 0x800u) << room.timeleft;
    }
}

TEST_F(Demo, PassesOverLevelsWithoutARecord)
{
    srand(5);
    ASSERT_TRUE(StartDemo());
    num_levels = 108;
    uint32_t start = room.levelnum;
    for (uint32_t i = 1; i < 108; i++) room.demoorder[i] = i < 5 ? 11 + i : (start + 1) % withRecord;   // 12 to 15 are never built
    room.demoindex = 0;
    room.runflags &= ~RF_FASTRUN;
    room.timeleft = 0x100;
    gui.DrawGame(0);
    EXPECT_TRUE(Demoing());
    EXPECT_EQ(room.demoindex, 5u);
    EXPECT_EQ(room.levelnum, (start + 1) % withRecord);
}

TEST_F(Demo, EndsWhenNoLevelHasARecord)
{
    srand(5);
    ASSERT_TRUE(StartDemo());
    for (uint32_t i = 0; i < num_levels; i++) room.demoorder[i] = 150;
    room.runflags &= ~RF_FASTRUN;
    room.timeleft = 0x100;
    gui.DrawGame(0);
    EXPECT_EQ(theApp.state, (uint32_t)ST_TITLE);
    EXPECT_FALSE(room.runflags & (RF_DEMO | RF_REPLAY | RF_FASTREPLAY));
}

TEST_F(Demo, AnEndedDemoLevelMovesOn)
{
    srand(9);
    ASSERT_TRUE(StartDemo());
    ASSERT_TRUE(TickUntil([] { return !(room.runflags & RF_FASTRUN); }));
    uint32_t index = room.demoindex;
    room.gamestate |= GS_ENDED;
    ASSERT_TRUE(TickUntil([&] { return room.demoindex != index; }, 10));
    EXPECT_TRUE(Demoing());
}
