// Stand-ins until the screen is built: the room runs without a picture.
#include "RoomScreen.h"

void RedrawScreen() {}

void ShowPicture(int32_t) {}
