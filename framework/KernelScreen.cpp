/*
 * Keeps the counters, mouse position and font sheet in file-level variables and draws nothing.
 * Opening, restoring and loading a picture report success, so a caller that tests them carries on
 * without a window, while sizes read as 0.
 */
#include "KernelScreen.h"

namespace {
uint32_t ticks = 0, frames = 0;
uint32_t mousex = 100, mousey = 100;
}  // namespace

// Runs 0 to 254: after 254, (254 + 1) % 255 gives 0.
void ScrTick() { ticks = (ticks + 1) % 255; }
void ScrFrame() { frames = (frames + 1) % 255; }
uint32_t ScrTicks() { return ticks; }
void ScrSetMouse(uint32_t x, uint32_t y) {
    mousex = x;
    mousey = y;
}
void ScrMouse(uint32_t& x, uint32_t& y) {
    x = mousex;
    y = mousey;
}
void ScrSize(uint32_t& w, uint32_t& h) { w = h = 0; }
void ScrSetHiRes(bool) {}
void ScrSetFullScreen(bool) {}
void ScrDestroy() {}
bool ScrRestore() { return true; }
void ScrSaveShot() {}
void ShowLoadingPicture() {}

namespace {
CSprite* fontsheet = nullptr;
}  // namespace

bool ScrInit() { return true; }
// Null is the declared failure result, and post is not called.
CSprite* ScrLoadSheet(uint32_t, void (*)(CSprite*)) { return nullptr; }
void ScrSetFont(CSprite* sheet) { fontsheet = sheet; }
CSprite* ScrFont() { return fontsheet; }
void ScrFlip() {}
void ScrSetRedraw() {}
bool ScrLoadJpeg(uint32_t, bool) { return true; }
void ScrBlit(CSprite*, int, int, int, int, int, int, bool) {}
void ScrBlitTo(CSprite*, int, int, int, int, int, int, CSprite*) {}
void ScrSpriteSize(CSprite*, uint32_t& w, uint32_t& h) { w = h = 0; }
