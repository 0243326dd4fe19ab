/*
 * Surfaces are heap-allocated MemSurface objects handed out behind the opaque GfxSurface pointer,
 * and M() casts them back. Pixels change only through the view that Lock gives; Blit copies none
 * and appends a record, and Fill and Present do nothing. Tests read the blits list and the key
 * change count afterwards.
 */
#pragma once
#include <cstdint>
#include <vector>
#include "Graphics.h"

// A screen back end in memory that records every blit: enough to check
// layouts and tiling without a display.
struct MemSurface {
    uint32_t w = 0, h = 0;
    std::vector<uint32_t> px;
    bool key = false;
};

struct BlitRecord {
    GfxSurface* src;
    GfxRect from;
    GfxSurface* dst;
    int dx, dy;
    // Taken at the time of the blit, so a later SetColorKey does not alter the record.
    bool keyed;
};

class RecordingScreen : public ScreenBackend {
public:
    std::vector<BlitRecord> blits;
    int keyChanges = 0;

    static MemSurface* M(GfxSurface* s) { return reinterpret_cast<MemSurface*>(s); }
    GfxSurface* OpenVideo(uint32_t w, uint32_t h, bool) override { return NewSurface(w, h, true); }
    PixelFormat Format(GfxSurface*) override {
        PixelFormat f;
        f.bytes = 4;
        f.rshift = 16;
        f.gshift = 8;
        return f;
    }
    void Size(GfxSurface* s, uint32_t& w, uint32_t& h) override { w = M(s)->w; h = M(s)->h; }
    GfxSurface* NewSurface(uint32_t w, uint32_t h, bool) override {
        MemSurface* m = new MemSurface;
        m->w = w;
        m->h = h;
        // The cast comes before the multiplication, so a large surface does not overflow 32 bits.
        m->px.assign((size_t)w * h, 0);
        return reinterpret_cast<GfxSurface*>(m);
    }
    void FreeSurface(GfxSurface* s) override { delete M(s); }
    bool Lock(GfxSurface* s, PixelView& v) override {
        v.pixels = reinterpret_cast<uint8_t*>(M(s)->px.data());
        // The pitch is in bytes, 4 per pixel: a width of 640 gives 2560.
        v.pitch = (int32_t)(M(s)->w * 4);
        v.width = M(s)->w;
        v.height = M(s)->h;
        return true;
    }
    void Unlock(GfxSurface*) override {}
    void Fill(GfxSurface*, const GfxRect*, uint32_t) override {}
    void SetColorKey(GfxSurface* s, bool on) override {
        M(s)->key = on;
        keyChanges++;
    }
    void Blit(GfxSurface* src, const GfxRect& from, GfxSurface* dst, int16_t dx, int16_t dy) override {
        blits.push_back({src, from, dst, dx, dy, M(src)->key});
    }
    void Present(GfxSurface*) override {}
    void ShowCursor(bool) override {}
    const char* ErrorText() override { return "recorded"; }
};
