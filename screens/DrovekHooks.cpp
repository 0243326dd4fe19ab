/*
 * Turns the application's events into game logic, frames and recorded input. A tick runs logic and
 * a draw paints, both through DrawGame while a level runs and otherwise through the screen chosen
 * by gui.screen. Key and mouse handlers mostly just store what happened in the key table, gui and
 * Screen, where the next tick or draw finds it. Outside a running level the pressed keys are
 * cleared after each pass.
 */
#include "Drovek.h"
#include "Graphics.h"
#include "Kernel.h"
#include "Room.h"
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t KEY_F3 = 284, KEY_F5 = 286, KEY_STOP = 511;
constexpr unsigned FAST_STEPS = 2048;

// Screens see each press in one logic step only.
void ClearPressedKeys() { std::memset(theApp.keys, 0, 255); }

void RunScreen(unsigned draw) {
    switch (gui.screen) {
    case SCR_EDIT: gui.DrawEdit(draw); break;
    case SCR_FILE: gui.DrawFile(draw); break;
    case SCR_SELECT: gui.DrawSelect(draw); break;
    default: gui.DrawMenu(draw); break;
    }
}

void GameStep() { gui.DrawGame(0); }

// A row of 4 x 4 squares from the font sheet, as long as the replay has run.
void DrawReplayBar() {
    unsigned len = ReplayBarLength(static_cast<unsigned>(room.recptr - room.record), room.reclen);
    if (!Screen.font) return;
    // A full bar of 150 takes 38 squares, the last at x = 473.
    for (unsigned x = 325; x < 325 + len; x += 4) Screen.font->Blit(x, 236, 573, 264, 4, 4);
}

void DrawPointer() {
    const uint32_t mx = Screen.mousex, my = Screen.mousey, w = Screen.width, h = Screen.height;
    // Also keeps the unsigned subtractions below from wrapping; they cut the pointer at the edge,
    // so at x = 795 of 800 it is 5 pixels wide.
    if (mx >= w || my >= h || !Screen.font) return;
    int pw = w - mx < 14 ? static_cast<int>(w - mx) : 14;
    int ph = h - my < 19 ? static_cast<int>(h - my) : 19;
    Screen.font->BlitTr(mx, my, PointerFrameX(Screen.tick), 160, pw, ph);
}

void SetKeyEntry(uint32_t key, uint8_t value) {
    if (key < sizeof theApp.keydown) theApp.keys[key] = value;
}

}  // namespace

unsigned ReplayBarLength(unsigned consumed, unsigned length) {
    if (length == 0) return 0;
    // The product is 64-bit because 150 * consumed passes 32 bits from 28633116 on. With 500 of
    // 2000 bytes used the result is 37, rounded down.
    uint64_t len = 150ull * consumed / length;
    return len > 150 ? 150 : static_cast<unsigned>(len);
}

unsigned PlayTick(uint32_t flags, void (*step)()) {
    unsigned n = 0;
    if (!(flags & RF_FASTRUN)) {
        unsigned count = theApp.keys[KEY_F5] && !(flags & RF_DEMO) ? 32 : 4;
        for (; n < count; ++n) step();
        return n;
    }
    // The test comes after the step, so at least one step runs even if the stop key is already
    // set.
    do {
        step();
        ++n;
    } while (!theApp.keys[KEY_STOP] && n < FAST_STEPS);
    // Without this reset the next fast tick would end after a single step.
    theApp.keys[KEY_STOP] = 0;
    return n;
}

void CVelmarApp::HandleTick() {
    if (state == ST_RUNNING) {
        // The flags are passed by value, so a step that changes them affects the pace only from
        // the next tick.
        PlayTick(room.runflags, GameStep);
    } else if (state == ST_TITLE) {
        RunScreen(0);
        // Covers codes 0 to 254 only; higher ones, such as F5 at 286, stay set until a key-up or a
        // screen clears them.
        ClearPressedKeys();
    }
}

void CVelmarApp::HandleDraw() {
    if (state == ST_RUNNING) {
        const uint32_t flags = room.runflags;
        if (!(flags & RF_FASTRUN)) {
            gui.DrawGame(1);
            Screen.Flip();
        } else if ((flags & RF_FASTREPLAY) && !(flags & RF_DEMO)) {
            // A fast run draws no game frames; only a fast replay outside a demo shows its
            // progress.
            DrawReplayBar();
            Screen.Flip();
        }
        return;
    }
    RunScreen(1);
    ClearPressedKeys();
    DrawPointer();
    Screen.Flip();
}

void CVelmarApp::HandleKeyPress(uint32_t key, uint32_t mask) {
    // F3 returns before the table is written, so the screens never see it.
    if (key == KEY_F3) {
        coremode = 1001;
        return;
    }
    gui.mask = mask;
    SetKeyEntry(key, 1);
}

void CVelmarApp::HandleKeyUp(uint32_t key, uint32_t mask) {
    gui.mask = mask;
    SetKeyEntry(key, 0);
}

void CVelmarApp::HandleMouseMove(uint32_t x, uint32_t y, uint32_t) {
    Screen.mousex = x;
    Screen.mousey = y;
    gui.mouse = (y << 16) + x;
}

void CVelmarApp::HandleMouseClick(uint32_t button, uint32_t mask) {
    gui.mask = mask;
    gui.button = button;
}

void CVelmarApp::HandleMouseUnClk(uint32_t, uint32_t mask) {
    gui.button = 0;
    gui.mask = mask;
}

void CVelmarApp::HandleCoreMenu(bool open) {
    ClearPressedKeys();
    // Back from the menu: a fresh play background (pictures 7 to 14).
    if (!open) Screen.LoadJpeg((std::rand() & 7) + 7, true, 0, 0);
}

void CVelmarApp::HandleRestore() {}
