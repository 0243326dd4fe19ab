#include "GameFall.h"

// Resting flags, landing sound, landing hit and rules of each falling kind.
const FallKind fallkinds[FALL_KINDS] = {
    {A_Emerald, 0x15, 34, 0x80, FR_SPARKLE | FR_SETTLECLEAR},
    {A_Amethyst, 0x05, 36, 0x00,
     FR_SPARKLE | FR_SETTLECLEAR | FR_SOUNDNOW | FR_HALFSPEED | FR_PICKY},
    {A_Boulder, 0x04, 12, 0x40, FR_BREAKSOFT},
    {A_Quartz, 0x15, 35, 0x80, FR_SETTLECLEAR | FR_SHATTER},
    {A_NoPush, 0x00, 13, 0xC0, FR_BREAKSOFT},
    {A_Egg, 0x04, 30, 0x80, FR_HATCH | FR_ONLY25},
    {A_Key, 0x1F, 31, 0x20, FR_LANDSETTLE},
};
