// The editor's properties page and the side panel's mouse regions.
#include "Editor.h"
#include <cctype>
#include "Drovek.h"
#include "Game.h"
#include "Graphics.h"
#include "Kernel.h"
#include "Room.h"

// Shows and edits the level's settings and handles the mouse in the side panel. Explos maps each
// cell of the 19 by 17 page to a setting number, and the number decides its treatment: 1 to 29
// hold kinds set by a brush, 30 to 39 are switches, and from 40 up they are numbers from 1 to 10.
// Panel clicks mostly become key flags, so the key handlers do the real work.
uint32_t SettingAt(uint32_t c, uint32_t r) { return (r < 17 && c < 19) ? Explos[r][c] : 0; }

bool ShopKindOk(uint32_t v)
{
    if (v == 150) return true;
    // Must come before objproto is indexed; 150 has already been accepted above.
    if (v >= PROTO_COUNT) return false;
    const CObjProto& p = objproto[v];
    if (p.actor == A_Key) return true;
    return !p.actor && p.maskdir == 2016 && p.gridparam >= 4;
}

void FixSettings()
{
    // These six settings are fixed. DrawPropPage calls this each time it draws, so a brush change
    // to them does not last.
    for (int g = 0; g < 4; g++) room.settings[26 + g] = uint16_t(297 + g);
    room.settings[18] = 213;
    room.settings[19] = 214;
}

const char* SettingHint(uint32_t c, uint32_t r)
{
    uint32_t n = SettingAt(c, r);
    if (n >= 40) return Str(215);
    if (n >= 30) return Str(216);
    if (n >= 1) return ProtoName(room.settings[n]);
    return nullptr;
}

void EditSetting(uint32_t n, uint32_t)
{
    uint8_t* k = theApp.keys;
    bool space = k[EK_SPACE], left = gui.button == 209, right = gui.button == 210;
    // The brush number is ignored; only the space key and buttons 209 and 210 change a setting.
    if (!space && !left && !right) return;
    uint16_t& s = room.settings[n];
    if (n < 40) s = s == 0 ? 1 : 0;
    else if (left) s = uint16_t(s % 10 + 1);
    else s = uint16_t(s < 2 ? 10 : s - 1);
    room.SetModified();
    gui.button = 0;
    k[EK_SPACE] = 0;
}

void DrawPropPage()
{
    uint32_t W = EdW(), H = EdH();
    // Keeps the cursor on the page: with H = 600 the last row is 18 - 2 = 16, and with W = 800 the
    // last column is 20 - 2 = 18.
    if (edit.yl > H / 32 - 2) edit.yl = H / 32 - 2;
    if (edit.xl > (W - 160) / 32 - 2) edit.xl = (W - 160) / 32 - 2;
    for (uint32_t r = 0; r < 17; r++)
        for (uint32_t c = 0; c < 19; c++) {
            uint32_t n = Explos[r][c];
            int x = 16 + 32 * int(c), y = 16 + 32 * int(r);
            if (n < 30) {
                DrawProto(n ? room.settings[n] : 0, x, y);
            } else if (n < 40) {
                if (room.settings[n] == 0) editor->BlitTiled(x, y, 0, 380, 32, 32, 64, 64);
                else editor->Blit(x, y, 320, 32, 32, 32);
            } else {
                editor->BlitTiled(x, y, 0, 380, 32, 32, 64, 64);
                Screen.PutTextBox(x, y + 6, x + 32, 1, unsigned(room.settings[n]));
            }
        }
    // A first corner refers to level cells, so a waiting copy or fill is dropped here.
    if (edit.mode == 5 || edit.mode == 6) edit.mode = 0;
    FixSettings();
    Screen.PutTextBox(148, 350, 300, 0, Str(212));
    Screen.PutTextBox(445, 240, 700, 0, Str(213));
    Screen.PutTextBox(390, 270, 700, 0, Str(214));
}

namespace {

void PalettePress(uint32_t c, uint32_t r)
{
    uint8_t* k = theApp.keys;
    edit.xr = c;
    edit.yr = r;
    // Moves the focus to the palette, so that the digit flag set below picks a brush in
    // PaletteFocus instead of drawing on the grid.
    edit.sw = 1;
    if (gui.button == 209) { edit.selobj[3] = edit.selobj[0]; k['1'] = 1; }
    else if (gui.button == 211) { edit.selobj[0] = edit.selobj[3]; k['2'] = 1; }
    else if (gui.button == 210) k['3'] = 1;
    gui.mask = 0;
}

// Key code of a character of the button string: '1' is F1, 0 nothing.
uint32_t ButtonKey(uint32_t i)
{
    const char* s = Str(161);
    // Stops at the end of the string, so an index beyond it gives 0 instead of reading past the
    // end.
    for (uint32_t j = 0; j < i; j++)
        if (!s[j]) return 0;
    uint8_t ch = uint8_t(s[i]);
    if (ch == '1') return EK_F1;
    return uint32_t(toupper(ch));
}

void ButtonMouse(bool draw, int x, int y)
{
    int W = int(EdW());
    // Buttons are 38 by 32 pixels, four to a row. With W = 800, x = 700 and y = 500 give column 62
    // / 38 = 1 and row 46 / 32 = 1, button 5.
    uint32_t row = uint32_t(y - 454) / 32, col = uint32_t(x - W + 162) / 38;
    if (row > 3 || col > 3) return;
    if (draw) editor->BlitTr(W - 160 + 38 * int(col), 454 + 32 * int(row), 352, 32, 32, 32);
    uint32_t i = row * 4 + col;
    uint32_t key = 0;
    if (gui.button == 209) key = ButtonKey(i);
    else if (gui.button == 210) key = ButtonKey(16 + i);
    // On the info page a press only returns to the level; F1 alone still takes effect.
    if (gui.button && (edit.view & 4)) {
        edit.view &= ~4u;
        edit.pos = 2;
        if (key != EK_F1) key = 0;
    }
    theApp.keys[key] = 1;
}

} // namespace

void PanelMouse(bool draw, int x, int y, const char*& hint)
{
    int W = int(EdW());
    if (edit.view & 4) {
        // y = 281 gives 251 / 36 = 6, the last of the seven statistics rows.
        if (y >= 30 && y <= 281) hint = ProtoName(statpage[(y - 30) / 36]);
        else if (y >= 282 && y <= 308) hint = Str(225);
        if (y > 453) ButtonMouse(draw, x, y);
        return;
    }
    if (y < 56) { hint = Str(178); return; }
    if (y < 80) {
        hint = Str(179);
        if (gui.button == 209 || gui.button == 211) theApp.keys[EK_KPPLUS] = 1;
        else if (gui.button == 210) theApp.keys[EK_KPMINUS] = 1;
        return;
    }
    if (y < 440) {
        // Palette cells are 38 by 36 pixels; y below 440 keeps the row at 9 or less.
        uint32_t c = uint32_t(x - W + 162) / 38, r = uint32_t(y - 80) / 36;
        if (c > 3 || r > 9) return;
        hint = ProtoName(PaletteEntry(c, r));
        if (gui.button) PalettePress(c, r);
        return;
    }
    if (y > 453) ButtonMouse(draw, x, y);
}
