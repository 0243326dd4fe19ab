// The file selector's listing, movement and typed characters.
#include "FileSelectorKit.h"
#include <unistd.h>

TEST_F(FileSelector, ListsFoldersThenLevelsThenOtherFilesWithTheirSymbols)
{
    mkdir("my levels", 0750);
    mkdir("Zeta", 0750);
    // Two names only look like levels: "MAZE.MLV.bak" does not end in the suffix, and ".MLV" has
    // nothing in front of it. Both belong with the other files.
    for (const char* n : {"maze.mlv", "BIG MAZE.MLV", "MAZE.MLV.bak", ".MLV", "readme.txt", "my levels.mlv"})
        WriteWholeFile(n, "x");
    Pass();
    // The leading symbol sorts first, so 0x1e, 0x1f and 0x7f form the three groups, and inside a
    // group capitals come before small letters. "Big Maze" is split from its symbol because the B
    // would be read as another hex digit.
    const std::string expected[] = {
        "\x1e..", "\x1eZeta", "\x1emy levels", "\x1f" "Big Maze", "\x1fmaze", "\x1fmy Levels",
        "\x7f.mlv", "\x7fMaze.mlv.bak", "\x7freadme.txt",
    };
    ASSERT_EQ(fsel.fmax, 9);
    for (int i = 0; i < 9; i++) EXPECT_EQ(FileEntry(i), expected[i]) << i;
    EXPECT_EQ(FileEntry(9), nullptr);
    // The shown name has lost its suffix and perhaps its capitals, so the spelling on disk must be
    // kept to reach the file.
    EXPECT_STREQ(FileRealName(fsel, Find(FK_LEVEL, "maze")), "maze.mlv");
    EXPECT_STREQ(FileRealName(fsel, Find(FK_LEVEL, "Big Maze")), "BIG MAZE.MLV");
    std::string base = tmp.path().substr(tmp.path().rfind('/') + 1);
    for (char& c : base) c = (char)tolower((unsigned char)c);
    // Only real levels count, so the two lookalikes are left out of the 3.
    EXPECT_EQ(std::string(fsel.CurDir), "Folder " + base + " (3 levels)");
    EXPECT_EQ(fsel.action, FA_IDLE);
}

TEST_F(FileSelector, EmptyFolderListsOnlyTheParent)
{
    Pass();
    EXPECT_EQ(fsel.fmax, 1);
    EXPECT_EQ(fsel.fn, 0);
    EXPECT_STREQ(FileEntry(0), "\x1e..");
    // With no levels the count in brackets is left out altogether.
    EXPECT_EQ(std::string(fsel.CurDir).find('('), std::string::npos);
}

TEST_F(FileSelector, OneLevelIsCountedInTheSingular)
{
    WriteWholeFile("a.MLV", "x");
    Pass();
    EXPECT_NE(std::string(fsel.CurDir).find(" (1 level)"), std::string::npos) << fsel.CurDir;
}

TEST(FileSelectorRules, TitleCase)
{
    // The first letter of a word keeps its case and the rest become small, so "MAZE" gives "Maze"
    // while "mAZE" gives "maze".
    const struct { const char* in; const char* out; } cases[] = {
        {"my levels", "my levels"}, {"MY LEVELS", "My Levels"}, {"mAZE", "maze"},
        {"BIG MAZE", "Big Maze"}, {"", ""}, {"A", "A"},
    };
    for (const auto& c : cases) {
        char s[32];
        strcpy(s, c.in);
        FileTitleCase(s);
        EXPECT_STREQ(s, c.out) << c.in;
    }
}

TEST(FileSelectorRules, MovementKeys)
{
    // A column holds 28 entries. Key 280 goes back 84 at most, as from 90 to 6, or by the columns
    // there are, as from 50 to 22. Keys 276 and 275 move one column and stay put when that would
    // leave the list, as from 27 or from 72 of 100.
    const struct { uint32_t key; int fn, fmax, to; } cases[] = {
        {281, 90, 100, 90}, {280, 90, 100, 6}, {280, 50, 100, 22}, {281, 10, 100, 94},
        {281, 10, 50, 49}, {259, 10, 50, 49}, {273, 0, 10, 0}, {273, 5, 10, 4}, {264, 5, 10, 4},
        {274, 9, 10, 9}, {274, 3, 10, 4}, {276, 27, 100, 27}, {276, 28, 100, 0},
        {275, 71, 100, 99}, {275, 72, 100, 72}, {278, 40, 100, 0}, {279, 4, 100, 99},
        {263, 40, 100, 0}, {257, 4, 100, 99},
    };
    for (const auto& c : cases) {
        // A fresh table for each case keeps one key down at a time; codes above 255 need the
        // larger size.
        uint8_t keys[512] = {};
        keys[c.key] = 1;
        EXPECT_EQ(FileMove(c.fn, c.fmax, keys), c.to) << c.key << " from " << c.fn;
    }
}

TEST(FileSelectorRules, ScrollKeepsTheSelectionInTheMiddleColumn)
{
    EXPECT_EQ(FileScroll(0, 10, 200), 0);
    // Entry 60 is in column 2, so the list starts at column 1, entry 28, which puts the selection
    // in the middle of three.
    EXPECT_EQ(FileScroll(0, 60, 200), 28);
    EXPECT_EQ(FileScroll(0, 150, 200), 112);
    EXPECT_EQ(FileScroll(112, 150, 200), 112);
    EXPECT_EQ(FileScroll(112, 30, 200), 0);
    // Entry 99 would want a start at 56, but from 28 the three columns already reach entry 111,
    // past the end of 100.
    EXPECT_EQ(FileScroll(0, 99, 100), 28);
    EXPECT_EQ(FileScroll(28, 99, 100), 28);  // no further once the last page shows
}

