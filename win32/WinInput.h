#pragma once
#include <cstdint>

// The Windows program's input as the game sees it: Windows messages
// already taken from the queue, as numbers, so this runs anywhere.

// Message numbers of the messages handled here.
enum WinMsg : uint32_t {
    WM_NCMOUSEFIRST_ = 0xA0, WM_NCMOUSELAST_ = 0xA9,
    WM_MOUSEMOVE_ = 0x200, WM_LBUTTONDOWN_ = 0x201, WM_LBUTTONUP_ = 0x202, WM_LBUTTONDBLCLK_ = 0x203,
    WM_RBUTTONDOWN_ = 0x204, WM_RBUTTONUP_ = 0x205, WM_RBUTTONDBLCLK_ = 0x206,
    WM_MBUTTONDOWN_ = 0x207, WM_MBUTTONUP_ = 0x208, WM_MBUTTONDBLCLK_ = 0x209,
};

// Keypad digits (96..105) as the navigation keys in the places of the
// Linux program; any other virtual-key code unchanged.
uint32_t KeypadKey(uint32_t vk);
// With the picture at the desktop's corner: a non-client mouse message
// becomes its client message and a client message's position moves 3 right
// and 22 down. True when the message was changed.
bool RemapMouse(uint32_t& msg, uint32_t& lparam);
// A key press (down) or release of a virtual-key code, to the game's hooks
// or the core menu.
void WinKey(bool down, uint32_t vk);
// A client mouse message (0x200..0x209) with its position word.
void WinMouse(uint32_t msg, uint32_t lparam);
