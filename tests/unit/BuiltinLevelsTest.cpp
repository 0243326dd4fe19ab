// The built-in levels of the real library, replayed from their stored
// solutions through the game itself: each one must end won.
#include "RealLibrary.h"
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include "Compress.h"
#include "Config.h"
#include "Drovek.h"
#include "Game.h"
#include "Kernel.h"
#include "Library.h"
#include "Room.h"
#include "TempDir.h"

namespace {

constexpr unsigned STEP_LIMIT = 40000;

class BuiltinLevels : public ::testing::Test {
protected:
    TempDir tmp;
    unsigned char* strings = nullptr;

    void SetUp() override {
        OpenRealLibrary(&strings);
        if (HasFatalFailure()) return;
        num_levels = 108;
        cfg.slot = 0;
        cfg.hard = 0;
    }
    void TearDown() override {
        room.New();
        room.runflags = 0;
        theApp.state = ST_STARTUP;
        if (theApp.lib) fclose(theApp.lib);
        theApp.lib = nullptr;
        for (const char*& s : StrTable) s = nullptr;
        delete[] strings;
    }
};

}  // namespace

TEST_F(BuiltinLevels, LoadThroughTheRoom) {
    for (unsigned n = 0; n < 108; n++) {
        if (!MediaRef[MEDIA_LEVELS + n]) continue;
        SCOPED_TRACE("level " + std::to_string(n));
        room.New();
        room.filename[0] = 0;
        room.levelnum = n;
        ASSERT_EQ(room.Load(), 0);
        EXPECT_GT(room.reclen, 0u);
        EXPECT_FALSE(room.hdrflags & HF_SOLUTION);
        EXPECT_STREQ(room.author, "Mirelode");
        unsigned players = 0;
        for (unsigned c = 0; c < 16384; c++) players += Edt[c] == 252 || Edt[c] == 253;
        EXPECT_GE(players, 1u);
    }
}

TEST_F(BuiltinLevels, StoredSolutionsWin) {
    unsigned played = 0;
    for (unsigned n = 0; n < 108; n++) {
        if (!MediaRef[MEDIA_LEVELS + n]) continue;
        SCOPED_TRACE("level " + std::to_string(n));
        room.New();
        room.filename[0] = 0;
        room.levelnum = n;
        theApp.state = ST_TITLE;
        ASSERT_EQ(room.Load(), 0);
        room.runflags = RF_PLAYBACK | RF_REPLAY;
        room.Play();
        ASSERT_EQ(theApp.state, uint32_t(ST_RUNNING));
        unsigned steps = 1;
        while (steps < STEP_LIMIT && !(room.gamestate & GS_WON) && (room.runflags & RF_REPLAY)) {
            gui.DrawGame(0);
            steps++;
        }
        theApp.state = ST_TITLE;
        uint32_t phase = room.gamestate & GS_PHASE;
        EXPECT_TRUE(phase == GS_WON || phase == GS_SCORED) << "phase " << std::hex << phase << " after " << std::dec
                                                           << steps << " steps";
        EXPECT_FALSE(room.runflags & RF_RESTART) << "a player died";
        EXPECT_FALSE(room.runflags & RF_NOTPERFECT);
        played++;
    }
    EXPECT_GE(played, 6u);
}
