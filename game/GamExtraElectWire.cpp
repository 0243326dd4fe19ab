// Wire cells and the pulses other kinds send into them.
#include "GamExtraElect.h"

bool IsWire(int64_t c)
{
    return c >= 0 && c < CELLS && Grid[c] >= WIRE_LEFT && Grid[c] <= WIRE_RIGHT;
}

bool LiveWire(int64_t c, uint8_t g)
{
    return c >= 0 && c < CELLS && Grid[c] == g && (Tile[c] & 1);
}

int32_t SpawnPulse(uint32_t c, uint16_t v, int32_t md)
{
    return SpawnMobile(-16, 0, v, MF_ACTIVE, c, 251, md, A_Elect);
}

void PulsesAround(uint32_t c, uint16_t v, bool now)
{
    // wire beside c, the kind that points into c, where the pulse starts, its way
    static const struct { int32_t side; uint8_t kind; int32_t start; int32_t md; } ways[4] = {
        {-1, WIRE_RIGHT, 1, 2}, {1, WIRE_LEFT, -1, -2},
        {-128, WIRE_DOWN, 128, 256}, {128, WIRE_UP, -128, -256},
    };
    for (const auto& w : ways) {
        int64_t s = (int64_t)c + w.start;
        if (!LiveWire((int64_t)c + w.side, w.kind) || s < 0 || s >= CELLS) continue;
        int32_t p = SpawnPulse((uint32_t)s, v, w.md);
        if (p == 0 || !now) continue;
        int32_t self = curmob;
        curmob = p;
        mob[p].actor(&mob[p]);
        curmob = self;
    }
}
