#pragma once
#include <cstdint>

// A plain 5 x 7 font built into the program, so that a failure can be shown
// on screen when the data library (and with it the fonts) is unusable.
constexpr int EXIT_GLYPH_W = 5, EXIT_GLYPH_H = 7;

// Rows of the glyph of c, top first, bit 4 the leftmost column; letters
// share upper and lower case; null for characters without a glyph (blank).
const uint8_t* ExitGlyph(char c);
