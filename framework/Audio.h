#pragma once
#include <cstdint>

// Sound effects and music.
class CAudio {
public:
    // Plays effect n once.
    void Sound(uint32_t n);
    // Asks for track a, or for random tracks from a to b when a < b.
    void Music(uint32_t a, uint32_t b);
};

extern CAudio Audio;
