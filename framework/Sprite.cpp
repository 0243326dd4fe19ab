/*
 * Gives a sprite its drawing surface and copies rectangles of it to the screen or to another
 * sprite. Create makes or reuses the surface and fills it; the public drawing methods check that
 * surfaces and back end exist, set the color key and then go through Copy. keyon mirrors the key
 * state of the current surface, so it is reset whenever the surface is dropped or replaced.
 * Sprites form a linked list in which a record without a surface counts as free.
 */
#include <new>
#include "Graphics.h"
#include "GraphicsPixel.h"
#include "Kernel.h"

CSprite::~CSprite() {
    Destroy();
}

void CSprite::Destroy() {
    delete[] pixels;
    pixels = nullptr;
    DropSurface();
}

void CSprite::DropSurface() {
    // The screen's own surface is only forgotten here, never freed. A surface that is still locked
    // is unlocked before it goes back to the back end.
    if (surface && surface != Screen.video && Screen.backend) {
        if (Screen.locked == surface || Screen.locked2 == surface) Screen.Unlock();
        Screen.backend->FreeSurface(surface);
    }
    surface = nullptr;
    keyon = 0;
}

// The record stays free until its surface is set, so a second call before that returns the same
// one. Null means that no new record could be allocated.
CSprite* CSprite::FreeRecord() {
    CSprite* r = this;
    while (r->surface && r->next) r = r->next;
    if (!r->surface) return r;
    CSprite* n = new (std::nothrow) CSprite();
    if (n) r->next = n;
    return n;
}

CSprite* CSprite::AddToList(GfxSurface* s) {
    CSprite* r = FreeRecord();
    if (!r) return nullptr;
    r->surface = s;
    r->keyon = 0;
    return r;
}

// Rows of blue-green-red data, bottom row first, into the top-left w x h of a
// locked surface; whatever lies outside the surface is left out.
static void ConvertRows(const PixelView& v, const PixelFormat& f, const uint8_t* data, uint32_t w, uint32_t h) {
    uint32_t cw = w < v.width ? w : v.width;
    for (uint32_t i = 0; i < h; i++) {
        // The data starts with the bottom row: with h = 3, row 0 lands on y = 2 and row 2 on y =
        // 0.
        uint32_t y = h - 1 - i;
        if (y >= v.height) continue;
        const uint8_t* p = data + (size_t)i * w * 3;
        uint8_t* row = v.pixels + (intptr_t)y * v.pitch;
        if (f.bytes == 2) {
            uint16_t* out = reinterpret_cast<uint16_t*>(row);
            for (uint32_t x = 0; x < cw; x++, p += 3) out[x] = (uint16_t)MapRgb(f, p[2], p[1], p[0]);
        } else {
            uint32_t* out = reinterpret_cast<uint32_t*>(row);
            for (uint32_t x = 0; x < cw; x++, p += 3) out[x] = MapRgb(f, p[2], p[1], p[0]);
        }
    }
}

bool CSprite::Create(uint32_t w, uint32_t h, const uint8_t* data, bool videoMemory) {
    ScreenBackend* b = Screen.backend;
    if (!b) return false;
    width = w;
    height = h;
    if (surface && surface != Screen.video) {
        // A surface of another size is made again: a smaller one would be
        // overrun, a larger one would keep memory the image does not need.
        uint32_t sw = 0, sh = 0;
        b->Size(surface, sw, sh);
        if (sw != w || sh != h) DropSurface();
    }
    if (!surface) {
        if (!Screen.CreateSurface(w, h, &surface, videoMemory)) {
            theApp.DebugMessage("Creating sprite buffer", true);
            theApp.DebugMessage(Screen.DXError(0), true);
            return false;
        }
        keyon = 0;
    }
    if (!data) {
        b->Fill(surface, nullptr, 0);
        return true;
    }
    PixelView v;
    if (!b->Lock(surface, v)) return false;
    ConvertRows(v, b->Format(surface), data, w, h);
    b->Unlock(surface);
    return true;
}

void CSprite::Key(bool on) {
    // The back end is called only on a change, which relies on keyon matching the surface.
    if ((keyon != 0) == on) return;
    Screen.backend->SetColorKey(surface, on);
    keyon = on ? 1 : 0;
}

// Positions are narrowed to signed 16 bits and sizes to unsigned 16 bits, so callers must stay
// within those ranges.
void CSprite::Copy(int dx, int dy, int sx, int sy, int w, int h, GfxSurface* dst) {
    GfxRect r;
    r.x = (int16_t)sx;
    r.y = (int16_t)sy;
    r.w = (uint16_t)w;
    r.h = (uint16_t)h;
    Screen.backend->Blit(surface, r, dst, (int16_t)dx, (int16_t)dy);
}

void CSprite::Blit(int dx, int dy, int sx, int sy, int w, int h) {
    if (!surface || !Screen.video || !Screen.backend) return;
    Key(false);
    Copy(dx, dy, sx, sy, w, h, Screen.video);
}

void CSprite::BlitTr(int dx, int dy, int sx, int sy, int w, int h) {
    if (!surface || !Screen.video || !Screen.backend) return;
    Key(true);
    Copy(dx, dy, sx, sy, w, h, Screen.video);
}

void CSprite::BlitTo(int dx, int dy, int sx, int sy, int w, int h, CSprite* target) {
    if (!surface || !target || !target->surface || !Screen.backend) return;
    Key(false);
    Copy(dx, dy, sx, sy, w, h, target->surface);
}

void CSprite::BlitTiled(int dx, int dy, int sx, int sy, int w, int h, int tw, int th) {
    if (w <= 0 || h <= 0 || tw <= 0 || th <= 0) return;
    if (!surface || !Screen.video || !Screen.backend) return;
    Key(false);
    int x = dx;
    for (;; x += tw) {
        // The last column takes the remaining width: with dx = 0, w = 250 and tw = 100, columns
        // start at 0, 100 and 200, and the last is 50 wide. Rows are cut the same way by the Copy
        // after the inner loop.
        bool last = !(x < dx + w - tw);
        int cw = last ? dx + w - x : tw;
        int y = dy;
        for (; y < dy + h - th; y += th) Copy(x, y, sx, sy, cw, th, Screen.video);
        Copy(x, y, sx, sy, cw, dy + h - y, Screen.video);
        if (last) break;
    }
}
