// The frames of the `anim` tile sheet: which picture lies in which cell.
#pragma once
#include <cstddef>

class Painter;

// Draws one 32 x 32 frame; `param` picks the variant of the drawer, `index`
// is the frame's position within its range.
using FrameFn = void (*)(Painter& p, int param, int index);

struct FrameRange {
  int first;   // first frame number (cell = first + index)
  int count;   // frames in the range
  FrameFn draw;
  int param;
};

extern const FrameRange kAnimFrames[];
extern const size_t kAnimFrameRanges;

// Frame numbers of the animated floor rows: frame T shows phase (T - base) / 16.
constexpr int kAnimRows = 45;
constexpr int kAnimWidth = 512;
constexpr int kAnimHeight = kAnimRows * 32;
