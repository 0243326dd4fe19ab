#pragma once
// Shared set-up of the blast tests: glyphs for the blast prototypes and a few
// helpers that start blasts the way their starters do.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "Config.h"
#include "Game.h"
#include "GameBlast.h"
#include "Mainloop.h"
#include "Player.h"
#include "Room.h"
#include "World.h"

namespace blast {

using world::At;

// Prototypes the shared legend lacks.
inline const std::initializer_list<world::Glyph> glyphs = {
    {'x', 108},   // explosive block
    {'~', 9},     // soft wall
    {'H', 15},    // wall hiding an emerald
    {'C', 39},    // wall hiding a creature (244)
    {'W', 37},    // wall hiding a plain wall (4)
    {'m', 269},   // goal marker (Grid 91)
    {'G', 161},   // changer cell (Grid 47)
    {'I', 145},   // melting cell (Grid 58)
    {'S', 100},   // crate
    {'@', 40},    // hiding cell
    {'l', 58},    // lock (pulse-switchable)
    {'r', 5},     // rounded on its left
    {'^', 34},    // pointed
    {'t', 41},    // takeable cell
    {'v', 3},     // busy scenery
};

class BlastWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        room.runflags = RF_EDITOR;
        cfg.hard = 0;
    }
    void TearDown() override { room.runflags = 0; }

    void Build(const std::vector<std::string>& rows)
    {
        world::LoadMap(rows, glyphs);
        ASSERT_TRUE(world::Start());
        room.gamestate = 0;   // no exits to open, no messages
    }
    // The object at c turns into a 3 x 3 blast that goes off in the next step.
    CMobile* Ignite(uint32_t c, uint16_t leftover = 0)
    {
        CMobile* o = world::ObjectAt(c);
        EXPECT_NE(o, nullptr) << "nothing to ignite at " << c;
        if (!o) return nullptr;
        o->actor = A_ExplodeNow;
        o->step = 0;
        o->flags = MF_ACTIVE;
        o->param = leftover;
        return o;
    }
    // The killed event that a blast or a deadly cell gives.
    void Kill(uint32_t c)
    {
        CMobile* o = world::ObjectAt(c);
        ASSERT_NE(o, nullptr);
        o->flags |= MF_KILLED;
        o->eventcell = c;
    }
    // Runs the behaviour of the object at c outside the pass.
    void RunAt(uint32_t c, Actor a = nullptr)
    {
        CMobile* o = world::ObjectAt(c);
        ASSERT_NE(o, nullptr);
        curmob = SlotOf(o);
        (a ? a : o->actor)(o);
    }
    // An explosion cell made by hand, holding nothing yet.
    int32_t Blast(uint32_t c, uint16_t anim, uint16_t leftover)
    {
        return SpawnBlast(c, anim, leftover);
    }
    // Steps until pred holds (at most max); the steps run, or max + 1.
    uint32_t StepsUntil(const std::function<bool()>& pred, uint32_t max)
    {
        for (uint32_t i = 1; i <= max; i++) {
            world::Run(1);
            if (pred()) return i;
        }
        return max + 1;
    }
};

// The player sits in a sealed nook so that no blast reaches it.
inline std::vector<std::string> Level(std::vector<std::string> rows)
{
    rows.insert(rows.begin(), "#1#");
    rows.insert(rows.begin() + 1, "###");
    return rows;
}

}  // namespace blast
