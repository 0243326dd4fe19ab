#pragma once
#include <cstdint>
#include "GraphicsBackend.h"

class CSprite;
struct JpegDecoder;

// Sprite load callbacks (Spr_...): run while the sheet's pixel data exists.
typedef void (*SpriteCallback)(CSprite*);

// Media id of a sprite that reads nothing from the library.
constexpr uint32_t MEDIA_NONE = 65535;
// Picture id of an empty picture buffer.
constexpr uint32_t PIC_NONE = 65534;
// Number of picture buffers: 0 is the screen-sized working copy, 1..15 the cache.
constexpr int PIC_BUFFERS = 16;
// MediaRef entries that locate items (entry 217 is the end marker).
// Glyph advances: 0..31 zero, 32..127 big font, 128..223 small font (c + 96).
extern const uint32_t GlyphWidths[224];

// One image in a surface of the screen's format. Every sprite sits in the
// screen's sprite list. Member calls need a non-null sprite: callers test the
// sheet pointers that LoadSprite hands back.
class CSprite {
public:
    CSprite* next = nullptr;          // link of the sprite list
    uint8_t keyon = 0;                // 1 while black is the surface's colour key
    uint8_t* pixels = nullptr;        // blue, green, red, bottom row first; only while loading
    GfxSurface* surface = nullptr;    // the image in the screen's format
    SpriteCallback preload = nullptr; // after the pixels are read, before the surface is made
    SpriteCallback postload = nullptr;// after the surface is made, pixels still there
    uint32_t mediaid = 0;             // sheet number in the library; MEDIA_NONE = none
    uint32_t width = 0, height = 0;

    CSprite() = default;
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;
    // Frees the pixel data and the surface (never the video surface).
    ~CSprite();
    // The same as the destructor, leaving an empty record.
    void Destroy();

    // Stores the size, makes a surface if there is none (or the one there is
    // too small) and fills it from data (blue-green-red, bottom row first) or
    // black for null data. The bool has no effect on Linux.
    bool Create(uint32_t w, uint32_t h, const uint8_t* data, bool videoMemory);
    // Reads the sheet named by the media id and makes the sprite (name unused).
    bool Load(const char* name);
    // On a list head: the first record without a surface, or a new one appended,
    // now holding s; null when no record could be allocated.
    CSprite* AddToList(GfxSurface* s);
    // On a list head: the first record without a surface, or a new empty one appended.
    CSprite* FreeRecord();

    // Opaque copy of (sx, sy, w, h) to (dx, dy) of the video surface.
    void Blit(int dx, int dy, int sx, int sy, int w, int h);
    // The same with black transparent.
    void BlitTr(int dx, int dy, int sx, int sy, int w, int h);
    // Opaque copy onto another sprite's surface.
    void BlitTo(int dx, int dy, int sx, int sy, int w, int h, CSprite* target);
    // Fills (dx, dy, w, h) of the video surface with the tile (sx, sy, tw, th),
    // cutting the right column and bottom row.
    void BlitTiled(int dx, int dy, int sx, int sy, int w, int h, int tw, int th);

private:
    // Frees the surface (never the video surface) and forgets it.
    void DropSurface();
    // Sets the surface's colour key to the wanted state when it differs.
    void Key(bool on);
    // Copies one rectangle from this sprite to a surface.
    void Copy(int dx, int dy, int sx, int sy, int w, int h, GfxSurface* dst);
    // Reads a sheet from the library into pixels, width and height.
    bool ReadSheet();
};

// One animation record of the Windows program; on Linux only Restore touches it.
struct CAnimation {
    uint32_t w[99] = {};
};

// Empty base of the screen on Linux (the class library's dialog on Windows).
class CDialog {
public:
    virtual ~CDialog() = default;
};

// The program's one screen: window, sprite list, picture cache, counters,
// mouse position, primitives and bitmap text.
class CScreen : public CDialog {
public:
    uint32_t hires = 1;               // 1 selects 1024 x 768; forced 0 before Init
    uint32_t glyphs[224];             // glyph advances of the big and small fonts
    uint32_t width = 0, height = 0;   // screen size; 0 until Init
    uint32_t mousex = 100, mousey = 100;
    uint32_t tick = 0, frame = 0;     // advanced modulo 255 by the main loop
    uint32_t redraw = 0;              // set by game code on a new screen; Flip clears it
    uint32_t spritebase = 0, spritecount = 0, picbase = 0, piccount = 0;
    uint32_t bytespp = 0;             // bytes per pixel of the video surface: 2 or 4
    uint8_t fullscreen = 1;           // the Linux program clears it at start-up
    GfxSurface* video = nullptr;      // the window's surface, target of all drawing
    CSprite videosprite;              // head of the sprite list; holds the video surface
    CSprite* font = nullptr;          // both fonts, the plates and the pointer
    CSprite* picture = nullptr;       // the current background picture
    CSprite* vsprite = nullptr;       // &videosprite after Init
    CSprite* backbuffer = nullptr;    // screen-sized, used by FlipCopy only
    GfxSurface* locked = nullptr;     // surface locked for pixel access
    GfxSurface* locked2 = nullptr;    // second locked surface (LockDual)
    PixelView view;                   // memory of the first locked surface
    PixelView view2;                  // memory of the second
    CSprite* pictures[PIC_BUFFERS] = {};  // slots 1..15 null until first used
    uint32_t picid[PIC_BUFFERS];      // picture held by each buffer; PIC_NONE = none
    uint32_t nextslot = 0;            // cache slot of the next decoded picture
    uint32_t lefthalf = 0, righthalf = 0;  // pictures last merged into buffer 0's halves
    JpegDecoder* decoder = nullptr;   // one decoder reused for every picture
    PixelFormat format;               // pixel layout of the video surface
    ScreenBackend* backend = nullptr; // the platform's surface operations

