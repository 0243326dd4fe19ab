#pragma once
#include "AudioBackend.h"

// The SDL_mixer back end; install it with Audio.SetBackend before Init.
CAudioBackend* SdlAudioBackend();
