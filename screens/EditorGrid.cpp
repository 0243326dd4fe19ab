// The editor's grid: mouse, keys, brush action and scrolling.
#include "Editor.h"
#include <utility>
#include "Drovek.h"
#include "Game.h"
#include "Kernel.h"
#include "Room.h"

namespace {

// Turns mouse positions into hints, cursor moves and key flags, and applies the chosen brush to
// the level or to a setting. EditMouse finds the region under the mouse; a press on the grid goes
// through PressBrush, which raises a digit key flag, and the grid keys later pass that on as a
// brush number to BrushAction. BrushAction is a state machine over edit.mode: 0 draws, 1 then 5
// copy a rectangle, 3 then 6 fill one, 2 pastes and 4 replaces a kind. edit.hold is 0 after
// release, 2 once the brush has acted on a cell, and 1 when it has since moved.
const uint32_t SCROLLKEY[4] = {EK_SCROLLUP, EK_SCROLLDOWN, EK_SCROLLLEFT, EK_SCROLLRIGHT};

void TakeUndo()
{
    for (int i = 0; i < 16384; i++) Tile[i] = int16_t(Edt[i]);
}

// Moves the cursor to view cell (c, r); a held brush then counts as moved.
void MoveCursor(uint32_t c, uint32_t r)
{
    // Staying on the same cell keeps hold at 2, so a held brush does not act there twice.
    if (c == edit.xl && r == edit.yl) return;
    edit.xl = c;
    edit.yl = r;
    if (edit.hold == 2) edit.hold = 1;
}

// Value of the brush target (cell or setting) and its store.
uint32_t PropSetting() { return SettingAt(edit.xl, edit.yl); }
uint32_t TargetValue()
{
    return GridShown() ? Edt[CursorCell()] : room.settings[PropSetting()];
}
void SetTarget(uint32_t v)
{
    if (GridShown()) Edt[CursorCell()] = uint16_t(v);
    else room.settings[PropSetting()] = uint16_t(v);
}

void PressBrush(uint32_t button)
{
    // Button 209 saves the target's value in selobj[4] and brush 1 in selobj[3]. Button 211 puts
    // both back before asking for brush 2, which cancels what a 209 press did to the same cell.
    uint8_t* k = theApp.keys;
    edit.sw = 0;
    if (button == 209) {
        edit.selobj[4] = uint16_t(TargetValue());
        edit.selobj[3] = edit.selobj[0];
        k['1'] = 1;
    } else if (button == 211) {
        edit.selobj[0] = edit.selobj[3];
        edit.hold = 0;
        // Settings from 30 up are changed by EditSetting, not by a brush, so there is nothing to
        // put back.
        if (GridShown() || PropSetting() < 30) SetTarget(edit.selobj[4]);
        k['2'] = 1;
    } else if (button == 210) {
        k['3'] = 1;
    }
}

// Edge zone under (x, y): 0 top, 1 bottom, 2 left, 3 right, -1 none.
int EdgeZone(int x, int y)
{
    int W = int(EdW()), H = int(EdH());
    // The side panel is tested first because it lies inside the right zone's range. With W = 800,
    // x = 700 and y = 300 give -1 here, while x = 630 gives 3 below.
    if (x > W - 160 && x < W - 10) return y < 18 ? 0 : y > 581 ? 1 : -1;
    if (y < 18) return 0;
    if (y > H - 40) return 1;
    if (x < 16) return 2;
    if (x > W - 177) return 3;
    return -1;
}

void ZoneMouse(bool draw, int zone, int x, int y, const char*& hint)
{
    if (!GridShown()) return;
    if (gui.button) {
        theApp.keys[SCROLLKEY[zone]] = 1;
        // With the control flag set, EditScroll adds its jump of four cells to the single step.
        if (gui.button == 210) theApp.keys[EK_CTRL] = 2;
        gui.button = 0;
    }
    hint = Str(180 + zone);
    if (draw) DrawEdgeArrow(uint32_t(zone), x, y);
}

void GridMouse(int x, int y, const char*& hint)
{
    uint32_t cs = (GridShown() && (edit.view & 1)) ? 16 : 32;
    // Rejects the border before the casts below, where a negative difference would wrap to a huge
    // cell number.
    if (x < 16 || y < 18) return;
    uint32_t c = uint32_t(x - 16) / cs, r = uint32_t(y - 18) / cs;
    uint32_t cols = GridShown() ? ViewCols() : 19, rows = GridShown() ? ViewRows() : 17;
    if (c >= cols || r >= rows) return;
    // efocus is the cell index of the view's top left corner, row * 128 + column; the modulo keeps
    // the index inside the level.
    if (GridShown()) hint = ProtoName(Edt[(edit.efocus + r * 128 + c) % CELLS]);
    else hint = SettingHint(c, r);
    // A press takes the cursor along. In the modes that wait for a second corner or a paste it
    // also follows the bare mouse, unless the keyboard acted last (edit.mk).
    bool follow = gui.button || (!edit.mk && (edit.mode == 5 || edit.mode == 6 || edit.mode == 2));
    if (follow) MoveCursor(c, r);
    if (gui.button) PressBrush(gui.button);
}

} // namespace

