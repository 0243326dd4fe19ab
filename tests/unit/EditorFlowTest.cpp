// Level editor: scrolling, autosave, runs, leaving and saving.
#include "EditorTestKit.h"
#include "EditorFile.h"
#include <sys/stat.h>
#include <algorithm>
#include <vector>

// Drives the editor through whole calls of DrawEdit with injected keys and mouse, then reads the
// globals it changed: edit, room, gui, theApp and the Edt, Tile and Mask arrays. A logic call
// takes argument 0 and a draw call 1, and Pass makes one of both. The fixture's SetUp provides a
// new level and a default EditState before each test. It does not touch the file selector, so
// tests that look into fsel must reset it themselves.
TEST_F(EditorTest, EdgeZoneScrollsOncePerPress)
{
    // efocus packs the view origin as row * 128 + column, here row 40, column 10. The mouse packs
    // y in the upper 16 bits, so this is y 5, x 300, above the grid. Button 209 scrolls one row
    // (40 to 39) and 210 five rows (39 to 34). The second Pass with 209 still held must add
    // nothing, while the change to 210 counts as a new press without a release between.
    edit.efocus = 40 * 128 + 10;
    gui.mouse = (5u << 16) + 300;
    gui.button = 209;
    Pass();
    Pass();
    EXPECT_EQ(edit.efocus, 39u * 128 + 10);
    gui.button = 210;
    Pass();
    EXPECT_EQ(edit.efocus, 34u * 128 + 10);
}

TEST_F(EditorTest, ArrowsMoveCursorThenScrollAtTheEdge)
{
    // The view is 19 columns wide, so 18 presses bring the cursor to its last column, 18, and the
    // other two move the origin from column 1 to 3.
    for (int i = 0; i < 20; i++) Key(EK_RIGHT);
    EXPECT_EQ(edit.xl, 18u);
    EXPECT_EQ(edit.efocus & 127, 3u);
    Key(EK_LEFT);
    EXPECT_EQ(edit.xl, 17u);
    for (int i = 0; i < 200; i++) Key(EK_DOWN);
    // Row 111 is the lowest origin: with 17 rows in view the last one is 111 + 16 = 127, the
    // level's last row.
    EXPECT_EQ(edit.efocus >> 7, 111u);
    EXPECT_EQ(edit.yl, 16u);
}

TEST_F(EditorTest, AutosaveEvery3601CallsWhileModified)
{
    theApp.lib = fopen("/dev/null", "rb");
    StrTable[111] = "scratch.MLV";
    struct stat st;
    // Logic and draw calls alternate here because both advance the counter. It returns to 0 on
    // call 3601 even when there is nothing to save.
    for (int i = 0; i < 3601; i++) Call(i & 1);
    EXPECT_NE(stat("scratch.MLV", &st), 0);   // not modified: nothing written
    EXPECT_EQ(edit.saver, 0u);
    room.SetModified();
    // Stops one call short of the limit, so the single call below must be the one that writes.
    for (int i = 0; i < 3600; i++) Call(0);
    EXPECT_NE(stat("scratch.MLV", &st), 0);
    Call(0);
    EXPECT_EQ(stat("scratch.MLV", &st), 0);
}

TEST_F(EditorTest, TestRunSetsEditorFlagAndEmptiesClipboardWhenItCannotStart)
{
    // The first two entries of Mask hold the clipboard's size. The running game uses the same
    // array for what occupies its cells, so a run cannot keep the clipboard.
    Mask[0] = 2;
    Mask[1] = 2;
    room.runflags = RF_REPLAY;
    Key('T');
    EXPECT_EQ(room.runflags & (RF_EDITOR | RF_REPLAY), uint32_t(RF_EDITOR));
    EXPECT_EQ(theApp.state, uint32_t(ST_TITLE));   // an empty level has no player
    EXPECT_EQ(Mask[0], 0);
    EXPECT_EQ(Mask[1], 0);
    room.runflags = RF_FASTRUN | RF_BATCH;
    Key('R');
    EXPECT_EQ(room.runflags & (RF_FASTRUN | RF_BATCH), 0u);
    EXPECT_TRUE(room.runflags & RF_EDITOR);
}

