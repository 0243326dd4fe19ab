#pragma once
#include <cstdint>

// The few screen operations the application object needs, kept in one place
// so the loop and the log run the same with or without a real screen.

// Shows picture 0 as the loading screen (start-up progress).
void ShowLoadingPicture();
