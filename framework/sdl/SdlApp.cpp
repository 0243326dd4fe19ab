/*
 * Connects the program's platform interface to SDL 1.2. SdlStart must succeed before the event
 * calls are used; PollEvent and PeekEvent then fetch an SDL event and pass it through Convert,
 * while StartAudio adds the audio subsystem later and hands the mixer back end to Audio. SdlStop
 * ends it all.
 */
#include "SdlApp.h"
#include <SDL.h>
#include <cstdio>
#include "Audio.h"
#include "SdlAudio.h"

namespace {

// SDL's event as the loop's event; false for kinds the loop ignores.
bool Convert(const SDL_Event& e, PlatformEvent& ev) {
    // Reset first, so fields that an event kind does not set never carry over from the previous
    // event.
    ev = PlatformEvent{};
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        ev.type = e.type == SDL_KEYDOWN ? EV_KEYDOWN : EV_KEYUP;
        ev.key = static_cast<uint32_t>(e.key.keysym.sym);
        return true;
    case SDL_MOUSEMOTION:
        ev.type = EV_MOTION;
        ev.x = e.motion.x;
        ev.y = e.motion.y;
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        ev.type = e.type == SDL_MOUSEBUTTONDOWN ? EV_BUTTONDOWN : EV_BUTTONUP;
        ev.button = e.button.button;
        ev.x = e.button.x;
        ev.y = e.button.y;
        return true;
    case SDL_QUIT:
        ev.type = EV_QUIT;
        return true;
    default:
        ev.type = EV_NONE;
        return true;
    }
}

}  // namespace

bool CSdlPlatform::PollEvent(PlatformEvent& ev) {
    SDL_Event e;
    if (!SDL_PollEvent(&e)) return false;
    return Convert(e, ev);
}

bool CSdlPlatform::PeekEvent(PlatformEvent& ev) {
    SDL_Event e;
    // SDL_PeepEvents only looks at the queue, so pending input has to be gathered first. The event
    // stays queued for the next PollEvent.
    SDL_PumpEvents();
    if (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) <= 0) return false;
    return Convert(e, ev);
}

void CSdlPlatform::Sleep(unsigned ms) { SDL_Delay(ms); }

bool CSdlPlatform::StartAudio(const char** reason) {
    // SDL 1.2 starts its audio part even without a usable driver; only the
    // driver's name tells whether there is one.
    char driver[32];
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && SDL_AudioDriverName(driver, sizeof driver)) {
        Audio.SetBackend(SdlAudioBackend());
        return true;
    }
    // Static because the caller keeps a pointer to it after the return; the text is copied before
    // the subsystem is shut down, which could change SDL's error.
    static char why[256];
    std::snprintf(why, sizeof why, "%s", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (reason) *reason = why;
    return false;
}

bool SdlStart(const char** reason) {
    // NOPARACHUTE keeps SDL from installing its own handlers for fatal signals.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_NOPARACHUTE) == 0) return true;
    if (reason) *reason = SDL_GetError();
    return false;
}

void SdlStop() { SDL_Quit(); }
