// Assembles the `anim` tile sheet from the frame table.
#include "AnimTable.h"
#include "Art.h"
#include "Sheets.h"

std::unique_ptr<Canvas> buildAnimSheet() {
  auto sheet = std::make_unique<Canvas>(kAnimWidth, kAnimHeight);
  for (size_t r = 0; r < kAnimFrameRanges; ++r) {
    const FrameRange& fr = kAnimFrames[r];
    for (int i = 0; i < fr.count; ++i) {
      int f = fr.first + i;
      Painter p(*sheet, (f & 15) * 32, (f >> 4) * 32, 32, 32);
      fr.draw(p, fr.param, i);
    }
  }
  // The 3 x 3 blast: frame k fills columns 3 (k mod 4) to + 2 of rows
  // 36 + 3 (k / 4) to + 2, so piece (row, col) shows 576 + 16 row + col + offset.
  for (int k = 0; k < 8; ++k) {
    Painter p(*sheet, 96 * (k % 4), 32 * 36 + 96 * (k / 4), 96, 96);
    drawBlast(p, k);
  }
  return sheet;
}