TEST_F(EditorTest, RunThatCannotStartLeavesLevelUndoCopyAndSettings)
{
    // A fill over a level without a player, so the undo copy differs from Edt.
    for (uint32_t c = 0; c < 5; c++)
        for (uint32_t r = 0; r < 5; r++) At(c, r) = 41;
    Edt[8 * 128 + 8] = 213;            // a shop: its settings gain a bit in play
    // Snapshot of the 128 * 128 undo cells. The shop goes into it as well, so that the undo at the
    // end has only the fill to take back.
    std::vector<int16_t> undo(Tile, Tile + 16384);
    undo[8 * 128 + 8] = 213;
    std::copy(undo.begin(), undo.end(), Tile);
    for (int s = 30; s <= 32; s++) room.settings[s] = 1;
    room.settings[75] = 9;
    room.reclen = 0;                   // 'R' has no record either
    const std::vector<uint16_t> level(Edt, Edt + CELLS);
    uint8_t header[HEADER_SIZE];
    // Settings are compared through the header bytes that PutHeader produces, which covers more
    // than the few set above.
    room.PutHeader(header);
    // Both keys act on the same level in turn, so the second one also starts from what the first
    // left behind.
    for (uint32_t key : {uint32_t('T'), uint32_t('R')}) {
        Key(key);
        EXPECT_EQ(theApp.state, uint32_t(ST_TITLE)) << char(key);
        EXPECT_TRUE(std::equal(undo.begin(), undo.end(), Tile)) << char(key);
        EXPECT_TRUE(std::equal(level.begin(), level.end(), Edt)) << char(key);
        uint8_t after[HEADER_SIZE];
        room.PutHeader(after);
        EXPECT_EQ(memcmp(header, after, HEADER_SIZE), 0) << char(key);
    }
    Key('U');                          // undoes the fill, nothing else
    EXPECT_EQ(At(0, 0), 1);
    EXPECT_EQ(Edt[8 * 128 + 8], 213);
    for (uint32_t c = 0; c < (uint32_t)CELLS; c++) ASSERT_LE(Edt[c], 301u) << c;
}

TEST_F(EditorTest, UndoMarksTheLevelModified)
{
    // Assigning the flags outright drops any modified bit, so the one found later must come from
    // the undo.
    room.hdrflags = HF_TESTED;
    // Writes to Edt only. Tile still holds the 1 that SetUp copied, and that is what 'U' brings
    // back.
    At(2, 2) = 41;
    Key('U');
    EXPECT_EQ(At(2, 2), 1);
    EXPECT_TRUE(room.hdrflags & HF_MODIFIED);
    EXPECT_FALSE(room.hdrflags & HF_TESTED);
}

TEST_F(EditorTest, FailedNamedSaveShowsTheErrorInTheFileSelector)
{
    // The folders in this path do not exist, so the file cannot be created and the save fails.
    strcpy(room.filename, "no/such/folder/mine.MLV");
    room.SetModified();
    theApp.keydown['S'] = 1;
    gui.mask = 2;                      // Ctrl held, as a button press does
    Call(1);
    EXPECT_EQ(gui.screen, uint32_t(SCR_FILE));
    EXPECT_NE(fsel.ret, 0);            // shown, not dismissed by the 'S' itself
    EXPECT_TRUE(room.hdrflags & HF_MODIFIED);
    gui.mask = 0;
    gui.DrawFile(0);
    gui.DrawFile(1);
    EXPECT_NE(fsel.ret, 0);            // stays until a key or a click
    theApp.keydown[' '] = 1;
    gui.DrawFile(0);
    EXPECT_EQ(fsel.ret, 0);
    gui.names.Delete();
    fsel = FileSelState();
}

TEST_F(EditorTest, TestRunOfAPlayableLevelStartsWithEditorFlag)
{
    // One player and one exit are enough to start. The new level of the earlier test has no player
    // and stays in ST_TITLE.
    Edt[2 * 128 + 2] = 252;   // player one
    Edt[2 * 128 + 4] = 254;   // exit
    Key('T');
    EXPECT_EQ(theApp.state, uint32_t(ST_RUNNING));
    EXPECT_TRUE(room.runflags & RF_EDITOR);
}

TEST_F(EditorTest, EscAndFLeaveToTheFileSelector)
{
    struct Case { uint32_t key; } cases[] = {{EK_ESC}, {'F'}};
    for (const Case& c : cases) {
        // The case before ended in the file selector, so the screen is set again. View, mode and
        // saver get values that differ from the expected ones, otherwise the reset on leaving
        // would not show.
        gui.screen = SCR_EDIT;
        edit.view = 3;
        edit.mode = 4;
        edit.saver = 99;
        theApp.keydown[c.key] = 1;
        Call(0);
        if (c.key == EK_ESC) {   // the first Esc closes the properties page
            EXPECT_EQ(gui.screen, uint32_t(SCR_EDIT));
            theApp.keydown[c.key] = 1;
            Call(0);
        }
        EXPECT_EQ(gui.screen, uint32_t(SCR_FILE)) << c.key;
        EXPECT_EQ(edit.view, 1u);
        EXPECT_EQ(edit.mode, 0u);
        EXPECT_EQ(edit.efocus, 0u);
        EXPECT_EQ(edit.saver, 0u);
    }
}

