#pragma once
// A room with an object of a falling kind at rest in its middle.
#include "CellTestKit.h"
#include "GameFall.h"

namespace fallkit {

constexpr uint16_t EMERALD = 76, AMETHYST = 74, BOULDER = 75, QUARTZ = 93, NOPUSH = 91,
                   EGG = 183, KEY = 86;

class FallTest : public ::testing::Test {
protected:
    const uint32_t mid = world::At(6, 4);
    void SetUp() override { kit::Level(kit::OpenRoom()); }
    // An object of prototype p at rest in the middle, having last moved in d.
    int32_t Resting(uint16_t p, int32_t d = 0)
    {
        int32_t n = kit::FromProto(p, mid);
        mob[n].movedir = d;
        return n;
    }
};

}  // namespace fallkit
