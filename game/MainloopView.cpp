/*
 * Paints one frame of the level view in layers. DrawView takes one animation phase and passes it
 * to both the floor and the overlays, so that they move together. The floor fills its cells first,
 * objects come over it, overlay tiles cover the objects, and bars, text and effects follow, so the
 * order of calls decides what hides what. Cells gives the tile and object layers the same scroll
 * origin and offset from gui, and ViewBlit cuts their pieces to the view area.
 */
#include "MainloopView.h"
#include "Drovek.h"
#include "Game.h"
#include "Graphics.h"
#include "Kernel.h"
#include "Mainloop.h"
#include "Room.h"

namespace {

// The cells of the view: origin, pixel offsets and how many columns and rows
// show (one more of each while the view is scrolled past a cell edge).
struct ViewCells {
    int c0, r0, px, py, cols, rows;
};

ViewCells Cells()
{
    ViewCells v;
    v.c0 = gui.viewx;
    v.r0 = gui.viewy;
    v.px = gui.viewdx;
    v.py = gui.viewdy;
    v.cols = v.px ? 26 : 25;
    v.rows = v.py ? 19 : 18;
    return v;
}

// Level cell of view cell (i, j); -1 outside the grids.
int CellAt(const ViewCells& v, int i, int j)
{
    int c = (v.r0 + j) * GRID_W + v.c0 + i;
    return c >= 0 && c < CELLS ? c : -1;
}

// Source of frame f of a sheet of 32-pixel tiles, 16 to a row.
inline int FrameX(uint32_t f) { return (int)(f % 16) * 32; }
inline int FrameY(uint32_t f) { return (int)(f / 16) * 32; }

void DrawFloorTile(const ViewCells& v, int i, int j, uint16_t t, int a)
{
    const int x = 32 * i - v.px, y = VIEW_TOP + 32 * j - v.py;
    if (t == 0xFFFF)
        ViewBlit(Screen.picture, x, y, x, y, 32, 32, false);
    else if (t <= 1 || t >= 0x8000)
        ViewBlit(editor, x, y, 0, 380, 32, 32, false);
    else if (t == 460)
        ViewBlit(anim, x, y, 384, 896 + WavePhase(v.c0 + i, v.r0 + j, a), 32, 32, false);
    else if (t >= 448 && t <= 527)
        ViewBlit(anim, x, y, FrameX(t), FrameY(t) + a, 32, 32, false);
    else
        ViewBlit(anim, x, y, FrameX(t), FrameY(t), 32, 32, false);
}

// Floor division, for positions left of or above the view.
inline int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

void ViewBlit(CSprite* s, int dx, int dy, int sx, int sy, int w, int h, bool keyed)
{
    if (!s) return;
    // A cut at the left or top moves the source along: dx -10 with width 32 becomes dx 0, width 22
    // and a source 10 further right.
    if (dx < 0) { sx -= dx; w += dx; dx = 0; }
    if (dy < VIEW_TOP) { sy += VIEW_TOP - dy; h -= VIEW_TOP - dy; dy = VIEW_TOP; }
    if (dx + w > VIEW_RIGHT) w = VIEW_RIGHT - dx;
    if (dy + h > VIEW_BOTTOM) h = VIEW_BOTTOM - dy;
    // Sources past the 16-bit range of a blit would wrap onto other frames.
    if (w <= 0 || h <= 0 || sx > 32767 || sy > 32767) return;
    if (keyed) s->BlitTr(dx, dy, sx, sy, w, h);
    else s->Blit(dx, dy, sx, sy, w, h);
}

int AnimPhase()
{
    return theApp.detail ? 32 * (int)((Screen.tick / 8) % 4) : 0;
}

// The four wave frames run diagonally across the level.
int WavePhase(int col, int row, int a)
{
    int n = ((col + row) * 32 + a) % 128;
    if (n < 0) n += 128;
    return n & ~31;
}

void DrawFloor(int a)
{
    const ViewCells v = Cells();
    for (int j = 0; j < v.rows; j++)
        for (int i = 0; i < v.cols; i++) {
            int c = CellAt(v, i, j);
            if (c >= 0) DrawFloorTile(v, i, j, (uint16_t)Tile[c], a);
        }
}

void DrawObjects()
{
    const ViewCells v = Cells();
    const int32_t origin = v.r0 * GRID_W + v.c0;
    const int32_t last = lastmob < MOB_COUNT ? lastmob : MOB_COUNT;
    for (int32_t n = 1; n < last; n++) {
        const CMobile& m = mob[n];
        if (!m.anim) continue;
        const int32_t d = (int32_t)m.cell - origin;
        // An offset of -123 is column 5 of row -1, kept because an object there can be sliding
        // into view.
        const int cx = d & 127, cy = d >> 7;
        if (cx > 25 || cy < -1 || cy > 19) continue;
        int64_t x = 32 * cx - v.px, y = VIEW_TOP + 32 * cy - v.py;
        const int64_t move = (int64_t)m.step * m.movedir;
        // movedir is a distance in cells, so step 5 with movedir 128 is divided back to 5 pixels
        // down, while a sideways 1 or -1 needs no division.
        if (m.movedir % 128 == 0) y += FloorDiv(move, 128);
        else x += move;
        if (x <= -32 || x >= VIEW_RIGHT || y <= VIEW_TOP - 32 || y >= VIEW_BOTTOM) continue;
        ViewBlit(anim, (int)x, (int)y, FrameX(m.anim), FrameY(m.anim), 32, 32, true);
    }
}

void DrawOverlays(int a)
{
    const ViewCells v = Cells();
    for (int j = 0; j < v.rows; j++)
        for (int i = 0; i < v.cols; i++) {
            int c = CellAt(v, i, j);
            if (c < 0) continue;
            const uint16_t t = (uint16_t)Tile[c];
            if (t < 0x8000 || t == 0xFFFF) continue;
            // An overlay is stored as its frame number negated in 16 bits: 0xFE3E is frame 450.
            const uint32_t f = 0x10000u - t;
            if (f <= 1) continue;
            int sy = FrameY(f);
            if (f >= 448) sy += WavePhase(v.c0 + i, v.r0 + j, a);
            ViewBlit(anim, 32 * i - v.px, VIEW_TOP + 32 * j - v.py, FrameX(f), sy, 32, 32, true);
        }
}

void DrawView()
{
    const uint32_t rf = room.runflags;
    const bool demoShown = (rf & RF_DEMO) && !(rf & RF_FASTRUN);
    // A fast replay paints nothing, except for a demo past its fast run or while a restart is
    // flagged.
    if ((rf & RF_REPLAY) && (rf & RF_FASTREPLAY) && !demoShown && !(rf & RF_RESTART)) return;
    // Cleared before AnimPhase reads it, so the phase stays 0 and the tiles stand still in frozen
    // time.
    if (room.freezetimer) Screen.tick = 0;
    const int a = AnimPhase();
    DrawFloor(a);
    Screen.AnimStart();
    DrawObjects();
    Screen.AnimShow();
    DrawOverlays(a);
    DrawStatusBar();
    if (rf & RF_PANEL) DrawSidePanel();
    DrawShop();
    DrawIcons();
    DrawLetters();
    DrawBottomLine();
    DrawReplayPanel();
    DrawHints();
    DrawInvert();
    DrawParticles();
}
