#pragma once
// Crates, ice blocks, link boxes and flow stone: the pieces their behaviours share.
#include "Game.h"

// Kinds of crate (the param of A_Safe).
enum CrateKind : uint16_t { CRATE_PLAIN = 0, CRATE_STICKY = 1, CRATE_BATTERY = 2, CRATE_JUMP = 3 };

// The live object named by cell c's Mask, or null for free cells, static kinds and cells past the grids.
CMobile* LiveAt(int64_t c);
// True when the live object at cell c runs behaviour a.
bool KindAt(int64_t c, Actor a);
// Sets the look-again event on the live object above cell c.
void LookAbove(uint32_t c);
// Frees cell c where m holds it and wakes its neighbours as ReleaseCell does;
// returns m's record afterwards (null when a wake removed it), curmob on it.
CMobile* ReleaseFor(CMobile* m, int64_t c);
// The running object turns into an explosion cell that leaves prototype proto.
void BecomeExplosion(CMobile* m, uint16_t proto, uint16_t anim);
// Claims cell cell + d and starts a move there (flags keep); false when it is taken.
bool MoveOn(CMobile* m, int32_t d);
