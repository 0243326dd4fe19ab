#include "Game.h"

// The two special two-player games need nothing more than their set-up.
void A_TailEater(CMobile*) {}
void A_CurChuchu(CMobile*) {}
