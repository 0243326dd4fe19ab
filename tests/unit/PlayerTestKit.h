#pragma once
// Small helpers shared by the player tests: keys, finding player objects,
// holding keys for a number of steps, putting objects to sleep.
#include <gtest/gtest.h>
#include <cstring>
#include <initializer_list>
#include "Game.h"
#include "Mainloop.h"
#include "Player.h"
#include "Room.h"
#include "World.h"

namespace ptest {

// Key-down entries.
constexpr uint16_t K_UP = 273, K_DOWN = 274, K_RIGHT = 275, K_LEFT = 276;
constexpr uint16_t K_RETURN = 13, K_BACK = 8, K_SHIFT = 304, K_CTRL = 306;

// Steps from a move's start until the player decides again.
constexpr uint32_t MOVE = 33;

// Cell of map column x, row y (both from 0, as the map strings are written).
inline uint32_t C(uint32_t x, uint32_t y) { return world::At(x + 1, y + 1); }

// The which-th player object of number n in mob order, or null.
inline CMobile* PlayerObj(uint32_t n = 0, int which = 0)
{
    for (int32_t i = 1; i < lastmob; i++) {
        if (IsPlayer(mob[i]) && (mob[i].param & PB_NUMBER) == n && which-- == 0) return &mob[i];
    }
    return nullptr;
}

// Holds the keys for 'held' steps, then runs 'after' more steps without them.
inline void Press(std::initializer_list<uint16_t> keys, uint32_t held = 1, uint32_t after = 40)
{
    for (uint16_t k : keys) KeyTable()[k] = 1;
    world::Run(held);
    for (uint16_t k : keys) KeyTable()[k] = 0;
    world::Run(after);
}

// Puts the object at c to sleep, as a resting object of another Part would be.
inline CMobile* Asleep(uint32_t c)
{
    CMobile* o = world::ObjectAt(c);
    if (o) o->flags &= ~MF_ACTIVE;
    return o;
}

// Builds the map (failing the test when it does not start). The run is put
// into fast run so that the step keeps the last requested sound for the test.
inline void Level(const std::vector<std::string>& rows, std::initializer_list<world::Glyph> extra = {})
{
    ASSERT_TRUE(world::BuildLevel(rows, extra));
    room.runflags |= RF_FASTRUN;
    room.sound = 0;
    viewplr = 0;
}

}  // namespace ptest
