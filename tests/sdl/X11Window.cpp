// Kept apart: the X11 headers define names (Screen, None) that clash with the game's.
#include <SDL.h>
#include <SDL_syswm.h>

// The X window of SDL's video mode, 0 when there is none.
unsigned long SdlWindowId() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1) return 0;
    return (unsigned long)info.info.x11.window;
}

// The window manager's frame around it: the one to raise above other windows.
unsigned long SdlFrameWindowId() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1) return 0;
    return (unsigned long)info.info.x11.wmwindow;
}
