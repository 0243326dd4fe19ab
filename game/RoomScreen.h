#pragma once
#include <cstdint>

// The screen operations the room uses when a level starts or ends.

// Makes the next frame redraw the whole screen.
void RedrawScreen();
// Makes picture n of the data library the play background.
void ShowPicture(int32_t n);
