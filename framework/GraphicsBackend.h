#pragma once
#include <cstdint>

// A surface of the platform's video layer (an SDL surface on Linux, a
// DirectDraw surface on Windows); the core only passes it around.
struct GfxSurface;

// A blit or fill rectangle as the video layer takes it: signed 16-bit
// position, unsigned 16-bit size.
struct GfxRect {
    int16_t x = 0, y = 0;
    uint16_t w = 0, h = 0;
};

// How 8-bit red, green and blue map into a pixel value: drop `loss` low bits,
// then shift left by `shift`.
struct PixelFormat {
    uint32_t bytes = 0;                  // 2 or 4 (others are refused)
    uint8_t rshift = 0, gshift = 0, bshift = 0;
    uint8_t rloss = 0, gloss = 0, bloss = 0;
};

// The memory of a locked surface.
struct PixelView {
    uint8_t* pixels = nullptr;
    int32_t pitch = 0;                   // bytes from one row to the next
    uint32_t width = 0, height = 0;
};

// The surface operations the screen needs from the platform. One
// implementation per platform; CScreen holds the one in use.
class ScreenBackend {
public:
    virtual ~ScreenBackend() = default;
    // Opens the window's double-buffered video surface; null on failure.
    virtual GfxSurface* OpenVideo(uint32_t w, uint32_t h, bool fullscreen) = 0;
    // Releases the video surface and restores the display where the
    // platform must; true when the surface is gone.
    virtual bool CloseVideo(GfxSurface*) { return false; }
    // Pixel layout of a surface.
    virtual PixelFormat Format(GfxSurface* s) = 0;
    // Size of a surface in pixels.
    virtual void Size(GfxSurface* s, uint32_t& w, uint32_t& h) = 0;
    // A new surface in the video surface's format; null on failure.
    virtual GfxSurface* NewSurface(uint32_t w, uint32_t h, bool videoMemory) = 0;
    // Frees a surface made by NewSurface.
    virtual void FreeSurface(GfxSurface* s) = 0;
    // Locks a surface for direct pixel access; false when it cannot.
    virtual bool Lock(GfxSurface* s, PixelView& view) = 0;
    virtual void Unlock(GfxSurface* s) = 0;
    // Fills a rectangle (the whole surface for null) with a pixel value, clipped.
    virtual void Fill(GfxSurface* s, const GfxRect* r, uint32_t pixel) = 0;
    // Turns black as the transparent colour of blits from s on or off.
    virtual void SetColorKey(GfxSurface* s, bool on) = 0;
    // Copies src's rectangle to (dx, dy) of dst, clipped to both surfaces.
    virtual void Blit(GfxSurface* src, const GfxRect& from, GfxSurface* dst, int16_t dx, int16_t dy) = 0;
    // Presents the video surface.
    virtual void Present(GfxSurface* video) = 0;
    // Waits for the vertical blank where the platform can.
    virtual void WaitVSync() {}
    // Brings back surfaces whose memory the platform took away (and their
    // contents where they come from the library).
    virtual void RestoreSurfaces() {}
    // Shows or hides the system's mouse pointer.
    virtual void ShowCursor(bool show) = 0;
    // Text of the last failure.
    virtual const char* ErrorText() = 0;
};
