// Frames per second of a full 800 x 600 frame at 32 bits: a screen-sized
// picture, 600 colour-keyed 32 x 32 sprite blits and a wrapped text box.
// Needs a display (run it under xvfb-run).
#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <vector>
#include "Graphics.h"
#include "Kernel.h"
#include "SdlScreen.h"

// Makes three bytes a pixel whose values wrap at 256. With holes set, blocks of 4 x 4 pixels along
// diagonals are zeroed, a third of them in all: pixel (9, 5) is in block (2, 1), whose sum 3 makes
// it a hole.
static std::vector<uint8_t> Pattern(uint32_t w, uint32_t h, bool holes) {
    std::vector<uint8_t> px((size_t)w * h * 3);
    for (uint32_t y = 0; y < h; y++)
        for (uint32_t x = 0; x < w; x++) {
            uint8_t* p = &px[((size_t)y * w + x) * 3];
            bool hole = holes && ((x / 4 + y / 4) % 3 == 0);
            p[0] = hole ? 0 : (uint8_t)(x * 3);
            p[1] = hole ? 0 : (uint8_t)(y * 5);
            p[2] = hole ? 0 : (uint8_t)(x ^ y);
        }
    return px;
}

static const char kText[] =
    "The level map opens levels as their neighbours are solved. Gems, boulders, eggs and keys "
    "fall and roll, creatures follow walls, chase the player or search their way through the level.";

// Draws back to front: the picture covers the whole screen, so nothing has to be cleared first,
// and the text goes over the sprites.
static void Frame(CSprite* sheet) {
    Screen.picture->Blit(0, 0, 0, 0, 800, 600);
    for (int i = 0; i < 600; i++) {
        int tile = i % 64;
        // The moduli keep each sprite on the screen: x is at most 767 and y at most 567, so its
        // last pixel is at 799, 599 or less. Tile 37 is taken from column 5, row 2 of the sheet,
        // at 160, 64.
        sheet->BlitTr((i * 37) % 768, (i * 53) % 568, (tile % 16) * 32, (tile / 16) * 32, 32, 32);
    }
    Screen.PutTextBox(50, 450, 750, 0x40, kText);
    Screen.Flip();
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
    std::vector<uint8_t> pic = Pattern(800, 600, false);
    Screen.PictureBuffer(1)->Create(800, 600, pic.data(), true);
    Screen.picture = Screen.pictures[1];
    CSprite* sheet = Screen.videosprite.FreeRecord();
    std::vector<uint8_t> tiles = Pattern(512, 512, true);
    sheet->Create(512, 512, tiles.data(), true);
    // The tile sheet also serves as the font, so the text box draws pieces of the pattern.
    Screen.font = sheet;

    // Twenty untimed frames come first, so set-up work on early draws is not counted.
    for (int i = 0; i < 20; i++) Frame(sheet);
    int frames = 0;
    auto start = std::chrono::steady_clock::now();
    double secs = 0;
    // Starting from 0 guarantees one frame, and reading the clock after each makes secs cover
    // exactly the frames counted.
    while (secs < 3.0) {
        Frame(sheet);
        frames++;
        secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::printf("full frame, 32-bit 800x600, picture + 600 keyed blits + text box: %.1f frames/s (%d frames)\n",
                frames / secs, frames);
    Screen.Destroy();
    SDL_Quit();
    return 0;
}
