// The file selector (screen 13): one call runs a logic step (0) or draws (1).
#include <cctype>
#include <cstring>
#include "Drovek.h"
#include "EditorFile.h"
#include "Graphics.h"
#include "Kernel.h"
#include "Room.h"

constexpr uint32_t KY_RETURN = 13, KY_ESC = 27, KY_SPACE = 32, KY_DEL = 127, KY_INSERT = 277,
                   KY_F1 = 282, KY_F2 = 283, KY_F10 = 291, KY_CTRL = 306;

static uint8_t* Keys() { return theApp.keys ? theApp.keys : theApp.keydown; }
static bool Modified() { return room.hdrflags & HF_MODIFIED; }
static void ClearKeys(uint8_t* keys) { memset(keys, 0, 511); }

static void TrackMouse(FileSelState& f)
{
    if (!gui.button && gui.mouse == f.oldmouse) return;
    f.key_x = false;
    f.oldmouse = gui.mouse;
    if (gui.button == 211) gui.button = 209;
    if (gui.button == 209 || gui.button == 210) f.ret = 0;
}

// The listing under the mouse: select, and open on a second click.
static void ListingMouse(FileSelState& f, uint8_t* keys, const char*& hint)
{
    int x = (int)(gui.mouse & 0xFFFF), y = (int)(gui.mouse >> 16);
    if (x < 19 || x >= 635 || y <= 44 || y >= 550) return;
    int i = (y - 48) / 18 + f.page + FS_ROWS * ((x - 14) / 208);
    if (i < 0 || i >= f.fmax) return;
    if (gui.button == 209 || gui.button == 210) {
        uint32_t b = gui.button;
        if (b == 209 && i == f.fn) b = 210;
        f.fn = i;
        if (b == 210) keys[KY_RETURN] = 1;
    }
    hint = Str(280);
}

// The button column: hint, highlight and the button's key.
static void ButtonMouse(uint8_t* keys, const char*& hint, bool draw)
{
    int w = (int)Screen.width;
    int x = (int)(gui.mouse & 0xFFFF), y = (int)(gui.mouse >> 16);
    if (x < w - 124 || x > w - 16 || y <= 17 || y >= 576) return;
    int i = (y - 18) / 31;
    if (i > 17) return;
    hint = Str(262 + (unsigned)i);
    if (draw && hint[0] != ' ') FileDrawButtonLight(i);
    if (gui.button != 209 && gui.button != 210) return;
    gui.mask |= 2;
    uint32_t key = i == 0 ? KY_F1 : i == 4 ? 'A' : (uint32_t)std::toupper((unsigned char)Str(227 + (unsigned)i)[0]);
    if (key && key < 511) keys[key] = 1;
    keys[45] = keys[269] = 0;
}

// The command keys; a later one replaces an earlier one. False when the
// selector was left for the editor.
static bool Commands(FileSelState& f, uint8_t* keys, bool draw)
{
    auto set = [&](int dest, int action) {
        f.dest = dest;
        if (action >= 0) f.action = action;
    };
    int ask = Modified() ? FA_CONFIRM : -1;
    if (keys['N']) set(FD_NEW, ask);
    if (keys['S']) set(room.filename[0] ? FD_SAVE : FD_SAVEAS, room.filename[0] ? -1 : FA_TYPING);
    if (keys['A']) set(FD_SAVEAS, FA_TYPING);
    if (keys['O'] || keys[KY_SPACE] || keys[KY_RETURN]) set(FD_OPEN, ask);
    if (keys['V']) set(FD_PLAY, ask);
    if (keys[KY_INSERT] || keys['C']) set(FD_COPY, FA_TYPING);
    if (keys['M']) set(FD_RENAME, FA_TYPING);
    if (keys[KY_DEL] || keys['D']) set(FD_DELETE, FA_CONFIRM);
    if (keys['H']) set(FD_HOME, -1);
    if (keys['G']) set(FD_GOTO, FA_TYPING);
    if (keys['F']) set(FD_FOLDER, FA_TYPING);
    if (keys[KY_ESC] || keys['E']) {
        gui.screen = SCR_EDIT;
        Screen.redraw = 1;
        keys[KY_ESC] = 0;
        f.dest = FD_NONE;
        if (draw) gui.DrawEdit(1);
        return false;
    }
    if (keys[KY_F10] || keys['Q']) set(FD_TITLE, ask);
    return true;
}

// Step 5: mouse, movement, letters, help and commands. False when the call ends.
static bool Idle(FileSelState& f, uint8_t* keys, bool draw, const char*& hint)
{
    ListingMouse(f, keys, hint);
    ButtonMouse(keys, hint, draw);
    gui.button = 0;
    int before = f.fn;
    f.fn = FileMove(f.fn, f.fmax, keys);
    if (!(gui.mask & 3)) f.fn = FileLetterJump(f.fn, f.fmax, keys);
    if (f.fn != before) f.key_x = true;
    if (keys[KY_F1]) theApp.coremode = 2;
    if (keys[KY_F2]) theApp.coremode = 3;
    if (!Commands(f, keys, draw)) return false;
    if (f.action != FA_IDLE) ClearKeys(keys);
    f.page = FileScroll(f.page, f.fn, f.fmax);
    if (draw) FileDrawSelection(f);
    return true;
}

void DrovekGUI::DrawFile(unsigned draw)
{
    FileSelState& f = fsel;
    uint8_t* keys = Keys();
    TrackMouse(f);
    // Ctrl's entry set without Ctrl held is the editor handing over a
    // command key: it counts as Ctrl, as a button click does.
    if (keys[KY_CTRL]) gui.mask |= 2;
    keys[KY_CTRL] = (gui.mask & 2) ? 1 : 0;
    const char* hint = " ";
    if (draw) FileDrawFrame();
    if (f.action == FA_REBUILD) FileRebuild(f);
    if (f.action == FA_IDLE && f.dest == FD_NONE && f.ret == 0 && !Idle(f, keys, draw, hint)) return;
    if (draw) FileDrawListing(f, f.fn);
    if (f.ret) {
        if (draw) FileDrawError(f.ret);
        // Ctrl's entry only mirrors a held modifier (set above): a key or a
        // click dismisses the error, Ctrl still held from the command does not.
        for (int i = 0; i < 511; i++)
            if (keys[i] && i != KY_CTRL) f.ret = 0;
        return;
    }
    if (f.action == FA_TYPING) return FileNameDialog(f, keys, draw);
    if (f.action == FA_CONFIRM) return FileConfirmDialog(f, keys, draw);
    if (f.dest == FD_NONE) {
        if (f.key_x) hint = Str(281);
        if (draw) FileDrawHint(hint);
        ClearKeys(keys);
        return;
    }
    FileRunCommand(f, keys, draw);
}
