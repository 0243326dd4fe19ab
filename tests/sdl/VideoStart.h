#pragma once
#include <SDL.h>
#include <unistd.h>

// Starts SDL's video. A virtual X server under load now and then drops a
// connection made right after another one closed, so a few tries are allowed.
inline bool StartVideo() {
    for (int tries = 0; tries < 10; tries++) {
        if (SDL_WasInit(SDL_INIT_VIDEO) || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        usleep(100000);
    }
    return false;
}
