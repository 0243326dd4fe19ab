#include "Kernel.h"

namespace {
// Keypad 0..9 (SDL 256..265) as Insert, End, Down, Page Down, Left, Space,
// Right, Home, Up, Page Up.
const uint16_t keypad_keys[10] = {277, 279, 274, 281, 276, 32, 275, 278, 273, 280};
constexpr uint32_t KP_FIRST = 256, KP_ENTER = 271;
}  // namespace

uint32_t TranslateCoreKey(uint32_t sym) {
    if (sym >= 'a' && sym <= 'z') return sym - 32;
    if (sym >= KP_FIRST && sym < KP_FIRST + 10) return keypad_keys[sym - KP_FIRST];
    return sym;
}

uint32_t TranslateKey(uint32_t sym) { return sym == KP_ENTER ? 13 : TranslateCoreKey(sym); }
