// Frames per second of the game view at 32 bits: a full view of floor tiles,
// 400 objects, the status bar, a message and a full particle table; and the
// cost of one particle step. Needs a display (run it under xvfb-run).
#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <vector>
#include "Drovek.h"
#include "Game.h"
#include "Graphics.h"
#include "Kernel.h"
#include "Mainloop.h"
#include "Room.h"
#include "SdlScreen.h"

// Three bytes a pixel, with values from 0 to 250 that repeat only after 251 bytes.
static std::vector<uint8_t> Pattern(uint32_t w, uint32_t h) {
    std::vector<uint8_t> px((size_t)w * h * 3);
    for (size_t i = 0; i < px.size(); i++) px[i] = (uint8_t)(i * 7 % 251);
    return px;
}

static CSprite* Sheet(uint32_t w, uint32_t h) {
    CSprite* s = Screen.videosprite.FreeRecord();
    std::vector<uint8_t> px = Pattern(w, h);
    s->Create(w, h, px.data(), true);
    return s;
}

// Refills the whole table from the start, 800 particles to a row and 500 rows before positions
// repeat. Particle 805 gets x = 4 * 5 = 20 and y = 4 * 25 = 100. Speeds run from -3 to 3 across
// and from -4 to 0 down.
static void FillParticles() {
    pixelcount = 0;
    while (pixelcount < PIXEL_COUNT) {
        Particle& p = Pixel[pixelcount];
        p.x = 4 * (pixelcount % 800);
        p.y = 4 * (24 + pixelcount / 800 % 500);
        p.color = 0xFFFFFF;
        p.dx = (int)(pixelcount % 7) - 3;
        p.dy = (int)(pixelcount % 5) - 4;
        pixelcount++;
    }
}

static double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::printf("SDL Error: %s\n", SDL_GetError());
        return 1;
    }
    sdlScreen.depth = 32;
    InstallSdlScreen();
    Screen.hires = 0;
    Screen.fullscreen = 0;
    if (!Screen.Init(1, 4, 4, 15)) {
        std::printf("screen failed\n");
        return 1;
    }
    anim = Sheet(512, 1440);
    editor = Sheet(800, 736);
    lfont = Sheet(640, 240);
    minitile = anim;
    Screen.font = editor;
    theApp.detail = 1;
    theApp.keys = theApp.keydown;
    // Every third cell holds 448 and the others 23, so the view mixes two tiles.
    for (int c = 0; c < CELLS; c++) Tile[c] = (int16_t)(c % 3 ? 23 : 448);
    // One past the last object: slots 1 to 400 are filled and slot 0 is left alone.
    lastmob = 401;
    for (int n = 1; n < lastmob; n++) {
        mob[n] = CMobile{};
        // Rows of 25 on a grid 128 cells wide, starting at column 1 of row 1: object 26 lands on
        // 129 + 1 + 128 = 258.
        mob[n].cell = (uint32_t)(129 + (n % 25) + 128 * (n / 25));
        mob[n].anim = (uint16_t)(16 + n % 200);
        mob[n].actor = A_Boulder;
    }
    gui.viewx = gui.viewy = 1;
    room.runflags = 0;
    room.timeleft = 120 * 256;
    str = "A message, flying in";
    // The message is advanced 200 steps before any frame is timed.
    for (int i = 0; i < 200; i++) MessageLetters();
    FillParticles();

    // Twenty untimed frames keep first-use costs out of the figure.
    for (int i = 0; i < 20; i++) {
        DrawView();
        Screen.Flip();
    }
    int frames = 0;
    auto start = std::chrono::steady_clock::now();
    while (Seconds(start) < 3.0) {
        DrawView();
        Screen.Flip();
        frames++;
    }
    // Read again after the loop, so the time includes the whole of the last frame, which may end
    // past three seconds.
    double secs = Seconds(start);
    std::printf("game view, 32-bit 800x600, 450 floor tiles + 400 objects + 65535 particles: %.1f frames/s\n",
                frames / secs);

    int steps = 0;
    start = std::chrono::steady_clock::now();
    while (Seconds(start) < 1.0) {
        // Refilling below half keeps the load between half and full. It happens inside the timed
        // loop, so its cost is part of the figure.
        if (pixelcount < PIXEL_COUNT / 2) FillParticles();
        MoveParticles();
        steps++;
    }
    std::printf("particle motion, up to 65535 particles: %.1f us per step\n", Seconds(start) * 1e6 / steps);
    Screen.Destroy();
    SDL_Quit();
    return 0;
}
