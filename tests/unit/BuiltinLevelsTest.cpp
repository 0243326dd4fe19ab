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
#include "BuiltinSlots.h"
#include <cstring>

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
        for (const char*& line : LevNames) line = nullptr;
        // A replay leaves the recorded keys down.
        memset(theApp.keydown, 0, sizeof theApp.keydown);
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

// One case per level of the assets, named by slot and title, so that a change
// of behaviour that breaks a level names it.
class BuiltinLevel : public BuiltinLevels, public ::testing::WithParamInterface<BuiltinSlot> {
protected:
    // Loads the level and replays its loaded record; the steps run.
    unsigned Replay(unsigned limit) {
        room.runflags = RF_PLAYBACK | RF_REPLAY;
        room.Play();
        if (theApp.state != ST_RUNNING) return 0;
        unsigned steps = 1;
        while (steps < limit && !(room.gamestate & GS_WON) && (room.runflags & RF_REPLAY)) {
            gui.DrawGame(0);
            steps++;
        }
        theApp.state = ST_TITLE;
        return steps;
    }
    bool Load() {
        room.New();
        room.filename[0] = 0;
        room.levelnum = GetParam().slot;
        theApp.state = ST_TITLE;
        return room.Load() == 0;
    }
};

TEST_P(BuiltinLevel, StoredSolutionWinsWithoutADeath) {
    ASSERT_TRUE(Load()) << "the library lacks the level";
    ASSERT_GT(room.reclen, 0u);
    uint32_t quota2 = room.quota2;
    unsigned steps = Replay(STEP_LIMIT);
    ASSERT_GT(steps, 0u) << "the level does not start";
    uint32_t phase = room.gamestate & GS_PHASE;
    EXPECT_TRUE(phase == GS_WON || phase == GS_SCORED) << "phase " << std::hex << phase << " after " << std::dec
                                                       << steps << " steps";
    EXPECT_FALSE(room.runflags & RF_RESTART) << "a player died";
    EXPECT_FALSE(room.runflags & RF_NOTPERFECT);
    // A run that reaches the second quota in time is a perfect one.
    if (room.gamemode != 3 && quota2 != 0xFFFFFFFF && room.collected >= quota2) {
        EXPECT_GT(room.timeleft, 256u);
    }
}

// Holding one direction, or no key, for the whole time limit wins nothing.
TEST_P(BuiltinLevel, NoSingleKeyHeldWins) {
    const uint16_t words[] = {0, 0x1, 0x2, 0x4, 0x8};
    for (uint16_t w : words) {
        SCOPED_TRACE("word " + std::to_string(w));
        ASSERT_TRUE(Load());
        bool two = false;
        for (unsigned c = 0; c < 16384 && !two; c++) two = Edt[c] == 253;
        bool one = false;
        for (unsigned c = 0; c < 16384 && !one; c++) one = Edt[c] == 252;
        unsigned bytes = one && two ? 3 : 2;
        uint32_t units = room.timelimit >= 1 && room.timelimit <= 999 ? room.timelimit : 999;
        unsigned limit = units * 256 + 512;
        // Both players hold the same key in two-player levels.
        uint16_t word = bytes == 3 ? uint16_t(w | w << 8) : w;
        unsigned entries = limit / 255 + 1;
        memset(room.record, 0, sizeof room.record);
        for (unsigned e = 0; e < entries; e++) {
            room.record[e * bytes] = 255;
            room.record[e * bytes + 1] = uint8_t(word);
            if (bytes == 3) room.record[e * bytes + 2] = uint8_t(word >> 8);
        }
        room.reclen = entries * bytes;
        Replay(limit);
        uint32_t phase = room.gamestate & GS_PHASE;
        EXPECT_FALSE((phase == GS_WON || phase == GS_SCORED) && !(room.runflags & RF_RESTART));
    }
}

INSTANTIATE_TEST_SUITE_P(Assets, BuiltinLevel, ::testing::ValuesIn(BuiltinSlots()),
                         [](const ::testing::TestParamInfo<BuiltinSlot>& info) { return SlotName(info.param); });

// Every level file of the assets is in the library, and nothing else is.
TEST_F(BuiltinLevels, LibraryHoldsExactlyTheAssetLevels) {
    std::vector<BuiltinSlot> slots = BuiltinSlots();
    ASSERT_FALSE(slots.empty());
    size_t k = 0;
    for (unsigned n = 0; n < 108; n++) {
        bool asset = k < slots.size() && slots[k].slot == n;
        EXPECT_EQ(MediaRef[MEDIA_LEVELS + n] != 0, asset) << "level " << n;
        k += asset;
    }
}
