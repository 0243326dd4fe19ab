// The title menu: one call of DrawMenu runs one logic step (0) or draws one
// frame (1) of the page that the screen id names.
#include <cstdlib>
#include <cstring>
#include "Audio.h"
#include "Drovek.h"
#include "Game.h"
#include "Graphics.h"
#include "Kernel.h"
#include "Mainloop.h"
#include "Menu.h"
#include "Room.h"

namespace {

// Runs the title menu as a fixed chain over one shared state. A click or hot key becomes a
// selected item plus a Space press, the function of the current page then acts on the keys, and
// Navigate moves the selection and clears them. That order lets the page see a choice in the call
// that makes it and keeps the same press out of the next logic call. The command line's level or
// the idle demo can end a call before the page runs.
MenuState state;

constexpr uint32_t MENU_RUNFLAGS = RF_REPLAY | RF_DEMO | RF_FASTREPLAY | RF_EDITOR;
constexpr uint32_t KEY_ENTRIES = 511;   // 0..510; 511 is the fast-run stop flag
constexpr int ROW_TOP = 403, ROW = 20, MOUSE_LEFT = 6, MOUSE_RIGHT = 204;
constexpr unsigned HOTKEY_BASE = 59, HOTKEY_STRIDE = 9;
constexpr unsigned FILENAME_MAX_CHARS = 254;

// A click in the item column chooses the item under the pointer.
void MouseChoice(MenuState& m)
{
    if (gui.button == 209 || gui.button == 210) {
        int x = (int)(gui.mouse & 0xFFFF), y = (int)(gui.mouse >> 16);
        // The upper bound keeps the row index below m.max: with 3 items the last y is 462, and
        // (462 - 403) / 20 is 2.
        if (x >= MOUSE_LEFT && x <= MOUSE_RIGHT && y > ROW_TOP && y <= ROW_TOP - 1 + ROW * (int)m.max) {
            m.pos = (uint32_t)(y - ROW_TOP) / ROW;
            theApp.keys[MK_SPACE] = 1;
        }
    }
    gui.button = 0;
}

// Pages 0 to 4: the first character of an item's string chooses it.
void HotKeys(MenuState& m)
{
    if (gui.screen > PG_SOUND) return;
    for (uint32_t i = 0; i < m.max; i++) {
        // Each page owns a block of 9 strings: item 3 of page 2, both counted from 0, is string 59
        // + 18 + 3 = 80.
        unsigned char c = (unsigned char)Str(HOTKEY_BASE + HOTKEY_STRIDE * gui.screen + i)[0];
        if (c && theApp.keys[c]) {
            m.pos = i;
            theApp.keys[MK_SPACE] = 1;
            return;
        }
    }
}

bool AnyKey()
{
    for (uint32_t k = 0; k < KEY_ENTRIES; k++)
        if (theApp.keys[k]) return true;
    return false;
}

// Counts idle calls; true when the attract demo has started.
bool IdleCount(MenuState& m, unsigned draw)
{
    if (AnyKey()) m.count = 0;
    else m.count++;
    // Draw calls count too, but only a logic call can start the demo. When the start fails the
    // count stays up, so the next logic call tries again unless a key is set.
    if (m.count < IDLE_CALLS || gui.screen > PG_SETS || draw || !theApp.lib) return false;
    return StartMenuDemo(m);
}

void DrawFrame(const MenuState& m)
{
    const int w = (int)Screen.width, h = (int)Screen.height;
    Screen.LoadJpeg(2, true, 0, 0);
    if (Screen.picture) Screen.picture->Blit(0, 0, 0, 0, (int)Screen.picture->width, (int)Screen.picture->height);
    if (editor) {
        editor->BlitTr(200, 20, 344, 600, 400, 53);
        editor->Blit(w - 175, h - 136, 175, 607, 162, 122);
        editor->BlitTr(5, 370, 314, 290, 202, 222);
        editor->Blit(10, ROW_TOP + ROW * (int)m.pos, 110, 250, 190, 20);
    }
    if (Screen.font) {
        Screen.font->BlitTr(632, 10, 344, 654, 158, 16);
        Screen.font->BlitTr(632, 46, 344, 670, 158, 16);
        Screen.font->BlitTr(678, 26, 505, 658, 65, 20);
    }
    Screen.PutTextBox(0, 80, w, 0x11, VerName);
    if (unsigned g = Greeting(theApp.day, theApp.month)) Screen.PutTextBox(0, 200, w, 0x01, Str(g));
}

void RunPage(MenuState& m, unsigned draw)
{
    switch (gui.screen) {
    case PG_MAIN: MainPage(m, draw); break;
    case PG_OPTIONS: OptionsPage(m, draw); break;
    case PG_COLOUR: ColourPage(m, draw); break;
    case PG_HELP: HelpPage(m, draw); break;
    case PG_SOUND: SoundPage(m, draw); break;
    case PG_SETSCAN: BuildSetList(m, draw); break;
    case PG_SETS: SetsPage(m, draw); break;
    case PG_PLAYERSCAN: BuildPlayerList(m, draw); break;
    case PG_PLAYERS: PlayersPage(m, draw); break;
    case PG_NEWPLAYER: NewPlayerPage(m, draw); break;
    case PG_DELETE: DeletePage(m, draw); break;
    default: gui.screen = PG_MAIN; break;  // no such page
    }
}

// Cursor keys, then every key entry but left Shift is cleared.
void Navigate(MenuState& m)
{
    // An empty page has no item to move to, and % m.max would divide by zero.
    if (m.max) {
        // Adding m.max first keeps the unsigned value from wrapping below zero: item 0 of 5 goes
        // to (0 + 5 - 1) % 5 = 4.
        if (KeyDown(MK_UP)) m.pos = (m.pos + m.max - 1) % m.max;
        if (KeyDown(MK_DOWN)) m.pos = (m.pos + 1) % m.max;
        if (KeyDown(MK_PGUP) || KeyDown(MK_HOME)) m.pos = 0;
        if (KeyDown(MK_PGDN) || KeyDown(MK_END)) m.pos = m.max - 1;
    }
    uint8_t shift = theApp.keys[MK_LSHIFT];
    memset(theApp.keys, 0, KEY_ENTRIES);
    theApp.keys[MK_LSHIFT] = shift;
}

}  // namespace

