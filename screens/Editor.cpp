// The level editor: one call's order of work, commands, saving and leaving.
#include "Editor.h"
#include <initializer_list>
#include "Audio.h"
#include "Drovek.h"
#include "EditorFile.h"
#include "Game.h"
#include "Graphics.h"
#include "Kernel.h"
#include "Room.h"

EditState edit;

// The fallbacks keep the layout sums valid while the screen size is still zero: 0 - 160 would
// wrap, being unsigned.
uint32_t EdW() { return Screen.width ? Screen.width : 800; }
uint32_t EdH() { return Screen.height ? Screen.height : 600; }
// At 800 x 600 the width less 160 holds 20 tiles and the height 18, which gives 19 x 17 cells, or
// 38 x 34 when zoomed.
uint32_t ViewCols() { return (edit.view & 1) ? 2 * ((EdW() - 160) / 32) - 2 : (EdW() - 160) / 32 - 1; }
uint32_t ViewRows() { return (edit.view & 1) ? 2 * (EdH() / 32) - 2 : EdH() / 32 - 1; }
// A row is 128 cells, so origin 129 with xl 3 and yl 2 gives 129 + 256 + 3 = 388. The remainder
// keeps the index inside the level.
uint32_t CursorCell() { return (edit.efocus + edit.yl * 128 + edit.xl) % CELLS; }

uint16_t PaletteEntry(uint32_t c, uint32_t r)
{
    // Each index is reduced to its range, so the word read is 2 to 41; column 1 of row 3 is word
    // 15.
    return edpages[edit.page % 5][2 + 4 * (r % 10) + (c & 3)];
}

const char* ProtoName(uint32_t p) { return p < PROTO_COUNT ? Str(objproto[p].name) : ""; }

void Refuse() { Audio.Sound(2); }

namespace {

// The origin never lies in row 0 or column 0.
void NormaliseOrigin()
{
    // The row is corrected before the column: the origin 0 left by EditLeave becomes 128, then
    // 129.
    if (edit.efocus < 128) edit.efocus += 128;
    if ((edit.efocus & 127) == 0) edit.efocus += 1;
}

void Autosave()
{
    if (!theApp.lib) return;
    // Counts calls of DrawEdit, logic and drawing alike, and acts on the 3601st. The counter
    // restarts even when there is nothing to save.
    if (++edit.saver <= 3600) return;
    edit.saver = 0;
    if (room.hdrflags & HF_MODIFIED) room.Save(false);
}

const char* ModeHint()
{
    switch (edit.mode) {
    case 1: case 5: return Str(170);
    case 2: return Str(171);
    case 3: case 6: return Str(172);
    case 4: return Str(173);
    }
    return nullptr;
}

const char* KeyHint()
{
    // The order is the priority: info page, palette focus, properties page, then the grid.
    if (edit.view & 4) return InfoFieldHint();
    if (edit.sw) return ProtoName(PaletteEntry(edit.xr, edit.yr));
    if (edit.view & 2) return SettingHint(edit.xl, edit.yl);
    return ProtoName(Edt[CursorCell()]);
}

void DrawHint(const char* hint)
{
    int right = int(EdW()) - 180;
    int y = int(EdH()) - 34;
    Screen.PutTextBox(20, y, right, 0, hint ? hint : "");
    unsigned label = (room.hdrflags & HF_MODIFIED) ? 185 : (room.hdrflags & HF_TESTED) ? 186 : 184;
    Screen.PutTextBox(20, y, right, 2, Str(label));
}

// Starts a test ('T') or replay ('R') run; true when the level runs.
bool StartRun(bool replay)
{
    if (replay) {
        room.runflags &= ~uint32_t(RF_FASTREPLAY | RF_BATCH | RF_FASTRUN);
        room.runflags |= RF_REPLAY | RF_EDITOR;
    } else {
        room.runflags &= ~uint32_t(RF_REPLAY);
        room.runflags |= RF_EDITOR;
    }
    room.Play();
    edit.mode = 0;
    // Play reports through the state: still ST_TITLE means that the level did not start. Clearing
    // Mask makes the paste command refuse until an area is set again.
    if (theApp.state != ST_TITLE) return true;
    Mask[0] = Mask[1] = 0;
    Refuse();
    return false;
}

// 'S': false when the call ends (handed to the file selector).
bool SaveCommand(unsigned draw)
{
    uint8_t* k = theApp.keys;
    k[EK_CTRL] = 1;
    if (!room.filename[0]) {
        Screen.redraw = 1;
        gui.screen = SCR_FILE;
        // With no file name yet, the press is handed to the file selector as 'A' instead of 'S'.
        k['S'] = 0;
        k['A'] = 1;
        edit.saver = 0;
        gui.DrawFile(draw);
        return false;
    }
    int err = room.Save(true);
    if (err != 0) {
        // The file selector shows the error until a key or a click; the keys
        // of this command must not dismiss it at once.
        fsel.ret = err;
        k['S'] = 0;
        k[EK_CTRL] = 0;
        Refuse();
        Screen.redraw = 1;
        gui.screen = SCR_FILE;
        if (draw) gui.DrawFile(1);
        return false;
    }
    // Reached only after a successful save, so a failed one leaves the level marked as modified.
    room.hdrflags &= ~uint32_t(HF_MODIFIED);
    return true;
}

void ZoomCommand()
{
    edit.view ^= 1;
    if (!gui.button) edit.mk = 1;
    // At 800 x 600 the zoomed origin is moved back to at most cell (65 - 18) * 256 = 12032 and
    // column 130 - 40 = 90, so that the 38 columns end at column 127.
    uint32_t H = EdH(), W = EdW();
    if (!(edit.view & 1)) {
        // The unzoomed window is smaller, so the cursor is pulled in to its last cell, row 16 and
        // column 18 at 800 x 600.
        if (edit.yl > H / 32 - 2) edit.yl = H / 32 - 2;
        if (edit.xl > (W - 160) / 32 - 2) edit.xl = (W - 160) / 32 - 2;
        return;
    }
    while (edit.efocus > (65 - H / 32) * 256) edit.efocus -= 128;
    while ((edit.efocus & 127) > 130 - 2 * ((W - 160) / 32)) edit.efocus -= 1;
    // The cursor must stay inside the smaller zoomed window too.
    if (edit.yl >= ViewRows()) edit.yl = ViewRows() - 1;
    if (edit.xl >= ViewCols()) edit.xl = ViewCols() - 1;
}

} // namespace

