#include "Game.h"

void A_HoldLeft(CMobile*) {}
void A_Spring(CMobile*) {}
void A_Rotaright(CMobile*) {}
void A_Rotaleft(CMobile*) {}
void A_Quirk(CMobile*) {}
void A_Tracker(CMobile*) {}
