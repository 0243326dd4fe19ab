#include "Game.h"

void A_Player(CMobile*) {}

// A protected player behaves as a player; the kind only tells them apart.
void A_PlayerProt(CMobile* m) { A_Player(m); }

void A_DynaBomb(CMobile*) {}
void A_LitBomb(CMobile*) {}
