// The editor's grid keys, scrolling and whole-level transformations.
#include "Editor.h"
#include <vector>
#include "Drovek.h"
#include "Game.h"
#include "Kernel.h"
#include "Room.h"

namespace {

uint32_t ChooseBrush()
{
    uint8_t* k = theApp.keys;
    uint32_t b = 0;
    // When several are set, brush 3 wins over 2, and 2 over 1.
    if (k['2'] || k[EK_INSERT]) b = 2;
    else if (k['1'] || k[EK_SPACE]) b = 1;
    if (k['3'] || k[EK_RETURN]) b = 3;
    return b;
}

void PageKeys()
{
    uint8_t* k = theApp.keys;
    // Steps through pages 0 to 3 with wrap-around: from 0, (0 + 3) & 3 is 3. Page 4 is reached
    // only by the control key with F5.
    if (k[EK_KPMINUS]) { edit.page = (edit.page + 3) & 3; k[EK_KPMINUS] = 0; }
    if (k[EK_KPPLUS]) { edit.page = (edit.page + 1) & 3; k[EK_KPPLUS] = 0; }
    if (k[EK_CTRL] && k[EK_F5]) { edit.page = edit.page == 4 ? 0 : 4; k[EK_F5] = 0; }
}

struct Arrows { bool up, down, left, right; };

Arrows ReadArrows()
{
    uint8_t* k = theApp.keys;
    Arrows a{k[EK_UP] != 0, k[EK_DOWN] != 0, k[EK_LEFT] != 0, k[EK_RIGHT] != 0};
    // The four corner keys act as two arrows at once and so move diagonally.
    if (k[EK_HOME]) a.left = a.up = true;
    if (k[EK_END]) a.left = a.down = true;
    if (k[EK_PGUP]) a.right = a.up = true;
    if (k[EK_PGDN]) a.right = a.down = true;
    return a;
}

void ScrollRequests(const Arrows& a)
{
    uint8_t* k = theApp.keys;
    if (a.up) k[EK_SCROLLUP] = 1;
    if (a.down) k[EK_SCROLLDOWN] = 1;
    if (a.left) k[EK_SCROLLLEFT] = 1;
    if (a.right) k[EK_SCROLLRIGHT] = 1;
}

void GridFocus(const Arrows& a, uint32_t b)
{
    uint8_t* k = theApp.keys;
    // Brush 6 makes BrushAction use selobj[5].
    if (k[EK_DELETE]) b = 6;
    if (k[EK_CTRL]) {
        ScrollRequests(a);
    } else {
        // The properties page keeps the cursor to its 19 x 17 cells.
        uint32_t lastrow = GridShown() ? ViewRows() - 1 : 16;
        uint32_t lastcol = GridShown() ? ViewCols() - 1 : 18;
        // At the edge of the view the cursor stays put and the level scrolls under it instead.
        if (a.up) { if (edit.yl > 0) edit.yl--; else k[EK_SCROLLUP] = 1; }
        if (a.left) { if (edit.xl > 0) edit.xl--; else k[EK_SCROLLLEFT] = 1; }
        if (a.down) { if (edit.yl < lastrow) edit.yl++; else k[EK_SCROLLDOWN] = 1; }
        if (a.right) { if (edit.xl < lastcol) edit.xl++; else k[EK_SCROLLRIGHT] = 1; }
        if (a.up || a.down || a.left || a.right) edit.mk = 1;
    }
    // Called with 0 as well, since that is how BrushAction learns that the brush was released.
    BrushAction(b);
}

void PaletteFocus(const Arrows& a, uint32_t b)
{
    if (theApp.keys[EK_CTRL]) {
        ScrollRequests(a);
    } else {
        // The palette has ten rows and four columns, and both wrap: row 0 goes up to 9, column 0
        // left to 3.
        if (a.up) edit.yr = (edit.yr + 9) % 10;
        if (a.down) edit.yr = (edit.yr + 1) % 10;
        if (a.left) edit.xr = (edit.xr - 1) & 3;
        if (a.right) edit.xr = (edit.xr + 1) & 3;
        if (a.up || a.down || a.left || a.right) edit.mk = 1;
        if (b) {
            edit.selobj[b - 1] = PaletteEntry(edit.xr, edit.yr);
            edit.mk = 1;
        }
    }
    edit.hold = 0;
}

} // namespace