void EditLeave(unsigned draw)
{
    Screen.redraw = 1;
    // Only the zoom bit outlasts the visit; both pages are closed.
    edit.view &= 1;
    edit.mode = 0;
    edit.efocus = 0;
    edit.saver = 0;
    gui.screen = SCR_FILE;
    // HandleDraw flips the screen after this call, so the selector has to be painted now.
    if (draw) gui.DrawFile(1);
}

bool EditCommands(unsigned draw)
{
    uint8_t* k = theApp.keys;
    // F1 and F2 have codes 282 and 283, beyond the range ClearPressedKeys covers, so they are
    // reset by hand to act once.
    if (k[EK_F1]) { theApp.coremode = 2; k[EK_F1] = 0; }
    if (k[EK_F2]) { theApp.coremode = 3; k[EK_F2] = 0; }
    if (k['F']) { EditLeave(draw); return false; }
    if (k['O']) edit.view ^= 4;
    // Switching the properties page also closes the info page: zoomed with info, 5, becomes 3.
    if (k['C']) edit.view = (edit.view ^ 2) & ~4u;
    if (k['Z']) ZoomCommand();
    if (k['S'] && !SaveCommand(draw)) return false;
    if (k['T'] && StartRun(false)) return false;
    if (k['R'] && StartRun(true)) return false;
    // A second P ends pasting. Starting it needs a Mask[0] from 1 to 127 and a Mask[1] of at most
    // 127.
    if (k['P']) {
        if (edit.mode == 2) edit.mode = 0;
        else if (Mask[0] == 0 || Mask[0] > 127 || Mask[1] > 127) Refuse();
        else edit.mode = 2;
    }
    if (k['M']) edit.mode = edit.mode == 4 ? 0 : 4;
    if (k['U']) {
        for (int i = 0; i < 16384; i++) Edt[i] = uint16_t(Tile[i]);
        room.SetModified();
    }
    if (!(edit.view & 2))
        for (uint32_t key : {'H', 'V', 'Q', 'A', 'D', 'W', 'X'})
            if (k[key]) Transform(key);
    return true;
}

void DrovekGUI::DrawEdit(unsigned draw)
{
    uint8_t* k = theApp.keys;
    Autosave();
    // Taken afresh from the modifier mask on each call, which also undoes the value SaveCommand
    // forces in.
    k[EK_CTRL] = (gui.mask & 2) ? 1 : 0;
    if (k[EK_KP5]) k[EK_SPACE] = 1;
    // Must precede the drawing and input below, which work from the view origin.
    NormaliseOrigin();
    if (draw) {
        if (edit.view & 4) DrawInfoPage();
        else DrawEditFrame();
    }
    const char* mousehint = nullptr;
    EditMouse(draw != 0, mousehint);
    if (edit.view & 4) {
        InfoKeys();
    } else {
        if (k[EK_ESC]) {
            k[EK_ESC] = 0;
            if (edit.view & 2) {
                // The first Esc only closes the properties page; it takes another to leave the
                // editor.
                edit.view &= ~2u;
            } else {
                EditLeave(draw);
                return;
            }
        }
        EditGridKeys();
    }
    // False means that another screen or a running level has taken over, so no hint may be drawn
    // over it.
    if (!EditCommands(draw)) return;
    if (!draw) return;
    const char* hint = ModeHint();
    // An active mode's hint comes first; otherwise whichever of keys and mouse last moved the
    // cursor decides.
    if (!hint) hint = edit.mk ? KeyHint() : mousehint;
    DrawHint(hint);
}