void EditMouse(bool draw, const char*& hint)
{
    uint32_t m = gui.mouse;
    // The keyboard stays in charge until the mouse really moves or a button goes down.
    if (gui.button || m != edit.oldmouse) edit.mk = 0;
    edit.oldmouse = m;
    int x = int(m & 0xFFFF), y = int(m >> 16);
    int W = int(EdW());
    int zone = EdgeZone(x, y);
    if (zone >= 0) {
        ZoneMouse(draw, zone, x, y, hint);
    } else if (x > W - 160 && x < W - 10) {
        PanelMouse(draw, x, y, hint);
        gui.button = 0;
    } else if (edit.view & 4) {
        hint = InfoMouse();
    } else {
        GridMouse(x, y, hint);
    }
}

namespace {

void CopyRect()
{
    // Both corners count, so columns 5 to 8 give a width of 4. SecondCorner must have sorted the
    // corners first, or the unsigned differences would wrap.
    uint32_t w = edit.selx2 - edit.selx + 1, h = edit.sely2 - edit.sely + 1;
    for (uint32_t j = 0; j < h; j++)
        for (uint32_t i = 0; i < w; i++)
            Mask[2 + j * 128 + i] = Edt[(edit.sely + j) * 128 + edit.selx + i];
    Mask[0] = uint16_t(w);
    Mask[1] = uint16_t(h);
}

// Second corner at the cursor; false when it is the first corner.
bool SecondCorner()
{
    uint32_t cell = CursorCell();
    edit.selx2 = cell & 127;
    edit.sely2 = cell >> 7;
    // Leaves the caller's mode unchanged, so a copy or fill keeps waiting until the cursor is on
    // another cell.
    if (edit.selx2 == edit.selx && edit.sely2 == edit.sely) return false;
    if (edit.selx2 < edit.selx) std::swap(edit.selx, edit.selx2);
    if (edit.sely2 < edit.sely) std::swap(edit.sely, edit.sely2);
    return true;
}

void Paste()
{
    uint32_t cell = CursorCell(), c0 = cell & 127, r0 = cell >> 7;
    uint32_t w = Mask[0], h = Mask[1];
    if (w > 127 || h > 127) return;   // not a clipboard: a run's occupants
    // Clips at the level's right edge: a width of 5 pasted at column 125 fills 125 to 127 and
    // drops the last two columns.
    for (uint32_t i = 0; i < w && c0 + i <= 127; i++) {
        if (h == 0) continue;
        Edt[r0 * 128 + c0 + i] = Mask[2 + i];
        for (uint32_t j = 1; j < h && r0 + j <= 127; j++)
            Edt[(r0 + j) * 128 + c0 + i] = Mask[2 + j * 128 + i];
    }
}

void DrawMode(uint32_t b, uint32_t v)
{
    // With Shift held the brush picks up the value under the cursor instead of drawing.
    if (gui.mask & 1) {
        edit.selobj[b - 1] = uint16_t(TargetValue());
        return;
    }
    if (edit.hold >= 2) return;
    if (!GridShown()) {
        uint32_t n = PropSetting();
        if (n >= 20 && n <= 29 && !ShopKindOk(v)) {
            room.settings[n] = 1;
            return;
        }
    }
    // A fresh press on a cell that already has the brush's value erases it to 1. While dragging,
    // hold is 1, so matching cells keep their value.
    SetTarget(edit.hold == 0 && TargetValue() == v ? 1 : v);
    room.SetModified();
    edit.hold = 2;
    TakeUndo();
}

void FirstCorner(uint32_t nextmode)
{
    if (!GridShown()) return;
    edit.mode = nextmode;
    // The corner is stored in level coordinates, so scrolling before the second corner does not
    // shift it.
    edit.selx = (edit.efocus & 127) + edit.xl;
    edit.sely = (edit.efocus >> 7) + edit.yl;
    gui.button = 0;
}

} // namespace

void BrushAction(uint32_t b)
{
    if (!GridShown() && PropSetting() >= 30) {
        EditSetting(PropSetting(), b);
        return;
    }
    // No brush means release: the next press starts afresh and may erase again.
    if (!b) { edit.hold = 0; return; }
    edit.mk = 1;
    uint32_t v = edit.selobj[b - 1];
    switch (edit.mode) {
    case 0: DrawMode(b, v); break;
    case 1: FirstCorner(5); break;
    case 3: FirstCorner(6); break;
    case 5:
        if (!GridShown() || !SecondCorner()) break;
        CopyRect();
        // Counts the brush as already used, so a button still held does not start drawing in mode
        // 0.
        edit.hold = 2;
        edit.mode = 0;
        edit.mk = 0;
        gui.button = 0;
        break;
    case 6:
        if (!GridShown()) break;
        TakeUndo();
        if (!SecondCorner()) break;
        for (uint32_t r = edit.sely; r <= edit.sely2; r++)
            for (uint32_t c = edit.selx; c <= edit.selx2; c++) Edt[r * 128 + c] = uint16_t(v);
        room.SetModified();
        edit.mode = 0;
        edit.hold = 2;
        gui.button = 0;
        break;
    case 2:
        room.SetModified();
        edit.mode = 0;
        if (GridShown()) { TakeUndo(); Paste(); }
        edit.hold = 2;
        gui.button = 0;
        break;
    case 4: {
        room.SetModified();
        edit.mode = 0;
        TakeUndo();
        // Read before the loop, which may overwrite the cell under the cursor while it still
        // compares against its old value.
        uint32_t t = TargetValue();
        if (GridShown() && t != 0)
            for (uint32_t r = 1; r <= 127; r++)
                for (uint32_t c = 1; c <= 127; c++)
                    if (Edt[r * 128 + c] == t) Edt[r * 128 + c] = uint16_t(v);
        edit.hold = 2;
        gui.button = 0;
        break;
    }
    }
}
