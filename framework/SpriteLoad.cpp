#include <cstring>
#include <new>
#include "Compress.h"
#include "Graphics.h"
#include "Library.h"
#include "Kernel.h"

// Largest width or height of a sprite sheet.
constexpr uint32_t SHEET_MAX_SIDE = 8192;
constexpr uint32_t PLACEHOLDER_SIDE = 100;

static uint32_t ReadU32(const unsigned char* p) {
    return p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

// A missing or damaged sheet shows as a plain magenta square, easy to spot.
static uint8_t* Placeholder() {
    size_t n = (size_t)PLACEHOLDER_SIDE * PLACEHOLDER_SIDE;
    uint8_t* p = new (std::nothrow) uint8_t[n * 3];
    if (!p) return nullptr;
    for (size_t i = 0; i < n; i++) {
        p[i * 3] = 0xFF;
        p[i * 3 + 1] = 0x00;
        p[i * 3 + 2] = 0xFF;
    }
    return p;
}

// Reads width, height and the unpacked pixels of a sheet: 1 read, 0 damaged
// (too large, or a block that does not hold its pixels exactly), -1 stream, checksum or unpacking failure.
static int ReadSheetAt(FILE* f, long offset, uint8_t** pixels, uint32_t* w, uint32_t* h) {
    unsigned char head[8];
    if (std::fseek(f, offset, SEEK_SET) != 0 || std::fread(head, 1, 8, f) != 8) return -1;
    uint32_t sw = ReadU32(head), sh = ReadU32(head + 4);
    if (sw == 0 || sh == 0 || sw > SHEET_MAX_SIDE || sh > SHEET_MAX_SIDE) return 0;
    unsigned char* data = pack.ExpandToRam(f);
    if (!data) return -1;
    if (std::ferror(f)) {
        delete[] data;
        return -1;
    }
    if (pack.length != (size_t)sw * sh * 3) {
        delete[] data;
        return 0;
    }
    *pixels = data;
    *w = sw;
    *h = sh;
    return 1;
}

bool CSprite::ReadSheet() {
    FILE* f = nullptr;
    long offset = 0;
    int got = 0;
    if (mediaid < MEDIA_END && LocateMedia(Screen.spritebase + mediaid, &f, &offset)) {
        delete[] pixels;
        pixels = nullptr;
        got = ReadSheetAt(f, offset, &pixels, &width, &height);
        // A damaged sheet is a damaged library: the program stops with its
        // message, and the placeholder stands in until then, so that no
        // drawer ever meets a missing sheet.
        if (got <= 0 && theApp.state != ST_MEMERR) theApp.state = ST_FILEERR;
    }
    if (got <= 0) {
        delete[] pixels;
        pixels = Placeholder();
        width = height = PLACEHOLDER_SIDE;
        if (!pixels) {
            theApp.state = ST_MEMERR;
            return false;
        }
    }
    return true;
}

bool CSprite::Load(const char*) {
    if (mediaid != MEDIA_NONE && !ReadSheet()) return false;
    if (preload) preload(this);
    bool ok = Create(width, height, pixels, true);
    if (postload) postload(this);
    delete[] pixels;
    pixels = nullptr;
    return ok;
}

CSprite* CScreen::LoadSprite(uint32_t id, SpriteCallback pre, SpriteCallback post) {
    theApp.DebugMessage("Sprite buffer");
    CSprite* r = videosprite.FreeRecord();
    if (!r) {
        theApp.state = ST_MEMERR;
        return nullptr;
    }
    r->mediaid = id;
    r->preload = pre;
    r->postload = post;
    theApp.HandleProgBar(false, true);
    return r->Load(nullptr) ? r : nullptr;
}
