#pragma once
#include <cstdint>

// 0xRRGGBB packed to a 5-6-5 pixel: red's top 5 bits at 11..15, green's top
// 6 at 5..10, blue's top 5 at 0..4.
uint16_t Pack565(uint32_t rgb);

// The dissolve of a new full-screen picture: the screen is cut into tiles
// 8 pixels wide and 4 rows high; a cell is a pair of pixels at pair column
// x (0..3) and row y (0..3) of every tile.
constexpr int DISSOLVE_CELLS = 16;
constexpr int DISSOLVE_PASSES = 17;
// Pair column and row of the cell of pass p (0..15).
void DissolveCell(int p, int& x, int& y);
// Pass p (0..16) of the dissolve: copies the pass's cell of every tile from
// src to dst and, from the second pass on, the previous pass's cell again.
// Pitches in pixels; width a multiple of 8 and height of 4 are covered whole.
void DissolvePass(int p, uint16_t* dst, int dstPitch, const uint16_t* src, int srcPitch, int width, int height);
