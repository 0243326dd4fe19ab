/*
 * Implements the screen's drawing back end with SDL 1.2 surfaces. InstallSdlScreen hooks the
 * single sdlScreen object into Screen; after that OpenVideo sets the mode, and NewSurface builds
 * further surfaces in that mode's pixel format. Drawing goes through Fill, Blit or a Lock and
 * Unlock pair, and Present shows the result.
 */
#include "SdlScreen.h"
#include <SDL.h>
#include "Graphics.h"

SdlScreen sdlScreen;

void InstallSdlScreen() {
    Screen.backend = &sdlScreen;
}

// S and G only relabel the pointer: a GfxSurface handle here is an SDL_Surface, and its members
// are reached only after S has turned it back.
static SDL_Surface* S(GfxSurface* s) {
    return reinterpret_cast<SDL_Surface*>(s);
}

static GfxSurface* G(SDL_Surface* s) {
    return reinterpret_cast<GfxSurface*>(s);
}

// The window's title, as the Windows program's window has it.
static const char WINDOW_TITLE[] = "Mirelode";

GfxSurface* SdlScreen::OpenVideo(uint32_t w, uint32_t h, bool fullscreen) {
    SDL_WM_SetCaption(WINDOW_TITLE, WINDOW_TITLE);
    Uint32 flags = SDL_HWSURFACE | SDL_DOUBLEBUF | (fullscreen ? SDL_FULLSCREEN : 0);
    // SDL owns the video surface and releases it itself, so it is not one for FreeSurface.
    return G(SDL_SetVideoMode((int)w, (int)h, depth, flags));
}

PixelFormat SdlScreen::Format(GfxSurface* s) {
    const SDL_PixelFormat* f = S(s)->format;
    PixelFormat p;
    // A channel is packed as (value >> loss) << shift. In a 5-6-5 format with red at bit 11, rloss
    // is 3, so red 255 becomes 31 << 11 = 63488.
    p.bytes = f->BytesPerPixel;
    p.rshift = f->Rshift;
    p.gshift = f->Gshift;
    p.bshift = f->Bshift;
    p.rloss = f->Rloss;
    p.gloss = f->Gloss;
    p.bloss = f->Bloss;
    return p;
}

void SdlScreen::Size(GfxSurface* s, uint32_t& w, uint32_t& h) {
    w = (uint32_t)S(s)->w;
    h = (uint32_t)S(s)->h;
}

GfxSurface* SdlScreen::NewSurface(uint32_t w, uint32_t h, bool videoMemory) {
    SDL_Surface* v = SDL_GetVideoSurface();
    if (!v) {
        // Sets the text that ErrorText will return, since no SDL call has failed here.
        SDL_SetError("No video mode is set");
        return nullptr;
    }
    const SDL_PixelFormat* f = v->format;
    Uint32 flags = videoMemory ? SDL_HWSURFACE : SDL_SWSURFACE;
    // Taking depth and masks from the video surface lets blits to it skip pixel conversion; the
    // zero alpha mask means no per-pixel alpha.
    return G(SDL_CreateRGBSurface(flags, (int)w, (int)h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, 0));
}

void SdlScreen::FreeSurface(GfxSurface* s) {
    SDL_FreeSurface(S(s));
}

bool SdlScreen::Lock(GfxSurface* s, PixelView& view) {
    SDL_Surface* q = S(s);
    // Only some surfaces need locking, and Unlock makes the same test so that the calls pair up.
    // The view's pointer holds only until Unlock.
    if (SDL_MUSTLOCK(q) && SDL_LockSurface(q) != 0) return false;
    view.pixels = static_cast<uint8_t*>(q->pixels);
    // The pitch is in bytes and may exceed width times pixel size, so rows must be stepped by it.
    view.pitch = q->pitch;
    view.width = (uint32_t)q->w;
    view.height = (uint32_t)q->h;
    return true;
}

void SdlScreen::Unlock(GfxSurface* s) {
    if (SDL_MUSTLOCK(S(s))) SDL_UnlockSurface(S(s));
}

void SdlScreen::Fill(GfxSurface* s, const GfxRect* r, uint32_t pixel) {
    if (!r) {
        SDL_FillRect(S(s), nullptr, pixel);
        return;
    }
    SDL_Rect d = {r->x, r->y, r->w, r->h};
    SDL_FillRect(S(s), &d, pixel);
}

void SdlScreen::SetColorKey(GfxSurface* s, bool on) {
    // The key is pixel value 0, so while it is on, pixels of that value are not copied.
    SDL_SetColorKey(S(s), on ? SDL_SRCCOLORKEY : 0, 0);
}

void SdlScreen::Blit(GfxSurface* src, const GfxRect& from, GfxSurface* dst, int16_t dx, int16_t dy) {
    SDL_Rect sr = {from.x, from.y, from.w, from.h};
    // SDL ignores the target's size and writes the clipped rectangle back, hence a local copy.
    SDL_Rect dr = {dx, dy, 0, 0};
    SDL_BlitSurface(S(src), &sr, S(dst), &dr);
}

void SdlScreen::Present(GfxSurface* video) {
    SDL_Flip(S(video));
}

void SdlScreen::ShowCursor(bool show) {
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

const char* SdlScreen::ErrorText() {
    return SDL_GetError();
}
