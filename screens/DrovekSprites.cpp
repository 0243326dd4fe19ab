#include "Drovek.h"
#include "Graphics.h"
#include "Kernel.h"

uint32_t CVelmarApp::HandlePTFCode(uint32_t code, uint32_t x, uint32_t y) {
    PtfBlit b = PtfPicture(code, x, y);
    if (CSprite* sheet = *b.sheet) {
        if (b.transparent) {
            sheet->BlitTr(b.dx, b.dy, b.sx, b.sy, b.w, b.h);
        } else {
            sheet->Blit(b.dx, b.dy, b.sx, b.sy, b.w, b.h);
        }
    }
    return b.result;
}

// Before minitile's surface is made: anim's size, as minitile is made from
// anim's surface instead of unpacking sheet 0 a second time.
void Spr_MinitileSize(CSprite* sprite) {
    if (!sprite || !anim) return;
    sprite->width = anim->width;
    sprite->height = anim->height;
}

// The whole of anim (what sheet 0 unpacked again would give), then the tile
// sheet at half size in the top-left quarter: every second row of anim, then
// every second column of the result.
void Spr_Minitile(CSprite* sprite) {
    if (!sprite || !anim) return;
    const int w = static_cast<int>(sprite->width), h = static_cast<int>(sprite->height);
    anim->BlitTo(0, 0, 0, 0, w, h, sprite);
    for (int i = 0; i < h / 2; ++i) anim->BlitTo(0, i, 0, 2 * i, w - 1, 1, sprite);
    for (int j = 0; j < w / 2; ++j) sprite->BlitTo(j, 0, 2 * j, 0, 1, h / 2, sprite);
}

// Nothing to rework while the data library is open, which it always is here.
void Spr_Debugtile(CSprite*) {}
