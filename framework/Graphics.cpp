#include "Graphics.h"
#include <cstring>
#include <new>
#include "Jpeg.h"
#include "Kernel.h"

CScreen Screen;
CAnimation Anims[255];

CScreen::CScreen() {
    std::memcpy(glyphs, GlyphWidths, sizeof(glyphs));
    for (uint32_t& id : picid) id = PIC_NONE;
}

CScreen::~CScreen() {
    // The member sprite holds the video surface, which is never freed here.
    videosprite.Destroy();
}

bool CScreen::OnInitDialog() {
    return true;
}

bool CScreen::BaseInit(uint32_t sprBase, uint32_t sprCount, uint32_t picBase, uint32_t picCount) {
    width = hires ? 1024 : 800;
    height = width * 3 / 4;
    spritebase = sprBase;
    spritecount = sprCount;
    picbase = picBase;
    piccount = picCount;
    if (!decoder) decoder = JpegCreate();
    picture = pictures[0];
    return decoder != nullptr;
}

// A new record at the end of the sprite list; null when it cannot be allocated.
// Never a free record from inside the list: a buffer made at first use may
// come while LoadSprite holds such a record it has not filled yet.
static CSprite* AppendRecord() {
    CSprite* r = &Screen.videosprite;
    while (r->next) r = r->next;
    CSprite* n = new (std::nothrow) CSprite();
    if (n) r->next = n;
    return n;
}

// A screen-sized black buffer added to the sprite list; null when it cannot be made.
static CSprite* ScreenBuffer() {
    GfxSurface* s = nullptr;
    if (!Screen.CreateSurface(Screen.width, Screen.height, &s, true)) {
        theApp.state = ST_MEMERR;
        return nullptr;
    }
    CSprite* r = AppendRecord();
    if (!r) {
        Screen.backend->FreeSurface(s);
        theApp.state = ST_MEMERR;
        return nullptr;
    }
    r->surface = s;
    r->keyon = 0;
    r->Create(Screen.width, Screen.height, nullptr, true);
    return r;
}

bool CScreen::Init(uint32_t sprBase, uint32_t sprCount, uint32_t picBase, uint32_t picCount) {
    theApp.DebugMessage("Base graphics");
    if (!BaseInit(sprBase, sprCount, picBase, picCount)) return false;
    theApp.DebugMessage("Creating window");
    video = backend ? backend->OpenVideo(width, height, fullscreen != 0) : nullptr;
    if (!video) {
        theApp.DebugMessage("Creating window", true);
        theApp.DebugMessage(DXError(0), true);
        return false;
    }
    format = backend->Format(video);
    bytespp = format.bytes;
    if (bytespp != 2 && bytespp != 4) {
        theApp.DebugMessage("Invalid color resolution: only 16 or 32 bits per pixel are supported.", true);
        return false;
    }
    videosprite.AddToList(video);
    videosprite.width = width;
    videosprite.height = height;
    vsprite = &videosprite;
    // Only the working copy now: each cache slot is made at its first load,
    // which would re-create it anyway, so untouched slots cost no memory.
    for (CSprite*& p : pictures) p = nullptr;
    backbuffer = ScreenBuffer();
    pictures[0] = ScreenBuffer();
    picture = nullptr;
    backend->ShowCursor(false);
    return true;
}

CSprite* CScreen::PictureBuffer(uint32_t s) {
    if (s >= PIC_BUFFERS) return nullptr;
    if (!pictures[s] && video) pictures[s] = ScreenBuffer();
    return pictures[s];
}

void CScreen::Destroy() {
    Unlock();
    CSprite* r = videosprite.next;
    while (r) {
        CSprite* next = r->next;
        r->Destroy();
        delete r;
        r = next;
    }
    videosprite.next = nullptr;
    videosprite.Destroy();
    if (backend && video && backend->CloseVideo(video)) video = nullptr;
    JpegDestroy(decoder);
    decoder = nullptr;
    // Nothing may point into the freed list any more.
    backbuffer = picture = font = vsprite = nullptr;
    for (CSprite*& p : pictures) p = nullptr;
    for (uint32_t& id : picid) id = PIC_NONE;
    nextslot = 0;
    lefthalf = righthalf = 0;
}

bool CScreen::Restore() {
    for (uint32_t& id : picid) id = PIC_NONE;
    // Surfaces whose memory the platform took back come back first.
    if (backend) backend->RestoreSurfaces();
    for (CAnimation& a : Anims) a.w[96] = 0;
    return true;
}

void CScreen::Flip() {
    // The back end sees the redraw flag: a new screen may be shown differently.
    if (backend && video) backend->Present(video);
    redraw = 0;
}

void CScreen::FlipCopy() {
    if (backbuffer && video) videosprite.BlitTo(0, 0, 0, 0, width, height, backbuffer);
    if (backend && video) backend->Present(video);
}

void CScreen::WaitVSync() {
    if (backend) backend->WaitVSync();
}

void CScreen::Lock(CSprite* s) {
    if (!s) return;
    if (locked) Unlock();
    locked = s->surface;
    if (locked && !(backend && backend->Lock(locked, view))) locked = nullptr;
}

void CScreen::LockDual(CSprite* a, CSprite* b) {
    if (!a || !b) return;
    Unlock();
    Lock(a);
    locked2 = b->surface;
    if (locked2 && !(backend && backend->Lock(locked2, view2))) locked2 = nullptr;
}

void CScreen::Unlock() {
    if (locked && backend) backend->Unlock(locked);
    locked = nullptr;
    view = PixelView();
    if (locked2 && backend) backend->Unlock(locked2);
    locked2 = nullptr;
    view2 = PixelView();
}

bool CScreen::CreateSurface(uint32_t w, uint32_t h, GfxSurface** out, bool videoMemory) {
    *out = backend ? backend->NewSurface(w, h, videoMemory) : nullptr;
    if (*out) return true;
    theApp.DebugMessage("Creating graphics buffer", true);
    theApp.DebugMessage(DXError(0), true);
    return false;
}

const char* CScreen::DXError(int) {
    return backend ? backend->ErrorText() : "No video back end";
}

void CScreen::DrawProgPicture() {
    if (!theApp.lib || theApp.state != ST_STARTUP) return;
    if (!LoadJpeg(0, false, 0, 0) || !picture) return;
    // Unsigned on purpose: a picture wider than the screen wraps as the blit's 16-bit position.
    uint32_t x = (height * 4 / 3 - picture->width) / 2;
    uint32_t y = (height - picture->height) / 2;
    picture->Blit((int)x, (int)y, 0, 0, (int)picture->width, (int)picture->height);
    WaitVSync();
    Flip();
}
