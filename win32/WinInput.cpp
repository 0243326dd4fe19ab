/*
 * Turns key and mouse messages into calls on the game's hooks or, while coremode is not zero, into
 * the fields the core menu reads. WinKey and WinMouse choose between the two on every call. Both
 * game paths share modmask, where the modifiers hold bits 1, 2 and 4 and the left button bit 8.
 * RemapMouse has to run before WinMouse, since it changes the number and position that WinMouse
 * takes apart.
 */
#include "WinInput.h"
#include "Graphics.h"
#include "Kernel.h"
#include "WinTables.h"

namespace {

constexpr uint32_t VK_SHIFT_ = 16, VK_CONTROL_ = 17, VK_MENU_ = 18;
constexpr uint32_t VK_F9_ = 120, VK_F10_ = 121, VK_F11_ = 122;
// This file sees no Windows headers: the keypad's codes by their names.
constexpr uint32_t VK_NUMPAD0 = 96, VK_NUMPAD9 = 105;
// Lies above the modifier bits, so Ctrl with the left button gives 2 + 8 = 10.
constexpr uint32_t MASK_LEFT = 8;

// Shift, Ctrl or Alt: their mask bit.
uint32_t ModifierBit(uint32_t vk) {
    switch (vk) {
    case VK_SHIFT_: return 1;
    case VK_CONTROL_: return 2;
    case VK_MENU_: return 4;
    default: return 0;
    }
}

void SetKey(uint32_t code, uint8_t value) {
    if (code < sizeof theApp.keydown) theApp.keydown[code] = value;
}

// Modifiers reach the hook with their own bit already set and are not entered in keydown. F10
// leaves the program only while no library is open; otherwise it goes to the game like an ordinary
// key.
void GameKeyDown(uint32_t vk) {
    if (uint32_t bit = ModifierBit(vk)) {
        theApp.modmask |= bit;
        theApp.HandleKeyPress(vk, theApp.modmask);
        return;
    }
    if (vk == VK_F9_) {
        Screen.SaveScreenshot();
        return;
    }
    if (vk == VK_F10_ && !theApp.lib) {
        theApp.state = ST_EXITING;
        return;
    }
    if (vk == VK_F11_) {
        // Any value but zero sends the keys and mouse messages that follow to the core menu.
        theApp.coremode = 1000;
        return;
    }
    const uint32_t code = KeypadKey(vk);
    SetKey(code, 1);
    theApp.HandleKeyPress(code, theApp.modmask);
}

void GameKeyUp(uint32_t vk) {
    if (uint32_t bit = ModifierBit(vk)) {
        // The bit goes before the hook is called, so the mask shows the state after the release:
        // letting go of Shift with Ctrl held passes 2, not 3.
        theApp.modmask &= ~bit;
        theApp.HandleKeyUp(vk, theApp.modmask);
        return;
    }
    const uint32_t code = KeypadKey(vk);
    SetKey(code, 0);
    theApp.HandleKeyUp(code, theApp.modmask);
}

// While the core menu is open the modifiers go to its own mask.
void CoreKey(bool down, uint32_t vk) {
    const uint32_t code = KeypadKey(vk);
    if (uint32_t bit = ModifierBit(code)) {
        if (down) theApp.coremods |= bit;
        else theApp.coremods &= ~bit;
        return;
    }
    // Only the latest key is held, and the release of any key other than a modifier clears it.
    theApp.corekey = down ? code : 0;
}

void GameMouse(uint32_t msg, uint32_t x, uint32_t y) {
    uint32_t& mask = theApp.modmask;
    switch (msg) {
    case WM_MOUSEMOVE_: theApp.HandleMouseMove(x, y, mask); break;
    case WM_LBUTTONDOWN_: mask |= MASK_LEFT; theApp.HandleMouseClick(209, mask); break;
    // A left double-click reaches the game as a middle click.
    case WM_LBUTTONDBLCLK_: mask |= MASK_LEFT; theApp.HandleMouseClick(211, mask); break;
    case WM_LBUTTONUP_:
        // The press may have been reported as 209 or, for a double-click, as 211, so the release
        // is given for both.
        mask &= ~MASK_LEFT;
        // A button pressed in the core menu may be released after the menu has closed, so
        // corebutton is cleared here as well.
        theApp.corebutton = 0;
        theApp.HandleMouseUnClk(209, mask);
        theApp.HandleMouseUnClk(211, mask);
        break;
    case WM_RBUTTONDOWN_: case WM_RBUTTONDBLCLK_: theApp.HandleMouseClick(210, mask); break;
    case WM_RBUTTONUP_: theApp.corebutton = 0; theApp.HandleMouseUnClk(210, mask); break;
    case WM_MBUTTONDOWN_: case WM_MBUTTONDBLCLK_: theApp.HandleMouseClick(211, mask); break;
    case WM_MBUTTONUP_: theApp.corebutton = 0; theApp.HandleMouseUnClk(211, mask); break;
    default: break;
    }
}

void CoreMouse(uint32_t msg, uint32_t x, uint32_t y) {
    switch (msg) {
    case WM_MOUSEMOVE_: Screen.mousex = x; Screen.mousey = y; break;
    // The left button's bit is kept up to date here too, so the mask is right when the game takes
    // over again.
    case WM_LBUTTONDOWN_: case WM_LBUTTONDBLCLK_: theApp.modmask |= MASK_LEFT; theApp.corebutton = 209; break;
    case WM_LBUTTONUP_: theApp.modmask &= ~MASK_LEFT; theApp.corebutton = 0; break;
    case WM_RBUTTONDOWN_: case WM_RBUTTONDBLCLK_: theApp.corebutton = 210; break;
    case WM_MBUTTONDOWN_: case WM_MBUTTONDBLCLK_: theApp.corebutton = 211; break;
    case WM_RBUTTONUP_: case WM_MBUTTONUP_: theApp.corebutton = 0; break;
    default: break;
    }
}

}  // namespace

uint32_t KeypadKey(uint32_t vk) {
    // Keypad 7 is code 103, so entry 7 gives 36. Press and release both pass through here and so
    // set and clear the same keydown entry.
    return vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9 ? KeypadKeys[vk - VK_NUMPAD0] : vk;
}

bool RemapMouse(uint32_t& msg, uint32_t& lparam) {
    // Both ranges have the same order, so one offset serves: 0xA1 + 0x160 = 0x201, the left button
    // press.
    if (msg >= WM_NCMOUSEFIRST_ && msg <= WM_NCMOUSELAST_) msg += 0x160;
    else if (!(msg >= WM_MOUSEMOVE_ && msg <= WM_MBUTTONDBLCLK_)) return false;
    // The sum wraps within 16 bits, which keeps negative positions right: a y of -30 is 0xFFE2 and
    // becomes 0xFFF8, which is -8.
    const uint32_t x = (lparam & 0xFFFF) + 3, y = ((lparam >> 16) + 22) & 0xFFFF;
    lparam = (y << 16) | (x & 0xFFFF);
    return true;
}

void WinKey(bool down, uint32_t vk) {
    if (theApp.coremode != 0) CoreKey(down, vk);
    else if (down) GameKeyDown(vk);
    else GameKeyUp(vk);
}

void WinMouse(uint32_t msg, uint32_t lparam) {
    const uint32_t x = lparam & 0xFFFF;
    // The high half is signed: above the window it is negative.
    const int32_t sy = static_cast<int16_t>(lparam >> 16);
    const uint32_t y = static_cast<uint32_t>(sy);
    if (theApp.coremode != 0) CoreMouse(msg, x, y);
    else GameMouse(msg, x, y);
}
