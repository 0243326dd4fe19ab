// The screen on DirectDraw: full screen with a page-flipped pair of
// surfaces, or a window whose picture is copied from an off-screen surface.
#include "DDScreen.h"
#include "WinApi.h"
#include <ddraw.h>
#include <vector>
#include "DDPixel.h"
#include "DXError.h"
#include "Graphics.h"
#include "Kernel.h"
#include "ScreenWnd.h"

// A DirectDraw surface as the core passes it around.
struct GfxSurface {
    // Holds one reference, released by FreeSurface.
    IDirectDrawSurface* s = nullptr;
    uint32_t w = 0, h = 0;
    bool key = false;        // blits from it use black as transparent
    bool attached = false;   // the full-screen back buffer, which comes with the primary
};

namespace {

// Drawing goes to the back surface, and Present brings it to the primary by a flip, a dissolve or
// a window copy. Results of drawing calls pass through Usable, which notes lost memory for the
// next Present to deal with; results of setup calls go through Check.
class DDScreen : public ScreenBackend {
public:
    GfxSurface* OpenVideo(uint32_t w, uint32_t h, bool fullscreen) override;
    bool CloseVideo(GfxSurface* video) override;
    PixelFormat Format(GfxSurface* s) override;
    void Size(GfxSurface* s, uint32_t& w, uint32_t& h) override;
    GfxSurface* NewSurface(uint32_t w, uint32_t h, bool videoMemory) override;
    void FreeSurface(GfxSurface* s) override;
    bool Lock(GfxSurface* s, PixelView& view) override;
    void Unlock(GfxSurface* s) override;
    void Fill(GfxSurface* s, const GfxRect* r, uint32_t pixel) override;
    void SetColorKey(GfxSurface* s, bool on) override { if (s) s->key = on; }
    void Blit(GfxSurface* src, const GfxRect& from, GfxSurface* dst, int16_t dx, int16_t dy) override;
    void Present(GfxSurface* video) override;
    void WaitVSync() override;
    void RestoreSurfaces() override;
    void ShowCursor(bool show) override;
    const char* ErrorText() override { return DXErrorText(static_cast<uint32_t>(last)); }

private:
    // Made by the first OpenVideo and released by CloseVideo; while it is null, NewSurface,
    // WaitVSync and RestoreSurfaces do nothing.
    IDirectDraw* dd = nullptr;
    IDirectDrawSurface* primary = nullptr;
    GfxSurface* back = nullptr;
    std::vector<GfxSurface*> made;   // every surface handed out, for Restore
    HRESULT last = DD_OK;            // the last failure, for DXError
    bool full = false;
    bool gdi = false;                // windowed on a desktop that is not 16-bit
    bool lost = false;               // a surface's memory was found gone
    std::vector<HRESULT> drawfaults; // drawing failures already logged

