#include "MainloopView.h"

// Key codes: arrows 273 up, 274 down, 275 right, 276 left; 13 Return; letters
// as upper-case codes; 306 left Ctrl; 8 Backspace; 304 left Shift.
const ReplayLamp ReplayLamps[REPLAY_LAMPS] = {
    {273, 0, 439, 532},   // Up
    {274, 0, 439, 548},   // Down
    {276, 0, 431, 540},   // Left
    {275, 0, 447, 540},   // Right
    {13, 0, 415, 535},    // Return
    {'W', 0, 357, 532},
    {'X', 'S', 357, 548},
    {'A', 0, 349, 540},
    {'D', 0, 365, 540},
    {306, 0, 381, 535},   // left Ctrl
    {8, 0, 415, 545},     // Backspace
    {304, 0, 381, 545},   // left Shift
};
