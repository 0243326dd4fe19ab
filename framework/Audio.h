#pragma once
#include <cstdint>

// Sound effects and music.
class CAudio {
public:
    uint32_t volume = 5;        // music volume level 0..9 ("Volume")
    uint8_t musicon = 1;        // music switch ("Music")
    uint8_t soundon = 1;        // sound switch ("Sound")
    uint32_t soundok = 1;       // sounds play only while set (cleared when there is no sound device)
    uint32_t musicok = 1;       // Update works only while set (cleared when there is no sound device)

    // Stores bases and counts, opens the output and applies the volume.
    void Init(unsigned soundBase, unsigned musicBase, unsigned sounds, unsigned tracks);
    // Plays effect n once.
    void Sound(uint32_t n);
    // Asks for track a, or for random tracks from a to b when a < b.
    void Music(uint32_t a, uint32_t b);
    // Once per main-loop pass: carries out track changes and random picks.
    void Update();
    // Halts music and sounds (the requested track is staged again later).
    void Suspend();
    // Closes the output at shutdown.
    void Destroy();
};

extern CAudio Audio;
