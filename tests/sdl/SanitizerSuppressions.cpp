// Leaks inside the system's libraries that the tests cannot avoid. The
// sanitizer runtime asks for this list when the tests run under it.

extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    // SDL_mixer 1.2.12 keeps a copy of every MIDI file it hands to FluidSynth
    // and never frees it (a few bytes per track change).
    return "leak:libSDL_mixer-1.2.so.0\n";
}
