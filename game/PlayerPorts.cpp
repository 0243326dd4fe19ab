#include "Player.h"

// Port bits (1 up, 2 down, 4 left, 8 right) by (movedir >> 6) & 7:
// right 0, down 2, up 6, left 7.
const uint8_t DirPort[8] = {8, 0, 2, 0, 0, 0, 1, 4};
