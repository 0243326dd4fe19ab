// Gate creature searches per second over a whole open level (the search
// visits every cell), and over a maze of walls.
#include <chrono>
#include <cstdio>
#include "GamExtraCreature.h"
#include "Game.h"

static double Rate(uint32_t from, uint32_t to, int n, int32_t* way)
{
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; i++) *way = SearchWay(from, to);
    std::chrono::duration<double> s = std::chrono::steady_clock::now() - t0;
    return n / s.count();
}

int main()
{
    for (uint32_t c = 0; c < (uint32_t)CELLS; c++) {
        uint32_t x = c % GRID_W, y = c / GRID_W;
        Mask[c] = (x == 0 || y == 0 || x >= 127 || y >= 128) ? MK_ROCK : 0;
    }
    int32_t way = 0;
    double open = Rate(1 * GRID_W + 1, 127 * GRID_W + 126, 2000, &way);
    printf("open level, corner to corner: %.0f searches/s (first step %d)\n", open, way);
    for (uint32_t y = 2; y < 127; y += 2)
        for (uint32_t x = 1; x < 127; x++)
            if (x != ((y / 2) % 2 ? 1 : 126)) Mask[y * GRID_W + x] = MK_WALL;
    double maze = Rate(1 * GRID_W + 1, 127 * GRID_W + 126, 2000, &way);
    printf("zigzag maze, corner to corner: %.0f searches/s (first step %d)\n", maze, way);
    // Cut off: the search runs out of cells.
    for (uint32_t x = 1; x < 127; x++) Mask[64 * GRID_W + x] = MK_WALL;
    double none = Rate(1 * GRID_W + 1, 127 * GRID_W + 126, 2000, &way);
    printf("no path: %.0f searches/s (first step %d)\n", none, way);
    return 0;
}
