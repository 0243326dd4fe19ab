// Level editor: drawing, copy, paste, fill, replace, undo, transformations.
#include "EditorTestKit.h"

// Checks the operations that change level cells, by mouse clicks on the normal grid and by keys.
// Edt holds the level, Tile the undo copy and Mask the clipboard, while edit.mode tells which
// operation still waits for a click; 0 is plain drawing. The view starts at level row 1, column 1,
// so view cell (c, r) is level cell (c + 1, r + 1). Writes through At bypass the editor and leave
// the undo copy behind.
TEST_F(EditorTest, PressTwiceSetsThenClearsAndDragDrawsEveryCell)
{
    Click(2, 2);
    EXPECT_EQ(At(2, 2), 41);
    EXPECT_EQ(room.hdrflags & HF_MODIFIED, uint32_t(HF_MODIFIED));
    Click(2, 2);
    EXPECT_EQ(At(2, 2), 1);
    // Already holds the brush, so a drag that toggled cells as single clicks do would clear it.
    At(4, 2) = 41;
    Over(2, 2);
    gui.button = 209;
    Pass();
    for (uint32_t c = 3; c <= 4; c++) {
        Over(c, 2);
        Pass();
    }
    gui.button = 0;
    Pass();
    for (uint32_t c = 2; c <= 4; c++) EXPECT_EQ(At(c, 2), 41) << c;
}

TEST_F(EditorTest, RightPressDrawsBrushThreeAndShiftPicks)
{
    Click(1, 1, 210);
    EXPECT_EQ(At(1, 1), 75);
    At(5, 5) = 93;
    gui.mask = 1;
    Click(5, 5);
    EXPECT_EQ(edit.selobj[0], 93);
    EXPECT_EQ(At(5, 5), 93);
}

TEST_F(EditorTest, CopyRectangleAndPasteCutAtTheEdge)
{
    // Every value names its own place: 153 is column 3, row 5 and 175 is column 5, row 7.
    for (uint32_t r = 0; r < 10; r++)
        for (uint32_t c = 0; c < 10; c++) At(c, r) = uint16_t(100 + 10 * r + c);
    Key('G');
    Click(5, 5);
    EXPECT_EQ(edit.mode, 5u);
    Click(5, 5);   // the first corner again: still waiting
    EXPECT_EQ(edit.mode, 5u);
    // The second corner lies left of and below the first, so the corners have to be sorted:
    // columns 3 to 5 and rows 5 to 7, a block of 3 by 3.
    Click(3, 7);
    EXPECT_EQ(edit.mode, 0u);
    ASSERT_EQ(Mask[0], 3);
    ASSERT_EQ(Mask[1], 3);
    EXPECT_EQ(Mask[2], 153);
    // The copied cells start at index 2, after the two sizes, and keep a row stride of 128.
    EXPECT_EQ(Mask[2 + 2 * 128 + 2], 175);
    // Paste at the bottom-right: origin moved so the view shows row/column 127.
    edit.efocus = 111 * 128 + 109;
    Key('P');
    EXPECT_EQ(edit.mode, 2u);
    // Only 2 by 2 of the 3 by 3 cells fit. The last one that lands, 164, is the block's middle;
    // the rest must be cut, not wrapped round.
    Over(17, 15);   // level column 126, row 126
    gui.button = 209;
    Pass();
    gui.button = 0;
    EXPECT_EQ(Edt[126 * 128 + 126], 153);
    EXPECT_EQ(Edt[127 * 128 + 127], 164);
    EXPECT_EQ(Edt[126 * 128 + 128 - 128 + 0], 0);   // border column 0 of the next row untouched
    EXPECT_EQ(Edt[0], 0);
}

TEST_F(EditorTest, PasteWithEmptyClipboardStaysInDrawMode)
{
    Key('P');
    EXPECT_EQ(edit.mode, 0u);
}

TEST_F(EditorTest, FillThenUndoRestores)
{
    At(2, 2) = 7;
    // Brings the undo copy up to date by hand, so that it contains the 7 the fill is going to
    // cover.
    for (int i = 0; i < 16384; i++) Tile[i] = int16_t(Edt[i]);
    Key('B');
    Click(1, 1);
    EXPECT_EQ(edit.mode, 6u);
    Click(3, 4);
    EXPECT_EQ(edit.mode, 0u);
    for (uint32_t r = 1; r <= 4; r++)
        for (uint32_t c = 1; c <= 3; c++) EXPECT_EQ(At(c, r), 41);
    EXPECT_EQ(At(4, 4), 1);
    Key('U');
    EXPECT_EQ(At(2, 2), 7);
    EXPECT_EQ(At(1, 1), 1);
}

TEST_F(EditorTest, DrawingRefreshesTheUndoCopy)
{
    // A drawn cell goes into the undo copy too, so 'U' has nothing to take back here.
    Click(2, 2);
    Key('U');
    EXPECT_EQ(At(2, 2), 41);
}

TEST_F(EditorTest, ReplaceEveryEqualCellButNotZero)
{
    At(1, 1) = 9;
    At(8, 9) = 9;
    Key('M');
    EXPECT_EQ(edit.mode, 4u);
    Click(1, 1);
    EXPECT_EQ(At(1, 1), 41);
    EXPECT_EQ(At(8, 9), 41);
    EXPECT_EQ(edit.mode, 0u);
    Edt[5 * 128 + 1] = 0;
    // The clicked cell is 0, and 0 is not replaced: neither this cell nor the other zero may
    // change.
    At(6, 6) = 0;
    Key('M');
    Click(6, 6);
    EXPECT_EQ(At(6, 6), 0);
    EXPECT_EQ(Edt[5 * 128 + 1], 0);
}

TEST_F(EditorTest, TransformationsReturnAndKeepBorders)
{
    for (uint32_t r = 1; r <= 127; r++)
        for (uint32_t c = 1; c <= 127; c++) Edt[r * 128 + c] = uint16_t((r * 7 + c * 13) % 300);
    std::vector<uint16_t> before(Edt, Edt + CELLS);
    // The count is how often a transformation must run to give the level back: a mirror twice, a
    // quarter turn four times, a shift by one cell 127 times, since 127 columns or rows take part.
    struct Case { char key; int times; } cases[] = {
        {'H', 2}, {'V', 2}, {'Q', 4}, {'A', 127}, {'D', 127}, {'W', 127}, {'X', 127}};
    for (const Case& c : cases) {
        for (int i = 0; i < c.times; i++) Transform(uint32_t(c.key));
        EXPECT_TRUE(std::equal(before.begin(), before.end(), Edt)) << c.key;
    }
    // Mirroring sends column c to 128 - c, so column 64 stays and column 1 receives column 127.
    Transform('H');
    EXPECT_EQ(Edt[5 * 128 + 64], before[5 * 128 + 64]);
    EXPECT_EQ(Edt[5 * 128 + 1], before[5 * 128 + 127]);
    Transform('H');
    // A quarter turn to the left: the top right cell arrives at the top left.
    Transform('Q');
    EXPECT_EQ(Edt[1 * 128 + 1], before[1 * 128 + 127]);
    Transform('A');
    EXPECT_EQ(Edt[0], 0);
}

TEST_F(EditorTest, TransformKeyMarksModifiedOnlyWithLibraryOpen)
{
    room.hdrflags = HF_NEW;
    Key('H');
    EXPECT_EQ(room.hdrflags, uint32_t(HF_NEW));
    theApp.lib = fopen("/dev/null", "rb");
    Key('H');
    EXPECT_EQ(room.hdrflags, uint32_t(HF_NEW | HF_MODIFIED));
}
