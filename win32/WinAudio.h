#pragma once
#include "AudioBackend.h"

// Sounds through DirectSound, one static buffer per sound, or through
// sndPlaySound from memory when DirectSound cannot start; music through the
// MCI sequencer playing the music file. Never fails to open: without a
// device every call is silent.
CAudioBackend* WinAudioBackend();
