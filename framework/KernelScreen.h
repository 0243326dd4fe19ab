#pragma once
#include <cstdint>

// The screen operations the application object and the game hooks need,
// kept in one place so the loop runs the same with or without a window.

// Advances the screen's tick or frame counter (mod 255).
void ScrTick();
void ScrFrame();
// The tick counter.
uint32_t ScrTicks();
// Sets or reads the screen's mouse position.
void ScrSetMouse(uint32_t x, uint32_t y);
void ScrMouse(uint32_t& x, uint32_t& y);
// Screen size in pixels (0 until it is open).
void ScrSize(uint32_t& w, uint32_t& h);
// Sets the HiRes and full-screen flags.
void ScrSetHiRes(bool on);
void ScrSetFullScreen(bool on);
// Frees the screen at shutdown.
void ScrDestroy();
// Forgets cached pictures after a pause; false when the screen is lost.
bool ScrRestore();
// F8: saves a screenshot (nothing on Linux).
void ScrSaveShot();
// Shows picture 0 as the loading screen (start-up progress).
void ShowLoadingPicture();

class CSprite;

// Opens the screen (sprite base 1, 4 sheets, picture base 4, 15 pictures).
bool ScrInit();
// Loads sprite sheet id with a post-load callback; null on failure.
CSprite* ScrLoadSheet(uint32_t id, void (*post)(CSprite*));
// Sets or reads the font sheet.
void ScrSetFont(CSprite* sheet);
CSprite* ScrFont();
// Presents the frame.
void ScrFlip();
// Marks the whole picture as changed.
void ScrSetRedraw();
// Makes picture n current.
bool ScrLoadJpeg(uint32_t n, bool flag);
// Copies a rectangle of a sprite to the screen, opaque or black transparent.
void ScrBlit(CSprite* s, int dx, int dy, int sx, int sy, int w, int h, bool transparent);
// Copies a rectangle of a sprite opaquely onto another sprite.
void ScrBlitTo(CSprite* s, int dx, int dy, int sx, int sy, int w, int h, CSprite* target);
// Size of a sprite.
void ScrSpriteSize(CSprite* s, uint32_t& w, uint32_t& h);
