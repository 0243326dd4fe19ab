#pragma once
// Pieces shared by the bomb, the heavy weight, the conveyor block and the balloon.
#include "Game.h"

// The crumbling animation of a broken soft wall at cell c (none when the table is full).
void CrumbleAt(uint32_t c);
// Claims the cell below and falls on into it, awake.
void FallOn(CMobile* m);
// Lands on object b at cell below with a thud and a hit, and comes to rest.
void LandOnObject(CMobile* m, uint16_t b, uint32_t below);
// True when slot n is a live object of kind a.
bool IsKind(uint32_t n, Actor a);
