// The level map screen, headless: keys and clicks injected, levels from the
// real data library, blits recorded.
#include "RealLibrary.h"
#include "ScreenStandIn.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include "Compress.h"
#include "Config.h"
#include "Drovek.h"
#include "Game.h"
#include "Graphics.h"
#include "Kernel.h"
#include "Library.h"
#include "MenuMap.h"
#include "RecordingScreen.h"
#include "Room.h"
#include "TempDir.h"

namespace {


// Starts each test on the map screen with the real library open, 108 levels, an empty progress
// record and no keys down, and resets the globals afterwards. gui.DrawSelect(0) runs the map's
// logic and gui.DrawSelect(1) draws it; tests call them directly to look between the two, or
// through Pass.
class LevelMap : public ::testing::Test {
protected:
    TempDir tmp;
    ScreenStandIn screen{true};
    // These refer into screen, so screen has to be declared above them.
    RecordingScreen& rec = screen.rec;
    CSprite& tiles = screen.tiles;
    CSprite& sheet = screen.sheet;
    unsigned char* strings = nullptr;
    uint32_t savedLevels = 0;

    void SetUp() override
    {
        OpenRealLibrary(&strings);
        if (HasFatalFailure()) return;
        savedLevels = num_levels;
        num_levels = 108;
        cfg = CConfig();
        game = CGameInfo();
        strcpy(cfg.name, "Tester");
        room.New();
        // New keeps the editor flag, so the run flags need clearing separately.
        room.runflags = 0;
        // A checkpoint taken in an earlier run would make the start a re-simulation.
        room.checktaken = room.checkretake = 0;
        theApp.keys = theApp.keydown;
        for (auto& k : theApp.keydown) k = 0;
        theApp.coremode = 0;
        theApp.state = ST_TITLE;
        gui.screen = SCR_SELECT;
        gui.button = 0;
        mapstate = MapState();
    }
    void TearDown() override
    {
        room.New();
        room.runflags = 0;
        theApp.state = ST_STARTUP;
        theApp.coremode = 0;
        for (auto& k : theApp.keydown) k = 0;
        if (theApp.lib) fclose(theApp.lib);
        theApp.lib = nullptr;
        theApp.basedir[0] = 0;
        for (const char*& s : StrTable) s = nullptr;
        for (const char*& line : LevNames) line = nullptr;
        delete[] strings;
        num_levels = savedLevels;
        cfg = CConfig();
        game = CGameInfo();
        mapstate = MapState();
        gui.screen = 0;
        gui.button = 0;
    }
    // The cursor already on the selected cell.
    void Arrive()
    {
        // Keys act only once the cursor has reached the selected cell; without this a test would
        // have to wait out the glide.
        mapstate.curx = MapCellX(mapstate.level);
        mapstate.cury = MapCellY(mapstate.level);
    }
    // One pass of the main loop as the hooks run it: logic, clear, draw, clear.
    void Pass()
    {
        // The keys are cleared between the two calls, so a press is seen by the logic alone.
        // Drawing is skipped when the logic has left the map. The mouse button is not cleared
        // here: the map has to do that.
        gui.DrawSelect(0);
        for (int i = 0; i < 255; i++) theApp.keydown[i] = 0;
        rec.blits.clear();
        if (theApp.state == ST_TITLE && gui.screen == SCR_SELECT) gui.DrawSelect(1);
        for (int i = 0; i < 255; i++) theApp.keydown[i] = 0;
    }
    void Press(uint32_t key) { theApp.keydown[key] = 1; }
    // Blits taken from a sheet at a source position.
    int Blits(const CSprite& s, int sx, int sy, int dx, int dy) const
    {
        // Counts exact matches of surface, source and destination, so a result of 1 also proves
        // that the image was not drawn there twice.
        int n = 0;
        for (const BlitRecord& b : rec.blits)
            n += b.src == s.surface && b.from.x == sx && b.from.y == sy && b.dx == dx && b.dy == dy;
        return n;
    }
};

TEST_F(LevelMap, SolvingALevelOpensItsNeighboursAndMovesOn)
{
    const struct { uint32_t level; std::vector<uint32_t> open; uint32_t next; } cases[] = {
        {0, {1, 18}, 1},
        {20, {21, 19, 2, 38}, 21},
        {21, {22, 20, 3}, 22},
        {34, {33, 16, 52}, 49},    // row 2 shows no column 16: back to 13
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        cfg = CConfig();
        strcpy(cfg.name, "Tester");
        cfg.state[c.level] = 2;
        mapstate.level = c.level;
        Arrive();
        // Acts as the return from a level just solved: the next logic call has to use up the flag,
        // open the neighbours, move the selection and save the progress.
        room.runflags = RF_SOLVED;
        gui.DrawSelect(0);
        for (uint32_t n : c.open) EXPECT_EQ(cfg.state[n], 1u) << n;
        uint32_t opened = 0;
        for (uint32_t i = 0; i < MAX_LEVELS; i++) opened += cfg.state[i] == 1;
        // Level 0 is set open even in an empty record, so it adds one unless it is the level
        // solved: after level 20 the count is 4 + 1.
        EXPECT_EQ(opened, c.open.size() + (c.level != 0));   // level 0 is always open
        EXPECT_EQ(mapstate.level, c.next);
        EXPECT_FALSE(room.runflags & (RF_SOLVED | RF_BONUSLEVEL));
        EXPECT_EQ(theApp.state, uint32_t(ST_TITLE));
        // The pressed key moved the selection once and is spent.
        EXPECT_FALSE(theApp.keydown[KY_RIGHT] || theApp.keydown[KY_DOWN]);
    }
    struct stat st;
    EXPECT_EQ(stat((tmp.path() + "/Data/Tester/" + Str(112)).c_str(), &st), 0);
}

TEST_F(LevelMap, ABonusLevelFoundShowsItsScreen)
{
    cfg.state[20] = 2;
    mapstate.level = 20;
    Arrive();
    // The bonus level opened is the one in the solved level's row: 20 is in row 1, whose column 17
    // is 18 + 17 = 35.
    room.runflags = RF_SOLVED | RF_BONUSLEVEL;
    gui.DrawSelect(0);
    EXPECT_EQ(mapstate.level, 35u);
    EXPECT_EQ(cfg.state[35], 1u);
    EXPECT_EQ(cfg.bonus, 1u);
    EXPECT_EQ(mapstate.found, 1u);
    Pass();
    EXPECT_EQ(mapstate.found, 1u);     // waits for the player
    Arrive();
    // The mouse word holds y in its upper 16 bits and x in its lower 16.
    gui.mouse = (220u << 16) + 140;    // over level 18
    gui.button = 209;
    gui.DrawSelect(0);
    EXPECT_EQ(mapstate.found, 0u);
    EXPECT_EQ(mapstate.level, 35u);    // nothing else in the closing call
    gui.DrawSelect(1);                 // the click goes on to the map
    EXPECT_EQ(gui.button, 0u);
    EXPECT_EQ(mapstate.level, 18u);
}

TEST_F(LevelMap, AFailedWriteAfterASolveIsShownAndTheProgressStays)
{
    mkdir((tmp.path() + "/Data").c_str(), 0750);
    // A plain file in its place makes it impossible to create or enter the player's folder.
    WriteWholeFile(tmp.path() + "/Data/Tester", "a file, not a folder");
    cfg.state[0] = 2;
    Arrive();
    room.runflags = RF_SOLVED;
    gui.DrawSelect(0);
    EXPECT_EQ(theApp.state, uint32_t(ST_TITLE));   // the program goes on
    EXPECT_EQ(theApp.coremode, 1000u);             // the log tells why
    EXPECT_EQ(cfg.state[1], 1u);
    EXPECT_EQ(cfg.state[18], 1u);
}

TEST_F(LevelMap, MovesAndClicksPastTheLastLevelArePulledBack)
{
    num_levels = 20;
    for (uint32_t i = 0; i < 20; i++) cfg.state[i] = 1;
    mapstate.level = 19;
    Arrive();
    // Level 19 is the last of 20. Right gives 20, which is outside the set, so the next call takes
    // off a row: 20 - 18 = 2. The click below gives 37, which becomes 19 in the same way.
    Press(KY_RIGHT);
    gui.DrawSelect(0);
    EXPECT_EQ(mapstate.level, 20u);    // the move is made...
    gui.DrawSelect(1);
    EXPECT_EQ(mapstate.level, 2u);     // ...and the next call pulls it back a row
    mapstate.level = 1;
    Arrive();
    gui.mouse = (260u << 16) + 160;    // row 2, column 1: level 37
    gui.button = 209;
    gui.DrawSelect(0);
    EXPECT_EQ(mapstate.level, 37u);
    gui.DrawSelect(0);
    EXPECT_EQ(mapstate.level, 19u);
}

TEST_F(LevelMap, TheAbsentMarkIsDrawnInEverySet)
{
    // Level 9 is made absent here; its entry comes back for the other tests.
    struct Keep {
        // The destructor puts the entry back even when the test ends early; keep must exist before
        // the entry is zeroed.
        uint32_t ref = MediaRef[MEDIA_LEVELS + 9];
        ~Keep() { MediaRef[MEDIA_LEVELS + 9] = ref; }
    } keep;
    MediaRef[MEDIA_LEVELS + 9] = 0;
    cfg.slot = 5;
    num_levels = 30;
    Arrive();
    gui.DrawSelect(1);
    EXPECT_EQ(Blits(sheet, 448, 64, 155 + 41 * 9, 175), 1);
    EXPECT_EQ(Blits(sheet, 448, 64, 155, 175), 0);
}

TEST_F(LevelMap, ARiseInRankShowsItsScreen)
{
    for (uint32_t i = 0; i < 20; i++) cfg.state[i] = 3;
    // With 20 solved and 20 perfect, and 87 being the 108 levels less 21 hidden ones, the rank
    // goes from 0 to 2. The overall score is 800 for each rank plus the total: 2100.
    cfg.solved = cfg.perfect = 20;
    cfg.total = 500;
    Arrive();
    gui.DrawSelect(0);
    EXPECT_EQ(cfg.rank, 2u);          // 40 x 5 / 87
    EXPECT_EQ(mapstate.found, 2u);
    EXPECT_EQ(game.overallbest, 2u * 800 + 500);
    EXPECT_STREQ(game.overall, "Tester");
    Press(KY_ESC);
    Pass();
    EXPECT_EQ(mapstate.found, 0u);
    EXPECT_EQ(gui.screen, uint32_t(SCR_SELECT));
}

TEST_F(LevelMap, TheCursorGlidesBeforeKeysAct)
{
    mapstate.level = 5;
    mapstate.curx = 35;
    mapstate.cury = 125;
    cfg.state[5] = cfg.state[6] = 1;
    // Pass is not used here because it would clear the key, which has to stay down, unused, until
    // the cursor has gone from (35, 125) to level 5 at (360, 175).
    Press(KY_RIGHT);
    int calls = 0;
    while ((mapstate.curx != MapCellX(5) || mapstate.cury != MapCellY(5)) && calls < 400) {
        gui.DrawSelect(calls & 1);
        calls++;
        EXPECT_EQ(mapstate.level, 5u);
    }
    EXPECT_GT(calls, 10);
    EXPECT_LT(calls, 400);
    gui.DrawSelect(0);
    EXPECT_EQ(mapstate.level, 6u);
    EXPECT_EQ(theApp.keydown[KY_RIGHT], 0);
}

TEST_F(LevelMap, DiagonalKeysMoveOnce)
{
    // Row 2, column 4. The cases follow on from one another: Home is left and up, 40 - 1 - 18 =
    // 21; Page Down is right and down, back to 40; End is left and down, 40 - 1 + 18 = 57; Page Up
    // returns to 40.
    mapstate.level = 40;
    const struct { uint32_t key, to; } cases[] = {
        {KY_HOME, 21}, {KY_PAGEDOWN, 40}, {KY_END, 57}, {KY_PAGEUP, 40}, {KY_UP, 22}, {KY_LEFT, 21},
    };
    for (auto c : cases) {
        Arrive();
        Press(c.key);
        Pass();
        EXPECT_EQ(mapstate.level, c.to) << c.key;
        Arrive();
        Pass();
        EXPECT_EQ(mapstate.level, c.to) << "again " << c.key;
    }
}

TEST_F(LevelMap, StartingAnOpenLevel)
{
    Arrive();
    Press(KY_RETURN);
    Pass();
    // The record was empty, so this shows that level 0 is opened without a solve.
    EXPECT_EQ(cfg.state[0], 1u);
    EXPECT_EQ(theApp.state, uint32_t(ST_RUNNING));
    EXPECT_EQ(room.levelnum, 0u);
    EXPECT_EQ(room.filename[0], 0);
    EXPECT_FALSE(room.runflags & RF_REPLAY);
}

TEST_F(LevelMap, LockedAndMissingLevelsDoNotStart)
{
    mapstate.level = 1;
    Arrive();
    Press(KY_SPACE);
    Pass();
    EXPECT_EQ(theApp.state, uint32_t(ST_TITLE));
    // An open level that the library lacks opens help document 6.
    mapstate.level = 60;
    cfg.state[60] = 1;
    // Put back right after the pass, before the checks, because the media table is shared with the
    // other tests.
    const uint32_t entry = MediaRef[MEDIA_LEVELS + 60];
    MediaRef[MEDIA_LEVELS + 60] = 0;
    Arrive();
    Press('P');
    Pass();
    MediaRef[MEDIA_LEVELS + 60] = entry;
    EXPECT_EQ(theApp.state, uint32_t(ST_TITLE));
    EXPECT_EQ(theApp.coremode, 6u);
}

TEST_F(LevelMap, ClicksSelectAndStart)
{
    cfg.state[1] = 1;
    Arrive();
    // x = 202, y = 180 is row 0, column 1: (202 - 155) / 42 = 1. Button 209 selects a level and
    // 210 starts it.
    gui.mouse = (180u << 16) + 160 + 42;
    gui.button = 209;
    Pass();
    EXPECT_EQ(mapstate.level, 1u);
    EXPECT_EQ(gui.button, 0u);
    Arrive();
    gui.button = 210;
    Pass();
    EXPECT_EQ(theApp.state, uint32_t(ST_RUNNING));
    EXPECT_EQ(room.levelnum, 1u);
}

TEST_F(LevelMap, TopButtonsPressTheHotKeys)
{
    Arrive();
    gui.mouse = (40u << 16) + 200;   // help
    gui.button = 209;
    Pass();
    EXPECT_EQ(theApp.coremode, 1u);
    theApp.coremode = 0;
    Arrive();
    gui.mouse = (80u << 16) + 200;   // back
    gui.button = 209;
    Pass();
    EXPECT_EQ(gui.screen, uint32_t(SCR_TITLE));
    EXPECT_EQ(mapstate.level, 0u);
}

TEST_F(LevelMap, TabSwitchesTheHardOptionOnceRanked)
{
    Arrive();
    Press(KY_TAB);
    Pass();
    EXPECT_EQ(cfg.hard, 0u);
    // 18 solved levels are worth rank 1 (18 x 5 / 87), the rank set here, so no rank screen comes
    // up in place of the map.
    cfg.rank = 1;
    for (uint32_t i = 0; i < 18; i++) cfg.state[i] = 2;
    cfg.solved = 18;
    Press(KY_TAB);
    Pass();
    EXPECT_EQ(cfg.hard, 1u);
    EXPECT_EQ(mapstate.found, 0u);
}

TEST_F(LevelMap, CodeWords)
{
    auto Type = [&](const char* word) {
        for (const char* p = word; *p; p++) {
            // Control is set again for each letter because Pass clears the keys. The word takes
            // effect only in a pass without Control, which is why each Type is followed by one
            // more Pass.
            theApp.keydown[KY_CTRL] = 1;
            Press((uint8_t)*p);
            Pass();
        }
        theApp.keydown[KY_CTRL] = 0;
    };
    Arrive();
    Type("GIFTBOX");
    EXPECT_STREQ(mapstate.s1, "GIFTBOX");
    Pass();
    EXPECT_EQ(mapstate.s1[0], 0);
    ASSERT_EQ(theApp.state, uint32_t(ST_RUNNING));
    if (room.gamemode == 0) {
        EXPECT_TRUE(room.runflags & RF_CHEATED);
        EXPECT_EQ(room.plr[0].items, 0x5DC30u);
        for (int i = 0; i < lastmob; i++) EXPECT_NE(mob[i].actor, A_Player);
    }
    // A locked level opens only to the last code word.
    room.New();
    room.runflags = 0;
    theApp.state = ST_TITLE;
    mapstate.level = 3;
    Arrive();
    Type("SHOWME");
    Pass();
    EXPECT_EQ(theApp.state, uint32_t(ST_TITLE));
    Type("OPENSESAME");
    Pass();
    EXPECT_EQ(theApp.state, uint32_t(ST_RUNNING));
    EXPECT_EQ(room.levelnum, 3u);
    // The code word starts the level without opening it in the player's record.
    EXPECT_EQ(cfg.state[3], 0u);
    // An unknown word is forgotten.
    theApp.state = ST_TITLE;
    Type("NOTAWORD");
    Pass();
    EXPECT_EQ(mapstate.s1[0], 0);
}

TEST_F(LevelMap, ShowMeReplaysTheStoredSolution)
{
    Arrive();
    for (const char* p = "SHOWME"; *p; p++) {
        theApp.keydown[KY_CTRL] = 1;
        Press((uint8_t)*p);
        Pass();
    }
    theApp.keydown[KY_CTRL] = 0;
    Pass();
    EXPECT_EQ(theApp.state, uint32_t(ST_RUNNING));
    EXPECT_EQ(room.runflags & (RF_PLAYBACK | RF_REPLAY), uint32_t(RF_PLAYBACK | RF_REPLAY));
}

TEST_F(LevelMap, WatchingNeedsTheSolutionFile)
{
    // The file looked for is named by the plain title: what follows the four digits, up to the @,
    // with the underscore kept.
    LevNames[0] = "0001First_steps@Hard steps";
    cfg.state[0] = 2;
    Arrive();
    Press(KY_BACKSPACE);
    Pass();
    EXPECT_EQ(theApp.state, uint32_t(ST_TITLE));
    // A level saved under the solution's name replays from the player's folder.
    room.filename[0] = 0;
    room.levelnum = 0;
    ASSERT_EQ(room.Load(), 0);
    // Has to come before the save, which uses a bare file name and so writes to the current
    // folder.
    ASSERT_TRUE(cfg.EnterFolder(true));
    snprintf(room.filename, sizeof room.filename, "First_steps.MLV");
    ASSERT_EQ(room.Save(true), 0);
    room.New();
    room.runflags = 0;
    Press('W');
    Pass();
    EXPECT_EQ(theApp.state, uint32_t(ST_RUNNING));
    EXPECT_TRUE(room.runflags & RF_REPLAY);
    EXPECT_STREQ(room.filename, "First_steps.MLV");
}

TEST_F(LevelMap, LeavingABuiltInSetOrAnother)
{
    mapstate.level = 5;
    cfg.state[5] = 1;
    Arrive();
    Press(KY_ESC);
    Pass();
    EXPECT_EQ(gui.screen, uint32_t(SCR_TITLE));
    EXPECT_EQ(mapstate.level, 0u);
    EXPECT_EQ(theApp.state, uint32_t(ST_TITLE));
    EXPECT_EQ(cfg.slot, 0u);
}

TEST_F(LevelMap, TheLevelListExport)
{
    snprintf(theApp.basedir, sizeof theApp.basedir, "%s", tmp.path().c_str());
    num_levels = 3;
    // LevNames has nine lines to a level, so 0, 9 and 18 are levels 0, 1 and 2. The third line is
    // too short to hold a title, and its row comes out with an empty one.
    LevNames[0] = "0001Hard one@Harder";
    LevNames[9] = "0002Second_level";
    LevNames[18] = "00";
    game.best[0] = 1234;
    game.best[1] = 7;
    strcpy(game.holder[0], "Ann");
    strcpy(game.holder[1], "Bob");
    // The leading dot and the slashes become underscores in the export's name, so the file stays
    // in the base folder.
    strcpy(cfg.setfile, "../sets/My set.mls");
    Arrive();
    Press(KY_F8);
    Pass();
    std::ifstream in(tmp.path() + "/_._sets_My set.mls.txt", std::ios::binary);
    ASSERT_TRUE(in.good());
    std::stringstream ss;
    ss << in.rdbuf();
    std::string expected;
    char line[128];
    const struct { const char* title; unsigned best; const char* holder; } rows[] = {
        {"Hard one", 1234, "Ann"}, {"Second_level", 7, "Bob"}, {"", 0, ""},
    };
    for (auto r : rows) {
        // Columns of 30, 4 and 30 characters; 7 becomes 0007 and the empty third row shows 0000.
        // Second_level keeps its underscore, so the export uses the plain title.
        snprintf(line, sizeof line, "%-30s  %4.4u  %-30s\r\n", r.title, r.best, r.holder);
        expected += line;
    }
    EXPECT_EQ(ss.str(), expected);
    EXPECT_EQ(ss.str().substr(0, 32), "Hard one                        ");
    EXPECT_EQ(theApp.keydown[KY_F8], 0);
    // Without a set file the name is string 623.
    cfg.setfile[0] = 0;
    Press(KY_F8);
    Pass();
    struct stat st;
    EXPECT_EQ(stat((tmp.path() + "/" + Str(623) + ".txt").c_str(), &st), 0);
}

TEST_F(LevelMap, IdleStartsTheAttractDemo)
{
    num_levels = 8;    // every level of the set has a record
    Arrive();
    // The key at pass 100 leaves 659 quiet passes in this loop, too few for the demo; the next
    // loop allows 200 more, within which it has to start.
    for (int i = 0; i < 760 && theApp.state == ST_TITLE; i++) {
        if (i == 100) Press('Q');    // a key starts the count again
        Pass();
    }
    EXPECT_EQ(theApp.state, uint32_t(ST_TITLE));
    for (int i = 0; i < 200 && theApp.state == ST_TITLE; i++) Pass();
    EXPECT_EQ(theApp.state, uint32_t(ST_RUNNING));
    EXPECT_TRUE(room.runflags & RF_DEMO);
    EXPECT_LT(room.levelnum, 8u);
}

TEST_F(LevelMap, TheMapDrawsStatesLinksAndCursor)
{
    // States 0 to 3 are locked, open, solved and perfect, and each step picks the image 32 pixels
    // further right, starting from x = 164.
    cfg.state[0] = 3;
    cfg.state[1] = 2;
    cfg.state[18] = 1;
    cfg.bonus = 1;
    cfg.state[107] = 1;
    mapstate.curanim = 64;   // frame 357
    // The first level the map shows that the library lacks: it gets the absent mark.
    int absent = -1;
    for (int n = 0; n < 108 && absent < 0; n++)
        if (n % 18 <= std::min(n / 18 + 11, 16) && !MediaRef[MEDIA_LEVELS + n]) absent = n;
    Arrive();
    gui.DrawSelect(1);
    const int y0 = 175;
    EXPECT_EQ(Blits(sheet, 164 + 96, 277, 155, y0), 1);           // perfect
    EXPECT_EQ(Blits(sheet, 164 + 64, 277, 196, y0), 1);           // solved
    EXPECT_EQ(Blits(sheet, 164 + 32, 277, 135, y0 + 40), 1);      // open
    EXPECT_EQ(Blits(sheet, 164, 277, 155 + 41 * 11, y0), 1);      // locked, the last of row 0
    EXPECT_EQ(Blits(sheet, 164, 277, 155 + 41 * 12, y0), 0);      // row 0 has 12 levels
    // Level 107 is row 5, column 17: x = 35 + 20 + 41 x 17 = 752, and y is 375 less 50.
    EXPECT_EQ(Blits(tiles, 352, 480, 55 + 41 * 17, 325), 1);      // bonus cell, 50 above
    EXPECT_EQ(Blits(tiles, 352, 480, 135 + 41 * 17, 165), 0);     // locked bonus cells stay hidden
    // A link to the left is drawn 9 pixels before its cell and 14 down; one upward is 14 across
    // and 9 above, so 215 - 9 = 206 for level 18.
    EXPECT_EQ(Blits(sheet, 292, 305, 196 - 9, 189), 1);           // link to the left
    EXPECT_EQ(Blits(sheet, 292, 305, 155 - 9, 189), 0);
    EXPECT_EQ(Blits(sheet, 134, 448, 135 + 14, 206), 1);          // link up from level 18
    EXPECT_EQ(Blits(sheet, 134, 448, 135 + 41 + 14, 206), 0);     // (1 + 1) mod 3 is not 1
    if (absent >= 0) {                                             // not in the library
        EXPECT_EQ(Blits(sheet, 448, 64, 35 + 41 * (absent % 18) + 20 * (6 - absent / 18), y0 + 40 * (absent / 18)), 1);
    }
    EXPECT_EQ(Blits(sheet, 448, 64, 155, y0), 0);
    // Frame 357 is column 5, row 22 of a sheet 16 tiles wide: source (160, 704).
    EXPECT_EQ(Blits(tiles, (357 & 15) * 32, 357 / 16 * 32, 155, y0), 1);
    EXPECT_EQ(Blits(tiles, 256, 672, 20, 64), 1);                 // level 0 can be watched
}

}  // namespace
