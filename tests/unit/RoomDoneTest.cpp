/*
 * Drives room.Done(), the end of a level run, through its outcomes: a win, a death, leaving,
 * playback, an editor test run, and saves that fail or are refused. The fixture resets the global
 * room, cfg, game and theApp state that these outcomes change and works in a temporary folder.
 * PlayTo() starts a tiny level and then writes score, time, items and recording straight into
 * room, so Done() meets a chosen result without a real run. The result fields have to be set
 * between Play() and Done(); afterwards the tests read the globals and the files under Data/.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstring>
#include <string>
#include "Compress.h"
#include "Config.h"
#include "Drovek.h"
#include "Game.h"
#include "Kernel.h"
#include "Mainloop.h"
#include "MainloopFlow.h"
#include "Room.h"
#include "TempDir.h"
#include "World.h"

namespace {

// Counts from zero: this level's texts start at LevNames[27], and its fallback solution name is
// Level004.MLV.
const uint32_t LEVEL = 3;

class RoomDone : public ::testing::Test {
protected:
    TempDir tmp;
    void SetUp() override
    {
        snprintf(theApp.basedir, sizeof theApp.basedir, "%s", tmp.path().c_str());
        // A relative path, so the temporary folder has to be the current directory for
        // tmp.file("Data/...") to name the same place.
        mkdir("Data", 0750);
        StrTable[112] = "progress.dat";
        StrTable[142] = "Nobody";
        // A fresh cfg and game make the counts and totals in the tests start at zero.
        cfg = CConfig();
        game = CGameInfo();
        strcpy(cfg.name, "Ann");
        // The first four characters are skipped and the text up to the @ becomes the solution's
        // file name, here My_level.MLV.
        LevNames[LEVEL * 9] = "0001My_level@Hard";
        theApp.state = ST_TITLE;
        theApp.coremode = 0;
        theApp.lib = nullptr;
        room.runflags = 0;
        room.checktaken = room.checkretake = 0;   // else the start resumes a run
    }
    void TearDown() override
    {
        StrTable[112] = StrTable[142] = nullptr;
        LevNames[LEVEL * 9] = nullptr;
        theApp.basedir[0] = 0;
        theApp.coremode = 0;
        theApp.state = ST_TITLE;
        room.runflags = 0;
    }
    // Starts the level and brings it to its end with a score.
    void PlayTo(uint32_t score, uint32_t flags = 0)
    {
        world::LoadMap({"1 E"});
        // The 25 items set below reach this second quota of 20, so the win is expected to count as
        // perfect.
        room.quota2 = 20;
        room.levelnum = LEVEL;
        // Just the editor flag may go in before Play(). The build drops flags such as RF_SOLVED,
        // and RF_REPLAY without a stored record would keep the level from starting, so the rest is
        // added once the level runs.
        room.runflags |= flags & RF_EDITOR;
        room.Play();
        // A fatal failure here returns from PlayTo() alone; the calling test carries on.
        ASSERT_EQ(theApp.state, (uint32_t)ST_RUNNING);
        room.runflags |= flags;
        room.score = score;
        // timeleft holds 256 parts per unit of the time limit, so this leaves 40 whole units.
        room.timeleft = 40 * 256;
        room.collected = 25;
        memcpy(room.recbuf, "\x10\x01\x20\x08", 4);
        // recptr marks the end of the recording: four bytes past recbuf gives the reclen of 4 that
        // is read back after a win.
        room.recptr = room.recbuf + 4;
    }
    std::string Player() { return tmp.file("Data/Ann/progress.dat"); }
    std::string Solution() { return tmp.file("Data/Ann/My_level.MLV"); }
};

}  // namespace

TEST_F(RoomDone, WonLevelWritesFameProgressAndSolution)
{
    PlayTo(500);
    room.Done(false);
    EXPECT_EQ(theApp.state, (uint32_t)ST_TITLE);
    EXPECT_TRUE(room.runflags & RF_SOLVED);
    EXPECT_EQ(cfg.state[LEVEL], 3u);
    EXPECT_EQ(cfg.solved, 1u);
    EXPECT_EQ(cfg.perfect, 1u);
    EXPECT_EQ(cfg.best[LEVEL], 500u);
    EXPECT_EQ(cfg.total, 500u);
    EXPECT_EQ(game.best[LEVEL], 500u);
    EXPECT_STREQ(game.holder[LEVEL], "Ann");
    EXPECT_EQ(game.overallbest, 500u);
    EXPECT_FALSE(ReadWholeFile(tmp.file("Data/Mirlod.cfg")).empty());
    EXPECT_FALSE(ReadWholeFile(Player()).empty());
    ASSERT_FALSE(ReadWholeFile(Solution()).empty());
    EXPECT_EQ(room.filename[0], 0);        // the room is empty again
    EXPECT_EQ(theApp.coremode, 0u);
    // Done() has cleared the file name, so it must be set again before Load() can read the
    // solution back.
    snprintf(room.filename, sizeof room.filename, "%s", Solution().c_str());
    ASSERT_EQ(room.Load(), 0);
    EXPECT_TRUE(room.hdrflags & HF_SOLUTION);
    EXPECT_TRUE(room.hdrflags & HF_PERFECT);
    EXPECT_EQ(room.reclen, 4u);
    EXPECT_EQ(memcmp(room.record, "\x10\x01\x20\x08", 4), 0);
    EXPECT_STREQ(room.recorder, "Ann");
}

TEST_F(RoomDone, OlderSolutionStaysUnlessTheRunIsBetter)
{
    PlayTo(500);
    room.Done(false);
    // The marker text tells an untouched file from a rewritten one. The run with 400 is below the
    // best of 500 and leaves it; the run with 600 replaces it. The total is then 600, not 1500,
    // because a level counts with its best score.
    WriteWholeFile(Solution(), "kept");
    PlayTo(400);
    room.Done(false);
    EXPECT_EQ(ReadWholeFile(Solution()), "kept");
    EXPECT_TRUE(room.runflags & RF_SOLVED);
    PlayTo(600);
    room.Done(false);
    EXPECT_NE(ReadWholeFile(Solution()), "kept");
    EXPECT_EQ(cfg.total, 600u);
}

TEST_F(RoomDone, DeathRestartsAndKeepsTheBestScore)
{
    // RF_RESTART makes Done() treat the end as a death: the 300 points become the best score, but
    // the level stays unsolved and starts again at once.
    PlayTo(300, RF_RESTART);
    room.Done(false);
    EXPECT_EQ(theApp.state, (uint32_t)ST_RUNNING);   // played again
    EXPECT_EQ(cfg.state[LEVEL], 0u);
    EXPECT_EQ(cfg.best[LEVEL], 300u);
    EXPECT_FALSE(room.runflags & RF_SOLVED);
    EXPECT_TRUE(ReadWholeFile(Solution()).empty());
}

TEST_F(RoomDone, LeavingRecordsTheScoreSoFar)
{
    PlayTo(250);
    // Music and picture get values other than their resting ones, 0 and -1, so that the checks
    // below can see Done() reset them.
    roommusic = 1;
    pic = 9;
    room.Done(true);
    EXPECT_EQ(theApp.state, (uint32_t)ST_TITLE);
    EXPECT_EQ(cfg.best[LEVEL], 250u);
    EXPECT_EQ(cfg.state[LEVEL], 0u);
    EXPECT_EQ(roommusic, 0u);
    EXPECT_EQ(pic, -1);
    EXPECT_TRUE(ReadWholeFile(Solution()).empty());
}

TEST_F(RoomDone, PlaybackScoresNothing)
{
    PlayTo(900, RF_REPLAY);
    // A checkpoint count left over from the playback must be cleared, or the next start would
    // resume a run.
    room.checktaken = 2;
    room.Done(false);
    EXPECT_EQ(cfg.best[LEVEL], 0u);
    EXPECT_EQ(room.checktaken, 0u);
    EXPECT_EQ(theApp.state, (uint32_t)ST_TITLE);
    EXPECT_TRUE(ReadWholeFile(Player()).empty());
}

TEST_F(RoomDone, EditorTestRunFillsUnsetLimitsAndSaves)
{
    world::LoadMap({"1 E"});
    // Both limits are unset. The level then starts with 999 * 256 + 255 on the clock, which is why
    // the time used is counted from 999 below.
    room.timelimit = 0xFFFFFFFF;
    room.quota = 0xFFFFFFFF;
    snprintf(room.filename, sizeof room.filename, "%s", tmp.file("mine.MLV").c_str());
    room.runflags = RF_EDITOR;
    room.Play();
    // Dropping the 17 parts leaves 799 whole units, so 200 were used. The expected limit of 250
    // gives the player 50 more than the test run took, while the quota becomes exactly the 14
    // items collected.
    room.timeleft = (999 - 200) * 256 + 17;
    room.collected = 14;
    room.recptr = room.recbuf + 2;
    room.Done(false);
    EXPECT_EQ(room.timelimit, 250u);
    EXPECT_EQ(room.quota, 14u);
    EXPECT_TRUE(room.hdrflags & HF_TESTED);
    EXPECT_EQ(room.reclen, 2u);
    EXPECT_EQ(Edt[world::At(3, 1)], 254);   // the level stays for the editor
    EXPECT_EQ(Tile[world::At(3, 1)], 254);
    EXPECT_FALSE(ReadWholeFile(tmp.file("mine.MLV")).empty());
    EXPECT_TRUE(ReadWholeFile(Player()).empty());
}

TEST_F(RoomDone, FailedSolutionIsShownAndTheWinStays)
{
    mkdir("Data/Ann", 0750);
    // Opening this path for writing fails because it is a directory, which gives a save error
    // without needing a full disk.
    mkdir(Solution().c_str(), 0750);         // a folder where the file should go
    PlayTo(500);
    room.Done(false);
    EXPECT_NE(room.doneerror, 0u);
    EXPECT_EQ(theApp.coremode, 1000u);
    EXPECT_NE(ReadWholeFile(tmp.file("Data/Error.txt")).find("My_level.MLV"), std::string::npos);
    // The win counts: the map opens the next levels, the progress file has it.
    EXPECT_TRUE(room.runflags & RF_SOLVED);
    EXPECT_EQ(cfg.state[LEVEL], 3u);
    EXPECT_EQ(cfg.solved, 1u);
    // Emptying cfg first proves that the state comes from the progress file. The name must be set
    // before Read(), since the player's folder is named after it.
    cfg = CConfig();
    strcpy(cfg.name, "Ann");
    ASSERT_EQ(cfg.Read(), 0);
    EXPECT_EQ(cfg.state[LEVEL], 3u);
}

TEST_F(RoomDone, FailedProgressIsShownAndWrittenAtTheNextSave)
{
    mkdir("Data/Ann", 0750);
    mkdir(Player().c_str(), 0750);           // the progress file cannot be written
    PlayTo(500);
    room.Done(false);
    EXPECT_EQ(theApp.coremode, 1000u);
    EXPECT_NE(room.doneerror, 0u);
    EXPECT_NE(ReadWholeFile(tmp.file("Data/Error.txt")).find("progress"), std::string::npos);
    EXPECT_TRUE(room.runflags & RF_SOLVED);
    EXPECT_EQ(cfg.state[LEVEL], 3u);
    EXPECT_EQ(cfg.solved, 1u);
    EXPECT_EQ(cfg.best[LEVEL], 500u);
    // The disk has room again: the next save writes the win.
    ASSERT_EQ(rmdir(Player().c_str()), 0);
    // cfg kept the win in memory through the failed save, so a plain Write() is enough to store
    // it.
    ASSERT_EQ(cfg.Write(), 0);
    cfg = CConfig();
    strcpy(cfg.name, "Ann");
    ASSERT_EQ(cfg.Read(), 0);
    EXPECT_EQ(cfg.state[LEVEL], 3u);
    EXPECT_EQ(cfg.best[LEVEL], 500u);
}

TEST_F(RoomDone, EditorTestRunOfASolutionKeepsTheLevel)
{
    theApp.lib = fopen("/dev/null", "rb");   // the data library is open
    // Both ways out are tried: false for reaching the end, true for leaving.
    for (bool leave : {false, true}) {
        world::LoadMap({"1 E"});
        // The flag marks the level as a solution. After a test run the level must still be there,
        // with its exit cell 254 and its file name.
        room.hdrflags |= HF_SOLUTION;
        snprintf(room.filename, sizeof room.filename, "%s", tmp.file("mine.MLV").c_str());
        room.runflags = RF_EDITOR;
        room.Play();
        ASSERT_EQ(theApp.state, (uint32_t)ST_RUNNING);
        room.recptr = room.recbuf + 2;
        room.Done(leave);
        EXPECT_EQ(theApp.state, (uint32_t)ST_TITLE) << leave;
        EXPECT_EQ(Edt[world::At(3, 1)], 254) << leave;   // not a new, empty level
        EXPECT_EQ(Tile[world::At(3, 1)], 254) << leave;
        EXPECT_STREQ(room.filename, tmp.file("mine.MLV").c_str()) << leave;
    }
    // A replay of the solution from the editor does end in a new level.
    room.runflags = RF_EDITOR | RF_REPLAY;
    // A replay needs a non-zero record length, or the build refuses to start it.
    room.reclen = 2;
    room.Play();
    ASSERT_EQ(theApp.state, (uint32_t)ST_RUNNING);
    room.Done(false);
    // The exit's 254 has given way to 1, the cell of a new, empty level.
    EXPECT_EQ(Edt[world::At(3, 1)], 1);
    EXPECT_EQ(room.filename[0], 0);
    fclose(theApp.lib);
    theApp.lib = nullptr;
}

TEST_F(RoomDone, EditorTestRunOfAnUnsavedLevelReturnsToTheEditor)
{
    world::LoadMap({"1 E"});
    // With no file name there is nothing to save to; the run is kept in room.record and no error
    // may be reported.
    room.filename[0] = 0;
    room.runflags = RF_EDITOR;
    room.Play();
    ASSERT_EQ(theApp.state, (uint32_t)ST_RUNNING);
    memcpy(room.recbuf, "\x10\x01\x20", 3);
    room.recptr = room.recbuf + 3;
    room.Done(false);
    EXPECT_EQ(theApp.state, (uint32_t)ST_TITLE);
    EXPECT_EQ(theApp.coremode, 0u);          // no log page
    EXPECT_EQ(room.doneerror, 0u);
    EXPECT_TRUE(room.hdrflags & HF_TESTED);
    EXPECT_EQ(room.reclen, 3u);              // the run stays with the level
    EXPECT_EQ(memcmp(room.record, "\x10\x01\x20", 3), 0);
    EXPECT_EQ(Edt[world::At(3, 1)], 254);
    EXPECT_TRUE(ReadWholeFile(tmp.file("Data/Error.txt")).find("cannot") == std::string::npos);
}

TEST_F(RoomDone, SolutionNamesAreOneSafeComponent)
{
    // In the first case the leading dot and each slash turn into an underscore: ../../x/y becomes
    // _._.._x_y. Without any name text, or with a header shorter than its four-character prefix,
    // the level number plus one is used.
    const struct { const char* header; const char* file; } cases[] = {
        {"0001../../x/y@Hard", "_._.._x_y.MLV"},
        {"0001@Hard", "Level004.MLV"},
        {"0001", "Level004.MLV"},
        {"01", "Level004.MLV"},
        {"0001a\\b:c", "a_b_c.MLV"},
    };
    for (auto k : cases) {
        // Run again by hand to clear cfg and game, so that an earlier round's best score cannot
        // keep this round's solution from being written. Its mkdir() then fails on the existing
        // folder, and the result is ignored.
        SetUp();
        LevNames[LEVEL * 9] = k.header;
        PlayTo(100 + (uint32_t)strlen(k.header));
        room.Done(false);
        EXPECT_FALSE(ReadWholeFile(tmp.file(std::string("Data/Ann/") + k.file)).empty()) << k.header;
    }
}

TEST_F(RoomDone, StoredRecordSaysWhichRulesItWasPlayedBy)
{
    for (uint32_t hard : {1u, 0u}) {
        SCOPED_TRACE(hard);
        // The previous round's solution must go, so that Load() reads the record of this round.
        unlink(Solution().c_str());
        cfg = CConfig();
        strcpy(cfg.name, "Ann");
        cfg.hard = hard;
        PlayTo(500);
        // In the round with hard at 0 this flag is stale, and Done() has to clear it; in the other
        // round it has to stay.
        room.hdrflags |= HF_HARDRUN;   // whatever an older record said
        room.Done(false);
        snprintf(room.filename, sizeof room.filename, "%s", Solution().c_str());
        ASSERT_EQ(room.Load(), 0);
        EXPECT_TRUE(room.hdrflags & HF_RULE);
        EXPECT_EQ((room.hdrflags & HF_HARDRUN) != 0, hard != 0);
        EXPECT_TRUE(room.hdrflags & HF_PERFECT);
        // Empties the room, so the loaded solution's flags and file name do not reach the next
        // round.
        room.New();
    }
    cfg.hard = 0;
}

TEST_F(RoomDone, ARecordCutByTheFullBufferIsNoSolution)
{
    PlayTo(500);
    // The run outgrew the buffer: its last entry found no room.
    room.recptr = room.recbuf + RECBUF_SIZE;
    // reccount and recprev hold an entry not yet stored. With recptr already at the end of the
    // buffer, FlushRecord() cannot place it and RecordCut() turns true.
    reccount = 7;
    recprev = 0x08;
    FlushRecord();
    ASSERT_TRUE(RecordCut());
    room.Done(false);
    EXPECT_TRUE(ReadWholeFile(Solution()).empty());
    // The win itself stands; the player is told why there is no solution.
    EXPECT_TRUE(room.runflags & RF_SOLVED);
    EXPECT_EQ(cfg.state[LEVEL], 3u);
    EXPECT_EQ(theApp.coremode, 1000u);
    EXPECT_NE(ReadWholeFile(tmp.file("Data/Error.txt")).find("too long"), std::string::npos);
    // A record that just fits is kept.
    unlink(Solution().c_str());
    theApp.coremode = 0;
    // Without a fresh cfg the second 500 would not beat the first one, and no solution would be
    // written.
    cfg = CConfig();
    strcpy(cfg.name, "Ann");
    PlayTo(500);
    // Two free bytes are enough for the pending entry, so the buffer ends exactly full and the
    // record counts as whole.
    room.recptr = room.recbuf + RECBUF_SIZE - 2;
    reccount = 7;
    recprev = 0x08;
    FlushRecord();
    ASSERT_FALSE(RecordCut());
    room.Done(false);
    EXPECT_FALSE(ReadWholeFile(Solution()).empty());
    EXPECT_EQ(theApp.coremode, 0u);
}

TEST_F(RoomDone, AnEditorLevelKeepsItsRecordWhenTheTestRunIsCut)
{
    world::LoadMap({"1 E"});
    snprintf(room.filename, sizeof room.filename, "%s", tmp.file("mine.MLV").c_str());
    memcpy(room.record, "\x05\x08", 2);
    room.reclen = 2;
    room.runflags = RF_EDITOR;
    room.Play();
    room.recptr = room.recbuf + RECBUF_SIZE;
    reccount = 3;
    recprev = 0x01;
    FlushRecord();
    room.Done(false);
    EXPECT_EQ(theApp.coremode, 1000u);
    // Reads the saved file back: it must hold the two earlier bytes, not the cut recording.
    ASSERT_EQ(room.Load(), 0);
    EXPECT_EQ(room.reclen, 2u);
    EXPECT_EQ(memcmp(room.record, "\x05\x08", 2), 0);
}
