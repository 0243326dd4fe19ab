#pragma once
#include <cstdint>

// Keypad digits 0..9 as the navigation keys: Insert, End, Down, Page Down,
// Left, Space, Right, Home, Up, Page Up.
extern const uint8_t KeypadKeys[10];
// Pair column and row of the dissolve's cell in each of its 16 passes.
extern const uint8_t DissolveCells[16][2];
// DirectMusic master volume (hundredths of a decibel) by volume level 0..9.
extern const long MusicVolumes[10];
