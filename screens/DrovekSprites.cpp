#include "Drovek.h"
#include "Kernel.h"
#include "KernelScreen.h"

uint32_t CVelmarApp::HandlePTFCode(uint32_t code, uint32_t x, uint32_t y) {
    PtfBlit b = PtfPicture(code, x, y);
    ScrBlit(*b.sheet, b.dx, b.dy, b.sx, b.sy, b.w, b.h, b.transparent);
    return b.result;
}

// The tile sheet at half size in the top-left quarter: every second row of
// anim, then every second column of the result.
void Spr_Minitile(CSprite* sprite) {
    uint32_t w, h;
    ScrSpriteSize(sprite, w, h);
    for (uint32_t i = 0; i < h / 2; ++i) ScrBlitTo(anim, 0, i, 0, 2 * i, w - 1, 1, sprite);
    for (uint32_t j = 0; j < w / 2; ++j) ScrBlitTo(sprite, j, 0, 2 * j, 0, 1, h / 2, sprite);
}

// Nothing to rework while the data library is open, which it always is here.
void Spr_Debugtile(CSprite*) {}
