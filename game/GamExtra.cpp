#include "Game.h"

void A_Explosion(CMobile*) {}
void A_ExplodeNow(CMobile*) {}
void A_ExplodeSml(CMobile*) {}
void A_ExplodeAmeth(CMobile*) {}
void A_Explosv(CMobile*) {}
void A_Opener(CMobile*) {}
void A_Anim(CMobile*) {}

// The two special two-player games need nothing more than their set-up.
void A_TailEater(CMobile*) {}
void A_CurChuchu(CMobile*) {}