    CScreen();
    ~CScreen() override;
    // Returns true on Linux.
    virtual bool OnInitDialog();

    // Opens the screen; false when it failed to start (caller sets state 7).
    bool Init(uint32_t sprBase, uint32_t sprCount, uint32_t picBase, uint32_t picCount);
    // Screen size, the four arguments and the decoder; called by Init.
    bool BaseInit(uint32_t sprBase, uint32_t sprCount, uint32_t picBase, uint32_t picCount);
    // Frees every sprite of the list and the decoder.
    void Destroy();
    // Forgets the cached pictures after a mode change.
    bool Restore();
    // Presents the frame and clears the redraw flag.
    void Flip();
    // Copies the video surface into the back-buffer sprite, then presents.
    void FlipCopy();
    // Locks a sprite's surface for direct pixel writes (unlocking any other).
    void Lock(CSprite* s);
    // Locks two surfaces.
    void LockDual(CSprite* a, CSprite* b);
    // Unlocks both locked surfaces.
    void Unlock();
    // A surface of the video surface's format; logs and returns false on failure.
    bool CreateSurface(uint32_t w, uint32_t h, GfxSurface** out, bool videoMemory);
    // Makes picture n current (decoded once into the cache); w, h resample when non-zero.
    bool LoadJpeg(uint32_t n, bool videoMemory, uint32_t w, uint32_t h);
    // Copies part of picture n into buffer 0.
    bool MergeJpeg(uint32_t n, uint32_t dx, uint32_t dy, uint32_t sx, uint32_t sy, uint32_t w, uint32_t h);
    // Picture buffer s, made screen-sized and black at its first use (buffer 0
    // by Init); null when it cannot be made (state 8) or the screen is not open.
    CSprite* PictureBuffer(uint32_t s);
    // Adds a sprite for sheet id to the list and loads it; null on failure.
    CSprite* LoadSprite(uint32_t id, SpriteCallback pre, SpriteCallback post);
    // The platform's error text, whatever the code.
    const char* DXError(int code);
    // Start-up progress: picture 0 centred on the screen, presented
    // (while the main library is open and the state is still start-up).
    void DrawProgPicture();

    // Empty on Linux.
    void SaveBitmap(CSprite*, const char*) {}
    void SaveScreenshot() {}
    void WaitVSync();
    void AnimStart() {}
    void AnimShow() {}
    void AnimAdd(CAnimation*, uint32_t, uint32_t, uint32_t, uint32_t) {}

    // Pixel value of 0xRRGGBB in the video surface's format.
    uint32_t GetColor(uint32_t rgb) const;
    // Fills (x1, y1) inclusive to (x2, y2) exclusive of the video surface (unlocked).
    void PutRect(uint32_t x1, uint32_t y1, uint32_t x2, uint32_t y2, uint32_t rgb);
    // Outline of (x1, y1)-(x2, y2), corners inclusive, without the corner pixels.
    void PutEdge(uint32_t x1, uint32_t y1, uint32_t x2, uint32_t y2, uint32_t rgb);
    // Checkered stipple of two-pixel runs over half of the rectangle.
    void PutGray(int x1, int y1, int x2, int y2, uint32_t rgb);
    // One-pixel midpoint circle.
    void PutCircle(int cx, int cy, int r, uint32_t rgb);
    // One-pixel line, both end points included; nothing unless both lie on the screen.
    void PutLine(int x1, int y1, int x2, int y2, uint32_t rgb);
    // Moves the end points into the screen, then PutLine.
    void ClipLine(int x1, int y1, int x2, int y2, uint32_t rgb);
    // Writes one pixel value into the locked surface (ignored outside it).
    void PutPixel16(int x, int y, uint16_t value);
    void PutPixel32(int x, int y, uint32_t value);

    // Draws text from (x, y) up to the right edge with the flags of the fonts.
    void PutTextBox(int x, int y, int right, unsigned flags, const char* text);
    // The decimal text of a number, as above.
    void PutTextBox(int x, int y, int right, unsigned flags, unsigned number);
    // Width in pixels of the text's first line.
    uint32_t TextWidth(const char* text, bool small);

private:
    // Writes one pixel value into the locked view when inside it.
    void Plot(int x, int y, uint32_t pixel);
    // Decodes picture n into slot s (w, h resample); 1 created, 0 absent or
    // unusable, -1 failure (state set).
    int DecodeIntoSlot(uint32_t n, uint32_t s, uint32_t w, uint32_t h, bool resample);
    // Shows slot s: copied into buffer 0 when screen-sized, else current from s.
    void ShowSlot(uint32_t s, uint32_t n);
    // The grey absent picture in slot s.
    bool GreyPicture(uint32_t s);
};

extern CScreen Screen;
extern CAnimation Anims[255];
