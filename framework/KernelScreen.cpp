#include "KernelScreen.h"

void ShowLoadingPicture() {}
