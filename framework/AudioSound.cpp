/*
 * Plays effects from a per-sound cache: the first play expands the library item, and later ones
 * reuse that array.
 */
#include <cstdio>
#include "Audio.h"
#include "Compress.h"
#include "Kernel.h"

extern uint32_t MediaRef[218];

void CAudio::Sound(uint32_t n) {
    if (!soundok || !soundon || n >= soundcount) return;
    // A failed load leaves the slot null, so the next play tries again.
    if (!soundcache[n] && !LoadSound(n)) return;
    // No free channel: the sound is dropped.
    backend->PlaySound(n, soundcache[n], soundlen[n]);
}

bool CAudio::LoadSound(uint32_t n) {
    uint32_t index = soundbase + n;
    if (index >= AUDIO_REF_LIMIT) return false;
    uint32_t ref = MediaRef[index];
    if (!ref) return false;
    FILE* lib = (ref & SECOND_LIBRARY) ? theApp.lib2 : theApp.lib;
    if (!lib || fseek(lib, static_cast<long>(ref & ~SECOND_LIBRARY), SEEK_SET) != 0) return false;
    unsigned char* data = pack.ExpandToRam(lib);
    if (!data) return false;
    soundcache[n] = data;
    // ExpandToRam left this length in the shared packer, whose next use can replace it.
    soundlen[n] = pack.Length();
    return true;
}
