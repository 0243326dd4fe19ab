// Silent audio until the audio object lands.
#include "Audio.h"

CAudio Audio;

void CAudio::Init(unsigned, unsigned, unsigned, unsigned) {}
void CAudio::Sound(uint32_t) {}
void CAudio::Music(uint32_t, uint32_t) {}
void CAudio::Update() {}
void CAudio::Suspend() {}
void CAudio::Destroy() {}
