// The editor's frame, side panel, grid view, edge arrows and cursor.
#include "Editor.h"
#include "Drovek.h"
#include "Game.h"
#include "Graphics.h"
#include "Kernel.h"

namespace {

// Draws the level editor's screen from the shared edit state and the Edt cells. DrawEditFrame lays
// the border pieces, then the side panel, then the property page or the grid, and last the corners
// and the cursor, which have to lie on top. A cell's prototype number goes through SpriteOf to a
// place on the sprite sheet. edit.efocus is the top left cell in view, with the column in its low
// 7 bits and the row above them.
uint32_t SpriteOf(uint32_t p)
{
    uint32_t s = uint16_t(objproto[p < PROTO_COUNT ? p : 0].sprite);
    // A negative sprite number counts by its size: -5 arrives as 0xFFFB and gives 5.
    return s > 0x8000 ? 0x10000 - s : s;
}

bool Selected(uint32_t c, uint32_t r)
{
    // The anchor selx, sely is in level cells but the cursor xl, yl in view cells, so each side is
    // compared in its own system, for a drag in either direction. With the view at column 4, selx
    // 10 and xl 8, view columns 6 to 8 are marked.
    if (edit.mode == 5 || edit.mode == 6) {
        uint32_t lc = (edit.efocus & 127) + c, lr = (edit.efocus >> 7) + r;
        bool col = (lc >= edit.selx && c <= edit.xl) || (lc <= edit.selx && c >= edit.xl);
        bool row = (lr >= edit.sely && r <= edit.yl) || (lr <= edit.sely && r >= edit.yl);
        return col && row;
    }
    if (edit.mode == 2)
        return c >= edit.xl && c < edit.xl + Mask[0] && r >= edit.yl && r < edit.yl + Mask[1];
    return false;
}

void DrawPanel()
{
    int W = int(EdW());
    for (int i = 0; i < 3; i++) DrawProto(edit.selobj[i], W - 152 + 50 * i, 16);
    editor->BlitTr(W - 170, 48, 448, 96, 32, 32);
    Screen.PutTextBox(W - 142, 55, W, 0, Str(edpages[edit.page % 5][0]));
    for (uint32_t r = 0; r < 10; r++)
        for (uint32_t c = 0; c < 4; c++) DrawProto(PaletteEntry(c, r), W - 160 + 38 * c, 80 + 36 * r);
    if (edit.view & 2) editor->BlitTr(W - 118, 490, 320, 32, 32, 32);
    if (edit.view & 1) editor->BlitTr(W - 80, 490, 320, 32, 32, 32);
    // Indexed by mode. Entry 0 only fills its place, as the test below admits 1 to 6.
    static const int MODEX[7] = {0, 156, 118, 80, 42, 156, 80};
    if (edit.mode >= 1 && edit.mode <= 6) editor->BlitTr(W - MODEX[edit.mode], 522, 320, 32, 32, 32);
}

void DrawCorners()
{
    int W = int(EdW()), H = int(EdH());
    editor->BlitTr(16, 16, 594, 16, 11, 11);
    editor->BlitTr(16, H - 51, 594, H - 51, 11, 11);
    editor->BlitTr(W - 187, 16, W - 187, 16, 11, 11);
    editor->BlitTr(W - 187, H - 51, W - 187, H - 51, 11, 11);
}

} // namespace

void DrawProtoSprite(uint32_t p, int x, int y)
{
    uint32_t s = SpriteOf(p);
    // Sixteen sprites to a sheet row: sprite 35 is read from x 96, y 64.
    anim->Blit(x, y, int(s & 15) * 32, int(s >> 4) * 32, 32, 32);
}

// An object's frame is black around it, as play draws it over a floor: here
// it stands on the empty floor too, not on a black square.
static bool OnFloor(uint32_t p) { return p < PROTO_COUNT && objproto[p].actor; }

void DrawProto(uint32_t p, int x, int y)
{
    uint32_t s = SpriteOf(p);
    if (OnFloor(p)) {
        DrawProtoSprite(1, x, y);
        anim->BlitTr(x, y, int(s & 15) * 32, int(s >> 4) * 32, 32, 32);
    } else {
        DrawProtoSprite(p, x, y);
    }
    uint32_t e = objproto[p < PROTO_COUNT ? p : 0].edicon;
    // Icons start at column 10 of the editor sheet, so icon 18 is read from x 384, y 32; icon 0
    // means none.
    if (e) editor->BlitTr(x, y, int((e & 15) + 10) * 32, int(e >> 4) * 32, 32, 32);
}

