#include "SdlAudio.h"

// TimGM6mb (about 6 MB, timgm6mb-soundfont) holds every General MIDI
// program and the standard drum kit the music uses.
const char* const SoundFontChoices[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf3/default-GM.sf3",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    nullptr,
};
