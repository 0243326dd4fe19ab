/*
 * Checks what room.Build() and room.Play() make of a level: players, borders, view limits, time,
 * quotas, titles and the state a run begins with. world::LoadMap() fills the editor grid from text
 * rows, a test then adjusts fields of room, and world::Start() or room.Build() builds the playing
 * grids; world::BuildLevel() does both steps in one call. Everything lives in globals shared
 * between tests, so the fixture clears what an earlier run could leave behind. Cells are addressed
 * from 1, with column 1 of row 1 being the first character of the map.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "Config.h"
#include "Drovek.h"
#include "Game.h"
#include "Kernel.h"
#include "Mainloop.h"
#include "Room.h"
#include "MainloopFlow.h"
#include "World.h"

using world::At;

namespace {

class RoomPlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        room.runflags = RF_EDITOR;   // texts from the header unless a test says otherwise
        // Level 0 takes its header and texts from LevNames[0] onwards when the editor flag is off.
        room.levelnum = 0;
        cfg.hard = 0;
        theApp.state = ST_TITLE;
        roommusic = 0;
        // no key left down by an earlier test may take the first step
        theApp.keys = theApp.keydown;
        memset(theApp.keydown, 0, sizeof theApp.keydown);
        hardtime = false;
        textflow = 0;
        str = nullptr;
        room.hdrflags = 0;           // header flags of an earlier test's level would change the run
        room.checktaken = room.checkretake = 0;   // a checkpoint left would make it a resumed run
    }
    void TearDown() override
    {
        LevNames[0] = nullptr;
        StrTable[17] = nullptr;
        room.runflags = 0;
    }
};

}  // namespace

TEST_F(RoomPlay, CountsPlayersAndFocusesTheFirst)
{
    ASSERT_TRUE(world::BuildLevel({
        "########",
        "#1 o 1 #",
        "########",
    }));
    EXPECT_EQ(room.players, 2u);
    CMobile* first = world::ObjectAt(At(2, 2));
    CMobile* second = world::ObjectAt(At(6, 2));
    ASSERT_TRUE(first && second);
    // In param, 2 marks the player in focus and 1 marks player two. Two figures of player one
    // therefore give 2 and 0, and the level is no two-player game.
    EXPECT_EQ(first->param, 2);
    EXPECT_EQ(second->param, 0);
    EXPECT_EQ(room.plr[0].viewcell, At(2, 2));
    EXPECT_EQ(room.plr[0].cell, At(2, 2));
    EXPECT_FALSE(room.runflags & RF_TWOPLAYERS);
    EXPECT_EQ(world::Count(A_Boulder), 1);
}

TEST_F(RoomPlay, OnlyPlayerTwoPlaysAsPlayerOne)
{
    ASSERT_TRUE(world::BuildLevel({"#2#"}));
    CMobile* p = world::ObjectAt(At(2, 1));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->param, 2);            // player number cleared, focus kept
    EXPECT_EQ(room.plr[0].viewcell, At(2, 1));
    EXPECT_EQ(room.plr[1].viewcell, 0u);
    EXPECT_FALSE(room.runflags & RF_TWOPLAYERS);
    ASSERT_TRUE(world::BuildLevel({"#1 2#"}));
    EXPECT_TRUE(room.runflags & RF_TWOPLAYERS);
    // 3 is 2 + 1: player two, in focus for its own view.
    EXPECT_EQ(world::ObjectAt(At(4, 1))->param, 3);
    EXPECT_EQ(room.plr[1].viewcell, At(4, 1));
}

TEST_F(RoomPlay, WithoutPlayersTheLevelDoesNotStart)
{
    world::LoadMap({"#o#"});
    room.Play();
    EXPECT_EQ(theApp.state, (uint32_t)ST_TITLE);
    EXPECT_EQ(world::Count(A_Boulder), 1);   // the grids are built all the same
}

TEST_F(RoomPlay, ReplayWithoutRecordDoesNotStart)
{
    world::LoadMap({"#1#"});
    room.runflags |= RF_REPLAY;
    room.reclen = 0;
    EXPECT_FALSE(room.Build());
    EXPECT_FALSE(room.runflags & RF_REPLAY);
    // The refused build cleared the replay flag, so it has to be set again before the second try.
    room.runflags |= RF_REPLAY;
    room.reclen = 3;
    EXPECT_TRUE(room.Build());
    // A replay reads from room.record, while a normal run writes to room.recbuf. The stored record
    // therefore survives a new run until its end.
    EXPECT_EQ(room.recptr, room.record);
    room.runflags &= ~RF_REPLAY;
    EXPECT_TRUE(room.Build());
    EXPECT_EQ(room.recptr, room.recbuf);
}

TEST_F(RoomPlay, EdgesAndViewLimits)
{
    ASSERT_TRUE(world::BuildLevel({
        "#####",
        "#1  #",
        "#####",
    }));
    // The map fills columns 1 to 5 and rows 1 to 3; the build adds a border of rock just outside,
    // in column 6 and row 4.
    for (uint32_t y = 0; y <= 4; y++) {
        EXPECT_EQ(Mask[At(6, y)], MK_ROCK) << y;
        EXPECT_EQ(Tile[At(6, y)], 24) << y;
    }
    for (uint32_t x = 0; x <= 5; x++) EXPECT_EQ(Mask[At(x, 4)], MK_ROCK) << x;
    EXPECT_EQ(Mask[At(7, 2)], 0);        // floor beyond the edge stays as built
    // width and height hold how far the view can scroll. 5 + 2 - 26 is negative and becomes 0.
    EXPECT_EQ(room.width, 0u);           // the level fits the view
    EXPECT_EQ(room.height, 0u);
    // A quarter of the area in whole numbers: 15 / 4 gives 3.
    EXPECT_EQ(room.flowbudget, 5u * 3 / 4);
}

TEST_F(RoomPlay, FullSizeLevelKeepsItsEdgesInside)
{
    world::LoadMap({"1"});
    // One filled cell in the far corner makes the level 127 by 127, so the view can scroll by 103
    // columns and 110 rows.
    Edt[At(127, 127)] = 2;
    ASSERT_TRUE(world::Start());
    EXPECT_EQ(room.width, 127u + 2 - 26);
    EXPECT_EQ(room.height, 127u + 2 - 19);
    EXPECT_EQ(Mask[At(127, 128)], MK_ROCK);
    EXPECT_EQ(Tile[At(127, 128)], 24);
    EXPECT_EQ(Tile[At(0, 5)], 0);        // no wrap into the next row's border
}

TEST_F(RoomPlay, SizeMarkerStopsTheView)
{
    world::LoadMap({"1"});
    Edt[At(40, 50)] = 4;
    // The marker at column 30, row 25 ends the visible part one cell earlier, at 29 by 24, giving
    // scroll limits of 5 and 7. The flow budget still uses the full 40 by 50 cells and comes to
    // 500.
    Edt[At(30, 25)] = 144;
    ASSERT_TRUE(world::Start());
    EXPECT_EQ(room.width, 29u + 2 - 26);
    EXPECT_EQ(room.height, 24u + 2 - 19);
    EXPECT_EQ(room.flowbudget, 40u * 50 / 4);
}

TEST_F(RoomPlay, TimeLeftFromTheLimit)
{
    // A limit from 1 to 999 gives limit * 256 + 255, so 1 becomes 511. Zero, larger values and the
    // unset value all fall back to the start value for 999, which is 255999.
    const struct { uint32_t limit, left; } cases[] = {
        {0, 255999}, {1, 511}, {120, 120 * 256 + 255}, {999, 999 * 256 + 255},
        {1000, 255999}, {0xFFFFFFFF, 255999},
    };
    for (auto k : cases) {
        world::LoadMap({"1"});
        room.timelimit = k.limit;
        ASSERT_TRUE(world::Start());
        EXPECT_EQ(room.timeleft, k.left) << k.limit;
    }
}

TEST_F(RoomPlay, ItemsNeeded)
{
    world::LoadMap({"1"});
    room.quota = 7;
    ASSERT_TRUE(world::Start());
    EXPECT_EQ(room.needed, 7u);
    world::LoadMap({"1"});
    // An unset quota means nothing has to be collected, so the exits are open from the start.
    room.quota = 0xFFFFFFFF;
    ASSERT_TRUE(room.Build());
    EXPECT_EQ(room.needed, 0u);
    EXPECT_TRUE(room.gamestate & GS_EXITS);
    world::LoadMap({"1TT T"});
    // In this game mode the number needed is counted from the map: three T cells give 3, and both
    // quotas are ignored.
    room.gamemode = 3;
    room.quota = 50;
    room.quota2 = 90;
    ASSERT_TRUE(world::Start());
    EXPECT_EQ(room.needed, 3u);
}

TEST_F(RoomPlay, StartStateAndResets)
{
    world::LoadMap({"1*"});
    // Results of the last run, solved and cheated, must vanish, while the panel and batch flags
    // have to survive a build. RF_PICTURE is masked out of the comparison because it depends on
    // the map.
    room.runflags |= RF_SOLVED | RF_CHEATED | RF_PANEL | RF_BATCH;
    room.score = 99;
    room.freezetimer = 5;
    room.settings[73] = room.settings[81] = 4;
    // Bit 1 is already set and the shop adds bit 2: 1 | 2 is 3.
    room.settings[30] = 1;
    room.plr[0].wins = 3;
    room.plr[0].items = 0xFF;
    ASSERT_TRUE(room.Build());
    EXPECT_EQ(room.gamestate, (uint32_t)(GS_START | GS_PAUSED));
    EXPECT_EQ(room.runflags & ~RF_PICTURE, (uint32_t)(RF_EDITOR | RF_PANEL | RF_BATCH));
    EXPECT_EQ(room.score, 0u);
    EXPECT_EQ(room.freezetimer, 0u);
    EXPECT_EQ(room.slide, 1u);
    EXPECT_EQ(room.settings[73], 0);
    EXPECT_EQ(room.settings[81], 0);
    EXPECT_EQ(room.settings[30], 3);     // the shop's bit is added, not summed
    EXPECT_EQ(room.plr[0].wins, 3u);
    EXPECT_EQ(room.plr[0].items, 0u);
}

TEST_F(RoomPlay, BackgroundPictureCells)
{
    ASSERT_TRUE(world::BuildLevel({"1 "}));
    EXPECT_FALSE(room.runflags & RF_PICTURE);
    ASSERT_TRUE(world::BuildLevel({"1p"}, {{'p', 23}}));
    EXPECT_TRUE(room.runflags & RF_PICTURE);
}

TEST_F(RoomPlay, EditorTitleLine)
{
    world::LoadMap({"1"});
    strcpy(room.title, "}Fixed");
    strcpy(room.author, "Ann");
    StrTable[17] = " by ";
    ASSERT_TRUE(world::Start());
    EXPECT_STREQ(room.titleline, "}Fixed by Ann");
    EXPECT_STREQ(StrTable[2], room.titleline);
    EXPECT_TRUE(room.runflags & RF_FIXED);
    // Compares pointers, not text: StrTable[3] to StrTable[10] point straight into room.texts, so
    // a later change of the texts shows there without another build.
    EXPECT_EQ(StrTable[3], room.texts[0]);
    EXPECT_EQ(StrTable[10], room.texts[7]);
    // Fills the whole array and leaves no terminating zero, so the build has to stop at the
    // field's size. The separator is then found at position 30, right after the longest title.
    memset(room.title, 'T', sizeof room.title);
    memset(room.author, 'A', sizeof room.author);
    // Static, because StrTable keeps the bare pointer until TearDown() clears it.
    static std::string longsep(90, '-');
    StrTable[17] = longsep.c_str();
    ASSERT_TRUE(world::Start());
    EXPECT_EQ(strlen(room.titleline), TITLELINE_SIZE - 1);
    EXPECT_EQ(room.titleline[0], 'T');
    EXPECT_EQ(room.titleline[30], '-');
}

TEST_F(RoomPlay, NamesEntryTitlesAndHardOption)
{
    static const char header[] = "0001Easy_way@Hard_way";
    static const char text1[] = "Collect the gems.";
    LevNames[0] = header;
    LevNames[1] = text1;
    StrTable[17] = " - ";
    // Without the editor flag, title and texts come from LevNames instead of the level's own
    // header. Underscores are shown as spaces, and the @ separates the easy name from the hard
    // one.
    room.runflags = 0;
    world::LoadMap({"1E"});
    strcpy(room.author, "Bo");
    room.quota = 5;
    room.quota2 = 12;
    ASSERT_TRUE(room.Build());
    EXPECT_STREQ(room.titleline, "Easy way - Bo");
    EXPECT_STREQ(room.texts[0], "Collect the gems.");
    EXPECT_EQ(room.needed, 5u);
    EXPECT_EQ(Mask[At(2, 1)], MK_EXITSHUT);
    cfg.hard = 1;
    ASSERT_TRUE(room.Build());
    EXPECT_STREQ(room.titleline, "Hard way - Bo");
    // The hard option switches to the second quota, and the exit is built as a switch instead of a
    // shut exit.
    EXPECT_EQ(room.needed, 12u);
    EXPECT_EQ(Mask[At(2, 1)], MK_SWITCH);
    EXPECT_EQ(Grid[At(2, 1)], 66);
    EXPECT_EQ(Tile[At(2, 1)], 12 + 96);
    room.quota2 = 0xFFFFFFFF;             // no second quota: the first one stands
    ASSERT_TRUE(room.Build());
    EXPECT_EQ(room.needed, 5u);
    room.quota2 = 12;
    room.runflags = RF_REPLAY;           // an older record is hard only when it is perfect
    // cfg.hard is still 1 here, yet the easy title is expected: a replay goes by its record's
    // flags, not by the player's option.
    room.reclen = 2;
    ASSERT_TRUE(room.Build());
    EXPECT_STREQ(room.titleline, "Easy way - Bo");
    room.hdrflags |= HF_PERFECT;
    room.runflags = RF_REPLAY;
    ASSERT_TRUE(room.Build());
    EXPECT_STREQ(room.titleline, "Hard way - Bo");
}

TEST_F(RoomPlay, SpecialTwoPlayerGames)
{
    // Game mode 6: the players start up, claiming the cell; a wall above holds one back.
    world::LoadMap({"  w", "1 2"});
    room.gamemode = 6;
    ASSERT_TRUE(room.Build());
    EXPECT_EQ(world::Count(A_TailEater), 2);
    CMobile* p = world::ObjectAt(At(1, 2));
    ASSERT_TRUE(p);
    // A row is 128 cells wide, so -128 is one cell up. The Mask entry of the claimed cell holds
    // the object's index in mob.
    EXPECT_EQ(p->movedir, -128);
    EXPECT_EQ(p->step, 1);
    EXPECT_EQ(Mask[At(1, 1)], world::ObjectAt(At(1, 2)) - mob);
    CMobile* q = world::ObjectAt(At(3, 2));
    ASSERT_TRUE(q);
    // The wall above player two blocks the start: no step is begun and the wall's Mask entry
    // stays.
    EXPECT_EQ(q->step, 0);
    EXPECT_EQ(Mask[At(3, 1)], MK_WALL);
    EXPECT_EQ(world::CheckInvariants(), "");
    world::LoadMap({"1 2"});
    room.gamemode = 7;
    // This mode clears the wins during the build; in StartStateAndResets they survive it.
    room.plr[0].wins = room.plr[1].wins = 4;
    ASSERT_TRUE(room.Build());
    EXPECT_EQ(world::Count(A_CurChuchu), 2);
    EXPECT_EQ(Mask[At(1, 1)], 0);
    EXPECT_EQ(room.plr[0].wins, 0u);
}

TEST_F(RoomPlay, PlayStartsTheLevel)
{
    world::LoadMap({"1 o"});
    uint32_t steps = animcount;
    // A key held from the menu must not act in the level, so Play() has to clear it.
    theApp.keydown[32] = 1;
    room.Play();
    EXPECT_EQ(theApp.state, (uint32_t)ST_RUNNING);
    EXPECT_EQ(roommusic, 1u);
    EXPECT_EQ(theApp.keydown[32], 0);
    EXPECT_EQ(animcount, steps + 1);      // one step has run
    // TearDown() leaves theApp.state alone, so the running level is ended here.
    theApp.state = ST_TITLE;
}

TEST_F(RoomPlay, EveryRunStartsFromTheSameWorld)
{
    srand(5);
    ASSERT_TRUE(world::BuildLevel({"1 o * >"}));
    uint64_t clean = world::Hash();
    // Dirties one cell inside the map and the last one, 128 * 128 - 1, to show that the build
    // clears the whole array. The same seed before both builds keeps rand() from causing a
    // difference.
    dir[At(3, 1)] = 128;      // a sorter's memory from an earlier run
    dir[16383] = -1;
    srand(5);
    ASSERT_TRUE(world::BuildLevel({"1 o * >"}));
    EXPECT_EQ(world::Hash(), clean);
}

TEST(AppendText, CutsAtTheLineSize)
{
    // Eight bytes hold seven characters and the terminating zero, so the append stops after g. A
    // full line and a null text leave the line as it is.
    char line[8] = "ab";
    AppendText(line, sizeof line, "cdefghij");
    EXPECT_STREQ(line, "abcdefg");
    AppendText(line, sizeof line, "x");
    EXPECT_STREQ(line, "abcdefg");
    AppendText(line, sizeof line, nullptr);
    EXPECT_STREQ(line, "abcdefg");
}
