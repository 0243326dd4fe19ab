#include "Audio.h"

// Music volume of levels 0 to 8; the mixer gets an eighth of it.
const uint8_t VolumeTable[VOLUME_LEVELS] = {2, 5, 10, 20, 40, 60, 81, 103, 127};
