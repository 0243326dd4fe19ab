// The title menu run headless: keys injected into the key-down table, files
// under a TempDir's "Data" folder, frames on the recording screen.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cstring>
#include <string>
#include "Config.h"
#include "CoreMenu.h"
#include "FaultChild.h"
#include "Drovek.h"
#include "FakePlatform.h"
#include "Graphics.h"
#include "Menu.h"
#include "RecordingScreen.h"
#include "Room.h"
#include "TempDir.h"

namespace {

// Menu texts by their index in StrTable. Their first letters matter as well, since tests press
// keys such as O and Q to pick rows.
const struct { unsigned i; const char* text; } strings[] = {
    {59, "Start playing"}, {60, "Demo"}, {61, "Options"}, {62, "Players"}, {63, "Editor"},
    {64, "Help"}, {65, "Quit"}, {68, "Keen digger"}, {74, "Sound test"}, {75, "Back to menu"},
    {77, "Red"}, {78, "Orange"}, {86, "Playing"}, {91, "Back"}, {95, "Back"}, {96, "Level sets"},
    {98, "* New player *"}, {112, "Progress.dat"}, {142, "Nobody"}, {248, "OK"}, {249, "Cancel"},
    {623, "Mirelode"},
};

// The menu works on globals, so SetUp puts each one it needs into a known state and TearDown puts
// them back for the next test. Tests set gui.screen to open a page directly, then call Press({})
// once so that the page can set itself up before the cursor is moved or a key is sent.
class MenuFixture : public ::testing::Test {
protected:
    TempDir tmp;
    RecordingScreen rec;
    ScreenBackend* saved = nullptr;
    const char* savedStr[STR_COUNT];

    void SetUp() override {
        ResetApp(ST_TITLE);
        snprintf(theApp.basedir, sizeof theApp.basedir, "%s", tmp.path().c_str());
        // The relative path must land inside the TempDir, because Data() and Exists() look there.
        mkdir("Data", 0750);
        // The copy has to come before the loop below, which overwrites entries. Tests may change
        // further entries freely, as TearDown restores the whole table.
        memcpy(savedStr, StrTable, sizeof savedStr);
        for (const auto& s : strings) StrTable[s.i] = s.text;
        saved = Screen.backend;
        Screen.backend = &rec;
        Screen.video = rec.OpenVideo(800, 600, false);
        Screen.width = 800;
        Screen.height = 600;
        cfg = CConfig();
        game = CGameInfo();
        Menu() = MenuState();
        // Turns off the command-line step, which one test switches on again by setting this to 1.
        Menu().first = 0;
        Menu().wait = 5;
        gui.screen = 0;
        gui.button = gui.mask = 0;
        room.runflags = 0;
        room.filename[0] = 0;
    }
    void TearDown() override {
        gui.names.Delete();
        // The surface came from rec, so rec must free it before the old backend returns.
        rec.FreeSurface(Screen.video);
        Screen.video = nullptr;
        Screen.width = Screen.height = 0;
        Screen.backend = saved;
        memcpy(StrTable, savedStr, sizeof savedStr);
        // Closed before cfg is replaced, since the assignment would lose the only handle kept
        // here.
        if (cfg.setstream) fclose(cfg.setstream);
        cfg = CConfig();
        game = CGameInfo();
        num_levels = 108;
        room.runflags = 0;
        ResetApp(ST_STARTUP);
    }
    // One logic call with the given keys down.
    void Press(std::initializer_list<uint32_t> keys) {
        // Nothing here releases the keys. The tests count on DrawMenu to consume them, or an
        // earlier key would act again in the next call.
        for (uint32_t k : keys) theApp.keydown[k] = 1;
        gui.DrawMenu(0);
    }
    void Name(const char* n) { snprintf(cfg.name, sizeof cfg.name, "%s", n); }
    std::string Data(const std::string& f) { return tmp.file("Data/" + f); }
    bool Exists(const std::string& f) {
        struct stat st;
        return stat(Data(f).c_str(), &st) == 0;
    }
    void MakePlayer(const char* n) {
        // Writes the present progress under another name, then puts the caller's whole
        // configuration back, name included.
        CConfig keep = cfg;
        Name(n);
        ASSERT_EQ(cfg.Write(), 0);
        cfg = keep;
    }
};

}  // namespace

