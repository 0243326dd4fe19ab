#pragma once
// Glyphs and helpers of the crate, ice, link box, flow stone and pulse tests.
#include "PlayerTestKit.h"

namespace ctest {

// Crates, ice blocks, link boxes, flow stone, special cells and wires.
const std::initializer_list<world::Glyph> kit = {
    {'P', 100}, {'J', 98}, {'S', 99}, {'Y', 115}, {'K', 212}, {'F', 47},
    {'x', 95}, {'y', 96}, {'u', 97}, {'=', 161}, {'D', 149}, {'I', 145},
    {'e', 41}, {'^', 157}, {'v', 158}, {'l', 159}, {'r', 160}, {'t', 146},
    {'@', 66}, {'A', 68}, {'O', 69}, {'X', 70}, {'N', 71}, {'R', 135}, {'G', 261},
};

// Builds the map with player one in a sealed pocket below it.
inline void Box(std::vector<std::string> rows)
{
    rows.push_back("#1#");
    rows.push_back("###");
    ptest::Level(rows, kit);
}

// Starts the object at c moving in d as a push does.
inline CMobile* Shove(uint32_t c, int32_t d)
{
    CMobile* o = world::ObjectAt(c);
    if (!o) return nullptr;
    Mask[c + d] = (uint16_t)(o - mob);
    o->movedir = d;
    o->step = 1;
    o->flags |= MF_ACTIVE | MF_HALF;
    return o;
}

// Runs steps until the object at cell c runs behaviour a; false after max steps.
inline bool RunUntil(uint32_t c, Actor a, uint32_t max)
{
    for (uint32_t i = 0; i < max; i++) {
        if (world::ObjectAt(c) && world::ObjectAt(c)->actor == a) return true;
        world::Run(1);
    }
    return world::ObjectAt(c) && world::ObjectAt(c)->actor == a;
}

}  // namespace ctest
