#pragma once
// Headless harness for the game logic: build a level from an ASCII map through
// the real prototype-to-cell build, run game steps with scripted keys, inspect
// grids and objects, hash the world and check its invariants after each step.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>
#include "Game.h"
#include "Room.h"

namespace world {

// One map character and the prototype it stands for.
struct Glyph {
    char ch;
    uint16_t proto;
};

// The legend shared by all tests (see World.cpp for the full list):
// ' ' '.' floor, 'X' rock, '#' steel wall, 'w' wall, 'g' glass, 'o' boulder,
// '*' emerald, 'a' amethyst, 'q' quartz, 'k' key, 'n' no-push stone,
// 'b' bomb, 'h' heavy weight, 'i' ice block, 'c' crate, 'e' egg, 'B' balloon,
// 'E' exit, '1' player one, '2' player two, 'd' dog, 'L' laser (right),
// 'T' target, 'M' size marker, 'z' electric cell, '<' '>' slopes.
const std::vector<Glyph>& Legend();
// The prototype of a map character; -1 when the legend lacks it.
int ProtoOf(char ch, std::initializer_list<Glyph> extra = {});

// Makes the room a new level and writes the map into Edt: the first line is
// row 1, the first character column 1. Characters outside the legend (and the
// extra glyphs) fail the test.
void LoadMap(const std::vector<std::string>& rows, std::initializer_list<Glyph> extra = {});
// Builds the running level from Edt (counters, grids, objects) and puts it
// into play (game state 0: not paused, no start phase). False when it cannot start.
bool Start();
// LoadMap then Start.
bool BuildLevel(const std::vector<std::string>& rows, std::initializer_list<Glyph> extra = {});

// A key going down (or up) before a given step (0 is the first step run).
struct KeyEvent {
    uint32_t step;
    uint16_t key;
    bool down = true;
};
// Runs n game steps; the keys of the script change the key-down table before
// their step, and the invariants are checked after every step (a broken one
// fails the test and stops the run). Returns the steps run.
uint32_t Run(uint32_t n, const std::vector<KeyEvent>& script = {});

// Cell number of column x, row y.
constexpr uint32_t At(uint32_t x, uint32_t y) { return y * GRID_W + x; }
// The object that holds cell c, or null.
CMobile* ObjectAt(uint32_t c);
// Live objects running behaviour a.
int Count(Actor a);
// Name of a behaviour ("A_Boulder"), "?" when unknown.
const char* NameOf(Actor a);

// Hash of the whole world: grids, objects, table counters, dir and the room's run state.
uint64_t Hash();
// Empty when every invariant holds, else what is broken.
std::string CheckInvariants();
// The level as text: one character per cell (objects by kind), for failure messages.
std::string Dump(uint32_t w = 20, uint32_t h = 12);

}  // namespace world
