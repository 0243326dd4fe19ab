/*
 * Takes platform events one at a time and routes each by coremode: to the game's handlers while it
 * is 0, otherwise into corekey, corebutton and the screen's mouse position. Run calls TakeEvent
 * and then DispatchEvent once after each pass. Both routes keep the left-button bit of modmask, so
 * the mask carries over when the core menu opens or closes.
 */
#include "Kernel.h"
#include "CoreMenu.h"
#include "Graphics.h"
#include "Platform.h"

namespace {

constexpr uint32_t KEY_F8 = 289, KEY_F9 = 290;
constexpr uint32_t MASK_SHIFT = 1, MASK_CTRL = 2, MASK_ALT = 4, MASK_LEFT = 8;

// Shift, Ctrl or Alt of either side: its mask bit and the left-hand code.
bool Modifier(uint32_t sym, uint32_t& bit, uint32_t& code) {
    switch (sym) {
    case 303: case 304: bit = MASK_SHIFT; code = 304; return true;
    case 305: case 306: bit = MASK_CTRL; code = 306; return true;
    case 307: case 308: bit = MASK_ALT; code = 308; return true;
    default: return false;
    }
}

// Codes of 512 and above have no table entry and are skipped here; KeyDown and KeyUp still pass
// them to the handlers.
void SetKey(uint32_t code, uint8_t value) {
    if (code < sizeof theApp.keydown) theApp.keydown[code] = value;
}

void KeyDown(uint32_t sym) {
    uint32_t bit, code;
    if (sym == KEY_F8) {
        Screen.SaveScreenshot();
    } else if (sym == KEY_F9) {
        theApp.coremode = 1000;
    } else if (Modifier(sym, bit, code)) {
        // Modifiers live in modmask, not in keydown. The bit is set before the call, so the
        // handler sees it: Ctrl pressed while Shift is held gives 1 | 2 = 3.
        theApp.modmask |= bit;
        theApp.HandleKeyPress(code, theApp.modmask);
    } else {
        code = TranslateKey(sym);
        SetKey(code, 1);
        theApp.HandleKeyPress(code, theApp.modmask);
    }
}

void KeyUp(uint32_t sym) {
    uint32_t bit, code;
    if (Modifier(sym, bit, code)) {
        theApp.modmask &= ~bit;
        theApp.HandleKeyUp(code, theApp.modmask);
    } else {
        // The same translation as on the press, so the release clears the entry that was set: 'a'
        // (97) sets and clears 65.
        code = TranslateKey(sym);
        SetKey(code, 0);
        theApp.HandleKeyUp(code, theApp.modmask);
    }
}

void GameEvent(const PlatformEvent& ev) {
    uint32_t code;
    switch (ev.type) {
    case EV_KEYDOWN: KeyDown(ev.key); break;
    case EV_KEYUP: KeyUp(ev.key); break;
    case EV_MOTION: theApp.HandleMouseMove(ev.x, ev.y, theApp.modmask); break;
    case EV_BUTTONDOWN:
        code = MouseCode(ev.button);
        if (code == 209) theApp.modmask |= MASK_LEFT;
        theApp.HandleMouseClick(code, theApp.modmask);
        break;
    case EV_BUTTONUP:
        // The press may have been stored by CoreEvent and the menu closed before this release
        // arrived.
        theApp.corebutton = 0;
        code = MouseCode(ev.button);
        if (code == 209) theApp.modmask &= ~MASK_LEFT;
        if (code) theApp.HandleMouseUnClk(code, theApp.modmask);
        break;
    case EV_QUIT: theApp.state = ST_EXITING; break;
    default: break;
    }
}

// While the core menu is open the game's handlers see nothing.
void CoreEvent(const PlatformEvent& ev) {
    uint32_t code;
    switch (ev.type) {
    case EV_KEYDOWN: theApp.corekey = TranslateCoreKey(ev.key); break;
    case EV_KEYUP: theApp.corekey = 0; break;
    case EV_MOTION:
        Screen.mousex = ev.x;
        Screen.mousey = ev.y;
        break;
    case EV_BUTTONDOWN:
        code = MouseCode(ev.button);
        // Tracked here too, so a button pressed or released under the menu leaves the mask right
        // for the game.
        if (code == 209) theApp.modmask |= MASK_LEFT;
        theApp.corebutton = code;
        break;
    case EV_BUTTONUP:
        if (MouseCode(ev.button) == 209) theApp.modmask &= ~MASK_LEFT;
        theApp.corebutton = 0;
        break;
    case EV_QUIT:
        // The page closes as with Escape (the options page keeps its
        // settings), so the loop ends at its next top.
        theApp.state = ST_EXITING;
        theApp.corekey = CK_ESCAPE;
        break;
    default: break;
    }
}

}  // namespace

uint32_t MouseCode(uint32_t button) {
    switch (button) {
    case BTN_LEFT: return 209;
    case BTN_RIGHT: return 210;
    case BTN_MIDDLE: return 211;
    default: return 0;
    }
}

bool CVelmarApp::TakeEvent(PlatformEvent& ev) {
    if (!platform->PollEvent(ev)) return false;
    // A run of motions becomes its last one, so the queue never fills up
    // with them and drops key releases.
    PlatformEvent next;
    // Peeking first leaves the event that ends the run in the queue: for motion, motion, key-up,
    // this call yields the second motion and the next call the key-up.
    while (ev.type == EV_MOTION && platform->PeekEvent(next) && next.type == EV_MOTION) {
        if (!platform->PollEvent(ev)) break;
    }
    return true;
}

void CVelmarApp::DispatchEvent(const PlatformEvent& ev) {
    // Tested per event: the F9 press that opens the log goes to GameEvent, its release to
    // CoreEvent.
    if (coremode == 0) {
        GameEvent(ev);
    } else {
        CoreEvent(ev);
    }
}
