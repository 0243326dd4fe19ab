#pragma once
#include "AudioBackend.h"

// The SDL_mixer back end; install it with Audio.SetBackend before Init.
CAudioBackend* SdlAudioBackend();

// General MIDI soundfonts for the mixer's MIDI music, in order of choice,
// ended by a null entry: the small one first (FluidSynth holds a whole
// soundfont in memory), then Debian's default links and the large one.
extern const char* const SoundFontChoices[];

// Points the mixer at the soundfont SDL_SOUNDFONTS names or else at the
// first of SoundFontChoices that can be read, and returns it (null when
// there is none). Open calls it.
const char* ChooseSoundFont();