void EditGridKeys()
{
    uint8_t* k = theApp.keys;
    uint32_t b = ChooseBrush();
    if (k[EK_TAB]) { edit.sw = 1 - edit.sw; k[EK_TAB] = 0; }
    PageKeys();
    Arrows a = ReadArrows();
    // The first G waits for a corner (mode 1) and a second one cancels. Once the first corner is
    // set (mode 5), G acts as brush 1 and sets the opposite corner. B does the same for filling
    // with modes 3 and 6.
    if (k['G']) {
        if (edit.mode == 1) edit.mode = 0;
        else if (edit.mode == 5) b = 1;
        else edit.mode = 1;
    }
    if (k['B']) {
        if (edit.mode == 3) edit.mode = 0;
        else if (edit.mode == 6) b = 1;
        else edit.mode = 3;
    }
    if (edit.sw == 0) GridFocus(a, b);
    else PaletteFocus(a, b);
    EditScroll();
    for (uint32_t i = 256; i <= 265; i++) k[i] = 0;
    for (uint32_t i = 273; i <= 276; i++) k[i] = 0;
    for (uint32_t i = 278; i <= 281; i++) k[i] = 0;
    // Includes the digit flags raised by the mouse, so one press gives one brush action.
    for (uint32_t i = '1'; i <= '9'; i++) k[i] = 0;
}

void EditScroll()
{
    if (!GridShown()) return;
    uint8_t* k = theApp.keys;
    uint32_t W = EdW(), H = EdH();
    bool zoom = edit.view & 1;
    uint32_t& f = edit.efocus;
    bool up = k[EK_SCROLLUP], down = k[EK_SCROLLDOWN];
    bool left = k[EK_SCROLLLEFT], right = k[EK_SCROLLRIGHT];
    // The jump of four cells comes on top of the single step below. From row 10, column 10 (1290),
    // up gives 778 and then 650, which is row 5, column 10.
    if (k[EK_CTRL]) {
        if (up && f > 1023) f -= 512;
        if (left && (f & 127) > 4) f -= 4;
        if (down && f < (zoom ? 16256 - 256 * (H / 32 + 1) : (125 - H / 32) * 128)) f += 512;
        if (right && (f & 127) < (zoom ? 127 - 2 * ((W - 160) / 32) : 125 - (W - 160) / 32)) f += 4;
    }
    // Rows and columns start at 1 for the view: above 255 means row 2 or more, so a step up never
    // reaches row 0.
    if (up && f > 255) f -= 128;
    if (left && (f & 127) > 1) f -= 1;
    // Limits depend on how many cells fit. With H = 600, 18 rows of 32 pixels allow a view down to
    // row 111; zoomed, twice as many rows fit and it ends at row 94.
    if (down && f < (zoom ? (65 - H / 32) * 256 : (129 - H / 32) * 128)) f += 128;
    if (right && (f & 127) < (zoom ? 130 - 2 * ((W - 160) / 32) : 129 - (W - 160) / 32)) f += 1;
}

bool Transform(uint32_t key)
{
    static std::vector<uint16_t> old(CELLS);
    // Every cell is read from this copy, because in place a mirror or shift would read cells it
    // had already overwritten.
    for (int i = 0; i < CELLS; i++) old[i] = Edt[i];
    auto at = [](uint32_t c, uint32_t r) -> uint16_t& { return Edt[r * 128 + c]; };
    auto was = [](uint32_t c, uint32_t r) { return old[r * 128 + c]; };
    for (uint32_t r = 1; r <= 127; r++)
        for (uint32_t c = 1; c <= 127; c++) {
            switch (key) {
            // Column 1 swaps with 127 and 64 stays. Row 0 and column 0 lie outside the loops and
            // keep their contents.
            case 'H': at(c, r) = was(128 - c, r); break;
            case 'V': at(c, r) = was(c, 128 - r); break;
            // A quarter turn counterclockwise: the old right column, 127, becomes row 1.
            case 'Q': at(c, r) = was(128 - r, c); break;
            case 'A': at(c, r) = was(c == 127 ? 1 : c + 1, r); break;
            case 'D': at(c, r) = was(c == 1 ? 127 : c - 1, r); break;
            case 'W': at(c, r) = was(c, r == 127 ? 1 : r + 1); break;
            case 'X': at(c, r) = was(c, r == 1 ? 127 : r - 1); break;
            // Reached on the first cell, before anything was written, so an unknown key leaves the
            // level unchanged.
            default: return false;
            }
        }
    edit.view &= ~4u;
    if (theApp.lib) room.hdrflags |= HF_MODIFIED;
    return true;
}
