// Weak stand-ins for objects other parts of the program define, so that the
// game's tests link before those parts are in; the real ones win when present.
#include <cstdint>
#include "Audio.h"
#include "Drovek.h"
#include "Kernel.h"

__attribute__((weak)) const char* StrTable[STR_COUNT];
__attribute__((weak)) uint32_t MediaRef[218];
__attribute__((weak)) DrovekGUI gui;
__attribute__((weak)) CAudio Audio;
__attribute__((weak)) void CAudio::Sound(uint32_t) {}
__attribute__((weak)) void CAudio::Music(uint32_t, uint32_t) {}
__attribute__((weak)) void CVelmarApp::HandleDraw() {}
