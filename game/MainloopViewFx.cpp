/*
 * Breaks objects into drifting pixels and squeezes the view while room.inverttimer runs. Pixelize
 * reads a frame from the anim sheet and adds its pixels to Pixel at the object's place on screen;
 * MoveParticles drifts them and drops those that leave, and DrawParticles plots the rest. Entries
 * below pixelcount are the live ones, in no lasting order. DrawInvert works on the frame already
 * drawn, so it must run after the layers it is to distort.
 */
#include <cstdlib>
#include <cstring>
#include "MainloopView.h"
#include "Drovek.h"
#include "Graphics.h"
#include "GraphicsPixel.h"
#include "Kernel.h"
#include "Mainloop.h"
#include "Room.h"

Particle Pixel[PIXEL_COUNT];
uint32_t pixelcount;

namespace {

constexpr uint32_t KEY_F5 = 286;

// One pixel value of a locked surface; false outside it.
bool ReadPixel(const PixelView& v, uint32_t x, uint32_t y, uint32_t& value)
{
    if (!v.pixels || x >= v.width || y >= v.height) return false;
    const uint8_t* row = v.pixels + (intptr_t)y * v.pitch;
    value = Screen.bytespp == 2 ? reinterpret_cast<const uint16_t*>(row)[x]
                                : reinterpret_cast<const uint32_t*>(row)[x];
    return true;
}

// Appends the pixels of a 32 x 32 frame whose top left lies at (x, y) on screen.
void Scatter(const PixelView& sheet, uint32_t frame, int x, int y, bool all)
{
    const uint32_t fx = (frame % 16) * 32, fy = (frame / 16) * 32;
    for (int k = 0; k < 32; k++) {
        // A negative position becomes a huge unsigned value, so one test covers both edges.
        if ((uint32_t)(x + k) >= Screen.width) continue;
        for (int l = 0; l < 32; l++) {
            if ((uint32_t)(y + l) >= Screen.height) continue;
            uint32_t value;
            if (!ReadPixel(sheet, fx + k, fy + l, value) || (!all && value == 0)) continue;
            Particle& p = Pixel[pixelcount++];
            // Positions count quarter pixels: column 10 is stored as 40, and a dx of 3 moves it
            // three quarters of a pixel per step.
            p.x = 4 * (uint32_t)(x + k);
            p.y = 4 * (uint32_t)(y + l);
            p.color = value;
            p.dx = std::rand() % 7 - 3;
            // Gives -4 to 2, so the burst leans upwards until gravity turns it.
            p.dy = std::rand() % 7 - 4;
            if (pixelcount == PIXEL_COUNT) return;
        }
    }
}

// Copies row `from` of a locked surface over row `to`, both inside the view area.
void CopyRow(const PixelView& v, int from, int to)
{
    if (from == to || to < VIEW_TOP || to >= VIEW_BOTTOM || from < 0) return;
    if ((uint32_t)from >= v.height || (uint32_t)to >= v.height) return;
    const uint32_t w = v.width < (uint32_t)VIEW_RIGHT ? v.width : (uint32_t)VIEW_RIGHT;
    std::memmove(v.pixels + (intptr_t)to * v.pitch, v.pixels + (intptr_t)from * v.pitch, (size_t)w * Screen.bytespp);
}

}  // namespace

void Pixelize(CMobile* m, unsigned int frame, bool all)
{
    if (!m || !anim || !theApp.detail || (room.runflags & RF_FASTRUN) || KeyTable()[KEY_F5]) return;
    if (pixelcount >= PIXEL_COUNT) return;
    const uint32_t d = m->cell - (uint32_t)(gui.viewy * GRID_W + gui.viewx);
    if (d % 128 > 25 || d / 128 > 19) return;
    // The object's place as the view draws it, status bar included.
    int64_t x = (int64_t)(d % 128) * 32 - gui.viewdx;
    int64_t y = VIEW_TOP + (int64_t)(d / 128) * 32 - gui.viewdy;
    const int64_t move = (int64_t)m->step * m->movedir;
    if (m->movedir % 128 == 0) y += move / 128;
    else x += move;
    if (x < -32 || x > VIEW_RIGHT || y < -32 || y > VIEW_BOTTOM) return;
    // Scatter needs the lock held, as Screen.view describes the sheet's pixels only until Unlock.
    Screen.Lock(anim);
    Scatter(Screen.view, frame, (int)x, (int)y, all);
    Screen.Unlock();
}

void MoveParticles()
{
    const bool gravity = (animcount & 31) == 0;
    const uint32_t w = Screen.width * 4, h = Screen.height * 4;
    for (uint32_t n = 0; n < pixelcount;) {
        Particle& p = Pixel[n];
        p.x += (uint32_t)p.dx;
        p.y += (uint32_t)p.dy;
        if (p.x >= w || p.y >= h) {
            // The last particle takes the freed place and n stays, so it still gets its own move
            // in this pass.
            p = Pixel[--pixelcount];
            continue;
        }
        if (gravity) p.dy++;
        n++;
    }
}

void DrawParticles()
{
    if (Screen.fullscreen || !pixelcount) return;
    Screen.Lock(&Screen.videosprite);
    for (uint32_t n = 0; n < pixelcount; n++) {
        const Particle& p = Pixel[n];
        if (Screen.bytespp == 2) Screen.PutPixel16((int)(p.x / 4), (int)(p.y / 4), (uint16_t)p.color);
        else Screen.PutPixel32((int)(p.x / 4), (int)(p.y / 4), p.color);
    }
    Screen.Unlock();
}

void DrawInvert()
{
    const uint32_t v = room.inverttimer;
    if (!v) return;
    // Rises to 100 at timer 100 and falls back after it: 50 and 150 both give 50.
    const int i = v <= 100 ? (int)v : v < 200 ? (int)(200 - v) : 0;
    // At 0 (the timer's first value) the view is whole: nothing to squeeze.
    if (i == 0) return;
    // The share of rows kept, out of 288: i 50 gives 144, so every second row survives and 144
    // rows are left to fill at the top and at the bottom.
    const int gain = (100 - i) * 288 / 100;
    // Rows kept towards the middle line, squeezing the view between 311 and 312.
    int k = 0, u = 0;
    Screen.Lock(&Screen.videosprite);
    const PixelView view = Screen.view;
    // Going from the middle outwards, each source row lies at or beyond its target, so no row is
    // overwritten before it has been read.
    for (int r = 311; r >= VIEW_TOP; r--) {
        u += gain;
        if (u <= 287) continue;
        u -= 288;
        k++;
        if (view.pixels) {
            CopyRow(view, r, 311 - k);
            CopyRow(view, 623 - r, 312 + k);
        }
    }
    Screen.Unlock();
    if (!editor || k >= 288) return;
    editor->BlitTiled(0, VIEW_TOP, 0, 370, VIEW_RIGHT, 288 - k, 64, 64);
    editor->BlitTiled(0, 312 + k, 0, 370, VIEW_RIGHT, 288 - k, 64, 64);
}
