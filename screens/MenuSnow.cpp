// Falling snow over the title menu and the level map on a few days a year.
#include <cstdlib>
#include "Drovek.h"
#include "Graphics.h"
#include "Kernel.h"
#include "Menu.h"

namespace {

constexpr int FLAKES = 64, FLAKE = 16, MAX_DRIFT = 5;
constexpr int NOT_STARTED = 99;

struct Flake {
    int x, y, dx, dy;
};

Flake flakes[FLAKES];
int snowdir = NOT_STARTED;

void ChangeDrift()
{
    int r = rand() % 10;
    if (r == 0 && snowdir < MAX_DRIFT) snowdir++;
    else if (r == 1 && snowdir > -MAX_DRIFT) snowdir--;
}

void StartFlake(int w, int h)
{
    for (Flake& f : flakes) {
        if (f.y < h) continue;
        f.x = w - FLAKE > 1 ? rand() % (w - FLAKE) : 0;
        f.y = -FLAKE;
        f.dx = snowdir;
        f.dy = rand() % 3 + 3;
        return;
    }
}

void DrawFlake(int i, const Flake& f, int w, int h)
{
    int rows = h - f.y < FLAKE ? h - f.y : FLAKE;
    int cols = w - f.x < FLAKE ? w - f.x : FLAKE;
    if (rows <= 0 || cols <= 0 || !editor) return;
    int sx = (i % 4) * FLAKE + 320 + (theApp.month == 12 ? 0 : 64);
    editor->BlitTr(f.x, f.y, sx, 16, cols, rows);
}

}  // namespace

void DrovekGUI::DrawSnow()
{
    if (!SnowDay(theApp.day, theApp.month)) return;
    const int w = (int)Screen.width, h = (int)Screen.height;
    if (snowdir == NOT_STARTED) {
        for (Flake& f : flakes) f.y = h;
        snowdir = 0;
    }
    ChangeDrift();
    StartFlake(w, h);
    for (int i = 0; i < FLAKES; i++) {
        Flake& f = flakes[i];
        if (f.y >= h) continue;
        f.x += f.dx;
        f.y += f.dy;
        // One wrap per step, so a flake leaving on one side enters on the other.
        if (f.x >= w) f.x = f.x - w - FLAKE;
        else if (f.x < -15) f.x = f.x + w + FLAKE;
        DrawFlake(i, f, w, h);
    }
}