void DrawEditFrame()
{
    int W = int(EdW()), H = int(EdH());
    editor->Blit(0, 0, 0, 210, 320, 16);
    editor->Blit(320, 0, 320, 0, W - 496, 16);
    editor->Blit(0, 16, 578, 16, 16, H - 56);
    editor->Blit(0, H - 40, 0, H - 40, W - 176, 40);
    editor->Blit(W - 176, 0, W - 176, 0, 176, H);
    DrawPanel();
    if (edit.view & 2) DrawPropPage();
    else DrawGridView();
    DrawCorners();
    DrawEditCursor();
    edit.add = 0;
}

void DrawGridView()
{
    bool zoom = edit.view & 1;
    int cs = zoom ? 16 : 32;
    for (uint32_t r = 0; r < ViewRows(); r++)
        for (uint32_t c = 0; c < ViewCols(); c++) {
            // A level row is 128 cells; the modulo makes a view that runs past the last cell go on
            // from the first.
            uint32_t p = Edt[(edit.efocus + 128 * r + c) % CELLS];
            int x = 16 + cs * int(c), y = 16 + cs * int(r);
            if (!zoom) {
                DrawProto(p, x, y);
            } else {
                uint32_t s = SpriteOf(p), e = objproto[p < PROTO_COUNT ? p : 0].edicon;
                if (OnFloor(p)) {
                    uint32_t f = SpriteOf(1);
                    minitile->Blit(x, y, int(f & 15) * 16, int(f >> 4) * 16, 16, 16);
                    minitile->BlitTr(x, y, int(s & 15) * 16, int(s >> 4) * 16, 16, 16);
                } else {
                    minitile->Blit(x, y, int(s & 15) * 16, int(s >> 4) * 16, 16, 16);
                }
                if (e) editor->BlitTr(x, y, int(e & 15) * 16, int(e >> 4) * 16 + 432, 16, 16);
            }
            if (Selected(c, r)) editor->BlitTr(x, y, 320, 160, cs, cs);
        }
    // Position marks on the top and left border, 6 pixels per column and 5 per row: a view at
    // column 10 puts the upper mark at x 76.
    editor->BlitTr(16 + 6 * int(edit.efocus & 127), 1, 400, 16, 16, 16);
    editor->BlitTr(0, 16 + 5 * int(edit.efocus >> 7), 400, 16, 16, 16);
}

void DrawEditCursor()
{
    int W = int(EdW());
    if (edit.sw) {
        editor->BlitTr(W - 160 + 38 * int(edit.xr), 80 + 36 * int(edit.yr), (edit.curanim & 0xFFE0) + 320, 128, 32, 32);
    } else if ((edit.view & 1) && !(edit.view & 2)) {
        editor->BlitTr(16 * int(edit.xl + 1), 16 * int(edit.yl + 1), int(edit.curanim >> 5) * 16, 496, 16, 16);
    } else {
        editor->BlitTr(32 * int(edit.xl) + 16, 32 * int(edit.yl) + 16, int(edit.curanim & 0xFFE0) + 320, 128, 32, 32);
    }
    // Only the top three bits pick the picture, so each of the 8 lasts 8 calls and the cycle 64.
    // At 100 it is picture 3.
    edit.curanim = (edit.curanim + 4) & 255;
}

void DrawEdgeArrow(uint32_t zone, int x, int y)
{
    int W = int(EdW()), H = int(EdH());
    // The arrow's corner lies 10 pixels left of and above the given point, held back so that the
    // 32 pixel picture stays inside: with W 800, x 790 gives 768.
    int ax = x < 10 ? 0 : x > W - 22 ? W - 32 : x - 10;
    int ay = y > H - 22 ? H - 32 : y - 10;
    if (ay < 0) ay = 0;
    switch (zone) {
    case 0: anim->BlitTr(ax, 0, 0, 96, 32, 32); break;
    case 1: anim->BlitTr(ax, ay, 32, 96, 32, 32); break;
    case 2: anim->BlitTr(0, ay, 64, 96, 32, 32); break;
    default: anim->BlitTr(ax, ay, 96, 96, 32, 32); break;
    }
}