    // Logs a failed call as the step's name and its DXError row (both forced).
    bool Check(HRESULT hr, const char* what);
    // A lost surface is restored and not drawn into this time.
    bool Usable(GfxSurface* s, HRESULT hr);
    bool Blank(uint32_t w, uint32_t h);
    bool MakePrimary();
    GfxSurface* Wrap(IDirectDrawSurface* s, uint32_t w, uint32_t h, bool attached);
    void Dissolve();
    void WindowCopy();
    void GdiCopy(POINT at);
};

DDScreen ddScreen;

// Any success code counts as success and leaves the last failure in place, so ErrorText can still
// report an older error after later calls have worked.
bool DDScreen::Check(HRESULT hr, const char* what) {
    if (SUCCEEDED(hr)) return true;
    last = hr;
    theApp.DebugMessage(what, true);
    theApp.DebugMessage(DXErrorText(static_cast<uint32_t>(hr)), true);
    return false;
}

// Takes the result of a call already made on s and tells whether it succeeded. False means that
// the caller must not go on to use the surface or unlock it.
bool DDScreen::Usable(GfxSurface* s, HRESULT hr) {
    if (hr == DDERR_SURFACELOST) {
        // Set even if the restore below succeeds: Restore brings back the memory but not the
        // pixels, so the contents still have to be loaded again.
        lost = true;
        Check(s->s->Restore(), "Restoring graphics buffers");
        return false;
    }
    if (SUCCEEDED(hr)) return true;
    // Drawing runs every frame: each kind of failure is logged once.
    for (HRESULT seen : drawfaults)
        if (seen == hr) return false;
    // The cap bounds the list and the log; a 17th kind of failure is dropped silently. Repeats and
    // dropped kinds do not update the last error either.
    if (drawfaults.size() < 16) {
        drawfaults.push_back(hr);
        Check(hr, "Drawing");
    }
    return false;
}

// The record takes over the caller's reference to s. Being listed in made, it is also covered by
// RestoreSurfaces until FreeSurface removes it.
GfxSurface* DDScreen::Wrap(IDirectDrawSurface* s, uint32_t w, uint32_t h, bool attached) {
    auto* g = new GfxSurface;
    g->s = s;
    g->w = w;
    g->h = h;
    g->attached = attached;
    made.push_back(g);
    return g;
}

bool DDScreen::MakePrimary() {
    DDSURFACEDESC d = {};
    d.dwSize = sizeof d;
    d.dwFlags = DDSD_CAPS;
    d.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    if (full) {
        // A flipping primary is created together with its one back buffer, which OpenVideo then
        // fetches with GetAttachedSurface instead of creating it.
        d.dwFlags |= DDSD_BACKBUFFERCOUNT;
        d.ddsCaps.dwCaps |= DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        d.dwBackBufferCount = 1;
    }
    if (!Check(dd->CreateSurface(&d, &primary, nullptr), "Primary screen buffer")) return false;
    DDCOLORKEY key = {0, 0};
    Check(primary->SetColorKey(DDCKEY_DESTBLT, &key), "Primary screen buffer");
    return true;
}

// Clears the picture's area on the primary to black. In a window that area starts at the client
// origin, because the primary covers the whole desktop and is addressed in screen coordinates.
bool DDScreen::Blank(uint32_t w, uint32_t h) {
    DDBLTFX fx = {};
    fx.dwSize = sizeof fx;
    fx.dwFillColor = 0;
    RECT r = {0, 0, static_cast<LONG>(w), static_cast<LONG>(h)};
    if (!full && ScreenWnd.frameoffset) {
        POINT p = {0, 0};
        ClientToScreen(ScreenWnd.m_hWnd, &p);
        OffsetRect(&r, p.x, p.y);
        if (SUCCEEDED(primary->Blt(&r, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx))) return true;
        // From now on the picture goes to the desktop's corner.
        ScreenWnd.frameoffset = 0;
        r = {0, 0, static_cast<LONG>(w), static_cast<LONG>(h)};
    }
    return Check(primary->Blt(&r, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), "Screen blanking");
}

// The order matters: the cooperative level allows the mode change, and the mode must be set before
// the primary is made in its format. The DirectDraw object, primary and back buffer are reused if
// they already exist. On failure the result is null, and whatever was made by then is kept.
GfxSurface* DDScreen::OpenVideo(uint32_t w, uint32_t h, bool fullscreen) {
    full = fullscreen;
    HWND wnd = ScreenWnd.m_hWnd;
    theApp.DebugMessage("DDInit ()");
    if (!dd && !Check(DirectDrawCreate(nullptr, &dd, nullptr), "DDInit ()")) return nullptr;
    if (full) {
        if (!Check(dd->SetCooperativeLevel(wnd, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), "Exclusive display access"))
            return nullptr;
    } else {
        // The client area holds the picture exactly.
        RECT r = {0, 0, static_cast<LONG>(w), static_cast<LONG>(h)};
        // Grows the rectangle by the window's borders and caption. Its left and top may become
        // negative, so the size below is taken as a difference.
        AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrA(wnd, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrA(wnd, GWL_EXSTYLE)));
        SetWindowPos(wnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_SHOWWINDOW);
        if (!Check(dd->SetCooperativeLevel(wnd, DDSCL_NORMAL), "Exclusive display access")) return nullptr;
    }
    // Drops the window's pending paint request, as the picture is drawn through the surfaces.
    ValidateRect(wnd, nullptr);
    if (full && !Check(dd->SetDisplayMode(w, h, 16), "Changing display mode")) return nullptr;
    theApp.DebugMessage("Primary screen buffer");
    if (!primary && !MakePrimary()) return nullptr;
    if (!Blank(w, h)) return nullptr;
    theApp.DebugMessage("Secondary screen buffer");
    if (!back) {
        if (full) {
            DDSCAPS caps = {DDSCAPS_BACKBUFFER};
            IDirectDrawSurface* b = nullptr;
            if (!Check(primary->GetAttachedSurface(&caps, &b), "Secondary screen buffer")) return nullptr;
            // GetAttachedSurface adds a reference, so this buffer is released like any other.
            back = Wrap(b, w, h, true);
        } else {
            // With back still null, NewSurface asks explicitly for 5-6-5, whatever the desktop's
            // depth.
            back = NewSurface(w, h, false);
            if (!back) {
                theApp.DebugMessage("Secondary screen buffer", true);
                return nullptr;
            }
        }
    }
    DDSURFACEDESC d = {};
    d.dwSize = sizeof d;
    // A desktop of another depth gets the picture through the GDI.
    gdi = !full && SUCCEEDED(primary->GetSurfaceDesc(&d)) && d.ddpfPixelFormat.dwRGBBitCount != 16;
    // A new surface's memory has no defined contents, so it starts out black.
    Fill(back, nullptr, 0);
    return back;
}

