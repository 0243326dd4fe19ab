#pragma once
// The beam routine's pieces.
#include "Game.h"

// Item bit that keeps a player safe from beams.
constexpr uint32_t IB_BEAMSAFE = 0x10000;
// Beam tiles painted into Tile.
enum BeamTile : int16_t {
    BT_IMPACT = 2, BT_VERTICAL = 3, BT_HORIZONTAL = 4, BT_CROSS = 5, BT_TURN = 6,
    BT_GLASS = 109,
};

// Traces the beam of object m (curmob) in the direction its param holds;
// returns m's record afterwards (a struck quartz can move records), null when gone.
CMobile* TraceBeam(CMobile* m);
// Starts an explosion with param p at cell c and runs it at once (none when
// the table is full).
void BeamExplosion(uint32_t c, uint16_t p);
// The beam routine for object m (curmob, request bit set): its beam, then the
// rest decision of a struck quartz at rest; m's record afterwards, null when gone.
CMobile* FireRuby(CMobile* m);