TEST_F(EditorTest, SaveWithoutNameHandsOverAsSaveAs)
{
    theApp.keydown['S'] = 1;
    // Calls DrawEdit directly, because Call would wipe the key table afterwards. Only this way
    // does the check on 'S' below prove that the editor took the key itself.
    gui.DrawEdit(0);
    EXPECT_EQ(gui.screen, uint32_t(SCR_FILE));
    // The file selector took the 'A' at once: its save-as dialog is open.
    EXPECT_EQ(fsel.dest, FD_SAVEAS);
    EXPECT_EQ(fsel.action, FA_TYPING);
    EXPECT_EQ(theApp.keydown['S'], 0);
    gui.names.Delete();
    fsel = FileSelState();
}

TEST_F(EditorTest, SaveWithNameClearsModified)
{
    strcpy(room.filename, "mine.MLV");
    room.SetModified();
    Key('S');
    EXPECT_EQ(room.hdrflags & HF_MODIFIED, 0u);
    EXPECT_EQ(gui.screen, uint32_t(SCR_EDIT));
    struct stat st;
    EXPECT_EQ(stat("mine.MLV", &st), 0);
}

TEST_F(EditorTest, FirstLogicCallNeverEditsTheBorder)
{
    // View cell (0, 0) is level row 1, column 1, which is index 129. Index 0 is the border corner,
    // which must stay 0 although no draw call has run before this click.
    Over(0, 0);
    gui.button = 209;
    Call(0);
    EXPECT_EQ(Edt[0], 0);
    EXPECT_EQ(Edt[129], 41);
}

TEST_F(EditorTest, DrawCallDrawsGridAndCursorAnimates)
{
    // Counts blits that match in source surface, source corner and target, so a result of 1 also
    // rules out drawing the same thing twice.
    auto blitAt = [&](const CSprite& from, int sx, int sy, int dx, int dy) {
        int n = 0;
        for (const BlitRecord& b : rec.blits)
            n += b.src == from.surface && b.from.x == sx && b.from.y == sy && b.dx == dx && b.dy == dy;
        return n;
    };
    // Returns how many cells of the grid got no blit of the right width at their place; 0 means
    // the grid is complete.
    auto cellsDrawn = [&](const CSprite& sheet, int size, uint32_t cols, uint32_t rows) {
        uint32_t missing = 0;
        for (uint32_t c = 0; c < cols; c++)
            for (uint32_t r = 0; r < rows; r++) {
                bool found = false;
                for (const BlitRecord& b : rec.blits)
                    found = found || (b.src == sheet.surface && b.dx == int(16 + size * c) &&
                                      b.dy == int(16 + size * r) && b.from.w == size);
                missing += !found;
            }
        return missing;
    };
    // Normal view: 19 x 17 cells of 32 pixels, the cursor's first frame over (0, 0).
    edit.xl = 2;
    edit.yl = 1;
    Call(1);
    EXPECT_EQ(cellsDrawn(screen.tiles, 32, 19, 17), 0u);
    EXPECT_EQ(blitAt(screen.sheet, 320, 128, 32 * 2 + 16, 32 * 1 + 16), 1);
    // Each draw adds 4 and a frame lasts 32, hence eight draws. At 28 the frame is 28 / 32 = 0;
    // the next draw starts at 32, which gives frame 1 and moves the source from x 320 to 352.
    EXPECT_EQ(edit.curanim, 4u);
    // Eight draws a frame: the eighth draw from 0 still shows frame 0, the ninth the next.
    edit.curanim = 28;
    rec.blits.clear();
    Call(1);
    EXPECT_EQ(blitAt(screen.sheet, 320, 128, 80, 48), 1);
    rec.blits.clear();
    Call(1);
    EXPECT_EQ(blitAt(screen.sheet, 352, 128, 80, 48), 1);
    EXPECT_EQ(edit.curanim, 36u);
    edit.curanim = 252;
    Call(1);
    EXPECT_EQ(edit.curanim, 0u);             // wraps at 256
    // Zoomed: 38 x 34 cells of 16 pixels from the mini tiles; the small cursor.
    edit.view = 1;
    // 64 / 32 is frame 2, so the small cursor's source x is 2 * 16. The cursor is still at view
    // cell (2, 1), which is now drawn at 16 + 2 * 16 = 48 and 16 + 16 = 32.
    edit.curanim = 64;
    rec.blits.clear();
    Call(1);
    EXPECT_EQ(cellsDrawn(screen.mini, 16, 38, 34), 0u);
    EXPECT_EQ(blitAt(screen.sheet, 2 * 16, 496, 16 * 3, 16 * 2), 1);
}
