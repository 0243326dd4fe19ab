#include "Player.h"

// Key-down entries: Up 273, Down 274, Right 275, Left 276, Return 13,
// Backspace 8, left Shift 304, left Ctrl 306, letters as upper case.
const PlayerKeys playerkeys[2] = {
    {273, 274, 0, 276, 275, 13, 304, 8, 306},
    {'W', 'S', 'X', 'A', 'D', 304, 0, 306, 0},
};
