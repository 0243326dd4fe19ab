// Game steps per second on a full level (126 x 127 cells, about 1,900
// objects), one thread. The fast run asks for 2048 steps in one tick.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include "Drovek.h"
#include "Game.h"
#include "Mainloop.h"
#include "Room.h"

// Objects in a regular pattern among walls, floors and special cells.
static int FillLevel()
{
    static const uint16_t kinds[] = {75, 76, 74, 93, 86, 82, 94, 95, 224, 243, 247, 297, 183, 91};
    room.New();
    room.runflags = RF_EDITOR;
    int objects = 0, k = 0;
    for (uint32_t y = 1; y <= 127; y++) {
        for (uint32_t x = 1; x <= 126; x++) {
            uint32_t c = y * GRID_W + x;
            uint32_t h = (x * 7 + y * 13) % 17;
            if (x == 1 || y == 1 || x == 126 || y == 127) Edt[c] = 2;
            else if (h == 0) Edt[c] = 4;
            else if (h == 3) Edt[c] = 135 + (x % 4);
            else if (h % 2 == 1 && (x + y) % 3 == 0 && objects < 1900) {
                Edt[c] = kinds[k++ % (sizeof kinds / sizeof kinds[0])];
                objects++;
            }
        }
    }
    Edt[2 * GRID_W + 2] = 252;
    return objects + 1;
}

int main()
{
    srand(1);
    int objects = FillLevel();
    if (!room.Build()) {
        fprintf(stderr, "the level did not start\n");
        return 1;
    }
    room.gamestate = 0;
    room.runflags |= RF_FASTRUN;
    const int steps = 20000;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; i++) gui.DrawGame(0);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    printf("level 126 x 127, %d objects built (%d live)\n", objects, lastmob - 1);
    printf("game steps per second: %.0f\n", steps / s);
    printf("2048 steps (one fast-run tick): %.2f ms\n", 2048 * s / steps * 1000);
    return 0;
}
