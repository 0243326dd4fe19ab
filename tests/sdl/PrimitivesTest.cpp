/*
 * Draws rectangles, edges, checkers, circles, lines and single pixels and compares the result with
 * small character maps, at both pixel depths. Each test clears the screen, draws, then reads back:
 * Marks turns an area into rows of # and dots, Lit counts the lit pixels of the whole screen and
 * so catches strays outside that area. PutRect is called without a lock, while the other drawing
 * calls stand between Lock and Unlock and clip to the sprite that is locked.
 */
#include "ScreenFixture.h"

namespace {

using Primitives = ScreenTest;

TEST_P(Primitives, GetColorMapsToFormat) {
    if (Screen.bytespp == 2) {
        EXPECT_EQ(Screen.GetColor(0xFFFFFF), 0xFFFFu);
        // 16-bit colour keeps 5, 6 and 5 bits: 0x12 >> 3 = 2, 0x34 >> 2 = 13 and 0x56 >> 3 = 10,
        // which pack to 0x1000 + 0x01A0 + 0x000A = 0x11AA.
        EXPECT_EQ(Screen.GetColor(0x123456), 0x11AAu);
    } else {
        EXPECT_EQ(Screen.GetColor(0x123456), 0x123456u);
    }
    EXPECT_EQ(Screen.GetColor(0), 0u);
}

TEST_P(Primitives, RectRightAndBottomExclusive) {
    Clear();
    Screen.PutRect(10, 20, 13, 22, 0xFFFFFF);
    EXPECT_EQ(Marks(9, 19, 5, 4), ".....\n.###.\n.###.\n.....\n");
    Clear();
    // Zero width, zero height and a left side beyond the right all draw nothing.
    Screen.PutRect(10, 20, 10, 30, 0xFFFFFF);
    Screen.PutRect(10, 20, 30, 20, 0xFFFFFF);
    Screen.PutRect(30, 20, 10, 30, 0xFFFFFF);
    EXPECT_EQ(Lit(), 0);
}

// Unlike PutRect, the right column 20 and the bottom row 15 are drawn. The four corners are left
// out, which gives two sides of 9 and two of 4 pixels.
TEST_P(Primitives, EdgeWithoutCorners) {
    Clear();
    Screen.Lock(&Screen.videosprite);
    Screen.PutEdge(10, 10, 20, 15, 0xFFFFFF);
    Screen.Unlock();
    EXPECT_EQ(Marks(10, 10, 11, 6),
              ".#########.\n"
              "#.........#\n"
              "#.........#\n"
              "#.........#\n"
              "#.........#\n"
              ".#########.\n");
    EXPECT_EQ(Lit(), 9 * 2 + 4 * 2);
}

TEST_P(Primitives, EdgeClipsToLockedSurface) {
    Clear();
    Screen.Lock(&Screen.videosprite);
    Screen.PutEdge(790, 590, 5000, 5000, 0xFFFFFF);  // clamped to 799, 599
    Screen.PutEdge((uint32_t)-5, 10, 4, 20, 0xFFFFFF);  // x1 beyond the width: 0
    Screen.Unlock();
    EXPECT_EQ(Pixel(799, 595), Screen.GetColor(0xFFFFFF));
    EXPECT_EQ(Pixel(795, 599), Screen.GetColor(0xFFFFFF));
    EXPECT_EQ(Pixel(0, 15), Screen.GetColor(0xFFFFFF));
    // The picture buffers are smaller on nothing, but a small sprite clips too.
    CSprite small;
    ASSERT_TRUE(small.Create(8, 8, nullptr, false));
    Screen.Lock(&small);
    // Both calls reach far past the 8 x 8 sprite, so the limits must come from the locked sprite
    // and not from the screen.
    Screen.PutEdge(0, 0, 700, 500, 0xFFFFFF);
    Screen.PutGray(0, 0, 700, 500, 0xFFFFFF);
    Screen.Unlock();
    EXPECT_EQ(PixelOf(&small, 7, 3), Screen.GetColor(0xFFFFFF));
    small.Destroy();
}

// The left side is rounded down to an even column, 11 to 10, and the right and bottom are
// exclusive. Pairs of pixels alternate and shift by two on every row: 4 rows of 4 lit pixels make
// 16.
TEST_P(Primitives, GrayCheckerFromOddColumn) {
    Clear();
    Screen.Lock(&Screen.videosprite);
    Screen.PutGray(11, 5, 18, 9, 0xFFFFFF);  // xs = 10, w = 8
    Screen.Unlock();
    EXPECT_EQ(Marks(10, 5, 8, 5),
              "##..##..\n"
              "..##..##\n"
              "##..##..\n"
              "..##..##\n"
              "........\n");
    EXPECT_EQ(Lit(), 16);
}

TEST_P(Primitives, GrayNeedsStartInside) {
    Clear();
    Screen.Lock(&Screen.videosprite);
    // A start left of the screen or on row 600, one past the last, draws nothing at all; only the
    // right and bottom are clipped.
    Screen.PutGray(-2, 5, 18, 9, 0xFFFFFF);
    Screen.PutGray(10, 600, 18, 609, 0xFFFFFF);
    Screen.PutGray(10, 5, 13, 9, 0xFFFFFF);  // narrower than 4
    Screen.PutGray(796, 598, 900, 900, 0xFFFFFF);  // clipped at the corner
    Screen.Unlock();
    EXPECT_EQ(Marks(796, 598, 4, 2), "##..\n..##\n");
    EXPECT_EQ(Lit(), 4);
}

TEST_P(Primitives, CircleMidpoint) {
    Clear();
    Screen.Lock(&Screen.videosprite);
    Screen.PutCircle(20, 20, 3, 0xFFFFFF);
    // Points off the screen are dropped one by one and the rest of the circle is still drawn.
    Screen.PutCircle(1, 1, 3, 0xFFFFFF);  // partly off the screen
    Screen.Unlock();
    EXPECT_EQ(Marks(17, 17, 7, 7),
              "..###..\n"
              ".#...#.\n"
              "#.....#\n"
              "#.....#\n"
              "#.....#\n"
              ".#...#.\n"
              "..###..\n");
    EXPECT_EQ(Marks(0, 0, 5, 5),
              "....#\n"
              "....#\n"
              "....#\n"
              "...#.\n"
              "###..\n");
}

TEST_P(Primitives, LineEndsIncluded) {
    Clear();
    Screen.Lock(&Screen.videosprite);
    Screen.PutLine(12, 3, 2, 3, 0xFFFFFF);
    Screen.PutLine(0, 5, 0, 7, 0xFFFFFF);
    Screen.PutLine(2, 5, 6, 9, 0xFFFFFF);
    // Over 5 columns the line falls 2 rows, and each column takes the nearest row: two pixels on
    // each of rows 5, 6 and 7.
    Screen.PutLine(8, 5, 13, 7, 0xFFFFFF);
    Screen.Unlock();
    EXPECT_EQ(Marks(0, 3, 14, 7),
              "..###########.\n"
              "..............\n"
              "#.#.....##....\n"
              "#..#......##..\n"
              "#...#.......##\n"
              ".....#........\n"
              "......#.......\n");
}

TEST_P(Primitives, LinesReachTheirEnds) {
    const int ends[][4] = {{5, 5, 40, 17}, {40, 17, 5, 5}, {5, 40, 17, 5}, {3, 3, 4, 50}, {30, 30, 31, 31}};
    for (const auto& e : ends) {
        Clear();
        Screen.Lock(&Screen.videosprite);
        Screen.PutLine(e[0], e[1], e[2], e[3], 0xFFFFFF);
        Screen.Unlock();
        int major = std::max(std::abs(e[2] - e[0]), std::abs(e[3] - e[1]));
        // One pixel for each step along the longer axis, both ends included: from (5, 5) to (40,
        // 17) that is 35 + 1 = 36.
        EXPECT_EQ(Lit(), major + 1);
        EXPECT_NE(Pixel(e[0], e[1]), 0u);
        EXPECT_NE(Pixel(e[2], e[3]), 0u);
    }
}

TEST_P(Primitives, LineOffScreenAndClipLine) {
    Clear();
    Screen.Lock(&Screen.videosprite);
    // PutLine draws nothing when either end is off the screen, and 800 is already one past the
    // last column. ClipLine cuts the line to the visible part instead.
    Screen.PutLine(-1, 5, 10, 5, 0xFFFFFF);
    Screen.PutLine(10, 5, 800, 5, 0xFFFFFF);
    Screen.ClipLine(-10, 5, -2, 40, 0xFFFFFF);
    Screen.ClipLine(900, 5, 850, 40, 0xFFFFFF);
    Screen.Unlock();
    EXPECT_EQ(Lit(), 0);
    Screen.Lock(&Screen.videosprite);
    Screen.ClipLine(-10, 5, 50, 5, 0xFFFFFF);
    Screen.ClipLine(790, 100, 900, 100, 0xFFFFFF);
    Screen.Unlock();
    EXPECT_EQ(Marks(0, 5, 52, 1), std::string(51, '#') + ".\n");
    EXPECT_EQ(Pixel(799, 100), Screen.GetColor(0xFFFFFF));
    // Columns 0 to 50 give 51 pixels and columns 790 to 799 give 10.
    EXPECT_EQ(Lit(), 51 + 10);
}

TEST_P(Primitives, PixelWritersFollowDepth) {
    Clear();
    Screen.Lock(&Screen.videosprite);
    Screen.PutPixel16(3, 4, 0x1234);
    Screen.PutPixel32(5, 4, 0x00123456);
    Screen.PutPixel32(900, 4, 0x00123456);
    Screen.Unlock();
    // Each writer acts only at its own depth and leaves the surface alone at the other.
    EXPECT_EQ(Pixel(3, 4), Screen.bytespp == 2 ? 0x1234u : 0u);
    EXPECT_EQ(Pixel(5, 4), Screen.bytespp == 4 ? 0x123456u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Depths, Primitives, ::testing::Values(16, 32), DepthName);

}  // namespace