// Surfaces are released before the DirectDraw object that made them, and the display mode is put
// back while that object still exists. Only video itself is freed here; other surfaces stay with
// their holders, who must call FreeSurface.
bool DDScreen::CloseVideo(GfxSurface* video) {
    if (video == back) back = nullptr;
    FreeSurface(video);
    if (primary) primary->Release();
    primary = nullptr;
    if (dd) {
        if (full) dd->RestoreDisplayMode();
        dd->Release();
    }
    dd = nullptr;
    return true;
}

// Shift and lost bits of one colour mask.
void MaskBits(DWORD mask, uint8_t& shift, uint8_t& loss) {
    // For the mask 0x07E0 five zero bits give shift 5, and six one bits give loss 2.
    shift = 0;
    // The test for a nonzero mask ends the loop for an empty mask, which comes out as shift 0 and
    // loss 8.
    while (mask && !(mask & 1)) {
        mask >>= 1;
        shift++;
    }
    uint8_t bits = 0;
    while (mask & 1) {
        mask >>= 1;
        bits++;
    }
    loss = static_cast<uint8_t>(bits >= 8 ? 0 : 8 - bits);
}

// A null surface or a failed query returns the PixelFormat as it was constructed.
PixelFormat DDScreen::Format(GfxSurface* s) {
    PixelFormat p;
    DDSURFACEDESC d = {};
    d.dwSize = sizeof d;
    if (!s || !Check(s->s->GetSurfaceDesc(&d), "Creating graphics buffer")) return p;
    p.bytes = d.ddpfPixelFormat.dwRGBBitCount / 8;
    MaskBits(d.ddpfPixelFormat.dwRBitMask, p.rshift, p.rloss);
    MaskBits(d.ddpfPixelFormat.dwGBitMask, p.gshift, p.gloss);
    MaskBits(d.ddpfPixelFormat.dwBBitMask, p.bshift, p.bloss);
    return p;
}

void DDScreen::Size(GfxSurface* s, uint32_t& w, uint32_t& h) {
    w = s ? s->w : 0;
    h = s ? s->h : 0;
}

