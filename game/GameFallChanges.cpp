#include "GameFall.h"

// What a converter cell makes of each kind (keys change colour by their own rule).
const FallConversion fallconversions[FALL_CONVERSIONS] = {
    {A_Emerald, 24, A_Amethyst, 2, 200, KEEP, 36},
    {A_Emerald, 25, A_Boulder, KEEP, 144, 0x4004, 12},
    {A_Boulder, 0, A_Emerald, 1, 192, 0x4015, 34},
    {A_Amethyst, 0, A_Boulder, 1, 144, 0x4004, 12},
    {A_Quartz, 0, A_NoPush, 4, 232, 0x4004, 13},
    {A_NoPush, 0, A_Quartz, 4, 224, 0x4015, 35},
    {A_Egg, 0, A_Rotaleft, 0, 0, 0x4000, 0},
};