TEST(FileSelectorRules, TypedCharacters)
{
    // A result of 0 means the character is refused at this position, -1 that the key types
    // nothing. A blank is refused only at the start, and a colon is taken only as the second
    // character.
    const struct { uint32_t key; bool shift; unsigned pos; int c; } cases[] = {
        {'A', false, 0, 'a'}, {'A', true, 0, 'A'}, {'1', true, 0, '!'}, {'7', true, 0, '&'},
        {'9', true, 0, '('}, {'0', true, 0, ')'}, {'5', true, 0, '5'}, {'5', false, 0, '5'},
        {32, false, 0, 0}, {32, false, 1, ' '}, {39, false, 0, '\''}, {39, true, 0, '"'},
        {96, true, 0, '\''}, {',', false, 0, ','}, {'.', true, 0, '.'}, {'=', false, 0, '='},
        {45, false, 0, '-'}, {45, true, 0, '_'}, {269, true, 0, '_'}, {92, false, 0, '/'},
        {267, false, 0, '/'}, {58, false, 0, 0}, {58, false, 1, ':'}, {58, false, 2, 0},
        {268, false, 0, '*'}, {91, false, 0, 0}, {93, true, 0, 0}, {270, false, 0, 0},
        {300, false, 0, -1}, {13, false, 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileTypedChar(c.key, c.shift, c.pos), c.c) << c.key << (c.shift ? " shifted" : "");
}

TEST_F(FileSelector, PlainLetterJumpsAndShiftedLetterSaves)
{
    for (const char* n : {"apple.MLV", "sun.MLV", "star.MLV"}) WriteWholeFile(n, "x");
    Pass();
    // The list is sorted, so the jumps run apple, star, sun whatever order the files were made in.
    fsel.fn = Find(FK_LEVEL, "apple");
    Key('S');
    EXPECT_EQ(fsel.fn, Find(FK_LEVEL, "star"));
    Key('S');
    EXPECT_EQ(fsel.fn, Find(FK_LEVEL, "sun"));
    Key('S');
    EXPECT_EQ(fsel.fn, Find(FK_LEVEL, "star"));  // cycles through the list
    EXPECT_EQ(fsel.action, FA_IDLE);
    Key('S', 1);
    EXPECT_EQ(fsel.action, FA_TYPING);  // no file name yet: save as
    EXPECT_EQ(fsel.dest, FD_SAVEAS);
}

TEST_F(FileSelector, GoingUpSelectsTheFolderLeft)
{
    mkdir("alpha", 0750);
    mkdir("beta", 0750);
    mkdir("gamma", 0750);
    Select(FK_FOLDER, "beta");
    Key(13);
    EXPECT_TRUE(IsDir(tmp.path() + "/beta"));
    char cwd[512];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(std::string(cwd), tmp.path() + "/beta");
    // The new folder must be listed within the same pass that entered it, since the next key acts
    // on its entries.
    EXPECT_EQ(fsel.fmax, 1);
    Key(13);  // ".." is the only entry
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(std::string(cwd), tmp.path());
    // Folders on both sides of beta make sure that neither the first nor the last entry passes by
    // chance.
    EXPECT_EQ(fsel.fn, Find(FK_FOLDER, "beta"));
}

TEST_F(FileSelector, MouseSelectsThenOpensOnASecondClick)
{
    mkdir("alpha", 0750);
    mkdir("beta", 0750);
    Pass();
    // The height is 48 + 18 * 2 + 3 = 87, three pixels into row 2, where row 0 holds "..".
    gui.mouse = (uint32_t)((48 + 18 * 2 + 3) << 16) + 30;  // row 2: beta
    gui.button = 209;
    Pass();
    EXPECT_EQ(fsel.fn, 2);
    EXPECT_EQ(fsel.fmax, 3);
    // The mouse has not moved, so this click meets the entry that is already selected and opens
    // it.
    gui.button = 209;
    Pass();
    char cwd[512];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(std::string(cwd), tmp.path() + "/beta");
}

TEST_F(FileSelector, EscLeavesForTheEditorAndKeepsTheListing)
{
    WriteWholeFile("a.MLV", "x");
    Pass();
    Key(27);
    EXPECT_EQ(gui.screen, uint32_t(SCR_EDIT));
    // A file added while the selector is away reveals whether coming back reads the folder again.
    WriteWholeFile("b.MLV", "x");
    gui.screen = SCR_FILE;
    Pass();
    EXPECT_EQ(fsel.fmax, 2);  // not rebuilt
    EXPECT_EQ(Find(FK_LEVEL, "b"), -1);
}

TEST_F(FileSelector, FrameDrawsTheSelectionBarAndTheButtonHighlight)
{
    Pass();
    // The mouse moves onto button 0 only after the pass, so the highlight has to come from the
    // drawing call below.
    gui.mouse = (uint32_t)((18 + 31 * 0 + 5) << 16) + 700;
    gui.DrawFile(1);
    bool bar = false, light = false;
    for (const BlitRecord& b : rec.blits) {
        // Entry 0 is selected, so the bar belongs to the first row. Its source spot is the one the
        // error band is drawn from.
        if (b.dx == 19 && b.dy == 45 && b.from.x == 164 && b.from.y == 309) bar = true;
        if (b.dx == 680 && b.dy == 16 && b.from.x == 320 && b.from.y == 192) light = true;
    }
    EXPECT_TRUE(bar);
    EXPECT_TRUE(light);
}