// Returns null before OpenVideo has made the DirectDraw object, or when creation fails. The caller
// owns the result and gives it back through FreeSurface.
GfxSurface* DDScreen::NewSurface(uint32_t w, uint32_t h, bool videoMemory) {
    if (!dd) return nullptr;
    DDSURFACEDESC d = {};
    d.dwSize = sizeof d;
    d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    d.dwWidth = w;
    d.dwHeight = h;
    d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | (videoMemory ? 0 : DDSCAPS_SYSTEMMEMORY);
    // In full screen, once the back buffer exists, the format is left out and the surface takes
    // that of the display mode.
    if (!full || !back) {
        // A window on a 32-bit desktop still draws in 16 bits, 5-6-5.
        d.dwFlags |= DDSD_PIXELFORMAT;
        d.ddpfPixelFormat.dwSize = sizeof d.ddpfPixelFormat;
        d.ddpfPixelFormat.dwFlags = DDPF_RGB;
        d.ddpfPixelFormat.dwRGBBitCount = 16;
        d.ddpfPixelFormat.dwRBitMask = 0xF800;
        d.ddpfPixelFormat.dwGBitMask = 0x07E0;
        d.ddpfPixelFormat.dwBBitMask = 0x001F;
    }
    IDirectDrawSurface* s = nullptr;
    if (!Check(dd->CreateSurface(&d, &s, nullptr), "Creating graphics buffer")) return nullptr;
    // Black is set as the source key on every surface, but it has an effect only in blits that ask
    // for it, which Blit does when the record's key flag is on.
    DDCOLORKEY key = {0, 0};
    Check(s->SetColorKey(DDCKEY_SRCBLT, &key), "Creating graphics buffer");
    // Without an explicit memory type the driver may choose system memory, so the actual place is
    // read back.
    DDSCAPS caps = {};
    if (videoMemory && SUCCEEDED(s->GetCaps(&caps)) && (caps.dwCaps & DDSCAPS_SYSTEMMEMORY))
        theApp.DebugMessage("(no video memory left, using regular memory)");
    return Wrap(s, w, h, false);
}

void DDScreen::FreeSurface(GfxSurface* s) {
    if (!s) return;
    // Taken off the list first, so that RestoreSurfaces never meets a released surface.
    for (size_t i = 0; i < made.size(); i++)
        if (made[i] == s) made.erase(made.begin() + static_cast<long>(i));
    if (s->s) s->s->Release();
    delete s;
}

// The pitch is in bytes and can be larger than the width needs, so rows must be stepped by it.
// After true the caller must call Unlock; after false the view is unchanged and nothing is locked.
bool DDScreen::Lock(GfxSurface* s, PixelView& view) {
    if (!s) return false;
    DDSURFACEDESC d = {};
    d.dwSize = sizeof d;
    if (!Usable(s, s->s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr))) return false;
    view.pixels = static_cast<uint8_t*>(d.lpSurface);
    view.pitch = d.lPitch;
    view.width = s->w;
    view.height = s->h;
    return true;
}

void DDScreen::Unlock(GfxSurface* s) {
    if (s) s->s->Unlock(nullptr);
}

// r cut to the rectangle (0, 0, w, h); false when nothing is left.
bool Clip(RECT& r, uint32_t w, uint32_t h) {
    RECT all = {0, 0, static_cast<LONG>(w), static_cast<LONG>(h)};
    return IntersectRect(&r, &r, &all) != 0;
}

// A null rectangle fills the whole surface, and one entirely outside does nothing. The pixel value
// must already be in the surface's own format.
void DDScreen::Fill(GfxSurface* s, const GfxRect* g, uint32_t pixel) {
    if (!s) return;
    RECT r = {0, 0, static_cast<LONG>(s->w), static_cast<LONG>(s->h)};
    if (g) r = {g->x, g->y, g->x + g->w, g->y + g->h};
    if (!Clip(r, s->w, s->h)) return;
    DDBLTFX fx = {};
    fx.dwSize = sizeof fx;
    fx.dwFillColor = pixel;
    Usable(s, s->s->Blt(&r, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx));
}