TEST(MenuDays, GreetingsAndSnowByDate) {
    // The fields are day, month, greeting and snow. Greeting 0 means none, as on 24 December, and
    // snow is independent of Christmas: 29 February and 23 August have it too.
    const struct { uint32_t day, month; unsigned greeting; bool snow; } cases[] = {
        {1, 1, 47, false},   {1, 4, 50, false},   {1, 12, 47, false}, {14, 2, 48, false},
        {29, 2, 49, true},   {23, 8, 51, true},   {3, 10, 52, false}, {5, 12, 53, false},
        {25, 12, 54, true},  {26, 12, 54, true},  {24, 12, 0, false}, {2, 4, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Greeting(c.day, c.month), c.greeting) << c.day << "." << c.month;
        EXPECT_EQ(SnowDay(c.day, c.month), c.snow) << c.day << "." << c.month;
    }
}

TEST(MenuNames, TitleCaseAndSetFiles) {
    char out[64];
    // The last argument drops the extension. Letters after the first in a word are lowered, but an
    // initial small letter is not raised and an apostrophe does not begin a new word, as the next
    // case shows.
    TitleCase("BIG MAZE.MLS", out, sizeof out, true);
    EXPECT_STREQ(out, "Big Maze");
    TitleCase("o'NEIL", out, sizeof out, false);
    EXPECT_STREQ(out, "o'neil");
    // A set name needs at least one character before the extension, no leading space and no second
    // dot. Letter case does not matter.
    const struct { const char* name; bool set; } cases[] = {
        {"castles.mls", true}, {"CASTLES.MLS", true}, {"a.MlS", true}, {".mls", false},
        {" x.mls", false},     {"x.mls.bak", false},  {"x.mlv", false}, {"x.y.mls", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSetFileName(c.name), c.set) << c.name;
}

TEST_F(MenuFixture, MainPageNavigationAndHotKeys) {
    Name("Ann");
    MakePlayer("Ann");
    Press({});
    // Seven rows, numbered 0 to 6, so Up from row 0 wraps to 6 and Down wraps back.
    EXPECT_EQ(Menu().max, 7u);
    Press({MK_UP});
    EXPECT_EQ(Menu().pos, 6u);
    Press({MK_DOWN});
    EXPECT_EQ(Menu().pos, 0u);
    Press({MK_END});
    EXPECT_EQ(Menu().pos, 6u);
    Press({MK_HOME});
    EXPECT_EQ(Menu().pos, 0u);
    Press({'O'});  // Options: the core menu's options page
    EXPECT_EQ(Menu().pos, 2u);
    EXPECT_EQ(theApp.coremode, 1001u);
    Press({'H'});
    EXPECT_EQ(gui.screen, (uint32_t)PG_HELP);
    Press({MK_ESCAPE});
    EXPECT_EQ(gui.screen, 0u);
    // Leaving a page puts the cursor on the row that leads to it, here Help. F1 below opens the
    // same page without that row being chosen first.
    EXPECT_EQ(Menu().pos, 5u);
    Press({MK_F1});
    EXPECT_EQ(gui.screen, (uint32_t)PG_HELP);
    EXPECT_EQ(Menu().pos, 0u);
}

TEST_F(MenuFixture, MouseChoosesTheRowUnderThePointer) {
    Name("Ann");
    Press({});
    // One number holds both coordinates, 450 in the upper sixteen bits and 100 in the lower.
    gui.mouse = (450u << 16) + 100;  // row 2
    gui.button = 209;
    gui.DrawMenu(0);
    EXPECT_EQ(Menu().pos, 2u);
    EXPECT_EQ(theApp.coremode, 1001u);
    // The click is used up, so the next call cannot act on it again.
    EXPECT_EQ(gui.button, 0u);
}

TEST_F(MenuFixture, QuitWritesThePlayerAndExits) {
    Name("Ann");
    Press({});
    Press({'Q'});
    EXPECT_EQ(theApp.state, (uint32_t)ST_EXITING);
    // MakePlayer was not called here, so the file can only come from the menu itself.
    EXPECT_TRUE(Exists("Ann/Progress.dat"));
}

TEST_F(MenuFixture, OptionsSwapAndTheHiddenRankRow) {
    Name("Ann");
    gui.screen = PG_OPTIONS;
    Press({});
    Press({MK_RETURN});  // option 0
    EXPECT_EQ(cfg.option[0], 1u);
    Menu().pos = 1;
    Press({MK_RIGHT});  // option 1 on: option 2 follows it
    EXPECT_EQ(cfg.option[1], 1u);
    EXPECT_EQ(cfg.option[2], 1u);
    Menu().pos = 4;
    Press({MK_SPACE});
    EXPECT_EQ(cfg.hard, 1u);
    // Row 7 is the last visible one. Down from it reaches the hidden row 8 instead of wrapping,
    // and Up returns to 7.
    Menu().pos = 7;
    Press({MK_DOWN});
    EXPECT_EQ(Menu().pos, 8u);
    Press({MK_RETURN});
    EXPECT_EQ(cfg.rank, 1u);
    Press({MK_UP});
    EXPECT_EQ(Menu().pos, 7u);
    cfg.option[3] = 4;
    Menu().pos = 3;
    Press({MK_RETURN});  // a choice above 1 is not swapped
    EXPECT_EQ(cfg.option[3], 4u);
    Menu().pos = 5;
    Press({MK_RETURN});
    EXPECT_EQ(gui.screen, (uint32_t)PG_COLOUR);
    // The colour page opens with its cursor on the current choice, the 4 set above.
    EXPECT_EQ(Menu().pos, 4u);
    Press({'R'});  // Red: choice 0, back to the options
    EXPECT_EQ(cfg.option[3], 0u);
    EXPECT_EQ(gui.screen, (uint32_t)PG_OPTIONS);
    EXPECT_EQ(Menu().pos, 5u);
    Press({MK_ESCAPE});
    EXPECT_EQ(gui.screen, 0u);
    EXPECT_EQ(Menu().pos, 2u);
    // The test writes no player file itself, so this shows that the menu saved the changed
    // options.
    EXPECT_TRUE(Exists("Ann/Progress.dat"));
    EXPECT_EQ(theApp.state, (uint32_t)ST_TITLE);
}

TEST_F(MenuFixture, SoundNumberWraps) {
    Name("Ann");
    gui.screen = PG_SOUND;
    Press({});
    // Sound numbers run from 1 to 61. Left from 1 wraps to 61, and the two Right presses below go
    // from 60 through 61 back to 1.
    EXPECT_EQ(Menu().j, 1u);
    Press({MK_LEFT});
    EXPECT_EQ(Menu().j, 61u);
    Press({MK_LEFT});
    EXPECT_EQ(Menu().j, 60u);
    Press({MK_RIGHT});
    Press({MK_RIGHT});
    EXPECT_EQ(Menu().j, 1u);
    Press({'L'});  // the second hot key of the page: back
    EXPECT_EQ(gui.screen, (uint32_t)PG_OPTIONS);
    EXPECT_EQ(Menu().pos, 6u);
}

TEST_F(MenuFixture, HelpDocumentsAndTheHiddenOne) {
    Name("Ann");
    gui.screen = PG_HELP;
    Press({});
    Menu().pos = 4;
    Press({MK_RETURN});
    EXPECT_EQ(theApp.coremode, 5u);
    // Cleared so that the next check sees only what the second key set.
    theApp.coremode = 0;
    gui.mask = 2;  // Ctrl held; its key entry was cleared long ago
    Press({'X'});
    EXPECT_EQ(theApp.coremode, 7u);
}

TEST_F(MenuFixture, EmptyNameLeadsToThePlayerList) {
    // A single call passes through the player list and on to the new-player page.
    Press({});
    EXPECT_EQ(gui.screen, (uint32_t)PG_NEWPLAYER) << "only the new-player entry: chosen at once";
}

TEST_F(MenuFixture, NewPlayerIsTypedAndWritten) {
    gui.screen = PG_PLAYERSCAN;
    // The scan finds no players, so the page for typing a name opens without a list being shown.
    Press({});
    ASSERT_EQ(gui.screen, (uint32_t)PG_NEWPLAYER);
    EXPECT_EQ(cfg.name[0], 0);
    Press({'B'});
    Press({'O'});
    // The full stop is not accepted, so it leaves no trace in the name checked below. Letters
    // after the first come out small although the key codes are capitals, and mask 1 stands for
    // Shift, which turns 1 into an exclamation mark.
    Press({'.'});
    gui.mask = 1;
    Press({'1'});
    gui.mask = 0;
    EXPECT_STREQ(cfg.name, "Bo!");
    Press({MK_BACKSPACE});
    Press({'B'});
    EXPECT_STREQ(cfg.name, "Bob");
    Press({MK_RETURN});
    EXPECT_EQ(gui.screen, 0u);
    EXPECT_EQ(Menu().pos, 0u);
    EXPECT_TRUE(Exists("Bob/Progress.dat"));
}

TEST_F(MenuFixture, NameStopsAtNineteenCharacters) {
    gui.screen = PG_NEWPLAYER;
    // The six presses beyond the limit are ignored and do not replace the last letter.
    for (int i = 0; i < 25; i++) Press({'A'});
    EXPECT_EQ(strlen(cfg.name), 19u);
    Press({MK_HOME});
    EXPECT_EQ(cfg.name[0], 0);
    Press({'A'});
    Press({MK_RETURN});  // one character is too short
    EXPECT_EQ(gui.screen, (uint32_t)PG_NEWPLAYER);
    Press({MK_ESCAPE});
    EXPECT_EQ(gui.screen, (uint32_t)PG_PLAYERSCAN);
    // Escape drops the half-typed name, so no unfinished player stays current.
    EXPECT_EQ(cfg.name[0], 0);
}

TEST_F(MenuFixture, ChoosingAPlayerReadsIt) {
    MakePlayer("Zed");
    MakePlayer("ANN");  // typed with Shift: the folder keeps its case
    gui.screen = PG_PLAYERSCAN;
    Press({});
    // The new-player entry comes first and the players follow in name order, not in the order they
    // were made: ANN is row 1 and Zed row 2.
    ASSERT_EQ(Menu().max, 3u);
    EXPECT_STREQ(ListNode(gui.names, 0)->name, "* New player *");
    Menu().pos = 1;
    Press({MK_RETURN});
    EXPECT_STREQ(cfg.name, "ANN");
    EXPECT_EQ(gui.screen, 0u);
    // Row 3 is Players, the row that leads to this list.
    EXPECT_EQ(Menu().pos, 3u);
    gui.screen = PG_PLAYERSCAN;
    Press({});
    EXPECT_EQ(Menu().pos, 1u) << "the cursor starts on the current player";
}

TEST_F(MenuFixture, PlayerCursorStartsAtZeroOnTheLastRowOfThePage) {
    // Nine players plus the new-player entry make ten entries, more than one page holds.
    for (const char* n : {"Ann", "Bob", "Cid", "Dan", "Eve", "Fay", "Gus", "Hal", "Ivy"}) MakePlayer(n);
    // The list: the new-player entry, then the players; a page holds 8.
    const struct { const char* current; uint32_t pos; } cases[] = {
        {"Ann", 1}, {"Fay", 6}, {"Gus", 0}, {"Hal", 0}, {"Nobody here", 0},
    };
    for (const auto& c : cases) {
        // Ann is entry 1 and Fay entry 6, so the cursor starts on them. Gus is entry 7, the page's
        // last row, and gets 0. Hal, entry 8, is on the next page and gets 0 as well, like a name
        // that is not in the list.
        Name(c.current);
        gui.screen = PG_PLAYERSCAN;
        Press({});
        ASSERT_EQ(Menu().max, 8u);
        EXPECT_EQ(Menu().pos, c.pos) << c.current;
    }
}

TEST_F(MenuFixture, DamagedPlayerFileIsKeptAsideAndThePlayerGoesOnEmpty) {
    MakePlayer("Ann");
    mkdir(Data("Bad").c_str(), 0750);
    WriteWholeFile(Data("Bad/Progress.dat"), "junk");
    // The first name for a kept copy is already taken, so the menu has to find another without
    // overwriting this one.
    WriteWholeFile(Data("Bad/Progress.dat.damaged"), "older");
    Name("Ann");
    // A marker in Ann's progress. It must be gone once Bad is chosen, or one player's results
    // would pass to another.
    cfg.best[0] = 77;
    gui.screen = PG_PLAYERSCAN;
    Press({});
    ASSERT_EQ(Menu().max, 3u);
    // Row 2 is Bad, after the new-player entry and Ann.
    Menu().pos = 2;
    Press({MK_RETURN});
    // Nothing deleted: the file moved to a free name beside it.
    EXPECT_EQ(ReadWholeFile(Data("Bad/Progress.dat.damaged")), "older");
    EXPECT_EQ(ReadWholeFile(Data("Bad/Progress.dat.damaged2")), "junk");
    EXPECT_FALSE(Exists("Bad/Progress.dat"));
    // The player is told (the log viewer opens on the line) and plays on.
    EXPECT_EQ(theApp.coremode, 1000u);
    EXPECT_NE(ReadWholeFile(Data("Error.txt")).find("Progress.dat.damaged2"), std::string::npos);
    EXPECT_STREQ(cfg.name, "Bad");
    EXPECT_EQ(cfg.best[0], 0u);
    EXPECT_EQ(gui.screen, (uint32_t)PG_MAIN);
    // The player can save again after the move. The write creates a fresh Progress.dat, which Read
    // then accepts, and leaves the kept copy alone.
    ASSERT_EQ(cfg.Write(), 0);
    EXPECT_EQ(ReadWholeFile(Data("Bad/Progress.dat.damaged2")), "junk");
    EXPECT_EQ(cfg.Read(), 0);
}

TEST_F(MenuFixture, DeletingAPlayerKeepsTheCurrentProgress) {
    MakePlayer("Ann");
    MakePlayer("Bob");
    Name("Ann");
    // Set only in memory and never written, so the check at the end fails if deleting Bob reloads
    // or clears the current player.
    cfg.best[3] = 55;
    gui.screen = PG_PLAYERSCAN;
    Press({});
    Menu().pos = 0;
    Press({MK_DELETE});  // the new-player entry cannot be deleted
    EXPECT_EQ(gui.screen, (uint32_t)PG_PLAYERS);
    Menu().pos = 2;
    Press({MK_DELETE});
    ASSERT_EQ(gui.screen, (uint32_t)PG_DELETE);
    // The page starts on row 3 and Up does not move to the rows above. C then cancels and O
    // confirms, the first letters of the two button texts.
    EXPECT_EQ(Menu().pos, 3u);
    Press({MK_UP});
    EXPECT_EQ(Menu().pos, 3u) << "the cursor stays on Cancel or OK";
    Press({'C'});
    EXPECT_EQ(gui.screen, (uint32_t)PG_PLAYERSCAN);
    EXPECT_TRUE(Exists("Bob/Progress.dat"));
    Press({});
    Menu().pos = 2;
    Press({MK_DELETE});
    Press({'O'});
    // The player's whole folder goes, not just the progress file.
    EXPECT_FALSE(Exists("Bob"));
    EXPECT_STREQ(cfg.name, "Ann");
    EXPECT_EQ(cfg.best[3], 55u);
}

TEST_F(MenuFixture, LevelSetListPagesAndMore) {
    MakePlayer("Ann");   // the progress in memory is the built-in set's, whatever ran before
    Name("Ann");
    // The capital extension also checks that the scan ignores letter case.
    for (int i = 0; i < 9; i++) WriteWholeFile(Data("set" + std::to_string(i) + ".MLS"), "x");
    WriteWholeFile(Data("notes.txt"), "x");
    // A folder with a matching name must not be listed. The ten entries are the built-in set and
    // the nine files, without this folder and notes.txt.
    mkdir(Data("dir.mls").c_str(), 0750);
    gui.screen = PG_SETSCAN;
    Press({});
    ASSERT_EQ(gui.screen, (uint32_t)PG_SETS);
    EXPECT_EQ(Menu().max, 10u);
    // Row 8, below the eight entries of a page, turns the page. The second page holds only entries
    // 8 and 9, so row 5 there is empty, and turning once more returns to page 0.
    Menu().pos = 8;
    Press({MK_RETURN});  // More...
    EXPECT_EQ(Menu().page, 1u);
    Menu().pos = 5;
    Press({MK_RETURN});  // no entry there: nothing happens
    EXPECT_EQ(gui.screen, (uint32_t)PG_SETS);
    Menu().pos = 8;
    Press({MK_RETURN});
    EXPECT_EQ(Menu().page, 0u);
    Menu().pos = 1;
    Press({MK_RETURN});  // not a real set file: dropped
    // Choosing a file that fails to load removes it from the list in memory, puts the cursor back
    // on row 0 and keeps the built-in set in use.
    EXPECT_EQ(Menu().max, 9u);
    EXPECT_EQ(Menu().pos, 0u);
    EXPECT_EQ(cfg.slot, 0u);
    Press({MK_ESCAPE});
    EXPECT_EQ(gui.screen, 0u);
}

TEST_F(MenuFixture, BuiltInSetAloneIsChosenAtOnce) {
    Name("Ann");
    // With no set files in the folder only one entry remains, so the menu tries it without showing
    // a list.
    gui.screen = PG_SETSCAN;
    Press({});
    // No library here: the built-in names cannot be read, so the menu returns.
    EXPECT_EQ(gui.screen, 0u);
}

TEST_F(MenuFixture, IdleCountResetsOnAKey) {
    Name("Ann");
    // The count goes up on each call, whether its argument is 0 or 1.
    for (int i = 0; i < 3; i++) gui.DrawMenu(i & 1);
    EXPECT_EQ(Menu().count, 3u);
    Press({'Z'});
    EXPECT_EQ(Menu().count, 0u);
    // A long idle time, to make the menu try a demo. Without a library the attempt must leave the
    // title state as it is.
    Menu().count = 5000;
    gui.DrawMenu(0);  // no library: no demo
    EXPECT_EQ(theApp.state, (uint32_t)ST_TITLE);
}

TEST_F(MenuFixture, UnloadableCommandLineIsForgotten) {
    Name("Ann");
    const char* savedArg = m_lpCmdLine;
    m_lpCmdLine = "missing/level.MLV";
    Menu().first = 1;
    Press({});
    // Cleared after the failed load, so the menu does not try the same file again on each call.
    EXPECT_EQ(Menu().first, 0u);
    EXPECT_EQ(room.filename[0], 0);
    EXPECT_EQ(gui.screen, 0u);
    m_lpCmdLine = savedArg;
}

TEST_F(MenuFixture, FrameAndSnow) {
    Name("Ann");
    CSprite sheet;
    sheet.Create(800, 700, nullptr, true);
    CSprite* keep = editor;
    // The menu draws from the global editor sheet, so a local one stands in. The old pointer has
    // to return before the local sheet is destroyed.
    editor = &sheet;
    // 25 December is one of the days for which SnowDay is true.
    theApp.day = 25;
    theApp.month = 12;
    // One frame need not show a flake, so forty are drawn and any match among them counts.
    for (int i = 0; i < 40; i++) gui.DrawMenu(1);
    bool flake = false;
    // Flakes are recognised by where they are copied from: row 16 of the sheet, columns 320 to
    // 383.
    for (const auto& b : rec.blits) flake = flake || (b.from.y == 16 && b.from.x >= 320 && b.from.x < 384);
    EXPECT_TRUE(flake);
    editor = keep;
    sheet.Destroy();
    theApp.day = theApp.month = 0;
}

// A read-only data folder: the player is told that nothing can be saved,
// on a page of its own since the log cannot be written either. Run in a
// child, which drops root's right to write anywhere.
TEST_F(MenuFixture, ReadOnlyDataFolderIsToldToANewPlayer) {
    const std::string data = tmp.file("Data");
    // Others may enter the TempDir but not write in it, so a child without root's rights still
    // reaches the Data folder.
    chmod(tmp.path().c_str(), 0755);
    StrTable[283] = "The folder cannot be entered or made.";
    // The checks in the child are numbered return codes, because a failed test macro there would
    // be lost to the parent. The parent reads the number from end.code.
    ChildEnd end = RunUnderFault(FsFault::ReadOnlyFolder, data, [&] {
        gui.screen = PG_NEWPLAYER;
        Name("Bob");
        Press({MK_RETURN});
        if (gui.screen != PG_NEWPLAYER) return 1;   // no player without a file
        if (theApp.coremode != CM_PACKED) return 2;
        // Builds the page's text, which the checks below read from coremenu.text.
        theApp.ShowCoreMenu();
        const std::string page(coremenu.text.begin(), coremenu.text.end());
        // A search limited to position 0 tests whether the page begins with this line.
        if (page.rfind("The folder cannot be entered or made.\r\n", 0) != 0) return 3;
        if (page.find("Bob: The folder cannot be entered or made.") == std::string::npos) return 4;
        return 0;
    });
    // Checked apart from the code, as a child ended by a signal returns none of the numbers.
    EXPECT_FALSE(end.killed);
    EXPECT_EQ(end.code, 0) << "1 left the page, 2 not told, 3 and 4 the page's text";
    EXPECT_FALSE(Exists("Bob"));
}

TEST_F(MenuFixture, ReadOnlyDataFolderIsToldToAnExistingPlayer) {
    MakePlayer("Zed");
    const std::string data = tmp.file("Data");
    // Zed's own folder needs this too, since the child has to read the progress stored there.
    for (const std::string& d : {tmp.path(), data, data + "/Zed"}) chmod(d.c_str(), 0755);
    StrTable[288] = "The file cannot be created.";
    ChildEnd end = RunUnderFault(FsFault::ReadOnlyFolder, data, [&] {
        gui.screen = PG_PLAYERSCAN;
        Press({});
        Menu().pos = 1;
        Press({MK_RETURN});
        // Reading still works in a read-only folder, so the choice must succeed even though saving
        // fails.
        if (strcmp(cfg.name, "Zed") != 0) return 1;   // the player is chosen all the same
        if (theApp.coremode != CM_PACKED) return 2;
        theApp.ShowCoreMenu();
        const std::string page(coremenu.text.begin(), coremenu.text.end());
        // The page names the file that could not be made, here the one written when a player is
        // chosen, not Zed's progress file.
        if (page.find("Mirlod.cfg: The file cannot be created.") == std::string::npos) return 3;
        return 0;
    });
    EXPECT_FALSE(end.killed);
    EXPECT_EQ(end.code, 0) << "1 not chosen, 2 not told, 3 the page's text";
}
