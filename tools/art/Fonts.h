// The bitmap fonts: the big (20-pixel cells) and small (15-pixel cells)
// fonts of the interface sheet and the 40-pixel message font.
#pragma once
#include "Canvas.h"

// Big font glyphs 32-127 into the region (0,0)-(320,120) of the sheet.
void drawBigFont(Canvas& sheet);
// Small font glyphs 32-127 into (0,120)-(320,210), with the file symbols
// 29-31 (in the big cells of '}', '~' and 127) and the two overlay strips.
void drawSmallFont(Canvas& sheet);
// Message font glyphs 33-126 at double size into a 640 x 240 sheet.
void drawLargeFont(Canvas& sheet);
// A line of text in the big font onto any canvas (for the interface art),
// left edge at x, glyph tops at y; returns the width.
int drawBigText(Canvas& c, int x, int y, const char* text);