// BltFast does no clipping of its own, so the rectangle must lie inside both surfaces before the
// call.
void DDScreen::Blit(GfxSurface* src, const GfxRect& from, GfxSurface* dst, int16_t dx, int16_t dy) {
    if (!src || !dst) return;
    // Cut to both surfaces, as the Linux program does.
    RECT r = {from.x, from.y, from.x + from.w, from.y + from.h};
    LONG x = dx, y = dy;
    // A target left of the edge skips source columns: with dx -3 and a source from 0 to 10,
    // columns 3 to 10 go to x 0.
    if (x < 0) { r.left -= x; x = 0; }
    if (y < 0) { r.top -= y; y = 0; }
    // A source starting before its own surface moves the target instead: left -2 with x 5 becomes
    // left 0 with x 7.
    if (r.left < 0) { x -= r.left; r.left = 0; }
    if (r.top < 0) { y -= r.top; r.top = 0; }
    // At x 795 on a surface 800 wide, a source from 0 to 10 is cut to 0 to 5.
    r.right = std::min<LONG>(r.right, r.left + static_cast<LONG>(dst->w) - x);
    r.bottom = std::min<LONG>(r.bottom, r.top + static_cast<LONG>(dst->h) - y);
    if (!Clip(r, src->w, src->h) || x >= static_cast<LONG>(dst->w) || y >= static_cast<LONG>(dst->h)) return;
    const DWORD flags = DDBLTFAST_WAIT | (src->key ? DDBLTFAST_SRCCOLORKEY : DDBLTFAST_NOCOLORKEY);
    HRESULT hr = dst->s->BltFast(x, y, src->s, &r, flags);
    // The error does not say which surface was lost, and Usable restores the one it is given. If
    // both are gone, the source is restored first and the target on a later call.
    if (hr == DDERR_SURFACELOST && src->s->IsLost() == DDERR_SURFACELOST) Usable(src, hr);
    else Usable(dst, hr);
}

// Writes the back buffer straight into the visible primary, cell by cell, without a flip. Both
// surfaces stay locked throughout, and each exit unlocks what it has locked.
void DDScreen::Dissolve() {
    DDSURFACEDESC a = {}, b = {};
    a.dwSize = b.dwSize = sizeof a;
    if (!Usable(back, back->s->Lock(nullptr, &a, DDLOCK_WAIT, nullptr))) return;
    // A temporary record lets Usable restore the primary, which has no entry in made. It owns
    // nothing.
    GfxSurface front = {primary, back->w, back->h, false, false};
    if (!Usable(&front, primary->Lock(nullptr, &b, DDLOCK_WAIT, nullptr))) {
        back->s->Unlock(nullptr);
        return;
    }
    // The passes copy raw 16-bit pixels, so both sides must have that depth; the byte pitches are
    // halved to count pixels.
    if (a.ddpfPixelFormat.dwRGBBitCount == 16 && b.ddpfPixelFormat.dwRGBBitCount == 16) {
        for (int p = 0; p < DISSOLVE_PASSES; p++)
            DissolvePass(p, static_cast<uint16_t*>(b.lpSurface), b.lPitch / 2, static_cast<const uint16_t*>(a.lpSurface),
                         a.lPitch / 2, static_cast<int>(back->w), static_cast<int>(back->h));
    }
    primary->Unlock(nullptr);
    back->s->Unlock(nullptr);
}

void DDScreen::GdiCopy(POINT at) {
    DDSURFACEDESC d = {};
    d.dwSize = sizeof d;
    if (!Usable(back, back->s->Lock(nullptr, &d, DDLOCK_WAIT | DDLOCK_READONLY, nullptr))) return;
    // With BI_BITFIELDS the three colour masks must follow the header directly in memory.
    struct {
        BITMAPINFOHEADER h;
        DWORD masks[3];
    } bi = {};
    bi.h.biSize = sizeof bi.h;
    // The bitmap is declared as wide as the pitch so that each row starts in the right place; only
    // the surface's real width is drawn.
    bi.h.biWidth = d.lPitch / 2;
    bi.h.biHeight = -static_cast<LONG>(back->h);  // top row first
    bi.h.biPlanes = 1;
    bi.h.biBitCount = 16;
    bi.h.biCompression = BI_BITFIELDS;
    bi.masks[0] = 0xF800;
    bi.masks[1] = 0x07E0;
    bi.masks[2] = 0x001F;
    HWND wnd = ScreenWnd.m_hWnd;
    if (HDC dc = GetDC(wnd)) {
        POINT origin = {0, 0};
        ClientToScreen(wnd, &origin);
        // The device context counts from the client area, so the screen position is converted.
        // With the client at (100, 50), a position of (100, 50) gives (0, 0), and the desktop's
        // corner gives (-100, -50).
        SetDIBitsToDevice(dc, at.x - origin.x, at.y - origin.y, back->w, back->h, 0, 0, 0, back->h, d.lpSurface,
                          reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS);
        ReleaseDC(wnd, dc);
    }
    // Comes after the drawing, because the GDI reads directly from the locked memory.
    back->s->Unlock(nullptr);
}

