#pragma once
#include "GraphicsBackend.h"

// The screen's surfaces on SDL 1.2.
class SdlScreen : public ScreenBackend {
public:
    // Bits per pixel asked of the video mode; 0 keeps the display's depth.
    int depth = 0;

    GfxSurface* OpenVideo(uint32_t w, uint32_t h, bool fullscreen) override;
    PixelFormat Format(GfxSurface* s) override;
    void Size(GfxSurface* s, uint32_t& w, uint32_t& h) override;
    GfxSurface* NewSurface(uint32_t w, uint32_t h, bool videoMemory) override;
    void FreeSurface(GfxSurface* s) override;
    bool Lock(GfxSurface* s, PixelView& view) override;
    void Unlock(GfxSurface* s) override;
    void Fill(GfxSurface* s, const GfxRect* r, uint32_t pixel) override;
    void SetColorKey(GfxSurface* s, bool on) override;
    void Blit(GfxSurface* src, const GfxRect& from, GfxSurface* dst, int16_t dx, int16_t dy) override;
    void Present(GfxSurface* video) override;
    void ShowCursor(bool show) override;
    const char* ErrorText() override;
};

extern SdlScreen sdlScreen;

// Makes the SDL back end the one the screen draws with; the program's entry
// calls it before InitInstance.
void InstallSdlScreen();
