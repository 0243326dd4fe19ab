#include "MainloopView.h"

// Sixteen directions around the compass, three pixels a step at most.
const int8_t LetterDx[16] = {-3, -2, -1, 0, 1, 2, 3, 3, 3, 2, 1, 0, -1, -2, -3, -3};
const int8_t LetterDy[16] = {-1, -2, -3, -3, -3, -2, -1, 0, 1, 2, 3, 3, 3, 2, 1, 0};
