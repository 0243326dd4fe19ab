/*
 * Constant tables, each read by direct index.
 */
#include "WinTables.h"

const uint8_t KeypadKeys[10] = {45, 35, 40, 34, 37, 32, 39, 36, 38, 33};

// Each cell of the 4 by 4 block appears exactly once.
const uint8_t DissolveCells[16][2] = {
    {0, 0}, {1, 2}, {3, 1}, {2, 3}, {1, 1}, {3, 0}, {2, 2}, {0, 3},
    {2, 0}, {3, 2}, {1, 3}, {0, 1}, {3, 3}, {2, 1}, {0, 2}, {1, 0},
};

// Level 9 keeps the top entry.
const long MusicVolumes[10] = {1, 10, 20, 40, 80, 160, 320, 640, 1000, 1000};