// The target is in screen coordinates: the client origin while frameoffset is set, otherwise the
// desktop's corner. Any wait for the vertical blank comes right before the copy.
void DDScreen::WindowCopy() {
    POINT at = {0, 0};
    if (ScreenWnd.frameoffset) ClientToScreen(ScreenWnd.m_hWnd, &at);
    if (theApp.detail) WaitVSync();
    if (gdi) {
        GdiCopy(at);
        return;
    }
    RECT from = {0, 0, static_cast<LONG>(back->w), static_cast<LONG>(back->h)};
    RECT to = {at.x, at.y, at.x + from.right, at.y + from.bottom};
    GfxSurface front = {primary, 0, 0, false, false};
    Usable(&front, primary->Blt(&to, back->s, &from, DDBLT_WAIT, nullptr));
}

// Does nothing for a surface other than the back buffer. After a loss this frame is given up,
// since the surfaces may hold no valid picture.
void DDScreen::Present(GfxSurface* video) {
    if (!primary || video != back) return;
    if (lost) {
        // Lost memory comes back first; the pictures decode again on their next use.
        lost = false;
        // The flag is cleared beforehand, so a loss noticed during the restore stays recorded for
        // the next call.
        Screen.Restore();
        return;
    }
    if (!full) {
        WindowCopy();
    } else if (Screen.redraw) {
        Dissolve();
    } else {
        GfxSurface front = {primary, 0, 0, false, false};
        // Without DDFLIP_WAIT the call fails at once if an earlier flip is still pending; that
        // frame is then not shown, and Usable logs this kind of failure only once.
        Usable(&front, primary->Flip(nullptr, theApp.detail ? DDFLIP_WAIT : 0));
    }
}

void DDScreen::WaitVSync() {
    if (dd) dd->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr);
}

// Sheets are the records that are neither the back buffer nor a picture buffer.
bool IsSheet(const CSprite* r) {
    if (r == Screen.backbuffer) return false;
    for (const CSprite* p : Screen.pictures)
        if (p == r) return false;
    return true;
}

// Works from the outside in: display mode, primary, the other surfaces, then the sheets' pixels,
// which need restored memory to be loaded into.
void DDScreen::RestoreSurfaces() {
    if (!dd) return;
    if (full) {
        HRESULT hr = dd->SetCooperativeLevel(ScreenWnd.m_hWnd, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
        // Without a back buffer there is no size to go by, so 800 by 600 is used.
        if (SUCCEEDED(hr)) hr = dd->SetDisplayMode(back ? back->w : 800, back ? back->h : 600, 16);
        Check(hr, "Restoring display mode");
    }
    // Goes before the list, because restoring the primary also brings back the buffer attached to
    // it.
    if (primary && primary->IsLost() == DDERR_SURFACELOST) Check(primary->Restore(), "Restoring graphics buffers");
    for (GfxSurface* s : made) {
        if (s->s->IsLost() != DDERR_SURFACELOST) continue;
        HRESULT hr = s->s->Restore();
        // The attached back buffer came back with the primary surface.
        if (hr != DDERR_IMPLICITLYCREATED) Check(hr, "Restoring graphics buffers");
    }
    // Sprite sheets are read again from the library.
    for (CSprite* r = Screen.videosprite.next; r; r = r->next)
        if (r->surface && r->mediaid != MEDIA_NONE && IsSheet(r)) r->Load(nullptr);
}

// The system counts these calls, so two hides need two shows before the pointer appears again;
// pointershown holds only the latest request.
void DDScreen::ShowCursor(bool show) {
    ::ShowCursor(show ? TRUE : FALSE);
    ScreenWnd.pointershown = show ? 1 : 0;
}

}  // namespace

// The backend is a static object that lives as long as the program, so it must not be deleted
// through this pointer. DirectDraw itself is not started until OpenVideo.
void InstallDDScreen() { Screen.backend = &ddScreen; }
