#include <utility>
#include "Mainloop.h"
#include "MainloopFlow.h"
#include "Room.h"
#include "Drovek.h"

namespace {

// The rows the flip turns over: rows 1 to H - 1.
uint32_t FlipHeight()
{
    for (uint32_t c = 0; c < (uint32_t)CELLS; c++) {
        if (Edt[c] != 144) continue;
        uint32_t h = c / GRID_W;
        return h < 19 ? 19 : h;
    }
    for (uint32_t y = 127; y >= 1; y--)
        for (uint32_t x = 1; x < (uint32_t)GRID_W; x++)
            if (Mask[y * GRID_W + x]) return y;
    return 0;
}

void SwapRows(uint32_t h)
{
    for (uint32_t r = 1; 2 * r < h; r++) {
        for (uint32_t x = 0; x < (uint32_t)GRID_W; x++) {
            uint32_t a = r * GRID_W + x, b = (h - r) * GRID_W + x;
            std::swap(Tile[a], Tile[b]);
            std::swap(Grid[a], Grid[b]);
            std::swap(Mask[a], Mask[b]);
        }
    }
}

// Floors that point up or down: arrows, mirrors, rotators, triggers, ports.
void TurnGrid(int16_t& t, uint16_t m, uint8_t& g)
{
    if (m == MK_PORT) {
        if (g <= 2) {
            g ^= 3;
            t ^= 15;
            return;
        }
    } else if (m == MK_TAKE) {
        return;
    } else if (g == 8 || g == 9 || (g >= 12 && g <= 15) || g == 30 || g == 31) {
        if (m != MK_DOOR) {
            g ^= 1;
            t ^= 1;
        }
        return;
    }
    if (g == 79 || g == 80) {
        g ^= 31;
        t ^= 2;
    } else if (g == 4 || g == 5) {
        g ^= 1;
    }
}

// Tiles that have an upper and a lower form.
bool TurnPairs(int16_t& t, uint16_t& m, uint8_t& g)
{
    switch (t) {
    case 16: t = 22; m = MK_WALL; return true;
    case 22: t = 16; m = MK_BUSY; return true;
    case 18: t = 20; m = MK_WALL; return true;
    case 20: t = 18; m = MK_ROUNDLEFT; return true;
    case 19: t = 21; m = MK_WALL; return true;
    case 21: t = 19; m = MK_ROUNDRIGHT; return true;
    case 17: return true;
    case 48: t = 49; g = 27; return true;
    case 49: t = 48; g = 26; return true;
    default: return false;
    }
}

void TurnCell(uint32_t c)
{
    int16_t t = Tile[c];
    uint16_t m = Mask[c];
    uint8_t g = Grid[c];
    if (!TurnPairs(t, m, g)) {
        if (m == MK_SLOPELEFT || m == MK_SLOPERIGHT) {
            t ^= 1;
            m ^= 1;
        }
        if (t == 98 || t == 99 || t == 121 || t == 122) t += 2;
        else if (t == 100 || t == 101 || t == 123 || t == 124) t -= 2;
        else if (t == 110 || t == 111) t ^= 1;
        if (t == 125 || t == 126) {
            t ^= 3;
            m ^= 1;
        } else if (t >= 112 && t <= 114) {
            t += 6;
            m = MK_WALL;
        } else if (t >= 118 && t <= 120) {
            if (t == 118) m = MK_ROUNDLEFT;
            if (t == 120) m = MK_ROUNDRIGHT;
            t -= 6;
        } else {
            TurnGrid(t, m, g);
        }
    }
    Tile[c] = t;
    Mask[c] = m;
    Grid[c] = g;
}

// Even values turn by flipping the high bits (128 and -128 swap, counters
// kept in movedir change too), odd ones stay; the pulse only swaps its double
// steps. Double steps are turned as directions: up and down swap, left and
// right stay, where the bit flip would send them across rows.
int32_t TurnDir(const CMobile& m)
{
    int32_t d = m.movedir;
    if (d == 256 || d == -256) return -d;
    if (m.actor == A_Elect || d == 0 || (d & 1) || d == 2 || d == -2) return d;
    return (int32_t)((uint32_t)d ^ 0xFFFFFF00u);
}

void TurnObjects(uint32_t h)
{
    for (int32_t i = 0; i < lastmob; i++) {
        CMobile& m = mob[i];
        uint32_t row = m.cell / GRID_W;
        // Only what lies in the turned rows moves with them.
        if (row < 1 || row >= h) continue;
        m.flags |= MF_ACTIVE;
        m.cell = (h - row) * GRID_W + m.cell % GRID_W;
        m.movedir = TurnDir(m);
        if (m.actor == A_IceBlock && (m.param & 1)) {
            m.param ^= 2;
            m.anim ^= 6;
        } else if (m.actor == A_Laser && !(m.param & 1)) {
            m.param ^= 0xFF00;
            m.anim ^= 1;
        }
    }
    uint32_t g = room.doggoal, row = g / GRID_W;
    if (g != 0 && row >= 1 && row < h) room.doggoal = (h - row) * GRID_W + g % GRID_W;
}

// Turns the level upside down.
void FlipLevel()
{
    ResetBeams();
    uint32_t h = FlipHeight();
    if (room.height != 0) {
        gui.viewy = (int32_t)room.height - gui.viewy;
        gui.viewdy = (int8_t)(31 - gui.viewdy);
    }
    if (h > 2) SwapRows(h);
    if (h > 1)
        for (uint32_t c = GRID_W; c < h * GRID_W; c++) TurnCell(c);
    TurnObjects(h);
}

}  // namespace

void InvertTimer()
{
    if (room.inverttimer == 0) return;
    if (--room.inverttimer == 100) FlipLevel();
}