MenuState& Menu() { return state; }

bool StartMenuDemo(MenuState& m)
{
    if (!StartDemo()) return false;
    m.count = 0;
    m.pos = 0;
    gui.screen = PG_MAIN;
    return true;
}

bool OpenCommandLine()
{
    const char* arg = theApp.CommandLine();
    if (!arg || !arg[0] || strlen(arg) > FILENAME_MAX_CHARS) return false;
    theApp.ChangeDirectory(theApp.basedir, false);  // a relative name means the start folder
    strcpy(room.filename, arg);
    if (room.Load() != 0) {
        room.filename[0] = 0;
        return false;
    }
    // The search skips the first character, so dir is never empty: for maps/one it becomes maps
    // and the name becomes one. The folder changes only after the load, because a relative arg
    // counts from the start folder. If the change fails, the full path stays as the name.
    if (const char* slash = strrchr(arg + 1, '/')) {
        char dir[FILENAME_MAX_CHARS + 1] = {};
        memcpy(dir, arg, (size_t)(slash - arg));
        // The editor saves by the name inside the folder it is in.
        if (theApp.ChangeDirectory(dir, false)) memmove(room.filename, slash + 1, strlen(slash + 1) + 1);
    }
    gui.screen = SCR_EDIT;
    Audio.Music(0, 0);
    Screen.redraw = 1;
    room.runflags |= RF_EDITOR;
    if (room.hdrflags & HF_SOLUTION) {
        room.runflags |= RF_REPLAY | RF_EDITOR;
        room.Play();
    }
    return true;
}

void DrovekGUI::DrawMenu(unsigned draw)
{
    MenuState& m = state;
    // Cleared before the steps below can set them: OpenCommandLine raises RF_EDITOR later in the
    // same call.
    room.runflags &= ~MENU_RUNFLAGS;
    if (!cfg.name[0] && screen < PG_PLAYERSCAN) screen = PG_PLAYERSCAN;
    MouseChoice(m);
    HotKeys(m);
    if (m.first && screen == PG_MAIN) {
        // Reset before the attempt, so a file that fails to load is not tried again on the next
        // call.
        m.first = 0;
        m.pos = 0;
        button = 0;
        if (OpenCommandLine()) return;
    }
    if (KeyDown(MK_F1) && screen < PG_PLAYERSCAN) {
        screen = PG_HELP;
        m.pos = 0;
    }
    if (IdleCount(m, draw)) return;
    if (draw) DrawFrame(m);
    RunPage(m, draw);
    if (!draw) Navigate(m);
    // Home or a wrap in Navigate can leave 0 here, so item 3 is enforced as the lowest selection
    // of page 10.
    if (screen == PG_DELETE && m.pos < 3) m.pos = 3;
    DrawSnow();
}
