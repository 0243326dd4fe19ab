// Title menu pages 0 to 4: main menu, options, option 3, help, sound test.
#include <cstdio>
#include "Audio.h"
#include "Config.h"
#include "Drovek.h"
#include "Graphics.h"
#include "Kernel.h"
#include "Menu.h"
#include "Room.h"

namespace {

constexpr int ITEM_Y = 407, ROW = 20;
constexpr unsigned SMALL = 0x10, SMALL_RIGHT = 0x12;
constexpr unsigned OPTION_ITEMS = 8, RANK_ITEM = 8, VALUE_TEXT = 639;
constexpr uint32_t OPTION3_CHOICES = 7;

bool Escape() { return KeyDown(MK_ESCAPE); }
void SetEscape() { theApp.keys[MK_ESCAPE] = 1; }

// Options 0 to 3, 4 the hard option, 8 the rank word.
uint32_t* OptionWord(uint32_t i)
{
    // Rows 5 to 7 have no word and give null, so callers must test the result or keep to rows 0 to
    // 4.
    if (i < 4) return &cfg.option[i];
    if (i == 4) return &cfg.hard;
    if (i == RANK_ITEM) return &cfg.rank;
    return nullptr;
}

void SwapOption(uint32_t i)
{
    // Only a word holding 0 or 1 is flipped; larger values stay. While option 1 is set, option 2
    // follows it: with both at 1, switching option 2 off makes it 0 and the last line puts it back
    // to 1. Clearing option 1 leaves option 2 alone.
    uint32_t* v = OptionWord(i);
    if (v && *v <= 1) *v ^= 1;
    if (cfg.option[1] != 0) cfg.option[2] = cfg.option[1];
}

void DrawOptions()
{
    Screen.PutTextBox(5, 380, 205, 0x11, Str(61));
    for (unsigned i = 0; i < OPTION_ITEMS; i++) {
        const int y = ITEM_Y + ROW * (int)i;
        Screen.PutTextBox(15, y, 155, SMALL, Str(68 + i));
        // The value picks the text: 0 shows string 639 and 1 shows string 640.
        if (i <= 4) Screen.PutTextBox(165, y, 195, SMALL, Str(VALUE_TEXT + *OptionWord(i)));
    }
}

}  // namespace

void MainPage(MenuState& m, unsigned draw)
{
    m.max = 7;
    if (draw) {
        MenuItems(58, 59, 7);
        return;
    }
    if (Activated(true)) {
        switch (m.pos) {
        case 0: gui.screen = PG_SETSCAN; break;
        case 1: m.count = 9999; break;
        case 2: theApp.coremode = 1001; break;
        case 3: gui.screen = PG_PLAYERSCAN; break;
        case 4:
            // The new level made at start-up, before a player was chosen, is theirs.
            if ((room.hdrflags & HF_NEW) && !room.author[0])
                snprintf(room.author, sizeof room.author, "%s", cfg.name);
            theApp.ChangeDirectory(theApp.basedir, false);
            Screen.redraw = 1;
            room.runflags |= RF_EDITOR;
            Audio.Music(0, 0);
            gui.screen = SCR_EDIT;
            break;
        // The cursor is shared between pages, so it would otherwise stay on row 5. The list
        // builders place it themselves.
        case 5: gui.screen = PG_HELP; m.pos = 0; break;
        case 6: SetEscape(); break;
        }
    }
    if (Escape()) {
        cfg.Write();
        Screen.redraw = 1;
        theApp.state = ST_EXITING;
        Audio.Sound(52);
    }
}

void OptionsPage(MenuState& m, unsigned draw)
{
    // Down reaches a ninth, unlabelled row: the rank word.
    m.max = !draw && KeyDown(MK_DOWN) ? 9 : 8;
    if (draw) {
        DrawOptions();
        return;
    }
    if (Activated(true)) {
        if (m.pos <= 4 || m.pos == RANK_ITEM) SwapOption(m.pos);
        else if (m.pos == 5) {
            gui.screen = PG_COLOUR;
            // Starts on the current choice; a stored value of 7 or more would lie outside the
            // list, so row 0 is used.
            m.pos = cfg.option[3] < OPTION3_CHOICES ? cfg.option[3] : 0;
        } else if (m.pos == 6) {
            gui.screen = PG_SOUND;
            m.pos = 0;
        } else if (m.pos == 7) SetEscape();
    }
    if (Escape()) {
        gui.screen = PG_MAIN;
        m.pos = 2;
        if (int err = cfg.Write()) {
            // the program ends once the player has read why
            ReportWriteFailure(cfg.name, (unsigned)err);
            theApp.state = ST_FILEERR;
        }
    }
}

void ColourPage(MenuState& m, unsigned draw)
{
    m.max = OPTION3_CHOICES;
    if (draw) {
        MenuItems(73, 77, OPTION3_CHOICES);
        return;
    }
    if (Activated(true)) {
        // Held in memory only until OptionsPage is left; pressing Escape without choosing keeps
        // the old value.
        cfg.option[3] = m.pos;
        SetEscape();
    }
    if (Escape()) {
        gui.screen = PG_OPTIONS;
        m.pos = 5;
    }
}

void HelpPage(MenuState& m, unsigned draw)
{
    m.max = 6;
    if (draw) {
        Screen.PutTextBox(5, 380, 205, 0x11, Str(64));
        for (unsigned i = 0; i < 6; i++) Screen.PutTextBox(15, ITEM_Y + ROW * (int)i, 205, SMALL, Str(86 + i));
        return;
    }
    if (Activated(true)) {
        // Rows 0 to 4 select modes 1 to 5, and row 5 goes back.
        if (m.pos < 5) theApp.coremode = m.pos + 1;
        else SetEscape();
    }
    // Either Ctrl: the key entry, or the modifier mask once the entry is cleared.
    if (KeyDown('X') && (KeyDown(MK_LCTRL) || (gui.mask & 2))) theApp.coremode = 7;
    if (Escape()) {
        gui.screen = PG_MAIN;
        m.pos = 5;
    }
}

void SoundPage(MenuState& m, unsigned draw)
{
    m.max = 2;
    if (m.j < 1 || m.j > TEST_SOUNDS) m.j = 1;  // j served another page
    if (draw) {
        Screen.PutTextBox(5, 380, 205, 0x11, Str(75));
        Screen.PutTextBox(15, ITEM_Y, 193, SMALL_RIGHT, m.j);
        Screen.PutTextBox(15, ITEM_Y, 205, SMALL, Str(94));
        Screen.PutTextBox(15, ITEM_Y + ROW, 205, SMALL, Str(95));
        return;
    }
    if (m.pos == 0) {
        // Plays before the arrows change m.j, so the sound heard is the number held on entry. The
        // arrows wrap round: Left from 1 gives TEST_SOUNDS, and Right from there gives 1.
        if (Activated(false)) Audio.Sound(m.j);
        if (KeyDown(MK_LEFT)) m.j = m.j <= 1 ? TEST_SOUNDS : m.j - 1;
        if (KeyDown(MK_RIGHT)) m.j = m.j >= TEST_SOUNDS ? 1 : m.j + 1;
    } else if (Activated(false)) {
        SetEscape();
    }
    if (Escape()) {
        // Puts the cursor back on the options row that opened this page.
        gui.screen = PG_OPTIONS;
        m.pos = 6;
    }
}
